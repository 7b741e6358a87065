// The story screen (canvas 510) and the conversation workshop (canvas 525, the same screen in
// workshop mode, with the action movie, a chooser of the intermediate lessons and the chapter's
// cultural note): the chapter's story movie beside its text, cut into lines on
// pages, each line with a speaker button that plays it; the whole story plays with the spoken
// line highlighted; marked words of a line carry their meaning; the chapter's learning tip shows
// in the text pane under them. The record control under the movie plays the requested line before
// the learner records; the recogniser knows every line. A chapter without a story goes to the
// lesson overview.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/lessons/CanvasLessonBase.h"
#include "screens/lessons/story/StoryPlayer.h"
#include "screens/lessons/story/StoryTransport.h"

class CORVLessonComboBox;
class CORVListBox;
class TButtonText;
class TButtonPush;
class TEdit;
class TMovieWnd;
class TSpeechRec;
class TToolTip;
class TVideoControl;
struct TMovieEvent;

class CCanvasStory : public CCanvasLessonBase, public StoryTransport {
  DECLARE_DYNCREATE(CCanvasStory)

 public:
  static constexpr int kTextButton = 1345;
  static constexpr int kPreviousPage = 1499;
  static constexpr int kNextPage = 1501;
  static constexpr int kPlayStory = 1507;
  static constexpr int kStopStory = 1508;
  static constexpr int kReload = 1447;
  static constexpr int kSilentLine = 9999;
  static constexpr int kVideoPlay = 32969;
  static constexpr int kVideoPause = 32970;
  static constexpr int kVideoStop = 32971;
  static constexpr int kStoryCategoryNone = -1;
  static constexpr int kStoryCanvas = 510;
  static constexpr int kWorkshopCanvas = 525;
  static constexpr int kLessonChooserId = 2000;
  static constexpr UINT WM_RELOAD_CHOICE = WM_APP + 2007;

  CCanvasStory();
  ~CCanvasStory() override;

  void OnSelect(UINT id, UINT parameter) override;
  std::wstring GetPaletteName() override;
  std::wstring GetSectionIconName() override;
  std::wstring GetTitleText() override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetInstructionText() override;
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  std::wstring GetActivityItemName() override;
  std::wstring GetDefaultLessonName() override { return L"01"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  // The movie's file name for the current lesson: language prefix, lesson name, "ST.MOV" (the
  // workshop: "AC.MOV").
  std::wstring GetMovieFileName();
  // Loads the current chapter's story; false when its movie could not be opened.
  bool LoadStory();

  StoryPlayer& Player() { return m_player; }
  bool IsWorkshop() const { return m_bWorkshop; }
  CORVLessonComboBox* GetLessonChooser() const { return m_pChooser.get(); }
  // The course item names of the chooser's entries, in its order.
  const std::vector<std::wstring>& GetChoiceNames() const { return m_arrChoiceNames; }
  int GetLastGoodChoice() const { return m_iLastChoice; }
  // Loads the lesson chosen in the chooser; on failure the last good choice is chosen again.
  void ChooseLesson();
  bool IsTextShown() const { return m_bShowText; }
  bool IsLoaded() const { return m_bLoaded; }
  TMovieWnd* GetMovie() const { return m_pMovie.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  TButtonPush* GetSpeaker(int index) const;
  CORVListBox* GetLineBox(int index) const;
  TButtonPush* GetPreviousPageButton() const { return m_pPreviousPage.get(); }
  TButtonPush* GetNextPageButton() const { return m_pNextPage.get(); }
  TButtonPush* GetTextButton() const { return m_pTextButton.get(); }
  TEdit* GetTextPane() const { return m_pTextPane.get(); }
  TSpeechRec* GetRecordControl() const { return m_pRecord.get(); }
  TToolTip* GetToolTip() const { return m_pTip.get(); }
  // The phrases the recogniser was given: the lines' texts, normalised, each once.
  const std::vector<std::wstring>& GetRecognitionWords() const { return m_arrRecognised; }
  const RECT& GetPanelRect() const { return m_rcPanel; }
  int GetLineHeight() const { return m_iLineHeight; }
  // The tip of the line box the mouse is over: the meaning under the mouse, or nothing.
  std::wstring GetTipText() const;

  // StoryTransport
  void PlayRange(int start, int end, const std::wstring& label) override;
  bool StartMovie() override;
  void StopMovie() override;
  void StopSoundsAndMicrophone() override;
  void MoveHighlight(int from, int to) override;
  void ShowPage(int page) override;
  void EnablePlay(bool enable) override;
  void RefreshPageButtons() override;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  struct StoryLine {
    std::unique_ptr<TButtonPush> m_pSpeaker;
    std::unique_ptr<CORVListBox> m_pText;
  };

  int FindCategory(const std::wstring& name) const;
  int FindActivityKey(int category) const;
  void ResetStory();
  bool OpenMovie();
  void BuildSegments(int activityKey);
  void MakeLine(StorySegment& segment);
  // Fits a line's text box to the panel's width; the height its text takes.
  int FitLine(int index);
  void LayOut();
  void LayOutLines();
  int MeasureText(const std::wstring& text, int width) const;
  void ShowLearningTip();
  std::wstring CulturalNote() const;
  void PrepareWorkshop();
  void FillLessonChooser();
  void LoadRecognitionWords();
  // One tool for each line box, over its place on the screen; the tip asks for its text.
  void RefreshTipTools();
  void ClearTipTools();
  void StopRecordPlayback();
  void QuietRecordControl();
  void OnMovieTime(TMovieEvent* event);
  void OnMovieDone(TMovieEvent* event);

  StoryPlayer m_player{*this};
  std::vector<StoryLine> m_arrLines;
  std::unique_ptr<TMovieWnd> m_pMovie;
  std::unique_ptr<TVideoControl> m_pVideo;
  std::unique_ptr<TButtonPush> m_pPreviousPage;
  std::unique_ptr<TButtonPush> m_pNextPage;
  std::unique_ptr<TButtonPush> m_pTextButton;
  std::unique_ptr<TEdit> m_pTextPane;
  std::unique_ptr<TSpeechRec> m_pRecord;
  std::unique_ptr<TToolTip> m_pTip;
  int m_iTipTools = 0;
  std::vector<std::wstring> m_arrRecognised;
  std::unique_ptr<CORVLessonComboBox> m_pChooser;
  std::unique_ptr<TButtonText> m_pChooserLabel;
  std::unique_ptr<TButtonText> m_pNoteLabel;
  std::vector<std::wstring> m_arrChoiceNames;
  int m_iLastChoice = -1;
  bool m_bWorkshop = false;
  std::unique_ptr<plat::CFont> m_pLineFont;
  RECT m_rcPanel{};
  std::wstring m_strPalette;
  std::wstring m_strMovieFile;
  int m_iLineHeight = 12;
  int m_iCategory = kStoryCategoryNone;
  COLORREF m_crNormal = 0;
  COLORREF m_crHighlight = 0;
  bool m_bShowText = true;
  bool m_bLoaded = false;
};
