// The dictionary as a learner opens it: signed in at the home, then Tools, Dictionary on the menu
// bar (the frame's menu command). Its direction and mode last the run, so each test starts from
// the defaults: native word first, search by word.
#include <set>

#include "data/CDATAGDictionary.h"
#include "data/DataManager.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonPush.h"
#include "HomeFixture.h"
#include "platform/draw/GoldenImage.h"
#include "screens/home/dictionary/CCanvasDictionary.h"
#include "screens/home/dictionary/CDictionaryList.h"
#include "screens/home/dictionary/CDictionarySearchEdit.h"
#include "screens/home/dictionary/DictionaryOrder.h"

namespace screens {
namespace {

constexpr UINT kToolsDictionary = 62142;

class DictionaryScreenTest : public HomeFixture {
 protected:
  void SetUp() override {
    CCanvasDictionary::ForgetRunState();
    HomeFixture::SetUp();
    ASSERT_NE(Home(), nullptr);
    Frame()->SendMessage(WM_COMMAND, kToolsDictionary, 0);
    Settle();
    ASSERT_NE(Screen(), nullptr) << "Tools, Dictionary did not show the dictionary";
  }
  void TearDown() override {
    HomeFixture::TearDown();
    CCanvasDictionary::ForgetRunState();
  }
  CCanvasDictionary* Screen() const { return dynamic_cast<CCanvasDictionary*>(Current()); }
  void Command(int id) const {
    Screen()->PostMessage(WM_APP + 100, static_cast<WPARAM>(id), 0);
    Settle();
  }
  // Text typed into the search field as the learner types it.
  void TypeSearch(const std::wstring& text) const {
    Screen()->GetSearchField()->SetFocus();
    for (wchar_t ch : text) plat::InjectChar(ch);
    Settle();
  }
  int Selected() const { return Screen()->GetWordList()->GetCurSel(); }
  std::wstring SelectedText() const { return Screen()->RowTexts()[static_cast<std::size_t>(Selected())]; }
  static std::wstring Head(const std::wstring& row) {
    std::wstring head = row.substr(0, row.find(L':'));
    for (auto& ch : head) ch = static_cast<wchar_t>(std::towupper(ch));
    return head;
  }
  static DataMap* Entries() { return GetInfoManager()->GetGlobalDataManager().GetIdMap(L"Dictionary"); }
  // Selects a row as a click does (the list's selection-change notification).
  void SelectRow(int row) const {
    Screen()->GetWordList()->SetCurSel(row);
    Screen()->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasDictionary::kListId, plat::LBN_SELCHANGE), 0);
    Settle();
  }
  void DoubleClickRow(int row) const {
    Screen()->GetWordList()->SetCurSel(row);
    Screen()->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasDictionary::kListId, plat::LBN_DBLCLK), 0);
    Settle();
  }
};

CDATAGDictionary Entry(const std::wstring& foreignPrefix, const std::wstring& foreign, const std::wstring& nativePrefix,
                       const std::wstring& native) {
  CDATAGDictionary entry;
  entry.m_strText = foreignPrefix;
  entry.m_strText2 = foreign;
  entry.m_strText3 = nativePrefix;
  entry.m_strText4 = native;
  return entry;
}

