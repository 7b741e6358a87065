// The sign-in dialog: which typed names may become a user, and the dialog's buttons as a name
// is typed.
#include "AppTestSupport.h"
#include "app/LoginDlg.h"
#include "app/ProgramResources.h"
#include "platform/window/WindowApi.h"

namespace {

TEST(LoginNames, OnlyNamesThatStayInTheUserFolder) {
  struct Case {
    const wchar_t* name;
    bool valid;
  };
  const Case cases[] = {
      {L"tEST", true},         {L"Marie Claire", true}, {L"", false},       {L".", false},
      {L"..", false},          {L"..\\evil", false},    {L"a/b", false},    {L"c:x", false},
      {L"what?", false},       {L"a*b", false},         {L"\"q\"", false},  {L"<x>", false},
      {L"a|b", false},         {L" lead", false},       {L"trail ", false}, {L".hidden", false},
      {L"dot.", false},        {L"tab\tname", false},   {L"ok.name", true},
  };
  for (const Case& c : cases) EXPECT_EQ(CLoginDlg::IsValidNewName(c.name), c.valid) << c.name;
  EXPECT_TRUE(CLoginDlg::IsValidNewName(std::wstring(64, L'a')));
  EXPECT_FALSE(CLoginDlg::IsValidNewName(std::wstring(65, L'a')));
}

class LoginDlgTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"LOGIN_NEW_USER = \"<New user>\"", L"LOGIN_BTN_GOHOME = \"Start\"",
                  L"LOGIN_WELCOME = \"Welcome\""});
  }
  void TearDown() override {
    if (m_dialog.m_hWnd) m_dialog.DestroyWindow();
    ShellTest::TearDown();
  }
  void Type(const wchar_t* text) {
    plat::SetWindowTextW(plat::GetDlgItem(m_dialog.m_hWnd, CLoginDlg::kName), text);
    m_dialog.OnNameChange();
  }
  bool Enabled(int id) const { return plat::IsWindowEnabled(plat::GetDlgItem(m_dialog.m_hWnd, id)) != FALSE; }

  apptest::ScriptedApp m_app;
  CLoginDlg m_dialog{nullptr};
};

TEST_F(LoginDlgTest, NoUsersOnlyTheNewUserEntryAndOkWaitsForAName) {
  ASSERT_TRUE(LoadProgramResources());
  ASSERT_TRUE(m_dialog.Create(CLoginDlg::kTemplate, nullptr));
  const plat::ComboBoxRef users(plat::GetDlgItem(m_dialog.m_hWnd, CLoginDlg::kUsers));
  ASSERT_EQ(users.GetCount(), 1);
  EXPECT_EQ(users.GetLBText(0), L"<New user>");
  EXPECT_EQ(users.GetCurSel(), 0);
  EXPECT_TRUE(Enabled(CLoginDlg::kName));
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_FALSE(Enabled(CLoginDlg::kRemove));
  EXPECT_EQ(plat::GetWindowTextW(plat::GetDlgItem(m_dialog.m_hWnd, IDOK)), L"Start");
  Type(L"tEST");
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_TRUE(m_dialog.IsNewUser());
  EXPECT_EQ(m_dialog.GetChosenName(), L"test");
  for (const wchar_t* unsafe : {L"..\\x", L"a/b", L"", L".."}) {
    Type(unsafe);
    EXPECT_FALSE(Enabled(IDOK)) << unsafe;
  }
}

}  // namespace
