/*
 * Runs the crossword screen: it turns the course's word pairs into a puzzle in the grid window and
 * keeps two clue lists in step with it. InitCanvas builds the controls; each activation loads the
 * pairs, and NewPuzzle then feeds the grid and fills the lists from its entries. Button commands
 * and the grid's own messages arrive in OnMessage, list selections in OnCommand. The grid owns the
 * entries and the lists hold bare pointers to them, so the lists have to be emptied before the
 * grid is cleared or destroyed.
 */
#include "screens/home/crossword/CCanvasCrossword.h"

#include "app/MainFrame.h"
#include "data/CDATAGCrossword.h"
#include "data/DataManager.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "screens/home/COptionButton.h"
#include "screens/home/crossword/CCrosswordGrid.h"

IMPLEMENT_DYNCREATE(CCanvasCrossword, CCanvasBase)

namespace {

constexpr int kLabelStyle = 88;
constexpr int kOptionStyle = 72;
constexpr int kOptionHighlightStyle = 73;
constexpr int kPushStyles[] = {89, 90, 90};
constexpr int kPushSlices = 2;
constexpr DWORD kListStyle = 0x50201161;
constexpr WORD kListStyles[] = {66, 67, 68, 69};
constexpr int kCentreShift = 50;

}  // namespace

CCanvasCrossword::CCanvasCrossword() { m_bTransitionFill = TRUE; }

CCanvasCrossword::~CCanvasCrossword() {
  DropPuzzle();
  m_pGrid.reset();
}

std::wstring CCanvasCrossword::GetInstructionText() { return GetAppString(L"CROSSWORD_INSTRUCTION"); }

// The double modulo keeps the index in 0 to 3 for a negative k too: 5 gives 1 and so PRAISE3,
// while -1 gives -1 + 4 = 3 and so PRAISE1.
const wchar_t* CCanvasCrossword::PraiseSound(int k) {
  static const wchar_t* const kSounds[] = {L"SND_EX_PRAISE4", L"SND_EX_PRAISE3", L"SND_EX_PRAISE2",
                                           L"SND_EX_PRAISE1"};
  return kSounds[((k % 4) + 4) % 4];
}

// OnEntrySelected finds a row by building this text again, so the lists must be filled with
// exactly the same format. Entry 3 with the clue "cat" gives "3.  cat".
std::wstring CCanvasCrossword::ClueRow(const CCrosswordEntry& entry) {
  return plat::Format(L"%d.  %s", entry.m_iNumber, entry.m_strClue.c_str());
}

void CCanvasCrossword::InitCanvas() {
  m_pGrid.reset();
  CreateLists();
  CreateOptions();
  CreateButtons();
  m_ptCharBar = POINT{40, 470};
}

