// The window in which the crossword is played: it holds the puzzle (answers with their clues, the
// solution, the letters entered so far), has the layout generator lay the answers out, numbers
// them, keeps the across and down clue lists in number order, paints the cells, takes the keys
// under its own caret, and checks, hints and reveals.
//
// To its parent: WM_APP + 60 (sent; the selected entry, 0) when the selection changes or is
// announced again, WM_APP + 61 (posted; 0, 0) once the puzzle is solved, WM_APP + 68 and
// WM_APP + 69 (sent; 0, 0) for Enter and Tab. Keys reach it through its pre-translation, so no
// dialog handling sees them.
//
// States: empty (no solution: clicks, typing, check and hint do nothing), playing, locked (after
// Reveal or a solve: clicks, checks and hints do nothing until ShowEntries, NewPuzzle or Clear).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CDC.h"
#include "platform/draw/CGdiObject.h"
#include "platform/window/CWnd.h"
#include "screens/home/crossword/CCrosswordEntry.h"
#include "screens/home/crossword/CCrosswordLayout.h"
#include "screens/home/crossword/CCrosswordMark.h"

class CCrosswordGrid : public plat::CWnd {
 public:
  static constexpr UINT kEntrySelected = WM_APP + 60;
  static constexpr UINT kSolved = WM_APP + 61;
  static constexpr UINT kEnterPressed = WM_APP + 68;
  static constexpr UINT kTabPressed = WM_APP + 69;
  static constexpr int kCellSize = 20;
  static constexpr int kLineWidth = 1;
  static constexpr wchar_t kBlocked = L'*';

  CCrosswordGrid();
  ~CCrosswordGrid() override;

  // A child of `parent` at `topLeft`, size cells a side (N x cell + line width pixels square).
  BOOL Create(plat::CWnd* parent, POINT topLeft, UINT id, int size);
  void Clear();
  // 1 when the layout took the word, 0 when it refused it.
  int AddWordPair(const std::wstring& word, const std::wstring& clue);
  void NewPuzzle();
  void Resize(int x, int y, int size);
  void SelectEntry(CCrosswordEntry* entry);
  void CheckEntries();
  void Hint();
  void Reveal();
  void ShowEntries();

  const std::vector<CCrosswordEntry*>& GetAcrossList() const { return m_aAcross; }
  const std::vector<CCrosswordEntry*>& GetDownList() const { return m_aDown; }
  CCrosswordEntry* GetSelectedEntry() const { return m_pSelected; }
  // The solution's letter at a cell, '*' when blocked; 0 without a puzzle.
  wchar_t GetSolutionAt(int x, int y) const;
  // What was entered at a cell: 0 for nothing, '*' when blocked.
  wchar_t GetEntryAt(int x, int y) const;
  POINT GetCaretCell() const { return m_ptCaret; }
  int GetSize() const { return m_iSize; }
  bool IsLocked() const { return m_bLocked != 0; }
  // The layout's shuffle seed (the time in seconds unless a test gives its own).
  void SetSeedSource(CCrosswordLayout::TSeedSource source) { m_pLayout->SetSeedSource(std::move(source)); }

  BOOL PreTranslateMessage(plat::MSG* msg) override;

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnSetFocus(HWND oldFocus) override;

 private:
  class TDrawDC;

  void OnWordPlaced(int x, int y, const std::wstring& word, int direction);
  CCrosswordEntry* FindEntryByWord(const std::wstring& word) const;
  CCrosswordEntry* FindEntryAt(int x, int y, int direction) const;
  void NumberEntries();
  bool HasPuzzle() const { return !m_strSolution.empty(); }
  std::size_t CellIndex(int x, int y) const { return static_cast<std::size_t>(x * m_iSize + y); }
  bool IsBlocked(int x, int y) const { return m_strSolution[CellIndex(x, y)] == kBlocked; }
  int GetNumberAt(int x, int y) const;
  int PixelSize() const { return m_iSize * kCellSize + kLineWidth; }

  void DrawGridLines(plat::CDC& dc) const;
  void FillCell(plat::CDC& dc, int x, int y, COLORREF colour) const;
  void DrawLetter(plat::CDC& dc, int x, int y, wchar_t letter, COLORREF colour);
  void DrawNumber(plat::CDC& dc, const CCrosswordMark& mark);
  void DrawNumbers(plat::CDC& dc);
  void FillBlocked(plat::CDC& dc) const;

  void TypeLetter(wchar_t letter);
  void EraseBack();
  bool IsSolved() const;
  void ShowSolved();
  void PutCaret(int x, int y);
  void SetLocked(bool locked);
  void MakeCaretBitmap();
  void NotifySelection();
  void TakeFocus();

  std::vector<CCrosswordEntry*> m_aAcross;  // placed entries by number, not owned
  std::vector<CCrosswordEntry*> m_aDown;
  plat::CWnd* m_pParent = nullptr;
  CCrosswordEntry* m_pSelected = nullptr;
  std::vector<std::unique_ptr<CCrosswordEntry>> m_aEntries;  // in the order the words were added
  std::vector<std::unique_ptr<CCrosswordMark>> m_aMarks;
  plat::CFont m_TextFont;
  plat::CFont m_IndexFont;
  std::wstring m_strSolution;  // x * N + y; empty before the first puzzle
  std::wstring m_strEntries;
  std::unique_ptr<CCrosswordLayout> m_pLayout;
  plat::CBitmap m_CaretBitmap;
  POINT m_ptCaret{0, 0};  // the caret's cell
  COLORREF m_crOpen = PALETTERGB(255, 255, 255);
  COLORREF m_crBlocked = RGB(0, 0, 0);
  COLORREF m_crLetter = PALETTERGB(74, 8, 206);
  COLORREF m_crWrong = PALETTERGB(255, 0, 0);
  COLORREF m_crNumber = PALETTERGB(128, 0, 0);
  COLORREF m_crCaret = PALETTERGB(255, 64, 0);
  int m_iSize = 0;
  UINT m_nId = 0;
  int m_bLocked = 0;
};
