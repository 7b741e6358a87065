/*
 * Builds the record control's windows and runs its recording and play-back states. Clicks and
 * dialog messages reach WindowProc, which hands them to Command; that sets the buttons, tells the
 * parent window and calls the subclass's hooks. While a recording or play-back runs, the timer
 * calls OnTick, which moves the progress bar and stops a recording whose time is up.
 * CreateRecWindow must run before Create or CreateCompact, since these add child windows to it.
 */
#include "speech/TRecordControl.h"

#include <spawn.h>

#include <filesystem>
#include <string>

#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/controls/WindowContextHelp.h"
#include "platform/core/PathMap.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Text.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"

extern char** environ;

namespace {

constexpr int kGaugeOffset = 81;
constexpr UINT kMessage10 = WM_APP + 10;

std::unique_ptr<TPanel> MakePanel(plat::CWnd* parent, const RECT& rc) {
  auto panel = std::make_unique<TPanel>();
  // The button's parent is the panel, so the panel has to pass the click on for it to reach
  // TRecordControl::WindowProc.
  panel->AddForwardedMessage(WM_TOY_CLICKED);
  panel->Create(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, parent, 0);
  return panel;
}

std::unique_ptr<TButtonPush> MakeButton(TPanel* panel, int width, int command, const std::wstring& art, bool enabled,
                                        bool shown) {
  auto button = std::make_unique<TButtonPush>();
  RECT rc{0, 0, width, 28};
  button->CreateButtonFromResource(panel, &rc, art, 2);
  button->SetCommand(command);
  button->SetNotifyMode(1);
  button->Enable(enabled);
  button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  return button;
}

// Moves a rectangle down without changing its size: with the gauge's 81, the bar's top and bottom
// of 9 and 20 become 90 and 101.
RECT Offset(RECT rc, int dy) {
  rc.top += dy;
  rc.bottom += dy;
  return rc;
}

}  // namespace

BOOL SpeechRecGauge::CreateGauge(plat::CWnd* parent, const std::wstring& art, int x, int y) {
  if (!LoadAnimation(art, 0, 0)) return FALSE;
  const AnimationFrame* first = FrameAt(0);
  // Without a first frame the window is made 1 by 1.
  const int width = first ? first->m_nWidth : 1;
  const int height = first ? first->m_nHeight : 1;
  const wchar_t* cls = plat::AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
  if (!CreateEx(WS_EX_CONTROLPARENT, cls, L"SpeechRecGauge", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width,
                height, plat::CWnd::SafeHwnd(parent), nullptr))
    return FALSE;
  SetFrameRegion(0, RGB(255, 0, 255));
  return TRUE;
}

TRecordControl::TRecordControl() : CAnimation(0, kDrawDib), m_pTimer(std::make_unique<TTimer>(50, TRUE)) {
  const TMemberCallback<TRecordControl, TTimer::TickInfo> tick(this, &TRecordControl::OnTick);
  m_pTimer->SetCallback(&tick);
}

// The timer stops first, so no tick reaches a control that is half taken down. The buttons go
// before the panels that are their parents.
TRecordControl::~TRecordControl() {
  m_pTimer->StopTimer();
  m_pRecord.reset();
  m_pStop.reset();
  m_pPlay.reset();
  m_pPause.reset();
  m_pRecordPanel.reset();
  m_pPlayPanel.reset();
  m_pStopPanel.reset();
  m_pProgress.reset();
  m_pGauge.reset();
}

