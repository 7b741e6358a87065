/*
 * Runs a fill-in exercise: the questions of one set become numbered sentences with edit blanks,
 * whose entries are judged and totalled for a score. StartExercise has SetUpPage measure the
 * areas, then StartRound lays out sentences through LayOutItems, which appends windows to
 * m_arrItems while m_rcCursor marks the next free place. Paging just shows and hides those items,
 * so typed text survives it. Entries are judged when a checked blank loses the focus or a choice
 * is picked from the dropdown menu. AddRoundToTotals must read the blanks before DeleteItems
 * removes them, and EndExercise decides whether the totals are saved.
 */
#include "exercises/CExFillInBlank.h"

#include <algorithm>
#include <ctime>

#include "data/CDATACQuestions.h"
#include "data/CDATACReadingActivities.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/DataMap.h"
#include "exercises/FillInText.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TPopupMenu.h"
#include "framework/drawing/DrawingHelpers.h"
#include "framework/text/LineBreaks.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/PopupMenuApi.h"
#include "platform/core/Random.h"
#include "framework/base/Trace.h"
#include "platform/draw/CDC.h"
#include "platform/window/CWinApp.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNAMIC(CExFillInBlank, CExerciseDlg)

namespace {

// The three placeholder ids name template controls that SetUpPage looks up and destroys; the first
// also lends its window style to the real blanks.
constexpr int kBlankPlaceholder = 1020;
constexpr int kMeasurePlaceholder = 1095;
constexpr int kReadingPlaceholder = 1564;
constexpr int kTextInset = 10;
constexpr int kReadingHeight = 120;
constexpr int kSentenceGap = 5;
constexpr int kFrameBitmap = 162;
constexpr int kSoundTag = 0;

// Cuts spaces, tabs and line ends from both ends and keeps those inside: "  has gone " becomes
// "has gone". Text made of nothing else gives an empty string, which callers use as the test for
// an unanswered blank.
std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  const auto last = text.find_last_not_of(L" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Splits at spaces alone, and a run of spaces gives no empty words: "he  has" gives "he" and
// "has". A tab or line end inside the text stays part of its word.
std::vector<std::wstring> Words(const std::wstring& text) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t ch : text) {
    if (ch == L' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

RECT ChildRectOf(plat::CWnd& parent, plat::CWnd& child) {
  RECT rc;
  child.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

// The records of a chapter's ID-map list in ascending id order.
template <class Record>
std::vector<const Record*> RecordsById(const std::wstring& listName) {
  // Returns an empty list when there is no store or no such map, so callers can loop without a
  // check. The pointers are borrowed from the chapter's data and must not be deleted here.
  std::vector<const Record*> records;
  InfoManager* store = GetInfoManager();
  const DataMap* map = store ? store->GetChapterDataManager().GetIdMap(listName) : nullptr;
  if (!map) return records;
  DataMap::Position pos = map->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    map->GetNextSorted(pos, id, record);
    // A record of another type fails the cast and is left out of the list.
    if (const auto* typed = dynamic_cast<const Record*>(record)) records.push_back(typed);
  }
  std::stable_sort(records.begin(), records.end(), [](const Record* a, const Record* b) { return a->m_iID < b->m_iID; });
  return records;
}

}  // namespace

// The font is made here because SetUpPage measures with it and the labels, blanks and menu items
// are all given its address; it has to outlive them.
CExFillInBlank::CExFillInBlank(IExerciseHost* host, int group, int type, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")), m_iGroup(group), m_iType(type) {
  CreateScreenFont(&m_font, 11, L"Times New Roman", 400, FALSE);
}

// The popup, items and reading pages go first, while m_font and the dialog they were created on
// still exist.
CExFillInBlank::~CExFillInBlank() {
  ClosePopup();
  DeleteItems();
  m_arrReadingPages.clear();
}

// Labels the two buttons and gives them commands offset by kHostCommandBase. A null button is
// skipped, and one without a window gets its text and command but is not shown. The pointers are
// kept for later label changes, not owned.
void CExFillInBlank::AttachButtons(TButtonPush* showAnswer, TButtonPush* startNew) {
  struct Setting {
    TButtonPush* button;
    const wchar_t* label;
    int command;
  };
  const Setting settings[] = {{showAnswer, L"Exercise_Button_Show_Answer", kShowAnswers},
                              {startNew, L"Exercise_Button_Start_New", kStartNew}};
  for (const Setting& s : settings) {
    if (!s.button) continue;
    s.button->SetText(GetAppString(s.label));
    s.button->SetCommand(kHostCommandBase + s.command);
    s.button->Enable(TRUE);
    if (s.button->m_hWnd) {
      s.button->ShowWindow(SW_SHOW);
      s.button->Invalidate(FALSE);
    }
  }
  m_pShowAnswerButton = showAnswer;
  m_pStartNewButton = startNew;
}

// More and Previous start hidden because the number of pages is not known yet; FinishRound shows
// them when the round takes more than one page.
void CExFillInBlank::ShowControls(TButtonPush* showAnswer, TButtonPush* more, TButtonPush* previous) {
  m_pShowAnswerButton = showAnswer;
  m_pMoreButton = more;
  m_pPreviousButton = previous;
  struct Setting {
    TButtonPush* button;
    const wchar_t* label;
    int command;
    bool shown;
  };
  const Setting settings[] = {{showAnswer, L"Exercise_Button_Show_Answer", kShowAnswers, true},
                              {more, L"Exercise_Button_More", kMore, false},
                              {previous, L"Exercise_Button_Previous", kPrevious, false}};
  for (const Setting& s : settings) {
    if (!s.button) continue;
    s.button->SetText(GetAppString(s.label));
    s.button->SetCommand(kHostCommandBase + s.command);
    if (s.button->m_hWnd) {
      s.button->ShowWindow(s.shown ? SW_SHOW : SW_HIDE);
      s.button->Invalidate(FALSE);
    }
  }
}

// The base class runs first, then library 1 is selected for the buttons' art. The table pairs each
// control id with the member that will own its button, so the loop below can fill the three
// members alike.
BOOL CExFillInBlank::OnInitDialog() {
  CExerciseDlg::OnInitDialog();
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  struct Arrow {
    std::unique_ptr<TPushButton>* button;
    const wchar_t* art;
    int id;
  };
  const Arrow arrows[] = {{&m_pDownArrow, L"ANI_STORY_ARROW_DOWN_640", kReadingDown},
                          {&m_pUpArrow, L"ANI_STORY_ARROW_UP_640", kReadingUp},
                          {&m_pStartButton, L"ANI_EXERCISE_ITEMS_STARTNEW_FLAT", kStartNewFlat}};
  for (const Arrow& a : arrows) {
    if (!plat::GetDlgItem(m_hWnd, a.id)) continue;  // a template without the control has no such button
    auto button = std::make_unique<TPushButton>();
    // No rectangle is passed in, so the one stored in the button is read back for Create; the two
    // calls must stay in this order. The button is hidden until a later step shows it.
    button->CreateFromDialogItem(this, a.art, a.id, nullptr);
    button->Create(0, this, button->GetStoredRect(), a.id, 0, 0);
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
    *a.button = std::move(button);
  }
  // Reading starts at page 0, which has nothing above it.
  if (m_pUpArrow) m_pUpArrow->Enable(FALSE);
  return TRUE;
}

// Measures in a memory device context, so no window is needed. Returns 0 for empty text and also
// when the context cannot be created.
int CExFillInBlank::TextWidth(const std::wstring& text) const {
  if (text.empty()) return 0;
  plat::CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return 0;
  dc.SelectObject(const_cast<plat::CFont*>(&m_font));
  const SIZE size = dc.GetTextExtent(text);
  // Selecting the stock font takes m_font out of the context before the context is destroyed. The
  // other measuring code here does the same.
  dc.SelectStockObject(plat::SYSTEM_FONT);
  return size.cx;
}

// Page set-up -------------------------------------------------------------------------------------

void CExFillInBlank::SetUpPage() {
  // Runs at the start and again after each window change while a round is laid out, so it must be
  // repeatable. The reading labels are dropped because they were made for the old size, and a line
  // height of 0 makes LayOutItems measure it afresh.
  m_arrReadingPages.clear();
  m_iLineHeight = 0;
  // The template's placeholders are plain children without window objects.
  if (const HWND blank = plat::GetDlgItem(m_hWnd, kBlankPlaceholder)) {
    // The style has to be read before the window is destroyed. On later runs the placeholder is
    // gone and this branch is skipped, so m_dwBlankStyle keeps its first value for LayOutBlank.
    m_dwBlankStyle = static_cast<DWORD>(plat::GetWindowLongPtrW(blank, GWL_STYLE));
    plat::DestroyWindow(blank);
  }
  if (const HWND reading = plat::GetDlgItem(m_hWnd, kReadingPlaceholder)) plat::DestroyWindow(reading);
  if (const HWND measure = plat::GetDlgItem(m_hWnd, kMeasurePlaceholder)) plat::DestroyWindow(measure);
  {
    plat::CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
      dc.SelectObject(&m_font);
      const SIZE space = dc.GetTextExtent(L" ");
      m_iSpaceWidth = space.cx;
      m_iTextHeight = space.cy;
      dc.SelectStockObject(plat::SYSTEM_FONT);
    }
  }
  RECT client;
  GetClientRect(&client);
  // The sentences get the client area less 10 on each side: a 640 by 480 client gives 10, 10 to
  // 630, 470.
  m_rcText = RECT{client.left + kTextInset, client.top + kTextInset, client.right - kTextInset,
                  client.bottom - kTextInset};
  if (IsReading()) {
    // The strip leaves 40 free at the right for the arrows. In a client 640 wide it runs from 11
    // to 600 across and from 5 to 125 down, while the arrows end at 635.
    m_rcReading = RECT{client.left + 11, client.top + 5, client.right - 40, client.top + 5 + kReadingHeight};
    if (m_pUpArrow && m_pUpArrow->m_hWnd && m_pDownArrow && m_pDownArrow->m_hWnd) {
      const RECT up = ChildRectOf(*this, *m_pUpArrow);
      const RECT down = ChildRectOf(*this, *m_pDownArrow);
      const int right = client.right - 5;
      const int upW = up.right - up.left;
      const int upH = up.bottom - up.top;
      // The arrows are stacked with their right edges in line, the down arrow starting where the
      // up arrow ends. Their own sizes are kept.
      m_pUpArrow->MoveWindow(RECT{right - upW, m_rcReading.top, right, m_rcReading.top + upH}, FALSE);
      m_pDownArrow->MoveWindow(RECT{right - (down.right - down.left), m_rcReading.top + upH, right,
                                    m_rcReading.top + upH + (down.bottom - down.top)},
                               FALSE);
    }
    BuildReadingPages();
    // For this type the sentences begin under the strip: with its bottom at 125, m_rcText.top
    // becomes 135. This must happen before StartRound, which lays out from m_rcText.
    if (m_iType == 8) {
      m_rcText.top = m_rcReading.bottom + kTextInset;
      ShowReadingPage(0);
    }
  }
}

void CExFillInBlank::BuildReadingPages() {
  // Joins the reading records in id order into pages. Page sizes come from measuring the wrapped
  // text at the strip's width, so m_rcReading must be set beforehand.
  const std::vector<const CDATACReadingActivities*> records = RecordsById<CDATACReadingActivities>(L"ReadingActivities");
  const int width = std::max<LONG>(1, m_rcReading.right - m_rcReading.left);
  const int height = m_rcReading.bottom - m_rcReading.top;
  plat::CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return;
  dc.SelectObject(&m_font);
  auto measure = [&](const std::wstring& text) {
    // DT_CALCRECT draws nothing: it extends the rectangle's bottom to fit the text wrapped at the
    // given width.
    RECT rc{0, 0, width, 0};
    dc.DrawText(text, &rc, plat::DT_CALCRECT | plat::DT_WORDBREAK | plat::DT_NOPREFIX);
    return static_cast<int>(rc.bottom - rc.top);
  };
  const int lineHeight = measure(L"Line Test");
  std::wstring page;
  std::vector<std::wstring> phrases;
  for (const CDATACReadingActivities* reading : records) {
    // Tests the text gathered so far, not the record about to be added. With a height of 120 and a
    // line of 15, a page measuring more than 105 is closed and the record opens the next one. A
    // record is not split between pages.
    if (!page.empty() && measure(page) > height - lineHeight) {
      AddReadingPage(page, phrases);
      page.clear();
      phrases.clear();
    }
    page += ExpandLineBreaks(reading->m_strText) + L" ";
    // Each phrase pairs the record's two texts with a colon; AddReadingPage hands the list to
    // MarkPhrases.
    phrases.push_back(reading->m_strText + L":" + reading->m_strText2);
  }
  dc.SelectStockObject(plat::SYSTEM_FONT);
  if (!page.empty()) AddReadingPage(page, phrases);
  // Without pages the last index is 0, not -1, which keeps the clamp in ShowReadingPage and the
  // tests in OnExerciseCommand valid.
  m_iLastReadingPage = std::max(0, static_cast<int>(m_arrReadingPages.size()) - 1);
  const bool arrows = m_arrReadingPages.size() > 1;
  if (m_pUpArrow && m_pUpArrow->m_hWnd) m_pUpArrow->ShowWindow(arrows ? SW_SHOW : SW_HIDE);
  if (m_pDownArrow && m_pDownArrow->m_hWnd) m_pDownArrow->ShowWindow(arrows ? SW_SHOW : SW_HIDE);
}

void CExFillInBlank::AddReadingPage(const std::wstring& text, const std::vector<std::wstring>& phrases) {
  // The page's index is the current array size, so it has to be taken before the push_back below.
  // The label is created without WS_VISIBLE and stays hidden until ShowReadingPage picks its page.
  auto page = std::make_unique<CReadingPage>(static_cast<int>(m_arrReadingPages.size()), text);
  page->m_pLabel = std::make_unique<CORVListBox>(GetAppColor(L"BLACK_TEXT"), GetAppColor(L"EXERCISE_BACKGROUND"), -1);
  page->m_pLabel->Create(text.c_str(), WS_CHILD, m_rcReading, this, 0);
  page->m_pLabel->SetFont(&m_font);
  RECT inside{0, 0, m_rcReading.right - m_rcReading.left, m_rcReading.bottom - m_rcReading.top};
  page->m_pLabel->SetTextRect(&inside);
  if (GetAppInt(L"FOREIGN_IS_NATIVE") == 0) {
    // Phrases are marked just when FOREIGN_IS_NATIVE is 0, and after SetText, because the marks
    // refer to the text already in the label.
    page->m_pLabel->SetPhraseMode(1);
    page->m_pLabel->SetText(text);
    page->m_pLabel->GetLayout().MarkPhrases(phrases);
  } else {
    page->m_pLabel->SetText(text);
  }
  m_arrReadingPages.push_back(std::move(page));
}

void CExFillInBlank::ShowReadingPage(int page) {
  if (m_arrReadingPages.empty()) return;
  // A page number out of range is moved to the nearest valid one. The arrows are then enabled by
  // position: on page 0 of three, down works and up does not.
  m_iCurrentReadingPage = std::clamp(page, 0, m_iLastReadingPage);
  for (const auto& p : m_arrReadingPages)
    if (p->m_pLabel && p->m_pLabel->m_hWnd) p->m_pLabel->ShowWindow(p->m_iIndex == m_iCurrentReadingPage ? SW_SHOW : SW_HIDE);
  if (m_pUpArrow) m_pUpArrow->Enable(m_iCurrentReadingPage > 0);
  if (m_pDownArrow) m_pDownArrow->Enable(m_iCurrentReadingPage < m_iLastReadingPage);
}

// Asks the label of the current reading page for its hover text; without such a page the tooltip
// is empty.
std::wstring CExFillInBlank::GetToolTipText() {
  for (const auto& page : m_arrReadingPages)
    if (page->m_iIndex == m_iCurrentReadingPage && page->m_pLabel) return page->m_pLabel->GetHoverText();
  return {};
}

// Rounds ------------------------------------------------------------------------------------------

std::vector<const CDATACQuestions*> CExFillInBlank::SetQuestions() const {
  // Keeps the questions whose m_iValue matches the exercise set. Button commands carry question
  // ids: question 12 uses 12 for its speaker and kDropdownBase + 12 for its dropdown, so the two
  // ranges must not meet.
  std::vector<const CDATACQuestions*> questions;
  for (const CDATACQuestions* question : RecordsById<CDATACQuestions>(L"FillInTheBlankQuestions")) {
    if (question->m_iValue != m_iExerciseSet) continue;
    if (question->m_iID >= kDropdownBase) {
      // Its dropdown's command would be taken for another question's.
      Trace(L"Fill-in question %d skipped: ids stay below 1000\n", question->m_iID);
      continue;
    }
    questions.push_back(question);
  }
  return questions;
}

// With /FIBDebug on the command line the limit becomes 1 << 30, in effect the whole set in one
// round; otherwise kRoundLimit applies.
int CExFillInBlank::LimitOfRound() const {
  const plat::CWinApp* app = plat::AfxGetApp();
  const bool debug = app && app->m_strCmdLine.find(L"/FIBDebug") != std::wstring::npos;
  return debug ? 1 << 30 : kRoundLimit;
}

// A cursor bottom of 0 means that nothing is placed yet, and the sentence starts at the top of the
// text area. Once the line height is known the next sentence starts right at the previous bottom:
// bottom 62 and height 21 give 62 + 21 - 21 = 62. Without a line height, the text height plus
// kSentenceGap is added instead.
void CExFillInBlank::PlaceSentenceStart() {
  const int step = m_iLineHeight > 0 ? m_iLineHeight : m_iTextHeight + kSentenceGap;
  int top = m_rcCursor.bottom > 0 ? m_rcCursor.bottom : m_rcText.top;
  if (m_rcCursor.bottom > 0) top = m_rcCursor.bottom + step - (m_iLineHeight > 0 ? m_iLineHeight : 0);
  m_rcCursor.left = m_rcText.left;
  m_rcCursor.top = top;
}

// With fresh at 0 and a round present, the same questions are laid out again with their entries;
// otherwise a new round is built. Shown answers are toggled back first, so the button label and
// the flag match the new round.
void CExFillInBlank::StartRound(int fresh) {
  if (fresh && m_bAnswersShown) ToggleAnswers();
  if (!fresh && !m_arrRound.empty()) {
    RelayOutRound();
    return;
  }
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  plat::srand(static_cast<unsigned>(std::time(nullptr)) * 64u);
  DeleteItems();
  m_arrRound.clear();
  if (m_pStartButton && m_pStartButton->m_hWnd) m_pStartButton->ShowWindow(SW_HIDE);
  InvalidateRect(&m_rcText, TRUE);
  // The bottom of 0 tells PlaceSentenceStart that the page is empty.
  m_rcCursor = RECT{m_rcText.left, m_rcText.top, m_rcText.left, 0};
  const int limit = LimitOfRound();
  int page = 0;
  int number = 0;
  for (const CDATACQuestions* question : SetQuestions()) {
    PlaceSentenceStart();
    // Turns the page when not even one line of text fits below the cursor. The second test stops a
    // text area shorter than a line from producing empty pages without end.
    if (m_rcCursor.top + m_iTextHeight > m_rcText.bottom && m_rcCursor.top > m_rcText.top) {
      ++page;
      m_rcCursor.top = m_rcText.top;
    }
    ++number;
    // These three values are noted before the layout, so that a sentence that runs over the bottom
    // can be taken out again and placed on the next page.
    const std::size_t firstItem = m_arrItems.size();
    const int blanksBefore = m_iBlankCount;
    const int startTop = m_rcCursor.top;
    const bool fits = LayOutItems(*question, page, number);
    m_arrRound.push_back(RoundEntry{question, {}, 0});
    if (number >= limit) break;
    if (!fits && startTop > m_rcText.top) {
      // Moved once, whole, to the top of the next page (a sentence taller than the text area
      // stays there).
      m_arrItems.resize(firstItem);
      // The count goes back together with the items. Otherwise the sentence's blanks would be
      // counted twice, and OnPopupChoice, which compares the right entries with this count, would
      // not reach the praise.
      m_iBlankCount = blanksBefore;
      ++page;
      m_rcCursor = RECT{m_rcText.left, m_rcText.top, m_rcText.left, 0};
      LayOutItems(*question, page, number);
    }
  }
  m_iRoundSize = static_cast<int>(m_arrRound.size());
  // Set by the first round and kept through later ones; EndExercise uses it as the number of
  // judged entries needed for a score.
  if (m_iFirstRoundSize == 0) m_iFirstRoundSize = m_iRoundSize;
  m_iLastPage = page;
  FinishRound();
}

// Rebuilds the round's windows for a new size. The entries and colours are first copied from the
// blanks into m_arrRound, since DeleteItems destroys the blanks. Items and round entries are in
// the same question order, so one index moving forward is enough to match them.
void CExFillInBlank::RelayOutRound() {
  std::size_t n = 0;
  for (const auto& item : m_arrItems) {
    if (item->m_kind != CFillInItem::kBlank || !item->m_pBlank || n >= m_arrRound.size()) continue;
    while (n < m_arrRound.size() && m_arrRound[n].m_pQuestion != item->m_pQuestion) ++n;
    if (n >= m_arrRound.size()) break;
    // While the answers are shown the blank holds the right answer, so the learner's own entry is
    // taken from m_strSaved.
    m_arrRound[n].m_strEntry = m_bAnswersShown ? item->m_strSaved : item->m_pBlank->GetWindowText();
    m_arrRound[n].m_crText = item->m_pBlank->GetTextColour();
  }
  // Cleared after the entries were read with it, because the new blanks will hold the learner's
  // entries again.
  m_bAnswersShown = FALSE;
  DeleteItems();
  m_rcCursor = RECT{m_rcText.left, m_rcText.top, m_rcText.left, 0};
  int page = 0;
  int number = 0;
  for (const RoundEntry& entry : m_arrRound) {
    PlaceSentenceStart();
    if (m_rcCursor.top + m_iTextHeight > m_rcText.bottom && m_rcCursor.top > m_rcText.top) {
      ++page;
      m_rcCursor.top = m_rcText.top;
    }
    LayOutItems(*entry.m_pQuestion, page, ++number);
    if (entry.m_strEntry.empty()) continue;
    // Searching from the back reaches the sentence just laid out before earlier ones. The entry
    // also goes into m_strChecked, so leaving the blank unchanged does not judge it again or
    // replay its sound.
    for (auto it = m_arrItems.rbegin(); it != m_arrItems.rend(); ++it) {
      if ((*it)->m_kind != CFillInItem::kBlank || !(*it)->m_pBlank) continue;
      (*it)->m_pBlank->SetText(entry.m_strEntry);
      (*it)->m_strChecked = entry.m_strEntry;
      (*it)->m_pBlank->SetTextColor(entry.m_crText, TRUE);
      break;
    }
  }
  m_iLastPage = page;
  FinishRound();
}

// Common end of a new and a repeated layout: page 0 is shown, the paging buttons appear if there
// is more than one page, and the answer button offers to show answers again.
void CExFillInBlank::FinishRound() {
  m_iCurrentPage = 0;
  if (m_pMoreButton && m_pMoreButton->m_hWnd) m_pMoreButton->ShowWindow(m_iLastPage > 0 ? SW_SHOW : SW_HIDE);
  if (m_pPreviousButton && m_pPreviousButton->m_hWnd)
    m_pPreviousButton->ShowWindow(m_iLastPage > 0 ? SW_SHOW : SW_HIDE);
  UpdatePageButtons();
  ShowPage(0);
  if (m_pShowAnswerButton) {
    m_pShowAnswerButton->SetText(GetAppString(L"Exercise_Button_Show_Answers"));
    m_pShowAnswerButton->SetCommand(kHostCommandBase + kShowAnswers);
  }
  m_bAnswersShown = FALSE;
  // From here on a window change lays the round out again and EndExercise has work to do; until
  // then both stop at this flag.
  m_bLaidOut = true;
}

void CExFillInBlank::UpdatePageButtons() {
  if (m_pMoreButton) m_pMoreButton->Enable(m_iCurrentPage < m_iLastPage);
  if (m_pPreviousButton) m_pPreviousButton->Enable(m_iCurrentPage > 0);
}

void CExFillInBlank::ShowPage(int page) {
  m_iCurrentPage = page;
  // The windows of all pages exist at once. Only their visibility changes, so entries on other
  // pages can still be read and counted.
  for (const auto& item : m_arrItems) item->Show(item->m_iPage == page);
}

void CExFillInBlank::DeleteItems() {
  m_arrItems.clear();
  m_iBlankCount = 0;
}

// Laying out a sentence ---------------------------------------------------------------------------

void CExFillInBlank::NoteBottom(int bottom) {
  // Keeps the lowest edge reached by the current sentence, from which the next one starts, and
  // records whether it passed the text area.
  m_rcCursor.bottom = std::max<int>(m_rcCursor.bottom, bottom);
  if (bottom > m_rcText.bottom) m_bPageOverflow = TRUE;
}

// Wrapped lines start at the indent, under the first word rather than under the number or speaker
// button.
void CExFillInBlank::NewLine() {
  m_rcCursor.left = m_rcText.left + m_iIndent;
  m_rcCursor.top += m_iLineHeight;
}

// Places one sentence from the cursor on and returns false if it ran past the bottom. Its windows
// are made even then, so the caller must remove them before trying another page. The bottom is
// cleared so that it measures this sentence alone.
bool CExFillInBlank::LayOutItems(const CDATACQuestions& question, int page, int number) {
  m_bPageOverflow = FALSE;
  m_rcCursor.bottom = 0;
  // Measured once after each SetUpPage and then shared by the round's sentences. A text height of
  // 15 gives lines of 21.
  if (m_iLineHeight == 0) {
    plat::CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
      dc.SelectObject(&m_font);
      RECT rc{0, 0, std::max<LONG>(1, m_rcText.right - m_rcText.left), 0};
      dc.DrawText(L"ABCDEF", &rc, plat::DT_CALCRECT | plat::DT_WORDBREAK | plat::DT_NOPREFIX);
      dc.SelectStockObject(plat::SYSTEM_FONT);
      // Room for a blank's frame line under the text.
      m_iLineHeight = static_cast<int>(rc.bottom - rc.top) + 6;
    }
  }
  // Sentence 3 gets "3.  ", and its width becomes the indent of wrapped lines. A number of 0 gives
  // neither.
  const std::wstring prefix = number > 0 ? std::to_wstring(number) + L".  " : std::wstring();
  m_iIndent = TextWidth(prefix);
  if (HasSpeakers()) {
    auto item = std::make_unique<CFillInItem>(CFillInItem::kSpeaker, &question, page);
    item->m_strText = question.m_strSoundName + L":" + question.m_strSoundName2;
    const RECT rc{m_rcCursor.left, m_rcCursor.top, m_rcCursor.left + m_iButtonWidth, m_rcCursor.top + m_iLineHeight};
    item->m_rc = rc;
    item->m_pButton = std::make_unique<TPushButton>();
    // The button's control id is the question's id, which OnExerciseCommand receives as the
    // command and passes to PlayQuestionSound.
    item->m_pButton->CreateFromDialogItem(this, L"ANI_BUTTONS_SPEAKER", question.m_iID, &rc);
    item->m_pButton->Create(0, this, &rc, question.m_iID, 0, 0);
    if (item->m_pButton->m_hWnd) item->m_pButton->ShowWindow(SW_HIDE);
    m_rcCursor.left = rc.right + TextWidth(L"   ");
    m_iIndent += m_iButtonWidth + TextWidth(L"   ");
    NoteBottom(rc.bottom);
    m_arrItems.push_back(std::move(item));
  }
  std::wstring lead = prefix;
  for (const FillInPart& part : ParseFillInSentence(question.m_strText)) {
    // The number goes with the first part: it joins the first word of a text, or becomes a label
    // of its own before a blank. Clearing lead afterwards keeps it from being repeated; the last
    // call serves a sentence that has no parts.
    if (part.m_bBlank) {
      if (!lead.empty()) LayOutRun(lead, {}, question, page);
      LayOutBlank(part.m_strText, question, page);
    } else {
      LayOutRun(lead, Trimmed(part.m_strText), question, page);
    }
    lead.clear();
  }
  if (!lead.empty()) LayOutRun(lead, {}, question, page);
  return !m_bPageOverflow;
}

