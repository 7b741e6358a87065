// The sign-in dialog: which typed names may become a user, and the dialog's buttons as a name
// is typed.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/LoginDlg.h"
#include "app/ProgramResources.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

// The name becomes a file name, so path separators, drive colons, wildcards, quotes and control
// characters are refused, as are a space or dot at either end. A space or dot inside is allowed.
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
  // The length limit is inclusive: 64 characters pass, 65 do not.
  EXPECT_TRUE(CLoginDlg::IsValidNewName(std::wstring(64, L'a')));
  EXPECT_FALSE(CLoginDlg::IsValidNewName(std::wstring(65, L'a')));
}

// Holds a dialog that tests either create modeless, to look at its controls, or run with DoModal,
// to check the whole sign-in. User files are real files in the user folder.
class LoginDlgTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"LOGIN_NEW_USER = \"<New user>\"", L"LOGIN_BTN_GOHOME = \"Start\"",
                  L"LOGIN_WELCOME = \"Welcome\""});
  }
  void TearDown() override {
    // Modeless tests leave their window open, so it is destroyed here before the shell is torn
    // down.
    if (m_dialog.m_hWnd) m_dialog.DestroyWindow();
    ShellTest::TearDown();
  }
  // The quick way to enter a name: it sets the text and calls the change handler itself, without
  // focus, keyboard or message loop. TypeNewName covers the path through real input.
  void Type(const wchar_t* text) {
    plat::SetWindowTextW(plat::GetDlgItem(m_dialog.m_hWnd, CLoginDlg::kName), text);
    m_dialog.OnNameChange();
  }
  bool Enabled(int id) const { return plat::IsWindowEnabled(plat::GetDlgItem(m_dialog.m_hWnd, id)) != FALSE; }

  // A user file written by the store, dated the given number of minutes ago.
  void AddUser(const std::wstring& name, int minutesAgo) {
    InfoManager& store = m_store.Get();
    // Chooses the file that the preferences set below are written to.
    store.SetUserFile(UserDataFolder() + name + L".usr");
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    SetUserPreferences(std::move(prefs));
    store.Reset();
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo);
    // The date is set last because writing the file would stamp it with the current time.
    // Automatic sign-in depends on these dates.
    std::filesystem::last_write_time(UserFile(name), when);
  }
  std::string UserFile(const std::wstring& name) const { return plat::ToHostPath(UserDataFolder() + name + L".usr"); }
  // The user files' names as the folder holds them.
  std::vector<std::string> UserFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(plat::ToHostPath(UserDataFolder())))
      names.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  void RemoveUserFiles() const {
    // UserFiles has already returned a complete list, so nothing is deleted while the folder is
    // being iterated.
    for (const std::string& file : UserFiles())
      std::filesystem::remove(std::filesystem::path(plat::ToHostPath(UserDataFolder())) / file);
  }
  // Down and up are queued as input, not sent to a window. Tests can therefore press keys before
  // DoModal, whose loop then takes them in order.
  static void Press(UINT vk) {
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
  }
  static void Write(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) plat::InjectChar(*c);
  }
  HWND Item(int id) const { return plat::GetDlgItem(m_dialog.m_hWnd, id); }
  // Entry 0 chosen with the keyboard, then the name field clicked and the text typed.
  void TypeNewName(const wchar_t* text) {
    plat::SetFocus(Item(CLoginDlg::kUsers));
    // More presses than the two entries need, so that entry 0 is reached from whichever one was
    // selected.
    for (int i = 0; i < 4; ++i) Press(VK_UP);
    plat::RunUntilIdle();
    RECT rc{};
    plat::GetWindowRect(Item(CLoginDlg::kName), &rc);
    // A new place each time: two clicks on one spot would make a double click.
    const int x = rc.left + 8 + (m_iClicks++ % 8) * 10;
    plat::InjectClick(x, (rc.top + rc.bottom) / 2);
    plat::RunUntilIdle();
    Press(VK_END);
    // Clears up to 12 characters left from the previous round. A longer test name would leave a
    // rest behind and needs a higher count.
    for (int i = 0; i < 12; ++i) Press(VK_BACK);
    Write(text);
    plat::RunUntilIdle();
  }

  apptest::ScriptedApp m_app;
  // Declared before the dialog, so it outlives the dialog at destruction.
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  CLoginDlg m_dialog{nullptr};
  int m_iClicks = 0;
};

// The dialog with the commands that reach it.
class RecordingLoginDlg : public CLoginDlg {
 public:
  RecordingLoginDlg() : CLoginDlg(nullptr) {}
  std::vector<UINT> m_commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Noted before the base class acts, so a command that closes the dialog is recorded as well.
    // The low word holds the control's ID.
    m_commands.push_back(LOWORD(static_cast<DWORD_PTR>(wParam)));
    return CLoginDlg::OnCommand(wParam, lParam);
  }
};

