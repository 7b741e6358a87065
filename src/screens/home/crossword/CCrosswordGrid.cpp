/*
 * Keeps the state of one crossword, draws it and handles mouse and keyboard for it. Word pairs are
 * added first, NewPuzzle lets the layout place them and numbers the result, and ShowEntries then
 * paints the cells and picks a first selection. Two strings indexed by cell hold the solution and
 * the learner's letters, and m_pSelected with m_ptCaret says where the next letter goes. Typed and
 * hinted letters both go through TypeLetter, which ends the game when the two strings match. While
 * m_bLocked is set, letters, erasing and selections are refused.
 */
#include "screens/home/crossword/CCrosswordGrid.h"

#include <algorithm>
#include <cwchar>

#include "framework/drawing/FramePalette.h"
#include "platform/core/Clock.h"
#include "platform/core/StringOps.h"
#include "platform/draw/CDC.h"
#include "platform/draw/Gdi.h"
#include "platform/window/CaretApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

// The count has to be even: each flash inverts the picture, so 8 inversions leave it as it was,
// after 8 * 100 = 800 ms in all.
constexpr int kFlashes = 8;
constexpr DWORD kFlashPauseMs = 100;

void MakeFont(plat::CFont& font, const wchar_t* face, int height, int weight) {
  plat::LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = plat::ANSI_CHARSET;
  lf.lfQuality = plat::PROOF_QUALITY;
  std::wcsncpy(lf.lfFaceName, face, plat::LF_FACESIZE - 1);
  font.CreateFontIndirect(&lf);
}

}  // namespace

// A context over the grid's client area with the main frame's palette selected, released on leaving.
class CCrosswordGrid::TDrawDC : public plat::CDC {
 public:
  explicit TDrawDC(CCrosswordGrid& grid) : m_hWnd(grid.m_hWnd) {
    Attach(plat::GetDC(m_hWnd));
    if (plat::CPalette* palette = GetFramePalette()) {
      SelectPalette(palette, FALSE);
      RealizePalette();
    }
  }
  // The handle comes from GetDC, so it must go back through ReleaseDC; Detach hands it over and
  // keeps the base class destructor from treating it as its own.
  ~TDrawDC() override { plat::ReleaseDC(m_hWnd, Detach()); }

 private:
  HWND m_hWnd;
};

CCrosswordGrid::CCrosswordGrid()
    : m_pLayout(std::make_unique<CCrosswordLayout>(
          [this](int x, int y, const std::wstring& word, int direction) { OnWordPlaced(x, y, word, direction); })) {
  MakeFont(m_IndexFont, L"IndexFont", 10, 200);
  MakeFont(m_TextFont, L"TextFont", kCellSize * 4 / 5, 700);
}

CCrosswordGrid::~CCrosswordGrid() {
  if (m_hWnd && plat::IsWindow(m_hWnd)) {
    m_pParent = nullptr;
    Clear();
    DestroyWindow();
  }
}

BOOL CCrosswordGrid::Create(plat::CWnd* parent, POINT topLeft, UINT id, int size) {
  m_pParent = parent;
  m_nId = id;
  m_iSize = std::clamp(size, 0, CCrosswordLayout::kMaxSize);
  const wchar_t* cls = plat::AfxRegisterWndClass(CS_OWNDC);
  return CreateEx(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW, cls, L"ORVCrossWord", WS_CHILD | WS_VISIBLE, topLeft.x,
                  topLeft.y, PixelSize(), PixelSize(), parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)));
}

// m_aAcross, m_aDown and m_pSelected hold bare pointers into m_aEntries, so all are dropped
// together; pointers kept elsewhere, such as the clue lists' row data, must be gone before the
// call. Unlocking first gives back the hidden caret.
void CCrosswordGrid::Clear() {
  SetLocked(false);
  m_aEntries.clear();
  m_strSolution.clear();
  m_aAcross.clear();
  m_aDown.clear();
  m_aMarks.clear();
  m_pLayout->ClearWords();
  m_pSelected = nullptr;
  if (m_hWnd) Invalidate();
}

