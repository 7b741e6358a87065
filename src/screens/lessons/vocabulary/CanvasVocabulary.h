// The vocabulary screen (canvas 508): the chapter's words under their headings; for the selected
// word its picture, the word with its article, its translation, a note and its sound, and in
// intermediate lessons the story and action lines it is heard in, played from their movies. The
// record control lets the learner say the word; the recogniser knows every listed word. The drill
// plays each word in turn, records the answer and plays a correct or wrong sound.
//
// Derived screens (the vocabulary workshop) replace the virtual operations declared first below:
// the selection hook, the list label, the gap between the panes, the picture-and-context switch
// and the rectangles, which the layout asks for in a fixed order, each from the ones before.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "screens/lessons/CanvasLessonBase.h"
#include "screens/lessons/vocabulary/WordRows.h"

class CDATACStoryAndAction;
class CDATACVocabulary;
class CVocabularyListBox;
class TButtonPush;
class TButtonText;
class TEdit;
class TMovieWnd;
class TPicture;
class TSound;
class TSpeechRec;
struct SoundEvent;

class CCanvasVocabulary : public CCanvasLessonBase {
  DECLARE_DYNCREATE(CCanvasVocabulary)

 public:
  static constexpr int kViewChange = 508;
  static constexpr int kWordsView = 570;
  static constexpr int kExpressionsView = 571;
  static constexpr int kTranslationButton = 1056;
  static constexpr int kSpeaker = 1061;
  static constexpr int kPreviousContext = 1155;
  static constexpr int kNextContext = 1157;
  static constexpr int kPlayAgain = 2003;
  static constexpr int kStopDrill = 2004;
  static constexpr int kStartDrill = 2005;
  static constexpr int kListId = 1043;
  static constexpr int kRecordControlId = 1488;
  static constexpr UINT WM_WORD_PLAYED = WM_APP + 5011;
  static constexpr UINT WM_DRILL_SCORE = WM_APP + 5012;
  static constexpr UINT WM_NEXT_WORD = WM_APP + 5013;
  static constexpr UINT WM_FEEDBACK_DONE = WM_APP + 5014;
  static constexpr UINT_PTR kDrillTimer = 5013;
  static constexpr UINT kDrillPauseMs = 1000;

  CCanvasVocabulary();
  ~CCanvasVocabulary() override;