BOOL TRecordControl::CreateRecWindow(plat::CWnd* parent, int placeholderId, const RECT* rc) {
  const HWND parentHwnd = plat::CWnd::SafeHwnd(parent);
  DWORD helpId = 0;
  if (placeholderId != 0 && parentHwnd) {
    if (const HWND placeholder = plat::GetDlgItem(parentHwnd, placeholderId)) {
      // The help id has to be read before the placeholder is destroyed; the new window takes it
      // over.
      helpId = plat::GetWindowContextHelpId(placeholder);
      plat::DestroyWindow(placeholder);
    }
  }
  const wchar_t* cls = plat::AfxRegisterWndClass(0, plat::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
  if (!CreateEx(WS_EX_CONTROLPARENT, cls, L"SpeechRecWnd", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 1, 1,
                parentHwnd, nullptr))
    return FALSE;
  plat::SetWindowContextHelpId(m_hWnd, helpId);
  // The window was created 1 by 1, so without a rectangle the caller has to size it.
  if (rc) MoveWindow(*rc, TRUE);
  return TRUE;
}

BOOL TRecordControl::Create(const std::wstring& background, const std::wstring& gauge, const std::wstring& record,
                            const std::wstring& stop, const std::wstring& playBack, const std::wstring& pause) {
  LoadAnimation(background, 0, 0);
  if (!gauge.empty()) {
    // Set before the other children are made, because it moves all of them below the gauge.
    // Without a gauge it stays 0.
    m_nOffsetY = kGaugeOffset;
    m_pGauge = std::make_unique<SpeechRecGauge>();
    m_pGauge->CreateGauge(this, gauge, 7, 7);
  }
  m_pProgress = std::make_unique<TProgressBar>();
  m_pProgress->Create(L"msctls_progress32", L"", WS_CHILD | WS_VISIBLE | plat::PBS_SMOOTH, Offset(RECT{7, 9, 130, 20}, m_nOffsetY),
                      this, 99);
  m_pProgress->SetRange(0, 10);
  m_pProgress->SetStep(1);
  m_pProgress->SetPos(0);
  m_pProgress->SetBarColor(GetAppColor(L"PROGRESS_CONTROL_COLOR"));
  m_pRecordPanel = MakePanel(this, Offset(RECT{3, 26, 50, 54}, m_nOffsetY));
  m_pRecord = MakeButton(m_pRecordPanel.get(), 47, kCmdRecord, record, true, true);
  if (!playBack.empty()) {
    m_pPlayPanel = MakePanel(this, Offset(RECT{50, 26, 94, 54}, m_nOffsetY));
    m_pPlay = MakeButton(m_pPlayPanel.get(), 44, kCmdPlay, playBack, false, true);
    // Play and pause share one panel and one place; pause starts hidden.
    m_pPause = MakeButton(m_pPlayPanel.get(), 44, kCmdPause, pause, true, false);
  }
  m_pStopPanel = MakePanel(this, Offset(RECT{94, 26, 136, 54}, m_nOffsetY));
  m_pStop = MakeButton(m_pStopPanel.get(), 42, kCmdStop, stop, false, true);
  return TRUE;
}

// Only the bar and the record button exist here. The other pointers stay null, which is why the
// rest of the class checks them before use.
BOOL TRecordControl::CreateCompact(const std::wstring& background, const std::wstring& record) {
  LoadAnimation(background, 0, 0);
  m_pProgress = std::make_unique<TProgressBar>();
  m_pProgress->Create(L"msctls_progress32", L"", WS_CHILD | WS_VISIBLE | plat::PBS_SMOOTH, RECT{7, 9, 130, 20}, this, 99);
  m_pProgress->SetRange(0, 10);
  m_pProgress->SetStep(1);
  m_pProgress->SetPos(0);
  m_pProgress->SetBarColor(GetAppColor(L"PROGRESS_CONTROL_COLOR"));
  m_pProgress->SetBkColor(0);
  m_pRecordPanel = MakePanel(this, RECT{3, 26, 50, 54});
  m_pRecord = MakeButton(m_pRecordPanel.get(), 47, kCmdRecord, record, true, true);
  return TRUE;
}

TButtonPush* TRecordControl::GetButton(int command) const {
  switch (command) {
    case kCmdRecord: return m_pRecord.get();
    case kCmdStop: return m_pStop.get();
    case kCmdPlay: return m_pPlay.get();
    case kCmdPause: return m_pPause.get();
    default: return nullptr;
  }
}

// Accepts null, so callers need not know which buttons this layout has.
void TRecordControl::EnableButton(TButtonPush* button, int enable) {
  if (button) button->Enable(enable);
}

void TRecordControl::SetDuration(int milliseconds) {
  m_nDuration = milliseconds;
  if (m_pProgress) {
    // The bar counts tenths of a second: 5000 ms give a range of 0 to 50, and after 2500 ms OnTick
    // sets 25.
    m_pProgress->SetRange(0, milliseconds / 100);
    m_pProgress->SetStep(1);
    m_pProgress->SetPos(0);
  }
  // The delay makes about one tick per hundredth of the time: 50 for 5000 ms. Times under 100 ms
  // would give 0, so 1 is the least.
  m_pTimer->SetDelay(static_cast<UINT>(std::max(milliseconds / 100, 1)));
}

void TRecordControl::SetPlayEnabled(int enable) {
  EnableButton(m_pPlay.get(), enable);
  // Saved as well, because Enable and OnPlayFinished restore the button from this value.
  m_bSavedPlay = enable;
}

void TRecordControl::SetGaugeValue(int percent) {
  // Scales the percentage to the frames and rounds down: with last frame 20, 55 gives 1100 / 100 =
  // 11, and 100 gives the last frame.
  if (m_pGauge) m_pGauge->SetFrame(percent * m_pGauge->GetLastFrame() / 100);
}

void TRecordControl::ResetProgress() {
  if (m_pProgress) m_pProgress->SetPos(0);
}

void TRecordControl::Enable(int enable) {
  // A second disabling call must not get through: it would save the buttons' disabled state and
  // lose the real one.
  if (enable == m_bEnabled) return;
  EnableWindow(enable);
  if (enable) {
    EnableButton(m_pRecord.get(), m_bSavedRecord);
    EnableButton(m_pPlay.get(), m_bSavedPlay);
  } else {
    m_bSavedRecord = m_pRecord ? m_pRecord->IsEnabled() : 0;
    m_bSavedPlay = m_pPlay ? m_pPlay->IsEnabled() : 0;
    EnableButton(m_pRecord.get(), 0);
    EnableButton(m_pPlay.get(), 0);
    // The stop button's state is not saved; the next record or play command turns it on.
    EnableButton(m_pStop.get(), 0);
  }
  m_bEnabled = enable;
  Invalidate(FALSE);
}

LRESULT TRecordControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TOY_CLICKED:
    case WM_DIALOG_BUTTON: Command(static_cast<int>(wParam), lParam); return 0;
    case WM_RECORD_PLAYED: OnPlayFinished(); return 0;
    case kMessage10: return 0;
    // Mouse moves and left clicks on the background end here and do not reach CAnimation.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 0;
    default: return CAnimation::WindowProc(msg, wParam, lParam);
  }
}