TEST(DictionaryRowText, BothDirectionsPrefixesAndOneLanguage) {
  struct Case {
    CDATAGDictionary entry;
    int direction;
    bool oneLanguage;
    const wchar_t* row;
  };
  const Case kCases[] = {
      {Entry(L"", L"water", L"", L"eau"), 1, false, L"  #bIu        #Biuwater : #biueau"},
      {Entry(L"a", L"car", L"une", L"voiture"), 1, false, L"  #bIua     #Biucar :#bIuune #biuvoiture"},
      {Entry(L"to be", L"sure", L"la", L"mer"), 1, false, L"  #bIuto be #Biusure :#bIula #biumer"},
      {Entry(L"abcdef", L"x", L"", L"y"), 1, false, L"  #bIuabcdef#Biux : #biuy"},
      {Entry(L"abcdefg", L"x", L"", L"y"), 1, false, L"  #bIuabcdefg#Biux : #biuy"},
      {Entry(L"a", L"car", L"une", L"voiture"), 0, false, L"  #bIuune   #Biuvoiture :#bIua #biucar"},
      {Entry(L"", L"water", L"", L"eau"), 0, false, L"  #bIu        #Biueau : #biuwater"},
      {Entry(L"a", L"car", L"une", L"voiture"), 1, true, L"  #bIua     #Biucar"},
      {Entry(L"a", L"car", L"une", L"voiture"), 0, true, L"  #bIuune   #Biuvoiture :#bIua #biucar"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(CCanvasDictionary::FormatEntry(c.entry, c.direction, c.oneLanguage), c.row)
        << plat::ToUtf8(c.entry.m_strText2) << " direction " << c.direction;
}

TEST(DictionarySoundName, PrefixAdded) {
  EXPECT_EQ(CCanvasDictionary::SoundName(L"SND_02_VC02S0001"), L"SND_02_VC02S0001");
  EXPECT_EQ(CCanvasDictionary::SoundName(L"apple"), L"SND_VS_apple");
}

TEST_F(DictionaryScreenTest, EveryEntryInDictionaryOrderInBothDirections) {
  const std::size_t entries = Entries()->GetCount();
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    if (direction == 1) Command(CCanvasDictionary::kForeignFirstCommand);
    EXPECT_EQ(CCanvasDictionary::GetDirection(), direction);
    const auto rows = Screen()->RowTexts();
    ASSERT_EQ(rows.size(), entries);
    // The headword is the text after the first "#Biu" up to " :".
    std::vector<std::wstring> heads;
    for (const auto& row : rows) {
      const std::size_t at = row.find(L"#Biu") + 4;
      heads.push_back(row.substr(at, row.find(L" :") - at));
    }
    for (std::size_t i = 1; i < heads.size(); ++i)
      EXPECT_LE(CompareDictionaryWords(heads[i - 1], heads[i]), 0) << plat::ToUtf8(heads[i]);
    if (direction == 0) {
      // The native words: école and élève among the e words, before "fille".
      const auto at = [&](const std::wstring& word) {
        return std::find(heads.begin(), heads.end(), word) - heads.begin();
      };
      EXPECT_LT(at(L"eau"), at(L"école"));
      EXPECT_LT(at(L"école"), at(L"élève"));
      EXPECT_LT(at(L"élève"), at(L"fille"));
    }
  }
}

TEST_F(DictionaryScreenTest, SearchSelectsTheFirstMatchAndFindWraps) {
  TypeSearch(L"ca");
  ASSERT_GE(Selected(), 0);
  const int first = Selected();
  EXPECT_NE(Head(SelectedText()).find(L"CA"), std::wstring::npos);
  for (int row = 0; row < first; ++row)
    EXPECT_EQ(Head(Screen()->RowTexts()[static_cast<std::size_t>(row)]).find(L"CA"), std::wstring::npos);
  // Find goes on to the next match; once past the last it wraps to the first.
  std::vector<int> seen{first};
  for (int i = 0; i < 40; ++i) {
    Command(CCanvasDictionary::kFindCommand);
    seen.push_back(Selected());
    if (Selected() == first) break;
  }
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.back(), first) << "the search did not wrap";
  for (int row : seen) EXPECT_NE(Head(Screen()->RowTexts()[static_cast<std::size_t>(row)]).find(L"CA"), std::wstring::npos);
  // Enter in the field does what Find does.
  plat::InjectKey(VK_RETURN, true);
  plat::InjectKey(VK_RETURN, false);
  Settle();
  if (seen.size() > 2) {
    EXPECT_EQ(Selected(), seen[1]);
  }
  // No match at all leaves the selection.
  const int before = Selected();
  TypeSearch(L"qqq");
  EXPECT_EQ(Selected(), before);
}

TEST_F(DictionaryScreenTest, TopicsListedOnceOpenedAndReturnedFrom) {
  Command(CCanvasDictionary::kByTopicCommand);
  EXPECT_TRUE(Screen()->ShowsTopicList());
  EXPECT_TRUE(Screen()->GetTopicButton()->IsWindowVisible());
  EXPECT_FALSE(Screen()->GetSearchField()->IsWindowVisible());
  EXPECT_FALSE(Screen()->GetFindButton()->IsWindowVisible());
  const auto topics = Screen()->RowTexts();
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.front(), L"    Food");
  EXPECT_EQ(std::set<std::wstring>(topics.begin(), topics.end()).size(), topics.size()) << "a topic listed twice";
  // Opening the first topic: its heading, then its entries.
  SelectRow(0);
  Command(CCanvasDictionary::kTopicCommand);
  EXPECT_FALSE(Screen()->ShowsTopicList());
  EXPECT_EQ(CCanvasDictionary::GetCurrentTopic(), 1);
  const auto rows = Screen()->RowTexts();
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows.front(), L"  #BiuFood");
  EXPECT_EQ(Screen()->GetWordList()->GetItemData(0), 0u);
  EXPECT_EQ(Screen()->GetTopicButton()->GetText(), GetAppString(L"DICTIONARY_BTN_RETURN_TO_TOPIC"));
  // A double-click on an entry stays; on the heading it returns to the topics.
  DoubleClickRow(1);
  EXPECT_FALSE(Screen()->ShowsTopicList());
  DoubleClickRow(0);
  EXPECT_TRUE(Screen()->ShowsTopicList());
  EXPECT_EQ(Screen()->RowTexts(), topics);
  // Back to the search by word: every entry again.
  Command(CCanvasDictionary::kByWordCommand);
  EXPECT_EQ(Screen()->RowTexts().size(), Entries()->GetCount());
  EXPECT_TRUE(Screen()->GetSearchField()->IsWindowVisible());
}

