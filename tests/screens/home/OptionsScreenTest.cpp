// The options and credits screens in the running program, reached from the menu bar as a
// learner reaches them: the toggles and where each choice is kept, the layout, the microphone
// test, the credits page and the help button.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/PathMap.h"
#include "platform/draw/GoldenImage.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/WindowApi.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"
#include "screens/home/CanvasCredits.h"
#include "screens/home/CanvasOptions.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/OptionToggle.h"
#include "speech/CKVSpeechClient.h"

namespace screens {
namespace {

constexpr UINT kOptionsMenuCommand = 62141;

class OptionsScreenTest : public HomeFixture {
 protected:
  CCanvasOptions* OpenOptions() {
    Frame()->SendMessage(WM_COMMAND, kOptionsMenuCommand, 0);
    Settle();
    return dynamic_cast<CCanvasOptions*>(Current());
  }
  void ClickToggle(CCanvasOptions& options, CCanvasOptions::Toggle which) {
    COptionToggle& toggle = *options.GetToggle(which);
    const RECT& hit = toggle.GetHitRect();
    Click(toggle, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
  }
  void ClickButton(TButtonText& button) {
    const RECT& hit = button.GetHitRect();
    Click(button, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
  }
  static std::vector<int> Checked(CCanvasOptions& options) {
    std::vector<int> checked;
    for (int i = 0; i < CCanvasOptions::kToggleCount; ++i)
      if (options.GetToggle(static_cast<CCanvasOptions::Toggle>(i))->IsChecked()) checked.push_back(i);
    return checked;
  }
  static CDATAUsrPreferences StoredPreferences() {
    CDATAUsrPreferences preferences;
    GetUserPreferences(&preferences);
    return preferences;
  }
  static void StoreSensitivity(int sensitivity) {
    auto preferences = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(preferences.get());
    preferences->m_iSensitivity = sensitivity;
    SetUserPreferences(std::move(preferences));
  }
  static DWORD RegistryUseLastUser() {
    HKEY key = nullptr;
    DWORD value = 99;
    if (plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Orvalis Learning\\Orvalis\\Login", &key) != 0) return value;
    plat::RegGetDword(key, L"UseLastUser", value);
    plat::RegCloseKey(key);
    return value;
  }
  static int LiveAudioSwitch() { return GetApp()->GetAppVariables()->m_bAudioMessages; }
  std::filesystem::path ProgramFolder() const { return m_home / "program"; }
  RECT RectOf(const plat::CWnd& wnd) const { return RectIn(wnd, *Current()); }
  // Gives the current screen a client area of width x height where it stands.
  void SizeScreen(int width, int height) {
    TCanvas& canvas = *Current();
    RECT rc{};
    canvas.GetWindowRect(&rc);
    canvas.GetParent()->ScreenToClient(&rc);
    canvas.MoveWindow(rc.left, rc.top, width, height);
    Settle();
  }
};

// Each toggle: the learner's preferences, the live audio switch, the registry value and which
// toggles are checked afterwards.
TEST_F(OptionsScreenTest, EachToggleActsAtOnceAndIsKeptWhereItBelongs) {
  CCanvasOptions* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  using O = CCanvasOptions;
  // A new learner: Easy, audio on, always ask.
  EXPECT_EQ(Checked(*options), (std::vector<int>{O::kAudioOn, O::kEasy, O::kAlwaysAsk}));
  const struct {
    O::Toggle toggle;
    int sensitivity;
    int audio;
    DWORD lastUser;
    std::vector<int> checked;
  } rows[] = {
      {O::kAudioOff, 1, 0, 0, {O::kAudioOff, O::kEasy, O::kAlwaysAsk}},
      {O::kAudioOn, 1, 1, 0, {O::kAudioOn, O::kEasy, O::kAlwaysAsk}},
      {O::kMedium, 2, 1, 0, {O::kAudioOn, O::kMedium, O::kAlwaysAsk}},
      {O::kHard, 3, 1, 0, {O::kAudioOn, O::kHard, O::kAlwaysAsk}},
      {O::kEasy, 1, 1, 0, {O::kAudioOn, O::kEasy, O::kAlwaysAsk}},
      {O::kLastLearner, 1, 1, 1, {O::kAudioOn, O::kEasy, O::kLastLearner}},
      {O::kAlwaysAsk, 1, 1, 0, {O::kAudioOn, O::kEasy, O::kAlwaysAsk}},
  };
  for (const auto& row : rows) {
    ClickToggle(*options, row.toggle);
    const CDATAUsrPreferences stored = StoredPreferences();
    EXPECT_EQ(stored.m_iSensitivity, row.sensitivity) << row.toggle;
    EXPECT_EQ(stored.m_iAudioMessages, row.audio) << row.toggle;
    EXPECT_EQ(LiveAudioSwitch(), row.audio) << row.toggle;
    EXPECT_EQ(RegistryUseLastUser(), row.lastUser) << row.toggle;
    EXPECT_EQ(Checked(*options), row.checked) << row.toggle;
    EXPECT_EQ(options->GetShownSensitivity(), row.sensitivity) << row.toggle;
  }
  EXPECT_EQ(Current(), options);
  EXPECT_EQ(m_boxes.Count(), 0u);
  // The machine's sign-in choice is on disk: read again as at the next start.
  ClickToggle(*options, O::kLastLearner);
  plat::RegistryReload();
  EXPECT_EQ(RegistryUseLastUser(), 1u);
  EXPECT_TRUE(UseLastUserSetting());
}

// A checked toggle takes no click: Medium twice changes nothing the second time.
TEST_F(OptionsScreenTest, ClickOnTheCheckedToggleDoesNothing) {
  CCanvasOptions& options = *OpenOptions();
  ClickToggle(options, CCanvasOptions::kMedium);
  ASSERT_EQ(StoredPreferences().m_iSensitivity, 2);
  // Changed behind the screen's back: a second click on Medium must not write it again.
  StoreSensitivity(3);
  ClickToggle(options, CCanvasOptions::kMedium);
  EXPECT_EQ(StoredPreferences().m_iSensitivity, 3);
  EXPECT_TRUE(options.GetToggle(CCanvasOptions::kMedium)->IsChecked());
}

// Medium chosen twice sets the recogniser's parameter once.
TEST_F(OptionsScreenTest, MediumTwiceSetsTheRecogniserOnce) {
  CCanvasOptions& options = *OpenOptions();
  std::atomic<int> sets{0};
  plat::AsrSetCallObserver([&](const char* operation) {
    if (std::strcmp(operation, "asrRecSetParameter") == 0) ++sets;
  });
  const auto waitForSets = [&](int count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (sets < count && std::chrono::steady_clock::now() < end) {
      Settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  ClickToggle(options, CCanvasOptions::kMedium);
  waitForSets(1);
  EXPECT_EQ(sets, 1);
  ClickToggle(options, CCanvasOptions::kMedium);
  options.PostMessage(WM_ORV_BUTTON_UP, CCanvasOptions::kMediumCommand, 0);
  waitForSets(2);
  plat::AsrSetCallObserver({});
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(StoredPreferences().m_iSensitivity, 2);
}

// The choices after the program is started again: sensitivity and audio from the learner's file,
// the sign-in choice from the machine's settings. With "last learner" the home signs the learner in
// without showing the dialog (request 7); with "always ask" the dialog shows (request 6).
TEST_F(OptionsScreenTest, ChoicesHoldAfterARestart) {
  using O = CCanvasOptions;
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), std::vector<LPARAM>{6});
  EXPECT_EQ(m_nSignInDialogsShown, 1);
  CCanvasOptions* options = OpenOptions();
  ClickToggle(*options, O::kHard);
  ClickToggle(*options, O::kAudioOff);
  ClickToggle(*options, O::kLastLearner);

  Restart();
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), std::vector<LPARAM>{7});
  EXPECT_EQ(m_nSignInDialogsShown, 0);
  EXPECT_EQ(Frame()->GetCurrentUser(), L"Anna");
  EXPECT_EQ(LiveAudioSwitch(), 0);
  options = OpenOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(Checked(*options), (std::vector<int>{O::kAudioOff, O::kHard, O::kLastLearner}));
  ClickToggle(*options, O::kAlwaysAsk);

  // A second learner, signed in before Anna: with two learners the dialog cannot choose.
  const std::filesystem::path anna = plat::ToHostPath(UserDataFolder() + L"Anna.usr");
  const std::filesystem::path ben = anna.parent_path() / "Ben.usr";
  std::filesystem::copy_file(anna, ben);
  std::filesystem::last_write_time(ben, std::filesystem::last_write_time(anna) - std::chrono::hours(1));
  m_answers = {L""};  // Enter: the learner the dialog offers, the latest
  Restart();
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), std::vector<LPARAM>{6});
  EXPECT_EQ(m_nSignInDialogsShown, 1);
  EXPECT_EQ(Frame()->GetCurrentUser(), L"Anna");
  options = OpenOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(Checked(*options), (std::vector<int>{O::kAudioOff, O::kHard, O::kAlwaysAsk}));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// The program's recogniser scripted to hear "hello" scored 300, then 400, in turn.
class OptionsRecogniserTest : public OptionsScreenTest {
 protected:
  void SetUp() override {
    OptionsScreenTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path database = ProgramFolder() / "Data" / "Speech" / "orvalis";
    const std::string settings = ReadHostFile((database / "database.ini").string());
    ASSERT_NE(settings.find("[Scripted]\n"), std::string::npos);
    std::string scripted = settings;
    scripted.insert(scripted.find("[Scripted]\n") + 11, "Script=script.txt\n");
    std::ofstream(database / "database.ini", std::ios::binary | std::ios::trunc) << scripted;
    std::ofstream(database / "script.txt", std::ios::binary | std::ios::trunc)
        << "result 300 hello\nresult 400 hello\nresult 300 hello\nresult 400 hello\n"
           "result 300 hello\nresult 400 hello\n";
    m_answers = {L""};
    Restart();
  }
  struct Heard {
    std::vector<std::wstring> texts;
    static int OnResult(const KVResult* result, void* user) {
      static_cast<Heard*>(user)->texts.push_back(result ? result->strText : L"(null)");
      return 0;
    }
  };
  // One utterance through the program's speech server: the text of its result ("###": refused).
  std::wstring Listen(CKVSpeechClient& client, Heard& heard) {
    const std::size_t before = heard.texts.size();
    if (client.SetMicOn(0) != 0) return L"(microphone refused)";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heard.texts.size() == before && std::chrono::steady_clock::now() < end) {
      Settle();
      if (heard.texts.size() == before) plat::WaitMessageTimeout(5);
    }
    client.SetMicOff();
    Settle();
    return heard.texts.size() > before ? heard.texts.back() : L"(nothing heard)";
  }
};

// Each sensitivity sets the score a result needs: ten times 25, 35 or 45.
TEST_F(OptionsRecogniserTest, SensitivitySetsTheScoreAResultNeeds) {
  CCanvasOptions* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  Heard heard;
  CKVSpeechClient client(0, Heard::OnResult, nullptr, &heard);
  client.SetScoreThreshold(0);  // the recogniser's limit alone decides
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  const struct {
    CCanvasOptions::Toggle toggle;
    const wchar_t* at300;
    const wchar_t* at400;
  } rows[] = {
      {CCanvasOptions::kMedium, L"###", L"hello"},
      {CCanvasOptions::kHard, L"###", L"###"},
      {CCanvasOptions::kEasy, L"hello", L"hello"},
  };
  for (const auto& row : rows) {
    ClickToggle(*options, row.toggle);
    EXPECT_EQ(Listen(client, heard), row.at300) << row.toggle;
    EXPECT_EQ(Listen(client, heard), row.at400) << row.toggle;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// A stored level outside 1..3 is applied as Easy (25), 3 as Hard (45), when the options show; the
// recogniser is set the other way first, so only the screen's own setting can give the result.
TEST_F(OptionsRecogniserTest, StoredSensitivityIsAppliedWhenTheOptionsShow) {
  Heard heard;
  CKVSpeechClient client(0, Heard::OnResult, nullptr, &heard);
  client.SetScoreThreshold(0);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  const struct {
    CCanvasOptions::Toggle before;
    int stored;
    const wchar_t* at300;
    const wchar_t* at400;
  } cases[] = {
      {CCanvasOptions::kHard, 0, L"hello", L"hello"},
      {CCanvasOptions::kHard, 7, L"hello", L"hello"},
      {CCanvasOptions::kEasy, 3, L"###", L"###"},
  };
  for (const auto& c : cases) {
    ClickToggle(*OpenOptions(), c.before);
    Navigate(500);
    StoreSensitivity(c.stored);
    ASSERT_NE(OpenOptions(), nullptr);
    EXPECT_EQ(Listen(client, heard), c.at300) << c.stored;
    EXPECT_EQ(Listen(client, heard), c.at400) << c.stored;
  }
}

// A stored sensitivity outside 1..3 shows Easy and is stored as 1; 3 shows Hard.
TEST_F(OptionsScreenTest, StoredSensitivityOutsideTheLevelsShowsEasy) {
  const struct {
    int stored;
    CCanvasOptions::Toggle shown;
    int after;
  } cases[] = {{0, CCanvasOptions::kEasy, 1}, {7, CCanvasOptions::kEasy, 1}, {-2, CCanvasOptions::kEasy, 1},
               {3, CCanvasOptions::kHard, 3}};
  for (const auto& c : cases) {
    Navigate(500);
    StoreSensitivity(c.stored);
    CCanvasOptions& options = *OpenOptions();
    EXPECT_TRUE(options.GetToggle(c.shown)->IsChecked()) << c.stored;
    EXPECT_EQ(StoredPreferences().m_iSensitivity, c.after) << c.stored;
  }
}

// The controls against the layout steps: the heading scaled from (100, 100), everything else at
// fixed gaps after its neighbour, the rules from 10 right of their heading to the right margin.
TEST_F(OptionsScreenTest, ControlsFollowTheirNeighboursAtBothSizes) {
  CCanvasOptions& options = *OpenOptions();
  using O = CCanvasOptions;
  const auto check = [&](int headingLeft, int headingTop) {
    // Scaled from the design position, less what the two truncations may cost.
    const RECT audio = RectOf(*options.GetHeading(O::kAudioHeading));
    EXPECT_NEAR(audio.left, headingLeft, 1);
    EXPECT_NEAR(audio.top, headingTop, 1);
    EXPECT_EQ(audio.right - audio.left, 120);
    EXPECT_EQ(audio.bottom - audio.top, 22);
    const RECT on = RectOf(*options.GetToggle(O::kAudioOn));
    EXPECT_EQ(on, (RECT{audio.left, audio.bottom + 10, audio.left + 150, audio.bottom + 32}));
    const RECT off = RectOf(*options.GetToggle(O::kAudioOff));
    EXPECT_EQ(off.left, on.right + 20);
    EXPECT_EQ(off.top, on.top);
    const RECT sensitivity = RectOf(*options.GetHeading(O::kSensitivityHeading));
    EXPECT_EQ(sensitivity, (RECT{on.left, on.bottom + 30, on.left + 200, on.bottom + 52}));
    const RECT easy = RectOf(*options.GetToggle(O::kEasy));
    const RECT medium = RectOf(*options.GetToggle(O::kMedium));
    const RECT hard = RectOf(*options.GetToggle(O::kHard));
    EXPECT_EQ(easy, (RECT{on.left, sensitivity.bottom + 10, on.left + 150, sensitivity.bottom + 32}));
    EXPECT_EQ(medium.left, easy.right + 20);
    EXPECT_EQ(hard.left, medium.right + 20);
    const RECT signIn = RectOf(*options.GetHeading(O::kSignInHeading));
    EXPECT_EQ(signIn, (RECT{on.left, easy.bottom + 20, on.left + 90, easy.bottom + 42}));
    const RECT last = RectOf(*options.GetToggle(O::kLastLearner));
    const RECT ask = RectOf(*options.GetToggle(O::kAlwaysAsk));
    EXPECT_EQ(last, (RECT{on.left, signIn.bottom + 10, on.left + 300, signIn.bottom + 32}));
    EXPECT_EQ(ask.left, last.right + 10);
    const RECT microphone = RectOf(*options.GetPushButton(O::kMicrophoneButton));
    const RECT credits = RectOf(*options.GetPushButton(O::kCreditsButton));
    const RECT about = RectOf(*options.GetPushButton(O::kAboutButton));
    EXPECT_EQ(microphone, (RECT{on.left, last.bottom + 50, on.left + 190, last.bottom + 72}));
    EXPECT_EQ(credits.left, microphone.right + 10);
    EXPECT_EQ(about.left, credits.right + 10);
    // The rules: one per heading, 1 high at the heading's middle, ending 100 short of the right.
    const auto& rules = options.GetPaneBorders();
    ASSERT_GE(rules.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const RECT rule = rules[rules.size() - 3 + i].m_rcDesign;
      EXPECT_EQ(rule.bottom - rule.top, 1) << i;
      EXPECT_EQ(rule.right, 700) << i;
    }
  };
  SizeScreen(800, 600);
  RECT client{};
  options.GetClientRect(&client);
  ASSERT_EQ(client.right, 800);
  ASSERT_EQ(client.bottom, 600);
  check(100, 100);
  SizeScreen(1032, 776);
  options.GetClientRect(&client);
  ASSERT_EQ(client.right, 1032);
  ASSERT_EQ(client.bottom, 776);
  check(129, 129);
}

// Without the credits button About sits next to the microphone test; with neither switch on,
// there is neither button.
TEST_F(OptionsScreenTest, CreditsAndAboutFollowTheirSwitches) {
  SetVariable(L"SHOWCREDITS", L"FALSE");
  CCanvasOptions& options = *OpenOptions();
  EXPECT_EQ(options.GetPushButton(CCanvasOptions::kCreditsButton), nullptr);
  ASSERT_NE(options.GetPushButton(CCanvasOptions::kAboutButton), nullptr);
  EXPECT_EQ(RectOf(*options.GetPushButton(CCanvasOptions::kAboutButton)).left,
            RectOf(*options.GetPushButton(CCanvasOptions::kMicrophoneButton)).right + 10);
}

class OptionsWithoutButtonsTest : public OptionsScreenTest {
 protected:
  void AfterStart() override {
    OptionsScreenTest::AfterStart();
    SetVariable(L"SHOWCREDITS", L"");
    SetVariable(L"SHOWABOUT", L"FALSE");
  }
};

TEST_F(OptionsWithoutButtonsTest, NeitherButtonWithBothSwitchesOff) {
  CCanvasOptions& options = *OpenOptions();
  EXPECT_EQ(options.GetPushButton(CCanvasOptions::kCreditsButton), nullptr);
  EXPECT_EQ(options.GetPushButton(CCanvasOptions::kAboutButton), nullptr);
  EXPECT_NE(options.GetPushButton(CCanvasOptions::kMicrophoneButton), nullptr);
}

// The microphone test starts the program of the program folder and does not wait for it; the
// sound system has let the device go by then. Without the program nothing is shown.
TEST_F(OptionsScreenTest, MicrophoneTestStartsTheTestProgram) {
  CCanvasOptions& options = *OpenOptions();
  const std::filesystem::path marker = m_home / "tallo-ran";
  const std::filesystem::path tallo = ProgramFolder() / "tallo";
  {
    std::ofstream script(tallo);
    script << "#!/bin/sh\necho started >> '" << marker.string() << "'\n";
  }
  ::chmod(tallo.c_str(), 0755);
  ASSERT_NE(GetSoundDevice(), nullptr);
  ASSERT_NE(GetSoundDevice()->Device(), nullptr);
  ClickButton(*options.GetPushButton(CCanvasOptions::kMicrophoneButton));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(std::filesystem::exists(marker));
  // The device was let go for the test program.
  EXPECT_EQ(GetSoundDevice()->Device(), nullptr);
  EXPECT_EQ(Current(), &options);
  EXPECT_EQ(m_boxes.Count(), 0u);

  std::filesystem::remove(tallo);
  ClickButton(*options.GetPushButton(CCanvasOptions::kMicrophoneButton));
  EXPECT_EQ(Current(), &options);
  EXPECT_EQ(m_boxes.Count(), 0u);
  // The next sound takes the device again: a new screen's intro.
  Navigate(703);
  EXPECT_TRUE(Frame()->FindCanvasEntry(703)->m_dwFlags & TCanvasEntry::kIntroPlayed);
  EXPECT_NE(GetSoundDevice()->Device(), nullptr);
}

// Audio messages off: a screen shown for the first time asks for no intro sound; on again, the
// next new screen does.
TEST_F(OptionsScreenTest, AudioOffSilencesTheIntroOfScreensShownAfterwards) {
  CCanvasOptions& options = *OpenOptions();
  ClickToggle(options, CCanvasOptions::kAudioOff);
  ClickButton(*options.GetPushButton(CCanvasOptions::kCreditsButton));
  ASSERT_NE(dynamic_cast<CCanvasCredits*>(Current()), nullptr);
  EXPECT_FALSE(Frame()->FindCanvasEntry(703)->m_dwFlags & TCanvasEntry::kIntroPlayed);
  OpenOptions();
  ClickToggle(options, CCanvasOptions::kAudioOn);
  Navigate(507);
  EXPECT_TRUE(Frame()->FindCanvasEntry(507)->m_dwFlags & TCanvasEntry::kIntroPlayed);
}

// The credits page in its browser over the information pane, made and loaded once; the help
// button reaches the frame as 801.
TEST_F(OptionsScreenTest, CreditsPageFillsTheInsetInformationPane) {
  CCanvasOptions& options = *OpenOptions();
  ClickButton(*options.GetPushButton(CCanvasOptions::kCreditsButton));
  auto* credits = dynamic_cast<CCanvasCredits*>(Current());
  ASSERT_NE(credits, nullptr);
  ASSERT_NE(credits->GetBrowser(), nullptr);
  const auto check = [&] {
    RECT pane{};
    credits->GetInfoPaneRect(pane);
    EXPECT_EQ(RectOf(*credits->GetBrowser()),
              (RECT{pane.left + 10, pane.top + 55, pane.right - 30, pane.bottom - 30}));
  };
  SizeScreen(800, 600);
  check();
  const HWND browser = credits->GetBrowser()->m_hWnd;
  EXPECT_FALSE(plat::BrowserShowsErrorPage(browser));
  EXPECT_NE(plat::BrowserLocation(browser).find(L"credits.html"), std::wstring::npos);
  RECT client{};
  credits->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*credits, client), "credits"));
  // Options, credits again: the same browser, no second load.
  OpenOptions();
  ClickButton(*options.GetPushButton(CCanvasOptions::kCreditsButton));
  EXPECT_EQ(Current(), credits);
  EXPECT_EQ(credits->GetBrowser()->m_hWnd, browser);
  SizeScreen(1032, 776);
  check();
  // The help button.
  const std::size_t before = RequestsFor(CCanvasBase::kHelpCommand).size();
  credits->PostMessage(WM_ORV_BUTTON_UP, CCanvasBase::kHelpCommand, 0);
  Settle();
  EXPECT_EQ(RequestsFor(CCanvasBase::kHelpCommand).size(), before + 1);
}

TEST_F(OptionsScreenTest, MissingCreditsPageShowsTheBrowsersErrorPage) {
  SetVariable(L"URL_CREDITS", L"Data\\HTML\\no-such-page.html");
  Navigate(703);
  auto* credits = dynamic_cast<CCanvasCredits*>(Current());
  ASSERT_NE(credits, nullptr);
  ASSERT_NE(credits->GetBrowser(), nullptr);
  EXPECT_TRUE(plat::BrowserShowsErrorPage(credits->GetBrowser()->m_hWnd));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// The screen after Hard and Off, as the learner sees it.
TEST_F(OptionsScreenTest, LooksAsDrawnAfterHardAndOff) {
  CCanvasOptions& options = *OpenOptions();
  ClickToggle(options, CCanvasOptions::kHard);
  ClickToggle(options, CCanvasOptions::kAudioOff);
  SizeScreen(800, 600);
  EXPECT_EQ(m_trace.Count(L"No Animation Resource"), 0);
  EXPECT_EQ(m_trace.Count(L"Could not Load Frames"), 0);
  RECT client{};
  options.GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(options, client), "options-hard-off"));
}

}  // namespace
}  // namespace screens