void TRecordControl::Command(int id, LPARAM argument) {
  // The flag starts at 1, so OnTick does nothing until a first command has come.
  m_bCancel = 0;
  const HWND parent = plat::GetParent(m_hWnd);
  if (!parent) return;
  switch (id) {
    case kCmdRecord:
      EnableButton(m_pRecord.get(), 0);
      EnableButton(m_pPlay.get(), 0);
      // Posted, so the parent handles it later and the hook does not wait for it.
      plat::PostMessageW(parent, WM_RECORD_REQUESTED, kCmdRecord, argument);
      // Start recording: a hook that fails twice ends in the stop command.
      ResetProgress();
      if (m_pGauge) m_pGauge->SetFrame(0);
      EnableButton(m_pPlay.get(), 0);
      m_bParentNotified = 0;
      if (RecordHook() == 0) {
        plat::RunUntilIdle();
        if (RecordHook() == 0) {
          EnableButton(m_pRecord.get(), 1);
          // Neither recording nor playing is set at this point, so the stop command only resets
          // the buttons and returns before StopHook.
          Command(kCmdStop, 0);
          return;
        }
      }
      // The flag was cleared on entry, so it is set here only if Cancel came while the hook or
      // RunUntilIdle ran. The timer is then not started.
      if (m_bCancel) return;
      m_bRecording = 1;
      // Taken after the hook, so the time it needs to start is not counted.
      m_dwStartTick = plat::MessageClockNow();
      SetDuration(m_nDuration);
      m_pTimer->StartTimer();
      EnableButton(m_pStop.get(), 1);
      return;
    case kCmdStop:
      EnableButton(m_pStop.get(), 0);
      EnableButton(m_pPlay.get(), 1);
      EnableButton(m_pRecord.get(), 1);
      if (!m_bRecording && !m_bPlaying) return;
      if (m_bRecording) {
        m_pTimer->StopTimer();
        Trace(L"TRecordControl::CmdStop StopTimer\n");
      }
      // Sent rather than posted, so the parent has finished with it before StopHook runs. A
      // control without a play button skips the message but still calls the hook.
      if (m_pPlay) plat::SendMessageW(parent, WM_RECORD_STOPPED, kCmdStop, 0);
      StopHook(argument);
      // Cleared after the hook, which can still ask IsRecording what is being stopped.
      m_bRecording = 0;
      return;
    case kCmdPlay:
      EnableButton(m_pPlay.get(), 0);
      EnableButton(m_pRecord.get(), 0);
      StartPlayback();
      EnableButton(m_pStop.get(), 1);
      return;
    case kCmdPause:
      m_pTimer->StopTimer();
      Trace(L"TRecordControl::CmdPausePlay StopTimer\n");
      EnableButton(m_pRecord.get(), 1);
      // Cleared before the hook, so IsPlaying already answers 0 inside it.
      m_bPlaying = 0;
      PauseHook();
      return;
    case kCmdTestWave: StartTestWave(); return;
    default: return;
  }
}

