// The simulation authors' debug panel: a modeless dialog owned by the simulation screen. It shows
// the engine's log, stops the simulation before every state change until the author presses
// "Step" (or lets it run with "Step Execute" off), and opens the small dialogs that show and
// change the current state, keys and movie stretch while the simulation stands still. Enter and
// Escape do nothing: the panel has no OK or Cancel, and closing it would strand a waiting step.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/Dialog.h"

class CSimsManagerBase;

class CSimsDebugPanel final : public plat::CDialog {
 public:
  static constexpr UINT kTemplateId = 282;
  static constexpr int kShowPanel = 1566;
  static constexpr int kStepExecute = 1568;
  static constexpr int kStep = 1570;
  static constexpr int kLog = 1571;
  static constexpr int kShowScope = 1572;
  static constexpr int kVideo = 1573;
  static constexpr int kLogToFile = 1574;
  static constexpr int kAO = 1575;
  static constexpr int kKeys = 1577;
  static constexpr int kState = 1580;
  // The change flags gathered while the simulation stands still.
  static constexpr int kStateChanged = 1;
  static constexpr int kMovieChanged = 2;

  explicit CSimsDebugPanel(CSimsManagerBase& manager);
  ~CSimsDebugPanel() override;

  // The step decision before a pass of the state change: waits for "Step" and returns the change
  // flags; 0 at once when the window cannot be made.
  int WaitForStep();
  // After the manager's reset: the log is emptied and the panel returns to step mode.
  void ResetPanel();
  // A new line in the log of the given variant's panel, when one is shown.
  static void AppendLog(bool basic, std::wstring_view text);
  // A new line in every variant's log (the engine's progress and failure lines).
  static void AppendLogAll(std::wstring_view text);
  // The window that receives the variant's log lines; null without one.
  static HWND LogTarget(bool basic);

  bool IsWaiting() const { return m_bWaiting; }
  int GetChanges() const { return m_iChanges; }
  const std::wstring& Title() const { return m_strTitle; }
  const std::wstring& ActiveTitle() const { return m_strActiveTitle; }

  BOOL OnInitDialog() override;
  void DoDataExchange(plat::CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  bool EnsureWindow();
  void OnStep();
  void OnShowPanel();
  void OnStepExecute();
  void OnStateButton();
  void OnKeysButton();
  void OnAOButton();
  void OnVideoButton();
  void Relayout();
  void LabelStepButton();
  bool IsBasic() const;
  HWND Item(int id) const;

  int m_iLogToFile = 0;
  int m_iShowScope = 1;
  int m_iStepExecute = 1;
  int m_iShowPanel = 1;
  CSimsManagerBase& m_manager;
  int m_iChanges = 0;
  RECT m_rcShowPanel{};
  RECT m_rcLog{};
  RECT m_rcWindow{};
  std::wstring m_strTitle;
  std::wstring m_strActiveTitle;
  bool m_bWaiting = false;
  bool m_bStepped = false;
};
