// The basic words screen in the running program: reached from the essentials home's Basic words
// row and Go, its topics by Next, Previous and the topic menu, a clicked word's translation and
// model curve, the learner's curve after a score, and the drill started and stopped.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ActivityMenuPanel.h"
#include "app/SectionListBoxes.h"
#include "data/CDATACVocabulary.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPicture.h"
#include "framework/controls/TToy.h"
#include "platform/core/PathMap.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/MessageApi.h"
#include "resources/TImageButton.h"
#include "screens/essentials/BasicVocListBox.h"
#include "screens/essentials/CanvasBasicVoc.h"
#include "screens/essentials/CanvasEssentialHome.h"
#include "screens/essentials/EssentialsFixture.h"
#include "speech/CSoundWaveComponent.h"
#include "speech/TSpeechRec.h"

namespace screens {
namespace {

class BasicVocTest : public EssentialsFixture {
 protected:
  // The essentials home's Basic words row (the third), then Go.
  CCanvasBasicVoc* OpenWords() {
    auto* home = Open<CCanvasEssentialHome>(502);
    if (!home) return nullptr;
    EssentialHomeListBox& list = *home->GetList();
    RECT rc{};
    if (list.GetItemRect(2, &rc) == -1) return nullptr;
    Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ClickMiddle(*home->GetGoButton());
    m_requests.clear();
    return dynamic_cast<CCanvasBasicVoc*>(Current());
  }
  static std::vector<std::wstring> Rows(CCanvasBasicVoc& screen) {
    std::vector<std::wstring> rows;
    CBasicVocListBox& list = *screen.GetList();
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
    return rows;
  }
  void ClickRow(CCanvasBasicVoc& screen, int row) {
    CBasicVocListBox& list = *screen.GetList();
    RECT rc{};
    ASSERT_NE(list.GetItemRect(row, &rc), -1);
    Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  void ClickMenuEntry(CCanvasBasicVoc& screen, int id, int data) {
    ORVActivityMenuPanel* menu = screen.GetTopicMenu();
    ASSERT_NE(menu, nullptr);
    ActivityMenuEntry* entry = menu->FindEntry(id, data);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->m_pButton, nullptr);
    // The entry reacts on its text only.
    const RECT* hit = entry->m_pButton->GetHitRect();
    const POINT pt = OnScreen(*entry->m_pButton, (hit->left + hit->right) / 2, (hit->top + hit->bottom) / 2);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
  // A 16 kHz mono 16-bit WAV of the given number of samples (a saw tooth), written by hand.
  static void WriteWav(const std::string& path, std::uint32_t samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(16000);
    u32(32000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 200) * 100 - 10000)));
  }
};

TEST_F(BasicVocTest, TheBasicWordsRowOpensTheNumbersWithTheFirstWordShown) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetTopic(), 0);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Numbers");
  EXPECT_EQ(Rows(*screen), (std::vector<std::wstring>{L" one", L" two", L" three", L" four", L" five", L" six",
                                                      L" seven", L" eight"}));
  EXPECT_EQ(screen->GetList()->GetCurSel(), 0);
  ASSERT_NE(screen->GetCurrentWord(), nullptr);
  EXPECT_EQ(screen->GetCurrentWord()->m_strWord, L"one");
  EXPECT_EQ(screen->GetTranslationBox()->GetWindowText(), L"un");
  EXPECT_TRUE(screen->GetTranslationBox()->IsWindowVisible());
  // The model's curve: the chapter's sound of the word, 16 kHz; the learner's empty.
  WaveData& native = screen->GetWaves()->GetNativeWave()->GetWaveData();
  EXPECT_NE(native.m_nLoaded, 0);
  EXPECT_EQ(native.m_dwSamplesPerSec, 16000u);
  EXPECT_FALSE(native.m_vecSamples.empty());
  EXPECT_TRUE(screen->GetWaves()->GetUserWave()->GetWaveData().m_vecSamples.empty());
  TSpeechRec& recorder = *screen->GetRecorder();
  EXPECT_EQ(recorder.GetDuration(), 5000);
  EXPECT_EQ(recorder.GetText(), screen->GetCurrentWord()->m_strSoundName);
  EXPECT_TRUE(screen->GetPicture()->IsWindowVisible());
  EXPECT_FALSE(screen->GetPicture()->GetResourceName().empty());
  ORVActivityMenuPanel* menu = screen->GetTopicMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetCurrent(), nullptr);
  EXPECT_EQ(menu->GetCurrent()->m_iID, 506);
  EXPECT_EQ(menu->GetCurrent()->m_iData, 1);
  EXPECT_EQ(menu->GetEntryCount(menu->GetRoot()), 5);
  EXPECT_TRUE(screen->GetNextButton()->IsWindowVisible());
  EXPECT_TRUE(screen->GetPreviousButton()->IsWindowVisible());
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// Next, Previous and the topic menu walk the topics; Next is hidden on the colours, Previous on
// the numbers leaves for the last pronunciation screen.
TEST_F(BasicVocTest, TopicsFollowNextPreviousAndTheMenu) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  enum Action { kNext, kPrevious, kMenu };
  struct Step {
    Action action;
    int menuData;
    int topic;
    const wchar_t* title;
    std::size_t rows;
    const wchar_t* first;
    bool nextShown;
  };
  const Step steps[] = {
      {kNext, 0, 1, L"Time", 2, L" morning", true},
      {kNext, 0, 2, L"Days and months", 0, nullptr, true},
      {kNext, 0, 3, L"Colors", 0, nullptr, false},
      {kPrevious, 0, 2, L"Days and months", 0, nullptr, true},
      {kMenu, 4, 3, L"Colors", 0, nullptr, false},
      {kMenu, 1, 0, L"Numbers", 8, L" one", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    if (step.action == kNext) ClickMiddle(*screen->GetNextButton());
    if (step.action == kPrevious) ClickMiddle(*screen->GetPreviousButton());
    if (step.action == kMenu) ClickMenuEntry(*screen, 506, step.menuData);
    ASSERT_EQ(Current(), screen);
    EXPECT_EQ(screen->GetTopic(), step.topic);
    EXPECT_EQ(screen->GetTitleLabel()->GetText(), step.title);
    const std::vector<std::wstring> rows = Rows(*screen);
    ASSERT_EQ(rows.size(), step.rows);
    if (step.first) {
      EXPECT_EQ(rows.front(), step.first);
      EXPECT_EQ(screen->GetList()->GetCurSel(), 0);
    }
    EXPECT_EQ(screen->GetNextButton()->IsWindowVisible() != FALSE, step.nextShown);
    EXPECT_EQ(screen->GetTopicMenu()->GetCurrent()->m_iData, step.topic + 1);
  }
  m_requests.clear();
  ClickMiddle(*screen->GetPreviousButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{755, 5}}));
  EXPECT_EQ(screen->GetTopic(), -1);
}