void TRecordControl::StartPlayback() {
  // This class only reads m_bRecorded, which starts at 0; a subclass has to set it to 1 before
  // anything can be played.
  if (m_bRecorded != 1) {
    EnableButton(m_pPlay.get(), 1);
    return;
  }
  EnableButton(m_pRecord.get(), 0);
  m_bPlaying = 1;
  PlayHook();
  m_dwStartTick = plat::MessageClockNow();
  SetDuration(m_nDuration);
  m_pTimer->StartTimer();
}

// Reached through WM_RECORD_PLAYED, which whoever plays the sound has to send: the timer does not
// end play-back.
void TRecordControl::OnPlayFinished() {
  m_pTimer->StopTimer();
  Trace(L"TRecordControl::OnPlayFinished StopTimer\n");
  EnableButton(m_pPlay.get(), m_bSavedPlay);
  EnableButton(m_pRecord.get(), 1);
  EnableButton(m_pStop.get(), 0);
  m_bPlaying = 0;
}

void TRecordControl::OnTick(TTimer::TickInfo*) {
  if (m_bCancel) return;
  m_nElapsed = static_cast<int>(plat::MessageClockNow() - m_dwStartTick);
  if (m_pProgress) m_pProgress->SetPos(m_nElapsed / 100);
  // Only a recording is ended by time. The call is virtual, so a subclass's StopRecording is used.
  if (m_bRecording && m_nElapsed >= m_nDuration) StopRecording(0);
}

void TRecordControl::StopRecording(LPARAM argument) {
  EnableButton(m_pRecord.get(), 1);
  Command(kCmdStop, argument);
}

void TRecordControl::StartRecording(LPARAM argument) {
  EnableButton(m_pRecord.get(), 0);
  Command(kCmdRecord, argument);
}

void TRecordControl::Cancel() {
  m_bCancel = 1;
  if (m_bRecording) StopRecording(0);
  EnableButton(m_pRecord.get(), 1);
}

// The sound-card test program, beside ours, started with the user folder as its one argument.
void TRecordControl::StartTestWave() {
  const std::filesystem::path program =
      std::filesystem::path(plat::ToHostPath(plat::GetProgramFilePath())).parent_path() / "testwave.exe";
  // A missing program is only traced; the user sees no message.
  if (!std::filesystem::exists(program)) {
    Trace(L"TRecordControl: %S not found\n", program.string());
    return;
  }
  const std::string folder = plat::ToAnsi(UserDataFolder());
  std::string path = program.string();
  // The list must end in null. It points into path and folder, which therefore have to live until
  // posix_spawn returns.
  char* argv[] = {path.data(), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) Trace(L"TRecordControl: %S did not start\n", path);
}
