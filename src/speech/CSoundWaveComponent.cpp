/*
 * Builds two waveform windows as children of the panel from one table of places and colour names.
 * Both getters answer null until CreateWaveWindows has run.
 */
#include "speech/CSoundWaveComponent.h"

#include "framework/base/AppVariables.h"

IMPLEMENT_DYNCREATE(CSoundWaveComponent, TPanel)

CSoundWaveComponent::~CSoundWaveComponent() {
  m_pNativeWave.reset();
  m_pUserWave.reset();
}

void CSoundWaveComponent::CreateWaveWindows() {
  struct Wave {
    // A reference to the owning member, so the loop below fills m_pNativeWave and m_pUserWave
    // themselves.
    std::unique_ptr<TSoundWave>& window;
    RECT rc;
    const wchar_t* background;
    const wchar_t* graph;
    const wchar_t* shadow;
  };
  const Wave waves[] = {
      {m_pNativeWave, RECT{8, 9, 312, 65}, L"NATIVE_BCK_COLOR", L"NATIVE_GRAPH_COLOR", L"NATIVE_SHADOW_COLOR"},
      {m_pUserWave, RECT{8, 75, 312, 131}, L"USER_BCK_COLOR", L"USER_GRAPH_COLOR", L"USER_SHADOW_COLOR"},
  };
  for (const Wave& wave : waves) {
    // A second call replaces the window, destroying the earlier object.
    wave.window = std::make_unique<TSoundWave>();
    wave.window->Create(WS_CHILD | WS_VISIBLE, wave.rc, this);
    wave.window->SetBackgroundColor(GetAppColor(wave.background));
    wave.window->SetGraphColor(GetAppColor(wave.graph));
    wave.window->SetShadowColor(GetAppColor(wave.shadow));
    wave.window->ShowWindow(SW_SHOW);
  }
}
