// Fill in the blank (types 8 to 11, template 180): numbered sentences of the chapter's
// FillInTheBlankQuestions set, each with blanks written in bracket form (FillInText.h). Types 8
// and 9 fill a blank from a popup list of its alternatives, 10 and 11 by typing; 9 and 11 put a
// speaker before every sentence. A reading exercise (group 5) of type 8 shows the chapter's
// ReadingActivities text above the sentences, on pages with up and down arrows. Every answer is
// coloured right (teal) or wrong (red) as it is given; Show Answers puts the right answers in and
// Hide Answers brings the learner's back; Start New begins a new round; More and Previous page
// through sentences that do not fit. A round holds five sentences ("/FIBDebug" on the command line
// lifts the limit). Hiding adds the open round to the totals and stores the result once the
// learner answered at least as many blanks as the first round had sentences.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseDlg.h"
#include "exercises/CFillInItem.h"
#include "exercises/CReadingPage.h"
#include "platform/draw/CGdiObject.h"

class CDATACQuestions;
class TButtonPush;
class TPopupMenu;
struct PopupMenuItem;

class CExFillInBlank : public CExerciseDlg {
  DECLARE_DYNAMIC(CExFillInBlank)

 public:
  static constexpr UINT kTemplate = 180;
  static constexpr int kFirstType = 8;
  static constexpr int kLastType = 11;
  static constexpr int kReadingGroup = 5;
  static constexpr int kShowAnswers = 1569;
  static constexpr int kStartNew = 1533;
  static constexpr int kStartNewFlat = 61262;
  static constexpr int kMore = 1565;
  static constexpr int kPrevious = 1567;
  static constexpr int kReadingDown = 1652;
  static constexpr int kReadingUp = 1651;
  static constexpr int kDropdownBase = 1000;
  static constexpr int kRoundLimit = 5;
  static constexpr POINT kCharBarPoint{261, 498};

  // A question of the round with the learner's entry and its colour, kept across a re-layout.
  struct RoundEntry {
    const CDATACQuestions* m_pQuestion = nullptr;
    std::wstring m_strEntry;
    COLORREF m_crText = 0;
  };

  CExFillInBlank(IExerciseHost* host, int group, int type, int noScore);
  ~CExFillInBlank() override;

