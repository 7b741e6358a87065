// The crossword game (canvas 641): on every visit a fresh puzzle from the course's crossword
// pairs, the across and down clue lists beside the grid window, the answer language (foreign or
// native word as the answer) and the grid size (10 or 15 cells) as option pairs, and the New,
// Hint, Check and Solve buttons. A solved puzzle locks the grid and plays a praise sound.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/lessons/CanvasBase.h"

class CCrosswordGrid;
class TButtonPush;
class TButtonText;
class COptionButton;
class TOwnerDrawListBox;
struct CCrosswordEntry;

class CCanvasCrossword : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasCrossword)

 public:
  static constexpr UINT kAcrossListId = 1076;
  static constexpr UINT kDownListId = 1077;
  static constexpr UINT kGridId = 1072;
  static constexpr int kNewCommand = 1089;
  static constexpr int kCheckCommand = 1092;
  static constexpr int kSolveCommand = 1094;
  static constexpr int kHintCommand = 1097;
  static constexpr int kForeignCommand = 1888;
  static constexpr int kNativeCommand = 1889;
  static constexpr int kSmallCommand = 1990;
  static constexpr int kLargeCommand = 1991;
  static constexpr int kSmallSize = 10;
  static constexpr int kLargeSize = 15;

  CCanvasCrossword();
  ~CCanvasCrossword() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONGAMES"; }
  std::wstring GetInstructionText() override;
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  void InitCanvas() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  CCrosswordGrid* GetGrid() const { return m_pGrid.get(); }
  TOwnerDrawListBox* GetAcrossList() const { return m_pAcrossList.get(); }
  TOwnerDrawListBox* GetDownList() const { return m_pDownList.get(); }
  TButtonPush* GetCheckButton() const { return m_pCheck.get(); }
  TButtonPush* GetHintButton() const { return m_pHint.get(); }
  TButtonPush* GetSolveButton() const { return m_pSolve.get(); }
  TButtonText* GetLanguageLabel() const { return m_pLanguageLabel.get(); }
  COptionButton* GetForeignOption() const { return m_pForeign.get(); }
  COptionButton* GetNativeOption() const { return m_pNative.get(); }
  COptionButton* GetSmallOption() const { return m_pSmall.get(); }
  COptionButton* GetLargeOption() const { return m_pLarge.get(); }
  const std::vector<std::pair<std::wstring, std::wstring>>& GetWordPairs() const { return m_aPairs; }
  int GetGridSize() const { return m_iSize; }
  bool IsForeignAnswer() const { return m_bForeign != 0; }
  bool IsRevealed() const { return m_bRevealed != 0; }
  // The praise sound for k = 0..3 (k from the millisecond clock when solved).
  static const wchar_t* PraiseSound(int k);
  // The row text of a clue list for an entry.
  static std::wstring ClueRow(const CCrosswordEntry& entry);

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The clue lists' selection changes.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateLists();
  void CreateOptions();
  void CreateButtons();
  std::unique_ptr<COptionButton> MakeOption(const std::wstring& variable, RECT& rc, int command);
  std::unique_ptr<TButtonPush> MakePush(const std::wstring& variable, RECT& rc, int command);
  void ShowOption(COptionButton* option, bool checked);
  void LoadWordPairs();
  void DropPuzzle();
  void NewPuzzle();
  void FillList(TOwnerDrawListBox* list, const std::vector<CCrosswordEntry*>& entries);
  void ShowSolutionButtons(bool revealed);
  void ToggleSolution();
  void SetAnswerLanguage(int foreign);
  void SetGridSize(int size);
  void OnListSelChange(TOwnerDrawListBox* list, TOwnerDrawListBox* other);
  void OnEntrySelected(const CCrosswordEntry* entry);
  void OnSolved();
  RECT RectIn(const plat::CWnd& child) const;

  std::vector<std::pair<std::wstring, std::wstring>> m_aPairs;  // (second text, third text)
  std::unique_ptr<CCrosswordGrid> m_pGrid;
  std::unique_ptr<TOwnerDrawListBox> m_pAcrossList;
  std::unique_ptr<TOwnerDrawListBox> m_pDownList;
  std::vector<std::unique_ptr<TButtonText>> m_aLabels;
  std::unique_ptr<TButtonText> m_pLanguageLabel;
  std::unique_ptr<COptionButton> m_pForeign;
  std::unique_ptr<COptionButton> m_pNative;
  std::unique_ptr<COptionButton> m_pSmall;
  std::unique_ptr<COptionButton> m_pLarge;
  std::unique_ptr<TButtonPush> m_pNew;
  std::unique_ptr<TButtonPush> m_pHint;
  std::unique_ptr<TButtonPush> m_pCheck;
  std::unique_ptr<TButtonPush> m_pSolve;
  POINT m_ptCharBar{40, 470};
  int m_iSize = kLargeSize;
  int m_bForeign = 1;
  int m_bRevealed = 0;
};