// Breaks the text into lines and makes one label for each. The cursor is left one space after the
// last label, so a following blank continues on the same line.
void CExFillInBlank::LayOutRun(const std::wstring& lead, const std::wstring& text, const CDATACQuestions& question,
                               int page) {
  std::vector<std::wstring> words = Words(text);
  // The sentence's number stays with the first word.
  if (!lead.empty()) {
    if (words.empty()) words.push_back(Trimmed(lead));
    else words.front() = lead + words.front();
  }
  std::size_t next = 0;
  while (next < words.size()) {
    std::wstring line;
    std::size_t taken = next;
    while (taken < words.size()) {
      const std::wstring candidate = line.empty() ? words[taken] : line + L" " + words[taken];
      // Words are added while the line fits. A word too wide for the rest of the line goes to a
      // new one, but at the start of a line it is taken whatever its width, so the loop moves on.
      // With a right edge of 210, a word of 50 at 180 would end at 230 and is moved down.
      if (m_rcCursor.left + TextWidth(candidate) > m_rcText.right && !line.empty()) break;
      if (m_rcCursor.left + TextWidth(candidate) > m_rcText.right && m_rcCursor.left > m_rcText.left + m_iIndent)
        break;
      line = candidate;
      ++taken;
    }
    // Reached when the first word did not fit behind something already on the line. NewLine puts
    // the cursor at the indent, where the next pass must accept a word.
    if (line.empty()) {
      NewLine();
      continue;
    }
    auto item = std::make_unique<CFillInItem>(CFillInItem::kText, &question, page);
    item->m_strText = line;
    const RECT rc{m_rcCursor.left, m_rcCursor.top, m_rcCursor.left + TextWidth(line), m_rcCursor.top + m_iLineHeight};
    item->m_rc = rc;
    item->m_pLabel = std::make_unique<CORVListBox>(GetAppColor(L"BLACK_TEXT"), GetAppColor(L"EXERCISE_BACKGROUND"), -1);
    item->m_pLabel->Create(line.c_str(), WS_CHILD, rc, this, 0);
    item->m_pLabel->SetFont(&m_font);
    item->m_pLabel->SetText(line);
    NoteBottom(rc.bottom);
    m_arrItems.push_back(std::move(item));
    next = taken;
    m_rcCursor.left = rc.right + m_iSpaceWidth;
    if (next < words.size()) NewLine();
  }
}