  // TCanvas, CCanvasBase and CCanvasLessonBase operations.
  void OnSelect(UINT id, UINT parameter) override;
  std::wstring GetPaletteName() override;
  std::wstring GetLibraryName() override { return L"global.trl"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  std::wstring GetSubtitleText() override;
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  std::wstring GetInstructionText() override;
  BOOL GetInstructionTextRect(RECT& rc) override;
  std::wstring GetActivityItemName() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The screen's own operations, in this order for derived screens.
  virtual void OnWordListSelChange() {}
  virtual std::wstring GetListLabelText();
  virtual int GetPaneGap() { return 15; }
  virtual BOOL ShowsPictureAndContext() { return TRUE; }
  virtual BOOL GetWordListRect(RECT& rc);
  virtual BOOL GetWordListLabelRect(RECT& rc);
  virtual BOOL GetDrillButtonRect(RECT& rc);
  virtual BOOL GetPictureRect(RECT& rc);
  virtual BOOL GetTranslationRect(RECT& rc);
  virtual BOOL GetWordTextRect(RECT& rc);
  virtual BOOL GetContextTranslationRect(RECT& rc);
  virtual BOOL GetContextTextRect(RECT& rc);
  virtual BOOL GetRecordControlRect(RECT& rc);
  virtual BOOL GetToggleButtonRect(RECT& rc);
  virtual BOOL GetNotesRect(RECT& rc);
  virtual BOOL GetNotesLabelRect(RECT& rc);
  virtual BOOL GetContextLabelRect(RECT& rc);
  virtual BOOL GetSpeakerRect(RECT& rc);

  // Operations derived screens call.
  void CreateVocabularyControls();
  void PrepareLesson();
  void FillWordList();
  void ShowWord(int row, bool play);
  void ShowControls(bool show);
  void SetNotesText(const std::wstring& text);
  void StopContextMovie();
  void ClearWordList();
  void ShowWordList(bool show);
  void ShowContext();

  // What the screen shows, for its tests and derived screens.
  CVocabularyListBox* GetWordList() const { return m_pList.get(); }
  const std::vector<WordRow>& GetRows() const { return m_arrRows; }
  const CDATACVocabulary* GetSelectedWord() const { return m_pSelected; }
  const std::vector<std::wstring>& GetRecognitionWords() const { return m_arrRecognised; }
  TSpeechRec* GetRecordControl() const { return m_pRecord.get(); }
  TEdit* GetWordText() const { return m_pWordText.get(); }
  TEdit* GetTranslationText() const { return m_pTranslation.get(); }
  TEdit* GetNotes() const { return m_pNotes.get(); }
  TEdit* GetContextText() const { return m_pContextText.get(); }
  TEdit* GetContextTranslation() const { return m_pContextTranslation.get(); }
  TButtonPush* GetSpeakerButton() const { return m_pSpeaker.get(); }
  TButtonPush* GetDrillButton() const { return m_pDrillButton.get(); }
  TButtonPush* GetTranslationButton() const { return m_pTranslationButton.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }
  TMovieWnd* GetStoryMovie() const { return m_pStoryMovie.get(); }
  TMovieWnd* GetActionMovie() const { return m_pActionMovie.get(); }
  TMovieWnd* GetContextMovie() const { return m_pContextMovie; }
  int GetContextIndex() const { return m_iContext; }
  int GetContextCount() const { return static_cast<int>(m_arrContexts.size()); }
  bool IsIntermediate() const { return m_bIntermediate; }
  bool IsDrilling() const { return m_bDrilling; }
  bool IsDrillPauseRunning() const { return m_bDrillTimer; }
  int GetDrillStartRow() const { return m_iStartRow; }
  const std::wstring& GetWordSoundName() const { return m_strWordSound; }
  const std::wstring& GetFeedbackSoundName() const { return m_strFeedbackSound; }
  bool IsTranslationShown() const { return m_bTranslationShown; }
  // The rectangles as the last layout computed them.
  const RECT& GetListRectKept() const { return m_rcList; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  void LayOut();

  RECT m_rcInfoPane{};
  RECT m_rcList{};
  RECT m_rcPicture{};
  RECT m_rcNotes{};
  RECT m_rcButtonRow{};
  RECT m_rcTranslation{};
  RECT m_rcContext{};

 private:
  struct Context {
    const CDATACStoryAndAction* m_pSegment = nullptr;
  };

  void OnListSelectionChanged(LPARAM keys);
  void LoadRecognitionWords();
  void LoadWordPhrase(const CDATACVocabulary& word);
  bool IsWordRow(int row) const;
  void PlayWord();
  void StartDrill();
  void StopDrill();
  void UpdateDrillButton();
  void KillDrillTimer();
  void StartDrillTimer();
  void OnWordPlayed();
  void OnDrillScore(int score);
  void OnNextWord();
  void OnBeforeRecording();
  void StopRecordPlayback();
  void ReleaseWordSound();
  void ReleaseFeedbackSound();
  void OnWordSoundEvent(SoundEvent* event);
  void OnFeedbackSoundEvent(SoundEvent* event);
  void CreateContextControls();
  void DestroyContextControls();
  void CloseContextMovies();
  void ToggleTranslation();
  void ToggleContextMovie();
  const CDATACStoryAndAction* SegmentOf(int key) const;

  std::unique_ptr<CVocabularyListBox> m_pList;
  std::unique_ptr<TButtonText> m_pListLabel;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TEdit> m_pWordText;
  std::unique_ptr<TEdit> m_pTranslation;
  std::unique_ptr<TButtonPush> m_pTranslationButton;
  std::unique_ptr<TEdit> m_pNotes;
  std::unique_ptr<TButtonText> m_pNotesLabel;
  std::unique_ptr<TButtonPush> m_pDrillButton;
  std::unique_ptr<TSpeechRec> m_pRecord;
  std::unique_ptr<TMovieWnd> m_pStoryMovie;
  std::unique_ptr<TMovieWnd> m_pActionMovie;
  std::unique_ptr<TButtonPush> m_pSpeaker;
  std::unique_ptr<TButtonText> m_pContextLabel;
  std::unique_ptr<TEdit> m_pContextText;
  std::unique_ptr<TEdit> m_pContextTranslation;
  std::unique_ptr<plat::CFont> m_pTextFont;
  TMovieWnd* m_pContextMovie = nullptr;
  TSound* m_pWordSound = nullptr;
  TSound* m_pFeedbackSound = nullptr;
  const CDATACVocabulary* m_pSelected = nullptr;
  std::vector<WordRow> m_arrRows;
  std::vector<Context> m_arrContexts;
  std::vector<std::wstring> m_arrRecognised;
  std::wstring m_strPalette;
  std::wstring m_strStoryPath;
  std::wstring m_strActionPath;
  std::wstring m_strWordSound;
  std::wstring m_strFeedbackSound;
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
  int m_iContext = 0;
  int m_iStartRow = 0;
  bool m_bIntermediate = false;
  // 0 for the view parameter 571, else 1.
  bool m_bViewFlag = true;
  // Read by the word sound's listener on the sound thread.
  std::atomic<bool> m_bDrilling{false};
  bool m_bDrillTimer = false;
  // A drill recording started and not yet judged.
  bool m_bAwaitingScore = false;
  bool m_bTranslationShown = true;
};