// Returns 0 and stores nothing when the layout refuses the word, so the grid holds no entry for a
// word the layout did not take.
int CCrosswordGrid::AddWordPair(const std::wstring& word, const std::wstring& clue) {
  if (!m_pLayout->AddWord(word)) return 0;
  auto entry = std::make_unique<CCrosswordEntry>();
  entry->m_strWord = word;
  entry->m_strClue = clue;
  m_aEntries.push_back(std::move(entry));
  return 1;
}

void CCrosswordGrid::OnWordPlaced(int x, int y, const std::wstring& word, int direction) {
  CCrosswordEntry* entry = FindEntryByWord(word);
  if (!entry) return;
  // The end cell is inclusive, hence the minus one: a five-letter word placed across at (2, 3)
  // ends at (6, 3), placed down it ends at (2, 7).
  const int last = static_cast<int>(word.size()) - 1;
  entry->m_iX = x;
  entry->m_iY = y;
  entry->m_iDirection = direction;
  entry->m_bPlaced = 1;
  entry->m_iEndX = direction == CCrosswordLayout::kAcross ? x + last : x;
  entry->m_iEndY = direction == CCrosswordLayout::kAcross ? y : y + last;
}

CCrosswordEntry* CCrosswordGrid::FindEntryByWord(const std::wstring& word) const {
  // Each copy of a repeated answer is its own entry: a placement goes to the first one still free.
  for (const auto& entry : m_aEntries)
    if (!entry->m_bPlaced && entry->m_strWord == word) return entry.get();
  return nullptr;
}

// Needs entries that have just been added: a placement goes only to an entry not yet placed, so a
// second puzzle calls for Clear and the words again. Generate reports its placements through
// OnWordPlaced, and NumberEntries relies on them being complete.
void CCrosswordGrid::NewPuzzle() {
  SetLocked(false);
  plat::HideCaret(m_hWnd);
  PutCaret(0, 0);
  m_strSolution = m_pLayout->Generate(m_iSize);
  NumberEntries();
  if (m_hWnd) {
    TDrawDC dc(*this);
    DrawGridLines(dc);
    for (int x = 0; x < m_iSize; ++x)
      for (int y = 0; y < m_iSize; ++y) FillCell(dc, x, y, IsBlocked(x, y) ? m_crBlocked : m_crOpen);
    DrawNumbers(dc);
  }
  // In m_strEntries a 0 is an empty cell; blocked cells carry the same mark as in the solution, so
  // that they count as equal when IsSolved compares the strings.
  m_strEntries.assign(m_strSolution.size(), 0);
  for (std::size_t i = 0; i < m_strSolution.size(); ++i)
    if (m_strSolution[i] == kBlocked) m_strEntries[i] = kBlocked;
  plat::ShowCaret(m_hWnd);
}

void CCrosswordGrid::NumberEntries() {
  std::vector<std::pair<std::size_t, CCrosswordEntry*>> placed;
  for (std::size_t i = 0; i < m_aEntries.size(); ++i)
    if (m_aEntries[i]->m_bPlaced) placed.emplace_back(i, m_aEntries[i].get());
  // Reading order of the start cells; of two words starting in one cell the later entry comes first.
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (a.second->m_iY != b.second->m_iY) return a.second->m_iY < b.second->m_iY;
    if (a.second->m_iX != b.second->m_iX) return a.second->m_iX < b.second->m_iX;
    return a.first > b.first;
  });
  m_aAcross.clear();
  m_aDown.clear();
  m_aMarks.clear();
  // Words that start in one cell share a number. Starts at (0, 0) across, (0, 0) down and (4, 0)
  // down are numbered 1, 1 and 2. Unplaced entries keep 0 and enter neither list.
  int number = 0;
  const CCrosswordEntry* previous = nullptr;
  for (const auto& [index, entry] : placed) {
    const bool shared = previous && previous->m_iX == entry->m_iX && previous->m_iY == entry->m_iY;
    if (!shared) ++number;
    entry->m_iNumber = number;
    previous = entry;
    m_aMarks.push_back(std::make_unique<CCrosswordMark>(CCrosswordMark{number, entry->m_iX, entry->m_iY, entry->m_iDirection}));
    (entry->m_iDirection == CCrosswordLayout::kAcross ? m_aAcross : m_aDown).push_back(entry);
  }
}