// Places an edit field, with a dropdown button for the choice types. The field is as wide as the
// widest choice, or as the bracket's text, plus six spaces: choices of 40 and 55 with a space of 4
// give 55 + 24 = 79. The button counts in the test for a new line, so the two stay together.
void CExFillInBlank::LayOutBlank(const std::wstring& bracket, const CDATACQuestions& question, int page) {
  int width = 0;
  if (IsChoiceType()) {
    for (const std::wstring& choice : FillInChoices(bracket)) width = std::max(width, TextWidth(choice));
  } else {
    width = TextWidth(bracket);
  }
  width += 6 * m_iSpaceWidth;
  const int button = IsChoiceType() ? m_iButtonWidth : 0;
  if (m_rcCursor.left + width + button > m_rcText.right && m_rcCursor.left > m_rcText.left + m_iIndent) NewLine();
  auto item = std::make_unique<CFillInItem>(CFillInItem::kBlank, &question, page);
  item->m_strText = Trimmed(bracket);
  const RECT rc{m_rcCursor.left, m_rcCursor.top, m_rcCursor.left + width, m_rcCursor.top + m_iLineHeight};
  item->m_rc = rc;
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  item->m_pBlank = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
  // WS_VISIBLE is removed so that blanks of later pages do not appear over the first; ShowPage
  // makes them visible.
  item->m_pBlank->Create((m_dwBlankStyle | WS_CHILD | WS_TABSTOP) & ~static_cast<DWORD>(WS_VISIBLE), rc, this, 0);
  item->m_pBlank->SetReadOnly(FALSE);
  item->m_pBlank->SetFrameBitmap(kFrameBitmap);
  item->m_pBlank->ShowFrameButton(FALSE);
  item->m_pBlank->SetFont(&m_font);
  item->m_pBlank->SetBackColor(back, FALSE);
  // This is the index the item gets from the push_back at the end, and OnBlankKillFocus uses it to
  // find the item. Nothing may be appended to m_arrItems in between.
  item->m_pBlank->SetCallbackData(static_cast<DWORD>(m_arrItems.size()));
  const TMemberCallback<CExFillInBlank, TEdit::TFinished> check(this, &CExFillInBlank::OnBlankKillFocus);
  if (ChecksTypedBlank()) item->m_pBlank->SetKillFocusCallback(&check);
  m_rcCursor.left = rc.right;
  if (IsChoiceType()) {
    // The offset separates this command from that of the same question's speaker button; OpenPopup
    // gets the id back by subtraction.
    const int id = kDropdownBase + question.m_iID;
    const RECT drop{rc.right, rc.top, rc.right + m_iButtonWidth, rc.bottom};
    item->m_pButton = std::make_unique<TPushButton>();
    item->m_pButton->CreateFromDialogItem(this, L"ANI_EXERCISE_ITEMS_DROPDOWN", id, &drop);
    item->m_pButton->Create(0, this, &drop, id, 0, 0);
    if (item->m_pButton->m_hWnd) item->m_pButton->ShowWindow(SW_HIDE);
    m_rcCursor.left = drop.right;
  }
  m_rcCursor.left += m_iSpaceWidth;
  NoteBottom(rc.bottom);
  m_arrItems.push_back(std::move(item));
  ++m_iBlankCount;
}

