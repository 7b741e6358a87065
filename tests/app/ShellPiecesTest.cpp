// Text styles, the shared layout, course disks and the shell's small dialogs.
#include "AppTestSupport.h"
#include "app/CDChangeDialog.h"
#include "app/CourseDisks.h"
#include "app/QtInstallPage.h"
#include "app/SharedLayout.h"
#include "app/TextStyles.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "platform/core/RuntimeClass.h"

namespace {

// Checks the shell's supporting pieces one by one, without running the whole start-up. The fixture
// first lets its base set up, then defines the course and three colour variables on a scripted
// application; tests that need further variables add them with Define before calling the code
// under test. Most tests call free functions and compare what comes back, while the two dialog
// classes are driven directly with keys and addresses. The movie page is followed from its built
// text to the written file, and then to the dialog that decides which addresses may load.
class ShellPiecesTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    // Styles 64 and 65 are later expected to have exactly this teal behind this white, so a wrong
    // lookup of either variable shows up there.
    m_app.Define({L"TEAL_TEXT = RGB(0, 128, 128)", L"WHITE_TEXT = RGB(255, 255, 255)", L"BLACK_TEXT = RGB(0, 0, 0)"});
  }
  apptest::ScriptedApp m_app;
};

TEST_F(ShellPiecesTest, TextStylesTakeTheirNumbersSizesAndColours) {
  TTextManager manager;
  AddApplicationTextStyles(manager);
  // 15, 16 and 96 lie just outside the range of styles, while 42 and 62 are gaps inside it. 17 to
  // 95 is 79 numbers, and less the two gaps that leaves the 77 counted below.
  for (int missing : {15, 16, 42, 62, 96}) EXPECT_EQ(manager.GetStyle(missing), nullptr) << missing;
  int held = 0;
  for (int number = 17; number <= 95; ++number) held += manager.GetStyle(number) ? 1 : 0;
  EXPECT_EQ(held, 77);
  TTextStyle* big = manager.GetStyle(17);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->m_iPointSize, 19);  // 18 and one larger
  EXPECT_EQ(big->m_strFace, L"Arial");
  TTextStyle* bold = manager.GetStyle(61);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->m_iPointSize, 14);
  EXPECT_EQ(bold->m_iWeight, 800);
  ASSERT_NE(bold->GetDoubleFont(), nullptr);
  plat::LOGFONTW lf{};
  bold->GetDoubleFont()->GetLogFont(&lf);
  // The double font is twice the style's own size: 14 points gives 28. The expected height comes
  // from the same helper, so the test does not depend on how points become pixels.
  EXPECT_EQ(lf.lfHeight, MakeStyleLogFont(28, L"Arial", 800, false, false, 0).lfHeight);
  for (int number : {64, 65}) {
    TTextStyle* link = manager.GetStyle(number);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->m_bUnderline);
    EXPECT_FALSE(link->m_bTransparent);
    // The mask drops the top byte of the colour value, so only the red, green and blue parts are
    // compared.
    EXPECT_EQ(link->m_crBack & 0xFFFFFF, RGB(0, 128, 128));
    EXPECT_EQ(link->m_crText & 0xFFFFFF, RGB(255, 255, 255));
  }
  // A colour variable that is missing gives colour 0.
  EXPECT_EQ(manager.GetStyle(30)->m_crText, 0u);
}

TEST_F(ShellPiecesTest, SharedLayoutRecordsOverwriteTheWholeRectangle) {
  struct Row {
    int (*get)(RECT*);
    RECT expected;
  };
  const Row rows[] = {{GetLayoutRect1, {0, 0, 800, 600}},   {GetLayoutRect2, {0, 0, 400, 300}},
                      {GetLayoutRect3, {5, 5, 37, 37}},     {GetLayoutRect4, {42, 8, 592, 34}},
                      {GetLayoutRect5, {5, 42, 505, 440}},  {GetLayoutRect6, {600, 42, 785, 282}}};
  for (const Row& row : rows) {
    // The second round shows that a call leaves the stored record as it was, so the next caller
    // gets the same rectangle.
    for (int round = 0; round < 2; ++round) {
      // Starting from -1 makes a field that is not written visible. With zeros, a getter that
      // skipped left or top would still pass for the first two rectangles.
      RECT rc{-1, -1, -1, -1};
      EXPECT_EQ(row.get(&rc), 1);
      EXPECT_EQ(rc.left, row.expected.left);
      EXPECT_EQ(rc.top, row.expected.top);
      EXPECT_EQ(rc.right, row.expected.right);
      EXPECT_EQ(rc.bottom, row.expected.bottom);
    }
  }
  int pair[2] = {0, 0};
  EXPECT_EQ(GetLayoutPoint(pair), 1);
  EXPECT_EQ(pair[0], 140);
  EXPECT_EQ(pair[1], 110);
}

TEST_F(ShellPiecesTest, IconsPerRow) {
  EXPECT_EQ(GetIconsPerRow(), 3);
  // The variable is defined after a first call has already answered 3, so this also shows that the
  // earlier answer is not kept.
  m_app.Define({L"NUMBER_OF_ICONS_PER_ROW = 4"});
  EXPECT_EQ(GetIconsPerRow(), 4);
}

TEST_F(ShellPiecesTest, SerialisableClassesResolveByName) {
  // The lookup is by text at run time, so a class that is not registered under exactly this name
  // compiles well and is noticed only here, as a null result.
  for (const char* name : {"TResourceSound", "TStreamFile", "TResourceAnimation", "CDATACDragManager",
                           "CDATAGCourseItems", "CDATAUsrPreferences", "CDATAInfo", "CDATAPhrase", "CDATAGVerb",
                           "TResourceCtrlInfo", "TStreamStream", "TResourceString", "TResourceLipSync",
                           "TResourceSoundMIDI", "TStreamMemory"})
    EXPECT_NE(plat::CRuntimeClass::FromName(name), nullptr) << name;
}