void CCrosswordGrid::Resize(int x, int y, int size) {
  plat::HideCaret(m_hWnd);
  m_iSize = std::clamp(size, 0, CCrosswordLayout::kMaxSize);
  // The strings still have the old size here, so the puzzle is dropped before the window is moved
  // and painted with the new m_iSize.
  Clear();
  MoveWindow(x, y, PixelSize(), PixelSize(), TRUE);
  Invalidate();
  UpdateWindow();
  plat::ShowCaret(m_hWnd);
}

// Does not notify the parent, since the choice comes from there. The focus is taken before the
// caret is placed, because OnSetFocus puts the caret at the old m_ptCaret.
void CCrosswordGrid::SelectEntry(CCrosswordEntry* entry) {
  if (m_bLocked || !entry) return;
  TakeFocus();
  m_pSelected = entry;
  PutCaret(entry->m_iX, entry->m_iY);
}

wchar_t CCrosswordGrid::GetSolutionAt(int x, int y) const {
  if (!HasPuzzle() || x < 0 || y < 0 || x >= m_iSize || y >= m_iSize) return 0;
  return m_strSolution[CellIndex(x, y)];
}

wchar_t CCrosswordGrid::GetEntryAt(int x, int y) const {
  if (!HasPuzzle() || x < 0 || y < 0 || x >= m_iSize || y >= m_iSize) return 0;
  return m_strEntries[CellIndex(x, y)];
}

CCrosswordEntry* CCrosswordGrid::FindEntryAt(int x, int y, int direction) const {
  const auto& list = direction == CCrosswordLayout::kAcross ? m_aAcross : m_aDown;
  for (CCrosswordEntry* entry : list)
    if (entry->Covers(x, y)) return entry;
  return nullptr;
}

int CCrosswordGrid::GetNumberAt(int x, int y) const {
  for (const auto& mark : m_aMarks)
    if (mark->m_iX == x && mark->m_iY == y) return mark->m_iNumber;
  return 0;
}

void CCrosswordGrid::DrawGridLines(plat::CDC& dc) const {
  plat::CPen pen(plat::PS_SOLID, kLineWidth, RGB(0, 0, 0));
  const HGDIOBJ old = dc.SelectObject(&pen);
  const int end = m_iSize * kCellSize + kLineWidth;
  for (int i = 0; i <= m_iSize; ++i) {
    dc.MoveTo(i * kCellSize, 0);
    dc.LineTo(i * kCellSize, end);
    dc.MoveTo(0, i * kCellSize);
    dc.LineTo(end, i * kCellSize);
  }
  dc.SelectObject(old);
}

void CCrosswordGrid::FillCell(plat::CDC& dc, int x, int y, COLORREF colour) const {
  const RECT rc{x * kCellSize + kLineWidth, y * kCellSize + kLineWidth, (x + 1) * kCellSize, (y + 1) * kCellSize};
  dc.FillSolidRect(&rc, colour);
}