// Answers -----------------------------------------------------------------------------------------

void CExFillInBlank::ColourBlank(CFillInItem& item) {
  // Judges the current text against the bracket's text kept in the item: teal for right, red for
  // wrong. An empty entry is not filtered here; OnBlankKillFocus does that before calling.
  if (!item.m_pBlank) return;
  const bool right = IsRightFillInAnswer(item.m_pBlank->GetWindowText(), item.m_strText);
  item.m_pBlank->SetTextColor(GetAppColor(right ? L"TEAL_TEXT" : L"RED_FLYOVER_TEXT"), TRUE);
}

void CExFillInBlank::PlayAnswerSound(const CDATACQuestions* question) {
  if (IsReading() || !question) return;
  // Sounds are played with library 0 selected. Library 1 is put back afterwards because the
  // buttons' art is loaded with it.
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  PlaySound(question->m_strSoundName2, kSoundTag, TRUE);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

// Judges a typed entry when its blank loses the focus. Calls made while answers are shown, or
// whose index no longer leads to the same edit, are ignored; focus can also move while items are
// being replaced.
void CExFillInBlank::OnBlankKillFocus(TEdit::TFinished* finished) {
  if (!finished || m_bAnswersShown || finished->data >= m_arrItems.size()) return;
  CFillInItem& item = *m_arrItems[finished->data];
  if (!item.m_pBlank || item.m_pBlank.get() != finished->edit || !item.m_pBlank->m_hWnd) return;
  const std::wstring entry = item.m_pBlank->GetWindowText();
  // An unchanged entry is not judged twice: tabbing through a blank that still holds "went" makes
  // no sound. Emptying it is remembered, so typing "went" again is judged anew.
  if ((item.m_pBlank->GetStyle() & plat::ES_READONLY) != 0 || entry == item.m_strChecked) return;
  item.m_strChecked = entry;
  if (Trimmed(entry).empty()) return;
  ColourBlank(item);
  PlayAnswerSound(item.m_pQuestion);
  m_bCountRound = TRUE;
}

CFillInItem* CExFillInBlank::BlankOfButton(const plat::CWnd* button) {
  for (const auto& item : m_arrItems)
    if (item->m_kind == CFillInItem::kBlank && item->m_pButton.get() == button) return item.get();
  return nullptr;
}

// Opens the choice menu of the question's blank. Items are numbered from 1 in display order, while
// the index picks the text: an order of 2, 0, 1 shows the third choice first, as item 1. The data
// value ties the item to its question for OnPopupChoice.
void CExFillInBlank::OpenPopup(int questionId) {
  CFillInItem* blank = nullptr;
  for (const auto& item : m_arrItems)
    if (item->m_kind == CFillInItem::kBlank && item->m_pQuestion && item->m_pQuestion->m_iID == questionId) {
      blank = item.get();
      break;
    }
  if (!blank) return;
  const std::vector<std::wstring> choices = FillInChoices(blank->m_strText);
  m_pPopup = std::make_unique<TPopupMenu>();
  m_pPopup->m_crMenu = GetAppColor(L"MC_POPUP_BK_COLOR");
  m_pPopup->m_iReturnMode = 1;
  int number = 1;
  for (int index : FillInChoiceOrder(static_cast<int>(choices.size())))
    m_pPopup->AddItem(0, static_cast<UINT_PTR>(number++), choices[static_cast<std::size_t>(index)],
                      static_cast<DWORD>(kDropdownBase + questionId), 0, 0, &m_font);
  RECT rc{100, 100, 200, 200};
  if (blank->m_pButton && blank->m_pButton->m_hWnd) blank->m_pButton->GetWindowRect(&rc);
  // The menu's right edge is aligned with the button's, and it opens at the button's lower edge.
  // The fixed rectangle above is used if the button has no window.
  m_pPopup->TrackPopup(plat::TPM_RIGHTALIGN, rc.right, rc.bottom, this, blank->m_pButton.get(), nullptr);
}

void CExFillInBlank::OnPopupChoice(const PopupMenuItem* choice) {
  // Done before the null test, since the closed menu may have covered the sentences even when
  // nothing was chosen.
  InvalidateRect(&m_rcText, TRUE);
  if (!choice) return;
  CFillInItem* target = nullptr;
  for (const auto& item : m_arrItems)
    if (item->m_kind == CFillInItem::kBlank && item->m_pQuestion &&
        static_cast<DWORD>(kDropdownBase + item->m_pQuestion->m_iID) == choice->m_dwData) {
      target = item.get();
      break;
    }
  if (!target || !target->m_pBlank) return;
  target->m_pBlank->SetText(choice->m_strText);
  // Remembered as checked, so a later loss of focus does not judge the same choice again.
  target->m_strChecked = choice->m_strText;
  ColourBlank(*target);
  PlayAnswerSound(target->m_pQuestion);
  m_bCountRound = TRUE;
  if (m_bAnswersShown) return;
  int right = 0;
  for (const auto& item : m_arrItems)
    if (item->m_kind == CFillInItem::kBlank && item->m_pBlank &&
        IsRightFillInAnswer(item->m_pBlank->GetWindowText(), item->m_strText))
      ++right;
  // Praise needs the blanks of all pages to be right, not just those in view.
  if (right == m_iBlankCount) PlayPraise();
}

void CExFillInBlank::PlayQuestionSound(int questionId) {
  for (const auto& item : m_arrItems) {
    if (item->m_kind != CFillInItem::kSpeaker || !item->m_pQuestion || item->m_pQuestion->m_iID != questionId) continue;
    if (item->m_pQuestion->m_strSoundName.empty()) return;
    if (m_pHost) m_pHost->SelectHostLibrary(0);
    PlaySound(item->m_pQuestion->m_strSoundName, kSoundTag, TRUE);
    if (m_pHost) m_pHost->SelectHostLibrary(1);
    return;
  }
}

// Swaps the blanks between the learner's entries and the right answers. The round is added to the
// totals before the first swap, while the blanks still hold the entries. Dropdown buttons are
// disabled and blanks read-only as long as answers are shown.
void CExFillInBlank::ToggleAnswers() {
  if (!m_bAnswersShown) {
    AddRoundToTotals();
    m_bCountRound = FALSE;
  }
  if (m_pShowAnswerButton) {
    m_pShowAnswerButton->SetText(
        GetAppString(m_bAnswersShown ? L"Exercise_Button_Show_Answers" : L"Exercise_Button_Hide_Answers"));
    m_pShowAnswerButton->SetCommand(kHostCommandBase + kShowAnswers);
    if (m_pShowAnswerButton->m_hWnd) m_pShowAnswerButton->Invalidate(FALSE);
  }
  for (const auto& item : m_arrItems) {
    if (item->m_kind != CFillInItem::kBlank || !item->m_pBlank) continue;
    item->m_pBlank->SetReadOnly(FALSE);
    if (!m_bAnswersShown) {
      item->m_strSaved = item->m_pBlank->GetWindowText();
      item->m_pBlank->SetText(FillInRightAnswer(item->m_strText));
      if (item->m_pButton) item->m_pButton->Enable(FALSE);
      item->m_pBlank->SetReadOnly(TRUE);
    } else {
      item->m_pBlank->SetText(item->m_strSaved);
      if (item->m_pButton) item->m_pButton->Enable(TRUE);
    }
  }
  // Flipped after the loop, which tests the old state, and before SetFocus, so that the resulting
  // loss of focus finds the flag set and is ignored.
  m_bAnswersShown = !m_bAnswersShown;
  // The blank that loses the focus now holds the right answer: it is not checked.
  if (m_bAnswersShown) SetFocus();
}

// Adds the round once per setting of m_bCountRound. Empty blanks count as neither right nor wrong,
// though the round's full size is added to m_iOffered: 10 sentences with 7 right, 2 wrong and 1
// empty add 10, 7 and 2.
void CExFillInBlank::AddRoundToTotals() {
  if (!m_bCountRound) return;
  m_bCountRound = FALSE;
  m_iOffered += m_iRoundSize;
  for (const auto& item : m_arrItems) {
    if (item->m_kind != CFillInItem::kBlank || !item->m_pBlank) continue;
    const std::wstring entry = m_bAnswersShown ? item->m_strSaved : item->m_pBlank->GetWindowText();
    if (Trimmed(entry).empty()) continue;
    if (IsRightFillInAnswer(entry, item->m_strText)) ++m_iCorrect;
    else ++m_iWrong;
  }
}

// Commands and lifecycle --------------------------------------------------------------------------

void CExFillInBlank::ClosePopup() {
  if (!m_pPopup) return;
  if (m_pPopup->m_hWnd) m_pPopup->DestroyWindow();
  m_pPopup.reset();
}

// Any command but kContinueCommand first hides an open menu. Named commands are matched before the
// ranges, because every number from 0 up falls into one of them: from kDropdownBase on it opens a
// menu, below that it plays a question's sound. Other negative commands go to the base class.
int CExFillInBlank::OnExerciseCommand(int command, LPARAM argument) {
  if (command == kContinueCommand) return CExerciseDlg::OnExerciseCommand(command, argument);
  if (m_pPopup && m_pPopup->IsOpen()) m_pPopup->Hide();
  switch (command) {
    case kShowAnswers:
      ToggleAnswers();
      return 1;
    case kStartNew:
    case kStartNewFlat:
      // Must come before StartRound, which deletes the blanks that are counted here.
      AddRoundToTotals();
      StartRound(1);
      return 1;
    case kMore:
      if (m_iCurrentPage < m_iLastPage) ShowPage(m_iCurrentPage + 1);
      UpdatePageButtons();
      return 1;
    case kPrevious:
      if (m_iCurrentPage > 0) ShowPage(m_iCurrentPage - 1);
      UpdatePageButtons();
      return 1;
    case kReadingDown:
      if (m_iCurrentReadingPage < m_iLastReadingPage) ShowReadingPage(m_iCurrentReadingPage + 1);
      return 1;
    case kReadingUp:
      if (m_iCurrentReadingPage > 0) ShowReadingPage(m_iCurrentReadingPage - 1);
      return 1;
    default:
      break;
  }
  if (command >= kDropdownBase) {
    OpenPopup(command - kDropdownBase);
    return 1;
  }
  if (command >= 0) {
    PlayQuestionSound(command);
    return 1;
  }
  return CExerciseDlg::OnExerciseCommand(command, argument);
}

bool CExFillInBlank::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The menu reports its choice with the item's pointer in wParam; it may be null, which
  // OnPopupChoice accepts.
  if (msg == TPopupMenu::kRecordChosen) {
    OnPopupChoice(reinterpret_cast<const PopupMenuItem*>(wParam));
    *result = 0;
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}

BOOL CExFillInBlank::PreTranslateMessage(plat::MSG* msg) {
  // Enter and Escape are turned into Tab, so they move on to the next blank instead of acting as
  // the dialog's OK and Cancel keys.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) msg->wParam = VK_TAB;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
    // Tab in a blank moves the focus to the next blank of the page (or the dialog), which checks it.
    bool found = false;
    // The loop finds the blank that received the key, then takes the next one on the current page.
    // After the last blank the dialog itself gets the focus, so that entry is checked too. If the
    // key was not for a blank, the base class handles it.
    for (const auto& item : m_arrItems) {
      if (item->m_kind != CFillInItem::kBlank || !item->m_pBlank || !item->m_pBlank->m_hWnd) continue;
      if (found && item->m_iPage == m_iCurrentPage) {
        item->m_pBlank->SetFocus();
        return TRUE;
      }
      if (item->m_pBlank->m_hWnd == msg->hwnd) found = true;
    }
    if (found) {
      SetFocus();
      return TRUE;
    }
  }
  return CExerciseDlg::PreTranslateMessage(msg);
}

