/*
 * Checks two duties of the internet manager: keeping an identifier for the installation and
 * lending out one browser window. The identifier tests write and read the registry value directly,
 * then create managers one after another to see which values survive. The browser test passes the
 * same window from the main frame to two screens and back, checking its parent, place and
 * visibility at each step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/AppTestSupport.h"
#include "app/download/TInternetManager.h"
#include "framework/base/AppVariables.h"
#include "framework/ScreenFixture.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/core/Registry.h"
#include "platform/core/TempHome.h"
#include "platform/window/WindowApi.h"

namespace {

// Accepts the 8-4-4-4-12 layout: 36 characters with dashes at 8, 13, 18 and 23, and lower-case
// hexadecimal digits elsewhere. Upper-case digits are refused.
bool IsUuidText(const std::wstring& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != L'-' : !std::isxdigit(static_cast<int>(id[i])) || std::isupper(static_cast<int>(id[i])))
      return false;
  }
  return true;
}

class InternetManagerIdTest : public ::testing::Test {
 protected:
  // Members are constructed before SetUp and destroyed after TearDown, so both reloads happen
  // while m_home exists. The second keeps values of this test from reaching the next one.
  void SetUp() override { plat::RegistryReload(); }
  void TearDown() override { plat::RegistryReload(); }

  // A missing key and a missing value give different marker texts, so a failed comparison shows
  // which one was absent.
  std::wstring Stored(const std::wstring& keyPath) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS) return L"<no key>";
    std::wstring text;
    if (plat::RegGetString(key, L"GUID", text) != ERROR_SUCCESS) text = L"<no value>";
    plat::RegCloseKey(key);
    return text;
  }
  void Store(const std::wstring& keyPath, const std::wstring& value) {
    HKEY key = nullptr;
    ASSERT_EQ(plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key), ERROR_SUCCESS);
    ASSERT_EQ(plat::RegSetString(key, L"GUID", value), ERROR_SUCCESS);
    plat::RegCloseKey(key);
  }

  testing_support::TempHome m_home;
};

TEST_F(InternetManagerIdTest, MissingKeyIsCreatedAndTheIdIsKeptOverRuns) {
  apptest::TraceLines trace;
  std::wstring first;
  std::wstring key;
  {
    TInternetManager manager(nullptr);
    first = manager.GetClientId();
    key = manager.GetClientInfoKey();
    EXPECT_TRUE(IsUuidText(first)) << plat::ToUtf8(first);
    EXPECT_EQ(manager.GetServer(), L"lessons.invalid");
  }
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(key.rfind(L"Software\\", 0), 0u);
  EXPECT_EQ(Stored(key), first);
  EXPECT_GE(trace.Count(L"InternetManger: RPC_S_OK!!"), 1);
  // The first manager is gone and the registry is read anew, as in a later run. The identifier can
  // then match only if it was stored.
  plat::RegistryReload();
  TInternetManager again(nullptr);
  EXPECT_EQ(again.GetClientId(), first);
}

TEST_F(InternetManagerIdTest, UnusableStoredValuesAreReplacedAndAGoodOneKept) {
  // This temporary manager serves just to learn the key path and is gone after the statement.
  // Whatever it stored is overwritten by Store in each case.
  const std::wstring key = TInternetManager(nullptr).GetClientInfoKey();
  struct Case {
    std::wstring stored;
    bool kept;
  };
  const std::wstring good = L"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  // "0", an empty value and 300 characters are replaced by a new identifier. The 256 b's are kept
  // though they are no UUID, so a stored value is not held to that form; length is what separates
  // them from the 300 a's.
  const Case cases[] = {{L"0", false}, {L"", false}, {std::wstring(300, L'a'), false}, {good, true},
                        {std::wstring(256, L'b'), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.stored.substr(0, 40)));
    Store(key, c.stored);
    std::wstring id;
    {
      TInternetManager manager(nullptr);
      id = manager.GetClientId();
    }
    if (c.kept) {
      EXPECT_EQ(id, c.stored);
    } else {
      EXPECT_TRUE(IsUuidText(id));
      EXPECT_EQ(Stored(key), id);
    }
    // Whether kept or replaced, the identifier must be settled after one manager: the next must
    // not make another.
    TInternetManager second(nullptr);
    EXPECT_EQ(second.GetClientId(), id);
  }
}

TEST(InternetManagerFree, WithoutAnApplicationTheDefaultsAnswer) {
  // No manager is created here. The answer "0" is also a stored value that the test above expects
  // to be replaced, so it does not pass for a real identifier.
  EXPECT_EQ(GetClientID(), L"0");
  EXPECT_EQ(GetServerName(), L"lessons.invalid");
}

// The one browser window goes from screen to screen and back to the main window.
class SharedBrowserTest : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    plat::RegistryReload();
    ScreenFixture::SetUp();
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    plat::RegistryReload();
  }
  static RECT Placed(HWND window) {
    // GetWindowRect answers in screen coordinates. Mapping from the null window to the parent
    // turns them into the parent's own, so the result can be compared with the numbers given to
    // ShowBrowser wherever the frame stands.
    RECT rc{};
    plat::GetWindowRect(window, &rc);
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    plat::MapWindowPoints(nullptr, plat::GetParent(window), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // How many windows of the browser's id a window holds as children.
  static int Browsers(HWND parent) {
    int n = 0;
    // Walks the direct children only: the first child, then its siblings. Windows nested deeper
    // are not counted.
    for (HWND child = plat::GetWindow(parent, GW_CHILD); child; child = plat::GetWindow(child, GW_HWNDNEXT))
      n += plat::GetDlgCtrlID(child) == static_cast<int>(TInternetManager::kBrowserId) ? 1 : 0;
    return n;
  }

  testing_support::TempHome m_home;
};

TEST_P(SharedBrowserTest, ShowInOneScreenThenAnotherMovesTheOneWindowAndHideGivesItBack) {
  using canvastest::ScreenB;
  // Taken before the switch below, which makes the second screen the current one.
  TCanvas* screenA = m_pCanvas;
  // Both screens stay made, as the course keeps up to six.
  GetAppVariables()->ParseLine(L"CANVAS_CACHE_COUNT = 6");
  m_pFrame->RegisterCanvas(RUNTIME_CLASS(ScreenB), 2, 0, L"BCK_CANVAS");
  TCanvas* screenB = m_pFrame->SwitchToCanvas(2, 0)->m_pCanvas.get();
  ASSERT_NE(screenB, nullptr);
  TInternetManager manager(m_pFrame.get());
  TWebBrowser* browser = manager.GetBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(plat::GetParent(browser->m_hWnd), m_pFrame->m_hWnd);
  EXPECT_EQ(plat::GetWindowTextW(browser->m_hWnd), L"TWebBrowser");

  // The four numbers are edges, not a position and size: 10 to 210 makes the window 200 wide, and
  // 20 to 170 makes it 150 high.
  EXPECT_EQ(manager.ShowBrowser(screenA, 10, 20, 210, 170), browser);
  EXPECT_EQ(plat::GetParent(browser->m_hWnd), screenA->m_hWnd);
  const RECT inA = Placed(browser->m_hWnd);
  EXPECT_EQ(inA.left, 10);
  EXPECT_EQ(inA.top, 20);
  EXPECT_EQ(inA.right, 210);
  EXPECT_EQ(inA.bottom, 170);
  // Screen A is not the current one: the browser is shown within it all the same.
  EXPECT_NE(plat::GetWindowLongPtrW(browser->m_hWnd, GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(manager.GetHostCanvas(), screenA);

  EXPECT_EQ(manager.ShowBrowser(screenB, 0, 0, 300, 100), browser);
  EXPECT_EQ(plat::GetParent(browser->m_hWnd), screenB->m_hWnd);
  // The two counts together show that the window was moved: a second browser made for screen B
  // would leave one behind in screen A.
  EXPECT_EQ(Browsers(screenA->m_hWnd), 0);
  EXPECT_EQ(Browsers(screenB->m_hWnd), 1);
  const RECT inB = Placed(browser->m_hWnd);
  EXPECT_EQ(inB.right - inB.left, 300);
  EXPECT_EQ(inB.bottom - inB.top, 100);
  // IsWindowVisible also needs the parents to be shown, which holds for the current screen B. For
  // screen A the test could ask only for the window's own style bit.
  EXPECT_TRUE(plat::IsWindowVisible(browser->m_hWnd));
  EXPECT_EQ(manager.GetHostCanvas(), screenB);

  // Hiding does not destroy the window. It returns to the frame, and GetBrowser must still give
  // the same pointer, ready for the next screen.
  manager.HideBrowser();
  EXPECT_EQ(plat::GetParent(browser->m_hWnd), m_pFrame->m_hWnd);
  EXPECT_EQ(Browsers(screenB->m_hWnd), 0);
  EXPECT_FALSE(plat::IsWindowVisible(browser->m_hWnd));
  EXPECT_EQ(manager.GetHostCanvas(), nullptr);
  EXPECT_EQ(manager.GetBrowser(), browser);
}

// A parameterized test runs only for the values listed here; the single value gives one run.
INSTANTIATE_TEST_SUITE_P(Displays, SharedBrowserTest, ::testing::Values(false), screentest::DisplayName);

}  // namespace