// Filling the cell first removes an older letter, but also the clue number in its corner, so
// callers draw the numbers afterwards.
void CCrosswordGrid::DrawLetter(plat::CDC& dc, int x, int y, wchar_t letter, COLORREF colour) {
  if (letter == kBlocked) return;
  FillCell(dc, x, y, m_crOpen);
  RECT rc{x * kCellSize + 2 * kLineWidth, y * kCellSize + 2 * kLineWidth, (x + 1) * kCellSize + kLineWidth,
          (y + 1) * kCellSize + kLineWidth};
  const HGDIOBJ old = dc.SelectObject(&m_TextFont);
  const int mode = dc.SetBkMode(plat::TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(colour);
  dc.DrawText(std::wstring(1, letter), &rc, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
  dc.SetTextColor(oldColour);
  dc.SetBkMode(mode);
  dc.SelectObject(old);
}

void CCrosswordGrid::DrawNumber(plat::CDC& dc, const CCrosswordMark& mark) {
  RECT rc{mark.m_iX * kCellSize + kLineWidth, mark.m_iY * kCellSize, mark.m_iX * kCellSize + kCellSize,
          mark.m_iY * kCellSize + kCellSize};
  const HGDIOBJ old = dc.SelectObject(&m_IndexFont);
  const int mode = dc.SetBkMode(plat::TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(m_crNumber);
  dc.DrawText(std::to_wstring(mark.m_iNumber), &rc, plat::DT_LEFT | plat::DT_TOP | plat::DT_SINGLELINE);
  dc.SetTextColor(oldColour);
  dc.SetBkMode(mode);
  dc.SelectObject(old);
}

void CCrosswordGrid::DrawNumbers(plat::CDC& dc) {
  for (const auto& mark : m_aMarks) DrawNumber(dc, *mark);
}

void CCrosswordGrid::FillBlocked(plat::CDC& dc) const {
  for (int x = 0; x < m_iSize; ++x)
    for (int y = 0; y < m_iSize; ++y)
      if (IsBlocked(x, y)) FillCell(dc, x, y, m_crBlocked);
}

// Only the background and lines are drawn in the paint context; the cells follow after EndPaint in
// a context of their own. The lock decides whether the solution or the learner's letters are
// shown.
void CCrosswordGrid::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  if (plat::CPalette* palette = GetFramePalette()) {
    dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
  }
  if (!HasPuzzle()) {
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crOpen);
  }
  DrawGridLines(dc);
  plat::EndPaint(m_hWnd, &ps);
  dc.Detach();
  if (!HasPuzzle()) return;
  if (m_bLocked) {
    Reveal();
  } else {
    ShowEntries();
  }
}

void CCrosswordGrid::ShowEntries() {
  if (!HasPuzzle() || !IsWindowEnabled()) return;
  {
    TDrawDC dc(*this);
    for (int x = 0; x < m_iSize; ++x) {
      for (int y = 0; y < m_iSize; ++y) {
        const wchar_t entry = m_strEntries[CellIndex(x, y)];
        if (entry) {
          DrawLetter(dc, x, y, entry, m_crLetter);
        } else {
          FillCell(dc, x, y, m_crOpen);
        }
      }
    }
    FillBlocked(dc);
    DrawNumbers(dc);
  }
  // Without a selection the word through the top left cell is taken, across before down. If none
  // covers it, nothing is selected, and typing is ignored until a cell or a clue is chosen.
  if (!m_pSelected) m_pSelected = FindEntryAt(0, 0, CCrosswordLayout::kAcross);
  if (!m_pSelected) m_pSelected = FindEntryAt(0, 0, CCrosswordLayout::kDown);
  NotifySelection();
  SetLocked(false);
  TakeFocus();
  plat::ShowCaret(m_hWnd);
}

void CCrosswordGrid::Reveal() {
  if (!HasPuzzle()) return;
  SetLocked(true);
  TDrawDC dc(*this);
  FillBlocked(dc);
  for (int x = 0; x < m_iSize; ++x)
    for (int y = 0; y < m_iSize; ++y) DrawLetter(dc, x, y, m_strSolution[CellIndex(x, y)], m_crLetter);
  DrawNumbers(dc);
}

void CCrosswordGrid::OnSetFocus(HWND oldFocus) {
  plat::CWnd::OnSetFocus(oldFocus);
  // The caret is made anew each time the focus arrives, then set to the remembered cell.
  MakeCaretBitmap();
  plat::CreateCaret(m_hWnd, static_cast<HBITMAP>(static_cast<void*>(m_CaretBitmap.m_hObject)), 0, 0);
  PutCaret(m_ptCaret.x, m_ptCaret.y);
  // A revealed or solved puzzle keeps its caret hidden.
  if (!m_bLocked) plat::ShowCaret(m_hWnd);
}

void CCrosswordGrid::MakeCaretBitmap() {
  if (m_CaretBitmap.m_hObject) return;
  TDrawDC dc(*this);
  const int side = kCellSize + kLineWidth;
  m_CaretBitmap.CreateCompatibleBitmap(dc, side, side);
  plat::CDC memory;
  memory.CreateCompatibleDC(&dc);
  const HGDIOBJ oldBitmap = memory.SelectObject(&m_CaretBitmap);
  const RECT all{0, 0, side, side};
  // A bitmap caret is combined with the screen by exclusive or: black leaves the cell unchanged,
  // so only the frame drawn below shows around the letter.
  memory.FillSolidRect(&all, RGB(0, 0, 0));
  plat::CPen pen(plat::PS_SOLID, 1, m_crCaret);
  const HGDIOBJ oldPen = memory.SelectObject(&pen);
  const HGDIOBJ oldBrush = memory.SelectStockObject(plat::NULL_BRUSH);
  memory.Rectangle(0, 0, side, side);
  memory.SelectObject(oldBrush);
  memory.SelectObject(oldPen);
  memory.SelectObject(oldBitmap);
}

void CCrosswordGrid::PutCaret(int x, int y) {
  m_ptCaret = POINT{x, y};
  plat::SetCaretPos(x * kCellSize, y * kCellSize);
}

void CCrosswordGrid::SetLocked(bool locked) {
  // A locked grid holds one hide of the caret, given back when it unlocks, however often it
  // was locked or repainted meanwhile.
  if (locked && !m_bLocked) plat::HideCaret(m_hWnd);
  if (!locked && m_bLocked) plat::ShowCaret(m_hWnd);
  m_bLocked = locked ? 1 : 0;
}

void CCrosswordGrid::NotifySelection() {
  if (m_pSelected && m_pParent && m_pParent->m_hWnd)
    m_pParent->SendMessage(kEntrySelected, reinterpret_cast<WPARAM>(m_pSelected), 0);
}

void CCrosswordGrid::TakeFocus() {
  if (plat::GetFocus() != m_hWnd) SetFocus();
}

void CCrosswordGrid::OnLButtonDown(UINT, POINT pt) {
  if (!HasPuzzle() || m_bLocked || pt.x < 0 || pt.y < 0) return;
  const int x = pt.x / kCellSize;
  const int y = pt.y / kCellSize;
  if (x >= m_iSize || y >= m_iSize || IsBlocked(x, y)) return;
  CCrosswordEntry* across = FindEntryAt(x, y, CCrosswordLayout::kAcross);
  CCrosswordEntry* down = FindEntryAt(x, y, CCrosswordLayout::kDown);
  if (across && down) {
    // Where two words cross, the across word is preferred unless only the down word starts in the
    // cell; a click on the word already selected switches to the other. With across from (1, 2)
    // and down from (3, 2), a first click on (3, 2) picks down and a second one across.
    const bool downStartsHere = down->m_iX == x && down->m_iY == y && !(across->m_iX == x && across->m_iY == y);
    CCrosswordEntry* preferred = downStartsHere ? down : across;
    m_pSelected = preferred == m_pSelected ? (preferred == down ? across : down) : preferred;
  } else if (across || down) {
    m_pSelected = across ? across : down;
  }
  NotifySelection();
  m_ptCaret = POINT{x, y};
  TakeFocus();
  PutCaret(x, y);
  plat::ShowCaret(m_hWnd);
}

BOOL CCrosswordGrid::PreTranslateMessage(plat::MSG* msg) {
  if (msg->hwnd != m_hWnd) return plat::CWnd::PreTranslateMessage(msg);
  // Characters end here. Backspace is handled as a key below, and its character is dropped by
  // TypeLetter as a control character. Enter and Tab are reported to the parent and still passed
  // on to the base class.
  if (msg->message == WM_CHAR) {
    const auto ch = static_cast<wchar_t>(msg->wParam);
    if (ch != L'\r' && ch != L'\t') TypeLetter(ch);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_BACK: EraseBack(); return TRUE;
      case VK_RETURN: if (m_pParent) m_pParent->SendMessage(kEnterPressed, 0, 0); break;
      case VK_TAB: if (m_pParent) m_pParent->SendMessage(kTabPressed, 0, 0); break;
      default: break;
    }
  }
  return plat::CWnd::PreTranslateMessage(msg);
}