// SetUpPage must run before StartRound, which needs its areas and measurements. Since the count
// flag starts set, the first round counts as offered even if nothing is entered.
void CExFillInBlank::StartExercise() {
  m_bAnswersShown = FALSE;
  m_bCountRound = TRUE;
  SetUpPage();
  StartRound(0);
  m_ptCharBar = kCharBarPoint;
  if ((m_iType == 10 || m_iType == 11) && m_pHost) {
    // The host gets the position in screen coordinates, while m_ptCharBar keeps the client point.
    POINT at = m_ptCharBar;
    ClientToScreen(&at);
    m_pHost->ShowCharBar(TRUE, at);
    m_bCharBarShown = TRUE;
  }
  // The reading group is filed under 5, group 8 under 8 and other groups under 7.
  m_iScoreKind = m_iGroup == kReadingGroup ? 5 : (m_iGroup == 8 ? 8 : 7);
  m_iExerciseType = m_iType;
  CExerciseDlg::StartExercise();
}

// If no round is laid out, only the base class runs, so a second call neither counts nor saves
// again. The round is totalled first, as the blanks are deleted a few lines below.
int CExFillInBlank::EndExercise() {
  if (!m_bLaidOut) return CExerciseDlg::EndExercise();
  AddRoundToTotals();
  m_pShowAnswerButton = nullptr;
  m_arrReadingPages.clear();
  DeleteItems();
  m_arrRound.clear();
  ClosePopup();
  m_iLineHeight = 0;
  m_bLaidOut = false;
  if (m_bCharBarShown && m_pHost) {
    m_pHost->ShowCharBar(FALSE, m_ptCharBar);
    m_bCharBarShown = FALSE;
  }
  // A score needs at least as many judged entries as the first round had sentences. With 10
  // sentences, 7 right and 2 wrong save nothing, while 8 right and 2 wrong in that one round save
  // 8 of 10.
  if (m_iCorrect + m_iWrong >= m_iFirstRoundSize && m_iFirstRoundSize > 0 && !GetNoScore())
    SaveScore(m_iCorrect, 0, m_iOffered);
  return CExerciseDlg::EndExercise();
}

// Before the first layout and after EndExercise there is nothing to arrange. Otherwise the areas
// are measured again, and StartRound(0) keeps the round's questions and entries.
void CExFillInBlank::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CExerciseDlg::OnWindowPosChanged(pos);
  if (!m_bLaidOut) return;
  SetUpPage();
  StartRound(0);
}