TEST_F(DictionaryScreenTest, ChapterSoundPlaysAndTheChapterComesBack) {
  const std::wstring chapterBefore = Frame()->GetCurrentChapter();
  m_boxes.Clear();
  const auto rows = Screen()->RowTexts();
  int chapterRow = -1;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const auto* entry = reinterpret_cast<const CDATAGDictionary*>(Screen()->GetWordList()->GetItemData(row));
    if (entry && entry->m_strSoundName.rfind(L"SND_0", 0) == 0) chapterRow = row;
  }
  ASSERT_GE(chapterRow, 0) << "no entry with a chapter's sound";
  SelectRow(chapterRow);
  EXPECT_EQ(Frame()->GetCurrentChapter(), chapterBefore);
  EXPECT_EQ(m_boxes.Count(), 0u) << "the chapter's sound was not found";
  // A sound name too short to name its chapter plays nothing and is traced.
  auto* entry = const_cast<CDATAGDictionary*>(
      reinterpret_cast<const CDATAGDictionary*>(Screen()->GetWordList()->GetItemData(chapterRow)));
  const std::wstring kept = entry->m_strSoundName;
  entry->m_strSoundName = L"SND_X";
  SelectRow(chapterRow);
  entry->m_strSoundName = kept;
  EXPECT_EQ(m_boxes.Count(), 0u);
  EXPECT_EQ(m_trace.Count(L"names no chapter"), 1);
  EXPECT_EQ(Frame()->GetCurrentChapter(), chapterBefore);
}

TEST_F(DictionaryScreenTest, ScreenShownAgainKeepsDirectionAndMode) {
  Command(CCanvasDictionary::kForeignFirstCommand);
  Command(CCanvasDictionary::kByTopicCommand);
  Navigate(500);
  Frame()->SendMessage(WM_COMMAND, kToolsDictionary, 0);
  Settle();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(CCanvasDictionary::GetDirection(), 1);
  EXPECT_NE(CCanvasDictionary::GetCurrentTopic(), 0);
  EXPECT_TRUE(Screen()->GetTopicButton()->IsWindowVisible());
}

// The screen's keyboard and mouse handling: Tab released moves the focus to the next tab stop
// (the search field is the screen's only one, so it comes back to itself); a click on the Find
// button's place gives it the focus; the non-client paint is answered without drawing; the
// cursor shown before the topic index is sorted is shown again afterwards.
TEST_F(DictionaryScreenTest, TabFocusFindClickAndTheCursorAroundTheTopicSort) {
  CCanvasDictionary& screen = *Screen();
  screen.GetWordList()->SetFocus();
  screen.SendMessage(WM_KEYUP, VK_TAB, 0);
  EXPECT_EQ(plat::GetFocus(), screen.GetSearchField()->m_hWnd);
  screen.SendMessage(WM_KEYUP, VK_TAB, 0);
  EXPECT_EQ(plat::GetFocus(), screen.GetSearchField()->m_hWnd);

  RECT find{};
  screen.GetFindButton()->GetWindowRect(&find);
  screen.ScreenToClient(&find);
  screen.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(find.left + 2), static_cast<WORD>(find.top + 2)));
  EXPECT_EQ(plat::GetFocus(), screen.GetFindButton()->m_hWnd);
  screen.GetSearchField()->SetFocus();
  screen.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(find.left - 40), static_cast<WORD>(find.top + 2)));
  EXPECT_EQ(plat::GetFocus(), screen.GetSearchField()->m_hWnd) << "a click beside the button";

  EXPECT_EQ(screen.SendMessage(WM_NCPAINT, 1, 0), 0);

  const HCURSOR before = plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
  Command(CCanvasDictionary::kByTopicCommand);
  EXPECT_TRUE(screen.ShowsTopicList());
  EXPECT_EQ(plat::SetCursor(before), plat::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(DictionaryScreenTest, GoldenEachDirectionAndTheTopicList) {
  RECT client;
  Screen()->GetClientRect(&client);
  SelectRow(3);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*Screen(), client), "dictionary-native-first"));
  Command(CCanvasDictionary::kForeignFirstCommand);
  SelectRow(3);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*Screen(), client), "dictionary-foreign-first"));
  Command(CCanvasDictionary::kByTopicCommand);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*Screen(), client), "dictionary-topics"));
}

}  // namespace
}  // namespace screens