void CCrosswordGrid::TypeLetter(wchar_t letter) {
  // Control characters (Escape, Ctrl with a letter) are no letters of any answer.
  if (!HasPuzzle() || !m_pSelected || m_bLocked || letter == kBlocked || letter < L' ') return;
  const int x = m_ptCaret.x;
  const int y = m_ptCaret.y;
  if (IsBlocked(x, y)) return;
  // The caret is drawn by inverting, so it must be off while the pixels under it change, or its
  // next blink would leave traces.
  plat::HideCaret(m_hWnd);
  {
    TDrawDC dc(*this);
    DrawLetter(dc, x, y, letter, m_crLetter);
    for (const auto& mark : m_aMarks)
      if (mark->m_iX == x && mark->m_iY == y) {
        DrawNumber(dc, *mark);
        break;
      }
  }
  m_strEntries[CellIndex(x, y)] = letter;
  // The caret stops at the word's last cell: in a word across ending at x = 6, a letter at 5 moves
  // it to 6 and a letter at 6 leaves it there, to be overwritten by the next one.
  if (m_pSelected->m_iDirection == CCrosswordLayout::kAcross) {
    if (x < m_pSelected->m_iEndX) PutCaret(x + 1, y);
  } else if (y < m_pSelected->m_iEndY) {
    PutCaret(x, y + 1);
  }
  plat::ShowCaret(m_hWnd);
  if (IsSolved()) ShowSolved();
}

