// The sign-in dialog: the person at the computer picks a user from the user files, or types a
// new name, and that user becomes current (data loaded or a new user file made). A user can be
// removed, which deletes the file. The dialog can sign the most recent user in unseen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/CoursePaths.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialog.h"
#include "platform/draw/CGdiObject.h"

class CMainFrame;

class CLoginDlg : public plat::CDialog {
 public:
  static constexpr UINT kTemplate = 377;
  enum : int { kEnterLabel = 1883, kSelectLabel = 1884, kUsers = 1885, kWelcome = 1888, kName = 1889, kRemove = 1010 };
  static constexpr std::size_t kMaxNameLength = 64;
  static constexpr COLORREF kWelcomeColour = RGB(0, 0, 128);
  static constexpr int kTitlePoints = 12;

  explicit CLoginDlg(CMainFrame* parent);

  void SetAutoSignIn(int flag) { m_bAutoSignIn = flag; }
  void SetStartupMode(int flag) { m_bStartupMode = flag; }
  void SetSingleUserSignIn(int flag) { m_bSingleUserSignIn = flag; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override {}
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  void OnNameChange();
  void OnUserSelChange();
  void OnRemoveUser();
  int SignInNewUser(const std::wstring& name);
  int SignInExistingUser(const std::wstring& name);

  // A typed name that may become a file name: 1 to 64 characters, none of \ / : * ? " < > |
  // nor control characters, not "." or "..", not beginning or ending with a blank or a dot.
  static bool IsValidNewName(const std::wstring& name);

  const std::wstring& GetChosenName() const { return m_strChosen; }
  BOOL IsNewUser() const { return m_bNewUser; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The welcome line in dark blue on the dialog's own background, in the bold title font.
  HBRUSH OnCtlColor(UINT msg, HDC hdc, HWND control) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Enable(int id, BOOL on);
  void SaveCurrentUser();

  std::vector<std::unique_ptr<UserFileEntry>> m_arrUsers;
  int m_iUserCount = 0;
  BOOL m_bNewUser = FALSE;
  std::wstring m_strChosen;
  CMainFrame* m_pFrame;
  int m_bAutoSignIn = 0;
  int m_bStartupMode = 1;
  int m_bSingleUserSignIn = 0;
  plat::ComboBoxRef m_users;
  std::unique_ptr<plat::CFont> m_pTitleFont;
  HGDIOBJ m_hFontBefore = nullptr;  // the font the title font replaced, for the next control
};