// A topic without words: an empty list, and the drill stops at once.
TEST_F(BasicVocTest, OnAnEmptyTopicTheDrillStopsAtOnce) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  ClickMenuEntry(*screen, 506, 3);
  ASSERT_EQ(screen->GetTopic(), 2);
  EXPECT_EQ(screen->GetList()->GetCount(), 0);
  ClickMiddle(*screen->GetDrillButton());
  EXPECT_FALSE(screen->GetDrill().Running());
  EXPECT_EQ(screen->GetDrillButton()->GetText(), L"Drill");
  EXPECT_TRUE(screen->GetList()->IsWindowEnabled());
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(BasicVocTest, AClickedWordShowsItsTranslationAndModelCurve) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  ClickRow(*screen, 3);
  ASSERT_NE(screen->GetCurrentWord(), nullptr);
  EXPECT_EQ(screen->GetCurrentWord()->m_strWord, L"four");
  EXPECT_EQ(screen->GetTranslationBox()->GetWindowText(), L"quatre");
  EXPECT_EQ(screen->GetTranslationText(), L"quatre");
  EXPECT_EQ(screen->GetWaves()->GetNativeWave()->GetPhrase(), L"four");
  EXPECT_FALSE(screen->GetWaves()->GetNativeWave()->GetWaveData().m_vecSamples.empty());
  EXPECT_EQ(screen->GetRecorder()->GetText(), screen->GetCurrentWord()->m_strSoundName);
}

// With the course language the learner's own the translation box stays hidden, still filled.
TEST_F(BasicVocTest, WhenTheCourseLanguageIsTheLearnersTheTranslationIsHidden) {
  auto* entry = const_cast<AppVariable*>(GetApp()->GetAppVariables()->Find(L"FOREIGN_IS_NATIVE"));
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->m_iKind, AppVariable::kindInteger);
  entry->m_iValue = 1;
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->GetTranslationBox()->IsWindowVisible());
  EXPECT_EQ(screen->GetTranslationBox()->GetWindowText(), L"un");
}

// The score of a recording: the learner's curve is the recording, playback and Drill enabled.
TEST_F(BasicVocTest, AScoreShowsTheRecordingUnderTheModel) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  const std::string recording = plat::ToHostPath(UserDataFolder() + L"UsrVoice.wav");
  ASSERT_FALSE(recording.empty());
  WriteWav(recording, 8000);
  screen->SendMessage(MSG_RECOBJ_SCORE, 80, 0);
  Settle();
  WaveData& user = screen->GetWaves()->GetUserWave()->GetWaveData();
  EXPECT_EQ(user.m_vecSamples.size(), 8000u);
  EXPECT_EQ(user.m_dwSamplesPerSec, 16000u);
  EXPECT_TRUE(screen->GetDrillButton()->IsEnabled());
  EXPECT_FALSE(screen->GetWaves()->GetNativeWave()->GetWaveData().m_vecSamples.empty());
  Settle();
  RECT client{};
  screen->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*screen, client), "basic-words-recorded"));
}