// With an empty user folder the list holds just the new-user entry, already selected. That opens
// the name field, while OK waits for a usable name and there is nobody to remove.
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
  // A new name is reported in lower case. The capital of "Test.usr" in the next test appears only
  // when the user is signed in.
  EXPECT_EQ(m_dialog.GetChosenName(), L"test");
  for (const wchar_t* unsafe : {L"..\\x", L"a/b", L"", L".."}) {
    // OK was on after "tEST", so the first round shows that a bad name switches it off again, not
    // just that it starts off.
    Type(unsafe);
    EXPECT_FALSE(Enabled(IDOK)) << unsafe;
  }
}

TEST_F(LoginDlgTest, TypingTestSignsInTheNewUserTestWithTheFileTestUsr) {
  ASSERT_TRUE(LoadProgramResources());
  // Typed before the dialog exists; the modal loop delivers it. No focus is set, so the test also
  // relies on the name field having the focus when the dialog opens.
  Write(L"tEST");
  Press(VK_RETURN);
  EXPECT_EQ(m_dialog.DoModal(), IDOK);
  EXPECT_EQ(UserFiles(), (std::vector<std::string>{"Test.usr"}));
  EXPECT_EQ(m_store.Get().GetUserFilePath(), UserDataFolder() + L"Test.usr");
}

TEST_F(LoginDlgTest, ANameDifferingOnlyInCaseOrUnsafeKeepsOkOff) {
  ASSERT_TRUE(LoadProgramResources());
  AddUser(L"Anna", 5);
  ASSERT_TRUE(m_dialog.Create(CLoginDlg::kTemplate, nullptr));
  m_dialog.ShowWindow(SW_SHOW);
  plat::RunUntilIdle();
  const plat::ComboBoxRef users(Item(CLoginDlg::kUsers));
  ASSERT_EQ(users.GetCount(), 2);
  // With a user present, entry 1 is selected instead of the new-user entry, which turns OK on and
  // the name field off.
  EXPECT_EQ(users.GetCurSel(), 1);  // the one user, ready to go
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_FALSE(Enabled(CLoginDlg::kName));

  struct Case {
    const wchar_t* typed;
    bool ok;
  };
  // "aNNA" equals an existing user apart from case and would mean the same user. "Annabel" only
  // begins with that name, so it is accepted.
  for (const Case& c : {Case{L"aNNA", false}, {L"..\\up", false}, {L"a/b", false}, {L" Anna", false},
                        {L"Annabel", true}}) {
    TypeNewName(c.typed);
    EXPECT_EQ(users.GetCurSel(), 0) << plat::ToUtf8(c.typed);
    // Confirms that the keystrokes arrived; otherwise OK could be off merely because the field was
    // empty.
    EXPECT_EQ(plat::GetWindowTextW(Item(CLoginDlg::kName)), c.typed);
    EXPECT_EQ(Enabled(IDOK), c.ok) << plat::ToUtf8(c.typed);
  }
}

TEST_F(LoginDlgTest, RemoveFollowsTheModeAndTheNumberOfUsers) {
  ASSERT_TRUE(LoadProgramResources());
  struct Case {
    int startup;
    std::vector<const wchar_t*> users;
    bool remove;
  };
  // Mode 1 lets the last user go, so one user is enough for Remove. Mode 0 needs at least two, and
  // without users the button is off in mode 1 too.
  const Case cases[] = {{1, {L"Anna"}, true}, {0, {L"Anna"}, false}, {0, {L"Anna", L"Bob"}, true}, {1, {}, false}};
  for (const Case& c : cases) {
    // The cases share one folder, so the users of the previous case must go first.
    RemoveUserFiles();
    ASSERT_TRUE(UserFiles().empty());
    int age = 0;
    for (const wchar_t* user : c.users) AddUser(user, ++age);
    CLoginDlg dialog(nullptr);
    // Set before Create, because the button's state is checked as soon as the dialog is up.
    dialog.SetStartupMode(c.startup);
    ASSERT_TRUE(dialog.Create(CLoginDlg::kTemplate, nullptr));
    EXPECT_EQ(plat::IsWindowEnabled(plat::GetDlgItem(dialog.m_hWnd, CLoginDlg::kRemove)) != FALSE, c.remove)
        << c.startup << " " << c.users.size();
    dialog.DestroyWindow();
  }

  // In start-up mode the one user can go: the file leaves, the new-user entry is selected.
  RemoveUserFiles();
  AddUser(L"Anna", 1);
  ASSERT_TRUE(m_dialog.Create(CLoginDlg::kTemplate, nullptr));
  m_dialog.ShowWindow(SW_SHOW);
  plat::RunUntilIdle();
  // The space bar presses the focused button. Anna is the selected entry at this point, so hers is
  // the file that goes.
  plat::SetFocus(Item(CLoginDlg::kRemove));
  Press(VK_SPACE);
  plat::RunUntilIdle();
  EXPECT_TRUE(UserFiles().empty());
  const plat::ComboBoxRef users(Item(CLoginDlg::kUsers));
  EXPECT_EQ(users.GetCount(), 1);
  EXPECT_EQ(users.GetCurSel(), 0);
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_FALSE(Enabled(CLoginDlg::kRemove));
}

