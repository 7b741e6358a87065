// The record control: a background picture, a progress bar that shows the time, the record,
// stop, play-back and pause buttons and optionally a level gauge above them. It keeps the
// buttons consistent, ends a recording when its time is up and tells its parent; what recording
// and playing do is left to the hooks a subclass overrides.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/windows/TPanel.h"
#include "framework/controls/TProgressBar.h"
#include "framework/base/TTimer.h"

inline constexpr UINT WM_RECORD_REQUESTED = WM_APP + 104;
inline constexpr UINT WM_RECORD_STOPPED = WM_APP + 110;
inline constexpr UINT WM_RECORD_PLAYED = WM_APP + 24;
inline constexpr UINT WM_DIALOG_BUTTON = WM_APP + 11;

// The level gauge: an animation whose frames are the levels, in the window region of its first frame.
class SpeechRecGauge : public CAnimation {
 public:
  BOOL CreateGauge(plat::CWnd* parent, const std::wstring& art, int x, int y);
};

class TRecordControl : public CAnimation {
 public:
  static constexpr int kCmdRecord = 50;
  static constexpr int kCmdStop = 51;
  static constexpr int kCmdPlay = 52;
  static constexpr int kCmdPause = 53;
  static constexpr int kCmdTestWave = 33;

  TRecordControl();
  ~TRecordControl() override;

  BOOL CreateRecWindow(plat::CWnd* parent, int placeholderId, const RECT* rc);
  BOOL Create(const std::wstring& background, const std::wstring& gauge, const std::wstring& record,
              const std::wstring& stop, const std::wstring& playBack, const std::wstring& pause);
  BOOL CreateCompact(const std::wstring& background, const std::wstring& record);
  void SetDuration(int milliseconds);
  void Enable(int enable);
  void SetPlayEnabled(int enable);
  void SetGaugeValue(int percent);
  void ResetProgress();

  virtual void Cancel();
  virtual void StopRecording(LPARAM argument);
  virtual void StartRecording(LPARAM argument);
  // 0: recording could not start.
  virtual int RecordHook() { return 0; }
  virtual void StopHook(LPARAM) {}
  virtual void PlayHook() {}
  virtual void PauseHook() {}

  int IsRecording() const { return m_bRecording; }
  int IsPlaying() const { return m_bPlaying; }
  int GetDuration() const { return m_nDuration; }
  TProgressBar* GetProgressBar() const { return m_pProgress.get(); }
  SpeechRecGauge* GetGauge() const { return m_pGauge.get(); }
  TButtonPush* GetButton(int command) const;
  TTimer* GetTimer() const { return m_pTimer.get(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Command(int id, LPARAM argument);
  void OnTick(TTimer::TickInfo* info);
  void StartPlayback();
  void OnPlayFinished();
  void StartTestWave();
  static void EnableButton(TButtonPush* button, int enable);

  int m_nElapsed = 0;
  int m_nDuration = 0;
  DWORD m_dwStartTick = 0;
  int m_bRecorded = 0;
  int m_bRecording = 0;
  int m_bPlaying = 0;
  int m_bCancel = 1;
  int m_bParentNotified = 0;
  int m_bEnabled = 1;
  int m_bSavedRecord = 1;
  int m_bSavedPlay = 0;
  int m_nOffsetY = 0;
  DWORD m_dwHelpId = 0;
  std::unique_ptr<SpeechRecGauge> m_pGauge;
  std::unique_ptr<TProgressBar> m_pProgress;
  std::unique_ptr<TTimer> m_pTimer;
  std::unique_ptr<TPanel> m_pRecordPanel, m_pPlayPanel, m_pStopPanel;
  std::unique_ptr<TButtonPush> m_pRecord, m_pStop, m_pPlay, m_pPause;
};