// Clears the caret's own cell, then steps back, but not past the word's first cell. A letter
// shared with a crossing word goes for both, as a cell is stored once.
void CCrosswordGrid::EraseBack() {
  if (!HasPuzzle() || !m_pSelected || m_bLocked) return;
  const int x = m_ptCaret.x;
  const int y = m_ptCaret.y;
  if (IsBlocked(x, y)) return;
  plat::HideCaret(m_hWnd);
  {
    TDrawDC dc(*this);
    FillCell(dc, x, y, m_crOpen);
    for (const auto& mark : m_aMarks)
      if (mark->m_iX == x && mark->m_iY == y) {
        DrawNumber(dc, *mark);
        break;
      }
  }
  m_strEntries[CellIndex(x, y)] = 0;
  if (m_pSelected->m_iDirection == CCrosswordLayout::kAcross) {
    if (m_pSelected->m_iX < x) PutCaret(x - 1, y);
  } else if (m_pSelected->m_iY < y) {
    PutCaret(x, y - 1);
  }
  plat::ShowCaret(m_hWnd);
}

// Compares without regard to case and fails at the first empty cell. A locked grid does not count
// as solved, so one puzzle is not reported twice.
bool CCrosswordGrid::IsSolved() const {
  if (!HasPuzzle() || m_bLocked) return false;
  for (std::size_t i = 0; i < m_strSolution.size(); ++i) {
    if (!m_strEntries[i]) return false;
    if (plat::UpperCase(std::wstring(1, m_strSolution[i])) != plat::UpperCase(std::wstring(1, m_strEntries[i])))
      return false;
  }
  return true;
}

void CCrosswordGrid::ShowSolved() {
  SetLocked(true);
  // Posted, not sent: the parent handles it after the flashing, when this thread is back at its
  // message loop.
  if (m_pParent && m_pParent->m_hWnd) m_pParent->PostMessage(kSolved, 0, 0);
  RECT client;
  GetClientRect(&client);
  for (int i = 0; i < kFlashes; ++i) {
    {
      TDrawDC dc(*this);
      plat::PatBlt(dc, 0, 0, client.right, client.bottom, plat::PATINVERT);
    }
    plat::Desktop::Get().PresentIfDirty();
    plat::Sleep(kFlashPauseMs);
  }
}

// Marks wrong letters in another colour without changing m_strEntries, so the colouring is gone at
// the next ShowEntries. Empty cells are not marked.
void CCrosswordGrid::CheckEntries() {
  if (!HasPuzzle() || m_bLocked) return;
  plat::HideCaret(m_hWnd);
  {
    TDrawDC dc(*this);
    for (int x = 0; x < m_iSize; ++x) {
      for (int y = 0; y < m_iSize; ++y) {
        const wchar_t entry = m_strEntries[CellIndex(x, y)];
        if (!entry) continue;
        const wchar_t solution = m_strSolution[CellIndex(x, y)];
        if (solution == kBlocked) {
          FillCell(dc, x, y, m_crBlocked);
        } else {
          const bool right = plat::UpperCase(std::wstring(1, entry)) == plat::UpperCase(std::wstring(1, solution));
          DrawLetter(dc, x, y, entry, right ? m_crLetter : m_crWrong);
        }
      }
    }
    DrawNumbers(dc);
  }
  plat::ShowCaret(m_hWnd);
}

void CCrosswordGrid::Hint() {
  if (!HasPuzzle() || !m_pSelected || m_bLocked) return;
  TakeFocus();
  // The solution letter goes in as if it had been typed, so the caret moves on and the last hint
  // can solve the puzzle.
  TypeLetter(m_strSolution[CellIndex(m_ptCaret.x, m_ptCaret.y)]);
}