// Drill: the button turns to Stop, the list is locked; a next-row message of an earlier drill
// changes nothing; Next stops the drill and shows the next topic.
TEST_F(BasicVocTest, DrillRunsUntilNavigationAndIgnoresAnEarlierDrillsNextRow) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  ClickMiddle(*screen->GetDrillButton());
  ASSERT_TRUE(screen->GetDrill().Running());
  EXPECT_EQ(screen->GetDrillButton()->GetText(), L"Stop");
  EXPECT_FALSE(screen->GetList()->IsWindowEnabled());
  EXPECT_EQ(screen->GetDrill().Position(), 1);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 0);
  screen->PostMessage(WM_BASICVOC_DRILL_NEXT, screen->GetDrill().Number() - 1, 0);
  Settle();
  EXPECT_EQ(screen->GetDrill().Position(), 1);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 0);
  screen->PostMessage(WM_BASICVOC_DRILL_NEXT, screen->GetDrill().Number(), 0);
  Settle();
  EXPECT_EQ(screen->GetDrill().Position(), 2);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 1);
  ClickMiddle(*screen->GetNextButton());
  EXPECT_FALSE(screen->GetDrill().Running());
  EXPECT_EQ(screen->GetDrillButton()->GetText(), L"Drill");
  EXPECT_TRUE(screen->GetList()->IsWindowEnabled());
  EXPECT_EQ(screen->GetTopic(), 1);
}

// A score during the drill: the feedback's end (a sound the course may lack) starts the next-row
// timer, and a second later the next word is selected.
TEST_F(BasicVocTest, TheDrillGoesOnToTheNextWordASecondAfterTheFeedback) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  ClickMiddle(*screen->GetDrillButton());
  ASSERT_TRUE(screen->GetDrill().Running());
  screen->PostMessage(WM_BASICVOC_DRILL_SCORE, 80, 0);
  const auto start = std::chrono::steady_clock::now();
  while (screen->GetDrill().Position() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    Settle();
    plat::WaitMessageTimeout(10);
  }
  EXPECT_EQ(screen->GetDrill().Position(), 2);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  ClickMiddle(*screen->GetDrillButton());
  EXPECT_FALSE(screen->GetDrill().Running());
  EXPECT_EQ(screen->GetDrill().TimerId(), 0u);
}

// The recogniser scripted to hear the word with score 80.
class BasicVocRecordTest : public BasicVocTest {
 protected:
  void BeforeStart() override {
    const std::string db = "program/Data/Speech/orvalis/";
    m_home.Write(db + "database.ini",
                 "[Database]\nEngine=Scripted\nLanguage=American English\nEnvironment=Quiet Room\n"
                 "Syntax=Isolated Words\nWaveFormats=16000,11025\n[Scripted]\nScript=script.txt\n");
    m_home.Write(db + "script.txt", "result 8000 one\n");
  }
};

// Record: the model plays first, then the recording (five seconds: the scripted recogniser hears
// no end of the word); the recogniser is asked for the word's phrase and hears it; the user
// folder's UsrVoice.wav is a 16 kHz mono 16-bit RIFF of at most five seconds, and the learner's
// curve is that recording.
TEST_F(BasicVocRecordTest, RecordHearsTheWordAndShowsTheRecording) {
  CCanvasBasicVoc* screen = OpenWords();
  ASSERT_NE(screen, nullptr);
  TSpeechRec& recorder = *screen->GetRecorder();
  // The record control's own button reports to it as a click does.
  plat::SendMessageW(recorder.GetSafeHwnd(), WM_TOY_CLICKED, TRecordControl::kCmdRecord, 0);
  const wchar_t* heard = L"ClientResultCB: orig one, look one, best one";
  const auto start = std::chrono::steady_clock::now();
  while ((m_trace.Count(heard) == 0 || recorder.IsRecording()) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    Settle();
    plat::WaitMessageTimeout(10);
  }
  Settle();
  EXPECT_EQ(m_trace.Count(heard), 1);
  EXPECT_FALSE(recorder.IsRecording());
  std::ifstream file(plat::ToHostPath(UserDataFolder() + L"UsrVoice.wav"), std::ios::binary);
  ASSERT_TRUE(file.good());
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 44u);
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
                                          static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8; };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(std::string(bytes.data() + 8, 4), "WAVE");
  EXPECT_EQ(u16(22), 1u);      // mono
  EXPECT_EQ(u32(24), 16000u);  // 16 kHz
  EXPECT_EQ(u16(34), 16u);     // 16 bits
  const std::size_t samples = (bytes.size() - 44) / 2;
  EXPECT_GT(samples, 0u);
  EXPECT_LE(samples, 16000u * 5);
  WaveData& user = screen->GetWaves()->GetUserWave()->GetWaveData();
  EXPECT_EQ(user.m_dwSamplesPerSec, 16000u);
  EXPECT_EQ(user.m_vecSamples.size(), samples);
  EXPECT_TRUE(screen->GetDrillButton()->IsEnabled());
}

}  // namespace
}  // namespace screens