TEST_F(ShellPiecesTest, DisksAndTheirLabels) {
  EXPECT_EQ(m_app.GetVolumeLabel(2), L"COURSE2");
  EXPECT_EQ(GetDiskNumber(L"CULTURAL", nullptr), 3);
  EXPECT_EQ(GetDiskNumber(L"AUDIO", nullptr), 2);
  // A kind in lower case is a course item's name: none here gives disk 1.
  EXPECT_EQ(GetDiskNumber(L"cultural", nullptr), 1);
}

// The steps depend on each other, because the focus mark carries over from key to key. Space and
// Return answer for the marked button, Tab moves the mark between the two and answers 0, and
// Escape cancels even while OK is marked.
TEST_F(ShellPiecesTest, DiskChangeKeys) {
  TCDChangeDialog dialog(nullptr, L"ANI_CDCHANGE_BACK2");
  EXPECT_EQ(dialog.GetFocusMark(), TCDChangeDialog::kOkId);
  EXPECT_EQ(dialog.AnswerForKey(VK_SPACE), IDOK);
  EXPECT_EQ(dialog.AnswerForKey(VK_TAB), 0);
  EXPECT_EQ(dialog.GetFocusMark(), TCDChangeDialog::kCancelId);
  EXPECT_EQ(dialog.AnswerForKey(VK_SPACE), IDCANCEL);
  EXPECT_EQ(dialog.AnswerForKey(VK_RETURN), IDCANCEL);
  EXPECT_EQ(dialog.AnswerForKey(VK_TAB), 0);
  EXPECT_EQ(dialog.AnswerForKey(VK_RETURN), IDOK);
  EXPECT_EQ(dialog.AnswerForKey(VK_ESCAPE), IDCANCEL);
  EXPECT_EQ(dialog.AnswerForKey('A'), 0);
}

TEST_F(ShellPiecesTest, MoviePageLinkAndItsNavigationRule) {
  // The address already holds a query, so the product and build must be joined to it with & and
  // not with a second question mark.
  m_app.Define({L"URL_quicktime = \"http://example.test/get?x=1\"", L"PRODUCT_SKU = \"SKU1\"", L"BUILD_NUM = \"7\"",
                L"QT_DOWNLOAD = \"download\""});
  const std::wstring page = BuildQtInstallPage();
  EXPECT_NE(page.find(L"<a id=\"QtDownload\" href=\"http://example.test/get?x=1&sku=SKU1&build=7\">download</a>"),
            std::wstring::npos);
  EXPECT_NE(page.find(L"oncontextmenu=\"return false\""), std::wstring::npos);
  const std::wstring path = WriteQtInstallPage();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path, UserDataFolder() + L"QtInstall.html");
  // Binary mode keeps the line ends as they are on disk, which the search for a carriage return
  // before the closing body tag relies on.
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(bytes.find("\r\n</body>"), std::string::npos);
  // Only web addresses go to the browser, and the scheme is matched whatever its case. The empty
  // address must be refused as well.
  for (const auto& [address, opens] : std::vector<std::pair<const wchar_t*, bool>>{
           {L"http://example.test/", true}, {L"HTTPS://example.test/", true}, {L"file:///tmp/x", false},
           {L"about:blank", false}, {L"", false}})
    EXPECT_EQ(QtInstallOpensInBrowser(address), opens) << address;
}

}  // namespace

#include "app/DlgQtInstall.h"
#include "app/ProgramResources.h"
#include "platform/window/WindowApi.h"

namespace {

// Replaces the step that would start a real browser with a list, so the test can check which
// addresses were handed over and how many.
class RecordingQtDialog : public DlgQtInstall {
 public:
  RecordingQtDialog() : DlgQtInstall(nullptr) {}
  std::vector<std::wstring> m_opened;

 protected:
  void OpenInBrowser(const std::wstring& address) override { m_opened.push_back(address); }
};

TEST_F(ShellPiecesTest, MovieInstallDialogLoadsOnlyItsOwnPage) {
  ASSERT_TRUE(LoadProgramResources());
  m_app.Define({L"QT_RETRY = \"Retry\"", L"QT_CANCEL = \"Cancel\""});
  RecordingQtDialog dialog;
  ASSERT_TRUE(dialog.Create(DlgQtInstall::kTemplate, nullptr));
  EXPECT_EQ(dialog.GetWindowText(), L"Orvalis");
  EXPECT_EQ(plat::GetWindowTextW(plat::GetDlgItem(dialog.m_hWnd, IDOK)), L"Retry");
  EXPECT_EQ(plat::GetWindowTextW(plat::GetDlgItem(dialog.m_hWnd, IDCANCEL)), L"Cancel");
  EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"QtInstall.html")));
  // The page's own load (made by the dialog itself or, here, the first one asked) is allowed.
  if (!dialog.PageLoaded()) {
    // False lets the navigation go on and true stops it. The dialog may have loaded its page
    // already, hence the check before this call.
    EXPECT_FALSE(dialog.OnBeforeNavigate(UserDataFolder() + L"QtInstall.html"));
  }
  EXPECT_TRUE(dialog.PageLoaded());
  EXPECT_TRUE(dialog.OnBeforeNavigate(L"http://example.test/get"));
  // Stopped like the web address before it, but not handed to the browser: the list compared next
  // must hold the web address alone.
  EXPECT_TRUE(dialog.OnBeforeNavigate(L"file:///etc/passwd"));
  EXPECT_EQ(dialog.m_opened, std::vector<std::wstring>{L"http://example.test/get"});
  dialog.DestroyWindow();
}

}  // namespace
