// One waveform in a window: the wave data of a file or of a sound resource, fitted to the
// window's width, with a stretch selected by dragging the mouse and replayed on release (the
// whole sound after a click).
#pragma once

#include <string>

#include "platform/window/CWnd.h"
#include "speech/WaveData.h"

class TSoundWave : public plat::CWnd {
  DECLARE_DYNCREATE(TSoundWave)

 public:
  TSoundWave() = default;
  ~TSoundWave() override;

  BOOL Create(DWORD style, const RECT& rc, plat::CWnd* parent);
  void LoadWave(const std::wstring& path, const std::wstring& phrase);
  void LoadFromSound(const std::wstring& soundName, const std::wstring& phrase);
  void Clear();
  void SetBackgroundColor(COLORREF colour) { m_waveData.m_crBackground = colour; }
  void SetGraphColor(COLORREF colour) { m_waveData.m_crGraph = colour; }
  void SetShadowColor(COLORREF colour) { m_waveData.m_crShadow = colour; }

  WaveData& GetWaveData() { return m_waveData; }
  const std::wstring& GetPhrase() const { return m_strPhrase; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;

 private:
  // The sample under x, inside the sound.
  long SampleAt(int x) const;
  void Select(long p);

  WaveData m_waveData;
  RECT m_rcClient{};
  std::wstring m_strPhrase;
  long m_nAnchor = 0;
};