  // The host's Show Answers and Start New buttons, right after construction.
  void AttachButtons(TButtonPush* showAnswer, TButtonPush* startNew);
  // The set whose questions the rounds take (the activity's id); before the window is created.
  void SetExerciseSet(int set) { m_iExerciseSet = set; }

  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* showAnswer, TButtonPush* more, TButtonPush* previous) override;
  std::wstring GetToolTipText() override;
  int OnExerciseCommand(int command, LPARAM argument) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  // A blank lost the focus: its entry is checked and coloured.
  void OnBlankKillFocus(TEdit::TFinished* finished);

  // What the tests look at.
  const std::vector<std::unique_ptr<CFillInItem>>& GetItems() const { return m_arrItems; }
  const std::vector<RoundEntry>& GetRound() const { return m_arrRound; }
  const std::vector<std::unique_ptr<CReadingPage>>& GetReadingPages() const { return m_arrReadingPages; }
  TPopupMenu* GetPopup() const { return m_pPopup.get(); }
  TPushButton* GetReadingArrow(bool down) const { return down ? m_pDownArrow.get() : m_pUpArrow.get(); }
  const RECT& GetTextArea() const { return m_rcText; }
  const RECT& GetReadingArea() const { return m_rcReading; }
  int GetBlankCount() const { return m_iBlankCount; }
  int GetCurrentPage() const { return m_iCurrentPage; }
  int GetLastPage() const { return m_iLastPage; }
  int GetCurrentReadingPage() const { return m_iCurrentReadingPage; }
  int GetOffered() const { return m_iOffered; }
  int GetCorrect() const { return m_iCorrect; }
  int GetWrong() const { return m_iWrong; }
  int GetRoundSize() const { return m_iRoundSize; }
  int GetFirstRoundSize() const { return m_iFirstRoundSize; }
  BOOL AnswersShown() const { return m_bAnswersShown; }
  BOOL CountsRound() const { return m_bCountRound; }
  int GetGroup() const { return m_iGroup; }
  // The width of a text in the dialog font, every character measured.
  int TextWidth(const std::wstring& text) const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  bool IsReading() const { return m_iGroup == kReadingGroup; }
  bool IsChoiceType() const { return m_iType == 8 || m_iType == 9; }
  bool HasSpeakers() const { return m_iType == 9 || m_iType == 11; }
  bool ChecksTypedBlank() const { return m_iType != 9 || IsReading(); }
  void SetUpPage();
  void BuildReadingPages();
  void AddReadingPage(const std::wstring& text, const std::vector<std::wstring>& phrases);
  void ShowReadingPage(int page);
  void StartRound(int fresh);
  void RelayOutRound();
  std::vector<const CDATACQuestions*> SetQuestions() const;
  // Lays one sentence out from the cursor; false when it ran past the text area's bottom.
  bool LayOutItems(const CDATACQuestions& question, int page, int number);
  // A text run, the lead (a sentence's number) joined to its first word.
  void LayOutRun(const std::wstring& lead, const std::wstring& text, const CDATACQuestions& question, int page);
  void LayOutBlank(const std::wstring& bracket, const CDATACQuestions& question, int page);
  void NewLine();
  void NoteBottom(int bottom);
  void PlaceSentenceStart();
  void FinishRound();
  void ShowPage(int page);
  void UpdatePageButtons();
  void DeleteItems();
  void ToggleAnswers();
  void AddRoundToTotals();
  void OpenPopup(int questionId);
  void OnPopupChoice(const PopupMenuItem* item);
  void ColourBlank(CFillInItem& item);
  void PlayAnswerSound(const CDATACQuestions* question);
  void PlayQuestionSound(int questionId);
  void ClosePopup();
  CFillInItem* BlankOfButton(const plat::CWnd* button);
  int LimitOfRound() const;

  int m_iGroup;
  int m_iExerciseSet = 0;
  int m_iType;
  BOOL m_bPageOverflow = FALSE;
  BOOL m_bCharBarShown = FALSE;
  int m_iBlankCount = 0;
  int m_iIndent = 0;
  int m_iButtonWidth = 20;
  int m_iCurrentPage = 0;
  int m_iLastPage = 0;
  int m_iLastReadingPage = 0;
  int m_iCurrentReadingPage = 0;
  DWORD m_dwBlankStyle = 0x50000000;
  std::unique_ptr<TPushButton> m_pUpArrow;
  std::unique_ptr<TPushButton> m_pDownArrow;
  std::unique_ptr<TPushButton> m_pStartButton;
  TButtonPush* m_pShowAnswerButton = nullptr;
  TButtonPush* m_pStartNewButton = nullptr;
  TButtonPush* m_pMoreButton = nullptr;
  TButtonPush* m_pPreviousButton = nullptr;
  RECT m_rcCursor{};
  RECT m_rcReading{};
  int m_iSpaceWidth = 0;
  int m_iTextHeight = 0;
  RECT m_rcText{};
  plat::CFont m_font;
  std::vector<std::unique_ptr<CFillInItem>> m_arrItems;
  std::unique_ptr<TPopupMenu> m_pPopup;
  int m_iLineHeight = 0;
  std::vector<std::unique_ptr<CReadingPage>> m_arrReadingPages;
  BOOL m_bAnswersShown = FALSE;
  std::vector<RoundEntry> m_arrRound;
  BOOL m_bCountRound = TRUE;
  int m_iFirstRoundSize = 0;
  int m_iRoundSize = 0;
  int m_iOffered = 0;
  int m_iCorrect = 0;
  int m_iWrong = 0;
  bool m_bLaidOut = false;
};