void CCanvasCrossword::CreateLists() {
  RECT rc{230, 90, 410, 115};
  auto acrossLabel = std::make_unique<TButtonText>(0);
  auto layout = CreateItem(1, 1, rc);
  // Each linked item is laid out against an earlier one, so the raw pointer is taken before the
  // layout is moved into AddChild and the local pointer becomes empty.
  TCtrlLayout* previous = layout.get();
  acrossLabel->CreateLabel(kLabelStyle, GetAppString(L"CROSSWORD_ACROSS"), rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(acrossLabel.get(), std::move(layout));
  acrossLabel->ShowWindow(SW_SHOW);
  m_aLabels.push_back(std::move(acrossLabel));

  rc = RECT{230, 116, 410, 301};
  layout = CreateLinkedItem(3, 12, previous, 0, 2, rc);
  previous = layout.get();
  m_pAcrossList = std::make_unique<TOwnerDrawListBox>();
  m_pAcrossList->Create(kListStyle, rc, this, kAcrossListId, kListStyles[0], kListStyles[1], kListStyles[2],
                        kListStyles[3]);
  auto border = CreatePaneBorder(previous, -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pAcrossList.get(), std::move(layout), std::move(border));

  rc = RECT{230, 316, 410, 341};
  layout = CreateLinkedItem(1, 12, previous, 0, 10, rc);
  previous = layout.get();
  auto downLabel = std::make_unique<TButtonText>(0);
  downLabel->CreateLabel(kLabelStyle, GetAppString(L"CROSSWORD_DOWN"), rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(downLabel.get(), std::move(layout));
  downLabel->ShowWindow(SW_SHOW);
  m_aLabels.push_back(std::move(downLabel));

  rc = RECT{230, 342, 410, 527};
  layout = CreateLinkedItem(3, 12, previous, 0, 2, rc);
  m_pDownList = std::make_unique<TOwnerDrawListBox>();
  m_pDownList->Create(kListStyle, rc, this, kDownListId, kListStyles[0], kListStyles[1], kListStyles[2],
                      kListStyles[3]);
  border = CreatePaneBorder(layout.get(), -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pDownList.get(), std::move(layout), std::move(border));

  rc = RECT{440, 95, 741, 396};
  layout = CreateItem(1, 0, rc);
  m_pGrid = std::make_unique<CCrosswordGrid>();
  m_pGrid->Create(this, POINT{rc.left, rc.top}, kGridId, m_iSize);
  AddChild(m_pGrid.get(), std::move(layout));
}

std::unique_ptr<COptionButton> CCanvasCrossword::MakeOption(const std::wstring& variable, RECT& rc, int command) {
  auto option = std::make_unique<COptionButton>();
  option->CreateButton(kOptionStyle, GetAppString(variable), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                       kOptionHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
  option->SetCommand(command);
  option->SetNotifyMode(0);
  return option;
}

void CCanvasCrossword::ShowOption(COptionButton* option, bool checked) {
  if (!option) return;
  option->SetChecked(checked ? 1 : 0);
  option->SetClickable(checked ? 0 : 1);
}

void CCanvasCrossword::CreateOptions() {
  // With one language the label and both language options are still created and only hidden,
  // because the size label below is linked to the native option and the chain of layout items
  // would break without it.
  const bool oneLanguage = GetAppInt(L"FOREIGN_IS_NATIVE") == 1;
  RECT rc{70, 90, 180, 115};
  auto layout = CreateItem(1, 0, rc);
  TCtrlLayout* previous = layout.get();
  m_pLanguageLabel = std::make_unique<TButtonText>(0);
  m_pLanguageLabel->CreateLabel(kLabelStyle, GetAppString(L"CROSSWORD_LANGUAGE"), rc.left, rc.top, rc.right, rc.bottom,
                                this);
  AddChild(m_pLanguageLabel.get(), std::move(layout));

  rc = RECT{80, 123, 180, 143};
  layout = CreateLinkedItem(0, 1, previous, 10, 10, rc);
  previous = layout.get();
  m_pForeign = MakeOption(L"CROSSWORD_FOREIGN", rc, kForeignCommand);
  AddChild(m_pForeign.get(), std::move(layout));

  rc = RECT{80, 149, 180, 169};
  layout = CreateLinkedItem(0, 1, previous, 0, 5, rc);
  previous = layout.get();
  m_pNative = MakeOption(L"CROSSWORD_NATIVE", rc, kNativeCommand);
  AddChild(m_pNative.get(), std::move(layout));

  rc = RECT{70, 189, 180, 214};
  layout = CreateLinkedItem(0, 1, previous, -10, 15, rc);
  previous = layout.get();
  auto sizeLabel = std::make_unique<TButtonText>(0);
  sizeLabel->CreateLabel(kLabelStyle, GetAppString(L"CROSSWORD_SIZE"), rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(sizeLabel.get(), std::move(layout));
  sizeLabel->ShowWindow(SW_SHOW);
  m_aLabels.push_back(std::move(sizeLabel));

  rc = RECT{80, 222, 180, 242};
  layout = CreateLinkedItem(0, 1, previous, 10, 10, rc);
  previous = layout.get();
  m_pSmall = MakeOption(L"CROSSWORD_SMALL", rc, kSmallCommand);
  AddChild(m_pSmall.get(), std::move(layout));

  rc = RECT{80, 248, 180, 268};
  layout = CreateLinkedItem(0, 1, previous, 0, 5, rc);
  previous = layout.get();
  m_pLarge = MakeOption(L"CROSSWORD_LARGE", rc, kLargeCommand);
  AddChild(m_pLarge.get(), std::move(layout));

  rc = RECT{70, 283, 210, 305};
  layout = CreateLinkedItem(0, 1, previous, -10, 25, rc);
  m_pNew = MakePush(L"CROSSWORD_MAKE_NEW", rc, kNewCommand);
  AddChild(m_pNew.get(), std::move(layout));

  ShowOption(m_pForeign.get(), m_bForeign != 0);
  ShowOption(m_pNative.get(), m_bForeign == 0);
  ShowOption(m_pLarge.get(), m_iSize == kLargeSize);
  ShowOption(m_pSmall.get(), m_iSize == kSmallSize);
  const int languageShow = oneLanguage ? SW_HIDE : SW_SHOW;
  m_pLanguageLabel->ShowWindow(languageShow);
  m_pForeign->ShowWindow(languageShow);
  m_pNative->ShowWindow(languageShow);
  m_pSmall->ShowWindow(SW_SHOW);
  m_pLarge->ShowWindow(SW_SHOW);
}

std::unique_ptr<TButtonPush> CCanvasCrossword::MakePush(const std::wstring& variable, RECT& rc, int command) {
  auto button = std::make_unique<TButtonPush>();
  button->SetCommand(command);
  button->SetNotifyMode(0);
  button->CreateButtonInParent(GetAppString(variable), this, &rc, kPushStyles[0], kPushStyles[1], kPushStyles[2],
                               L"ANI_BUTTONS_PUSH", kPushSlices);
  button->ShowWindow(SW_SHOW);
  return button;
}

void CCanvasCrossword::CreateButtons() {
  RECT rc{440, 541, 540, 563};
  auto layout = CreateItem(3, 0, rc);
  TCtrlLayout* previous = layout.get();
  m_pHint = MakePush(L"CROSSWORD_HINT", rc, kHintCommand);
  AddChild(m_pHint.get(), std::move(layout));

  rc = RECT{445, 541, 545, 563};
  layout = CreateLinkedItem(0, 0, previous, 5, 0, rc);
  previous = layout.get();
  m_pCheck = MakePush(L"CROSSWORD_CHECK", rc, kCheckCommand);
  AddChild(m_pCheck.get(), std::move(layout));

  rc = RECT{450, 541, 550, 563};
  layout = CreateLinkedItem(0, 0, previous, 5, 0, rc);
  m_pSolve = MakePush(L"CROSSWORD_SOLVE", rc, kSolveCommand);
  AddChild(m_pSolve.get(), std::move(layout));
}

// DropPuzzle also discards the word pairs, so LoadWordPairs has to come after it and before
// NewPuzzle. Language and size are not reset here and carry over from the last visit to this
// canvas object.
void CCanvasCrossword::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  DropPuzzle();
  ShowSolutionButtons(false);
  LoadWordPairs();
  if (auto* frame = dynamic_cast<CMainFrame*>(GetFrame())) frame->ShowCharBar(TRUE, &m_ptCharBar);
  NewPuzzle();
}

void CCanvasCrossword::OnCanvasKillActive() {
  DropPuzzle();
  if (auto* frame = dynamic_cast<CMainFrame*>(GetFrame())) m_ptCharBar = frame->ShowCharBar(FALSE, nullptr);
}

// Without a frame, a store or a Crossword list the pairs stay empty, and NewPuzzle then stops
// after clearing. Records of another type in the list are passed over.
void CCanvasCrossword::LoadWordPairs() {
  m_aPairs.clear();
  if (!GetFrame()) return;
  InfoManager* store = GetInfoManager();
  OwningRecordList* list = store ? store->GetGlobalDataManager().GetObjectList(L"Crossword") : nullptr;
  if (!list) return;
  for (const auto& record : list->Records()) {
    const auto* pair = dynamic_cast<const CDATAGCrossword*>(record.get());
    if (pair) m_aPairs.emplace_back(pair->m_strText, pair->m_strText2);
  }
}

// The window checks let this run before the controls exist, as well as from the destructor. The
// lists are emptied ahead of the grid, whose Clear destroys the entries their rows point at.
void CCanvasCrossword::DropPuzzle() {
  m_aPairs.clear();
  if (m_pAcrossList && m_pAcrossList->m_hWnd) m_pAcrossList->ResetContent();
  if (m_pDownList && m_pDownList->m_hWnd) m_pDownList->ResetContent();
  m_bRevealed = 0;
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->Clear();
}

// The entry's address is stored as the row's item data and read back in OnListSelChange; it holds
// good only until the grid is next cleared. A row that could not be added gets no data.
void CCanvasCrossword::FillList(TOwnerDrawListBox* list, const std::vector<CCrosswordEntry*>& entries) {
  for (CCrosswordEntry* entry : entries) {
    const int row = list->AddItem(ClueRow(*entry), 0xFFFF, 0, 0);
    if (row >= 0) list->SetItemData(row, reinterpret_cast<UINT_PTR>(entry));
  }
}

// Clears the lists and the grid itself instead of calling DropPuzzle, which would throw away the
// loaded pairs that the new puzzle is built from.
void CCanvasCrossword::NewPuzzle() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  m_pAcrossList->ResetContent();
  m_pDownList->ResetContent();
  m_bRevealed = 0;
  m_pGrid->Clear();
  if (m_aPairs.empty()) return;
  // The pair keeps the record's two texts in order; the language only decides which is the answer
  // and which the clue. With (a, b) the foreign setting adds b as the word and a as its clue, the
  // native setting the reverse.
  for (const auto& [second, third] : m_aPairs) {
    if (m_bForeign)
      m_pGrid->AddWordPair(third, second);
    else
      m_pGrid->AddWordPair(second, third);
  }
  m_pGrid->NewPuzzle();
  // The lists are filled before ShowEntries, because that call reports the selected entry back to
  // OnEntrySelected, which looks for its row.
  FillList(m_pAcrossList.get(), m_pGrid->GetAcrossList());
  FillList(m_pDownList.get(), m_pGrid->GetDownList());
  // A solved puzzle left the grid disabled, and ShowEntries does nothing on a disabled window, so
  // it is enabled first.
  if (!m_pGrid->IsWindowEnabled()) m_pGrid->EnableWindow(TRUE);
  m_pAcrossList->ShowWindow(SW_SHOW);
  m_pDownList->ShowWindow(SW_SHOW);
  // Taking the focus off the grid makes ShowEntries hand it back, and the grid's OnSetFocus then
  // creates its caret afresh.
  if (m_pNew) m_pNew->SetFocus();
  m_pAcrossList->Invalidate(TRUE);
  m_pDownList->Invalidate(TRUE);
  m_pGrid->ShowEntries();
  ShowSolutionButtons(false);
  m_pGrid->SetFocus();
}

void CCanvasCrossword::ShowSolutionButtons(bool revealed) {
  if (m_pSolve) m_pSolve->SetText(GetAppString(revealed ? L"CROSSWORD_UNSOLVE" : L"CROSSWORD_SOLVE"));
  const int show = revealed ? SW_HIDE : SW_SHOW;
  if (m_pCheck) m_pCheck->ShowWindow(show);
  if (m_pHint) m_pHint->ShowWindow(show);
}

// Reveal only draws the solution and leaves the learner's letters stored, so ShowEntries can bring
// them back on the second press.
void CCanvasCrossword::ToggleSolution() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  if (m_pSolve) m_pSolve->SetFocus();
  if (m_bRevealed) {
    m_bRevealed = 0;
    m_pGrid->ShowEntries();
  } else {
    m_bRevealed = 1;
    m_pGrid->Reveal();
  }
  ShowSolutionButtons(m_bRevealed != 0);
}

// Asking for the language already set returns early, which keeps the puzzle in progress. A real
// change discards it, since answers and clues swap places.
void CCanvasCrossword::SetAnswerLanguage(int foreign) {
  if (!m_pGrid || (foreign != 0) == (m_bForeign != 0)) return;
  m_bForeign = foreign ? 1 : 0;
  ShowOption(m_pForeign.get(), m_bForeign != 0);
  ShowOption(m_pNative.get(), m_bForeign == 0);
  NewPuzzle();
}

// Keeps the grid centred while its size changes and then starts a new puzzle, even when the size
// is unchanged. The lists go first because Resize clears the grid and its entries.
void CCanvasCrossword::SetGridSize(int size) {
  if (m_pAcrossList && m_pAcrossList->m_hWnd) m_pAcrossList->ResetContent();
  if (m_pDownList && m_pDownList->m_hWnd) m_pDownList->ResetContent();
  if (m_pGrid && m_pGrid->m_hWnd) {
    // The cells keep their pixel size at any client size, so a shift of 50 pixels keeps the
    // centre; the layout record takes the shift in design units so a later re-layout keeps it.
    const RECT now = RectIn(*m_pGrid);
    // Going from 15 to 10 cells moves the corner 50 pixels right and down, going back moves it 50
    // left and up. The test needs the old m_iSize, so the member is updated only further down.
    if (size != m_iSize) {
      const int shift = size == kSmallSize ? kCentreShift : -kCentreShift;
      m_pGrid->Resize(now.left + shift, now.top + shift, size);
      const RECT client = ClientRect();
      if (TCtrlLayout* layout = FindChildLayout(m_pGrid.get()); layout && client.right > 0 && client.bottom > 0) {
        RECT source = layout->GetSourceRect();
        // Pixels become design units by the ratio of design size to client size: on a client twice
        // the design width, a shift of 50 gives dx = 25. The guard above keeps a zero client size
        // out of the division.
        const int dx = shift * kDesignWidth / client.right;
        const int dy = shift * kDesignHeight / client.bottom;
        const int side = size * CCrosswordGrid::kCellSize + CCrosswordGrid::kLineWidth;
        source = RECT{source.left + dx, source.top + dy, source.left + dx + side, source.top + dy + side};
        layout->SetSourceRect(source);
      }
    }
  }
  ShowOption(m_pSmall.get(), size == kSmallSize);
  ShowOption(m_pLarge.get(), size == kLargeSize);
  m_iSize = size;
  m_bRevealed = 0;
  NewPuzzle();
  ShowSolutionButtons(false);
}

RECT CCanvasCrossword::RectIn(const plat::CWnd& child) const {
  RECT rc;
  child.GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc;
}

// At most one clue is highlighted across the two lists, so the other list loses its selection.
// SelectEntry does not report back to the canvas, so the two selection paths do not call each
// other in a loop.
void CCanvasCrossword::OnListSelChange(TOwnerDrawListBox* list, TOwnerDrawListBox* other) {
  const int row = list->GetCurSel();
  if (row < 0 || !m_pGrid) return;
  other->SetCurSel(-1);
  m_pGrid->SelectEntry(reinterpret_cast<CCrosswordEntry*>(list->GetItemData(row)));
}

void CCanvasCrossword::OnEntrySelected(const CCrosswordEntry* entry) {
  if (!entry || !m_pAcrossList || !m_pDownList) return;
  TOwnerDrawListBox* list = entry->m_iDirection == 1 ? m_pAcrossList.get() : m_pDownList.get();
  TOwnerDrawListBox* other = entry->m_iDirection == 1 ? m_pDownList.get() : m_pAcrossList.get();
  const int row = list->FindItemByText(ClueRow(*entry));
  if (row < 0) return;
  list->SetCurSel(row);
  other->SetCurSel(-1);
}

// The grid stays disabled until NewPuzzle enables it. The sound follows the clock in steps of 10
// ms: a tick count of 12345 gives 1234, then 1234 % 4 = 2, which is PRAISE2.
void CCanvasCrossword::OnSolved() {
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->EnableWindow(FALSE);
  const int k = static_cast<int>((plat::GetTickCount() / 10) % 4);
  if (TFrameWindow* frame = GetFrame()) frame->PlayFrameSound(PraiseSound(k), 0, TRUE, TRUE);
}

LRESULT CCanvasCrossword::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (static_cast<int>(id)) {
    case kHelpCommand:
      return ForwardCanvasCommand(id, data);
    case kNewCommand:
      NewPuzzle();
      break;
    case kCheckCommand:
      if (m_pCheck) m_pCheck->SetFocus();
      if (m_pGrid) m_pGrid->CheckEntries();
      break;
    case kSolveCommand:
      ToggleSolution();
      break;
    case kHintCommand:
      if (m_pHint) m_pHint->SetFocus();
      if (m_pGrid) m_pGrid->Hint();
      break;
    case kForeignCommand:
    case kNativeCommand:
      SetAnswerLanguage(id == kForeignCommand ? 1 : 0);
      break;
    case kSmallCommand:
    case kLargeCommand:
      SetGridSize(id == kSmallCommand ? kSmallSize : kLargeSize);
      break;
    default:
      break;
  }
  return 0;
}

BOOL CCanvasCrossword::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == plat::LBN_SELCHANGE && m_pAcrossList && m_pDownList) {
    if (LOWORD(wParam) == kAcrossListId) {
      OnListSelChange(m_pAcrossList.get(), m_pDownList.get());
      return TRUE;
    }
    if (LOWORD(wParam) == kDownListId) {
      OnListSelChange(m_pDownList.get(), m_pAcrossList.get());
      return TRUE;
    }
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

bool CCanvasCrossword::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_APP + 11:
      *result = OnORVButtonUp(wParam, lParam);
      return true;
    case CCrosswordGrid::kEntrySelected:
      OnEntrySelected(reinterpret_cast<const CCrosswordEntry*>(wParam));
      *result = 0;
      return true;
    case CCrosswordGrid::kSolved:
      OnSolved();
      *result = 0;
      return true;
    // Enter and Tab from the grid are answered here without any action, so they do not reach the
    // base class's handler.
    case CCrosswordGrid::kEnterPressed:
    case CCrosswordGrid::kTabPressed:
      *result = 0;
      return true;
    default:
      return CCanvasBase::OnMessage(msg, wParam, lParam, result);
  }
}