// Carl's file is 2 minutes old, against 30 and 60 for the others, so he is chosen. No input is
// queued: DoModal has to return IDOK by itself. An existing user keeps the case of the stored
// name.
TEST_F(LoginDlgTest, AutoSignInTakesTheUserWhoseFileWasWrittenLast) {
  ASSERT_TRUE(LoadProgramResources());
  AddUser(L"Anna", 30);
  AddUser(L"Bob", 60);
  AddUser(L"Carl", 2);
  m_dialog.SetAutoSignIn(1);
  EXPECT_EQ(m_dialog.DoModal(), IDOK);
  EXPECT_EQ(m_dialog.GetChosenName(), L"Carl");
  EXPECT_FALSE(m_dialog.IsNewUser());
  EXPECT_EQ(m_store.Get().GetUserFilePath(), UserDataFolder() + L"Carl.usr");
}

TEST_F(LoginDlgTest, EscapeNeverReachesTheDialog) {
  ASSERT_TRUE(LoadProgramResources());
  RecordingLoginDlg dialog;
  // One Escape comes before the name and one after it. If either cancelled the dialog, DoModal
  // would not return IDOK and no "Zoe.usr" would appear.
  Press(VK_ESCAPE);
  Write(L"zoe");
  Press(VK_ESCAPE);
  Press(VK_RETURN);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::count(dialog.m_commands.begin(), dialog.m_commands.end(), static_cast<UINT>(IDCANCEL)), 0);
  EXPECT_EQ(UserFiles(), (std::vector<std::string>{"Zoe.usr"}));
}

// Anna's progress exists only in memory when automatic sign-in moves to Bob, whose file is newer.
// The switch has to write her data before the store turns to his file.
TEST_F(LoginDlgTest, TheUnsavedProgressOfThePreviousUserIsSavedAtASwitch) {
  ASSERT_TRUE(LoadProgramResources());
  AddUser(L"Anna", 30);
  AddUser(L"Bob", 1);
  InfoManager& store = m_store.Get();
  store.SetUserFile(UserDataFolder() + L"Anna.usr");
  ASSERT_EQ(store.GetUserDataManager().LoadAll(), 1);
  store.GetUserDataManager().AddProgress(L"01", 0, 3, 21, 80, L"2026-01-02 10:00", 1, FALSE, 0);
  // Makes sure there is something to lose; without unsaved changes the rest would prove nothing.
  ASSERT_TRUE(store.GetUserDataManager().HasUnsavedChanges());
  m_dialog.SetAutoSignIn(1);
  EXPECT_EQ(m_dialog.DoModal(), IDOK);
  EXPECT_EQ(store.GetUserFilePath(), UserDataFolder() + L"Bob.usr");

  // A second store reads Anna's file from disk, so the one progress record found can't come from
  // the first store's memory.
  InfoManager fresh;
  fresh.SetUserFile(UserDataFolder() + L"Anna.usr");
  ASSERT_EQ(fresh.GetUserDataManager().LoadAll(), 1);
  const OwningRecordList* progress = fresh.GetUserDataManager().GetObjectList(L"Progress");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->GetCount(), 1u);
}

// Sends the colour message by hand with its own device context, then reads back what the dialog
// set there. No painting is needed for this.
TEST_F(LoginDlgTest, TheWelcomeLineIsDarkBlueInABoldTitleFontMadeOnce) {
  ASSERT_TRUE(LoadProgramResources());
  ASSERT_TRUE(m_dialog.Create(CLoginDlg::kTemplate, nullptr));
  const HDC dc = plat::GetDC(m_dialog.m_hWnd);
  // Kept for comparison, because the dialog must put this font back for controls other than the
  // welcome line.
  const HGDIOBJ original = plat::GetCurrentObject(dc, plat::OBJ_FONT);
  const auto colour = [&](int id) {
    return plat::SendMessageW(m_dialog.m_hWnd, plat::WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(Item(id)));
  };
  colour(CLoginDlg::kWelcome);
  EXPECT_EQ(plat::GetTextColor(dc), RGB(0, 0, 128));
  EXPECT_EQ(plat::GetBkMode(dc), plat::TRANSPARENT);
  const HGDIOBJ title = plat::GetCurrentObject(dc, plat::OBJ_FONT);
  plat::LOGFONTW face{};
  ASSERT_GT(plat::GetObject(title, sizeof face, &face), 0);
  EXPECT_EQ(face.lfWeight, plat::FW_BOLD);
  EXPECT_EQ(std::wstring(face.lfFaceName), L"Arial");
  // Twelve points in device units, negative for character height: at 96 dots per inch -12 * 96 /
  // 72 = -16.
  EXPECT_EQ(face.lfHeight, -12 * plat::GetDeviceCaps(dc, plat::LOGPIXELSY) / 72);
  colour(CLoginDlg::kSelectLabel);  // the next control gets the font back
  EXPECT_EQ(plat::GetCurrentObject(dc, plat::OBJ_FONT), original);
  colour(CLoginDlg::kWelcome);
  // The same handle as the first time, so the title font is reused and not created at each
  // message.
  EXPECT_EQ(plat::GetCurrentObject(dc, plat::OBJ_FONT), title);
  plat::ReleaseDC(m_dialog.m_hWnd, dc);
}

}  // namespace
