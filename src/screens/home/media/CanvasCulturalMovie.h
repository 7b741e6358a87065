// The cultural movies screen (canvas 601): the course's movies listed on the left, the chosen one
// playing with a five-button transport (play, pause, rewind, forward, stop) and, beside it, two
// boxes showing the two texts of the note that belongs to the part being played. The boxes follow
// the movie from note to note; rewind and forward step a note. '+' and '*' switch the first and
// the second text on and off. The movie shown is always the main frame's current cultural movie:
// its notes, file, palette and title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/TToy.h"
#include "screens/lessons/CanvasBase.h"

class CDATAGCulturalMovieNotes;
class MovieListBox;
class TButtonPush;
class TButtonText;
class TEdit;
class TMovieWnd;
class TVideoControl;
struct TMovieEvent;

class CCanvasCulturalMovie : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasCulturalMovie)

 public:
  static constexpr int kPlay = 1014;
  static constexpr int kPause = 1018;
  static constexpr int kRewind = 1022;
  static constexpr int kForward = 1026;
  static constexpr int kStop = 1027;
  static constexpr int kToggleFirst = '+';
  static constexpr int kToggleSecond = '*';
  static constexpr UINT kListId = 44;
  static constexpr UINT kFirstBoxId = 1228;
  static constexpr UINT kSecondBoxId = 1229;

  CCanvasCulturalMovie();
  ~CCanvasCulturalMovie() override;

  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetPaletteName() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONMEDIACENTER"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The chosen row's movie, unless it is the current one already.
  void OnMovieListSelChange();

  MovieListBox* GetList() const { return m_pList.get(); }
  TMovieWnd* GetMovie() const { return m_pMovie.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  TButtonText* GetMovieTitle() const { return m_pMovieTitle.get(); }
  TEdit* GetFirstBox() const { return m_pFirstBox.get(); }
  TEdit* GetSecondBox() const { return m_pSecondBox.get(); }
  int GetMovieNumber() const { return m_iMovie; }
  int GetNoteIndex() const { return m_iNoteIndex; }
  int GetNoteCount() const { return m_iNoteCount; }
  const CDATAGCulturalMovieNotes* GetCurrentNote() const;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void SortNotes();
  void CreateMovieList();
  void CreateMovieWindow();
  void CreateTextBoxes();
  void CreateVideoControl();
  void PlaceVideoControl();
  void SelectMovie(int number);
  bool LoadMovie(int number);
  void ShowNoteTexts();
  bool StepNote(int direction);
  void FirstNote();
  void OnTransportButton(int id);
  void OnMovieProgress(TMovieEvent* event);
  // A transport button's click, reported by its callback.
  void OnTransportClick(TToy::Notification* click);
  void UpdateTransportButtons();
  void ShowPlay(bool play);
  void ToggleText(int which);

  // The notes in the order of (movie number unsigned, start); the current movie's run.
  std::vector<const CDATAGCulturalMovieNotes*> m_arrNotes;
  int m_iFirstNote = -1;
  int m_iNoteCount = 0;
  int m_iNoteIndex = 0;
  int m_iMovie = 0;
  bool m_bShowFirst = true;
  bool m_bShowSecond = true;
  bool m_bStale = false;
  std::wstring m_strPalette;
  std::wstring m_strFirstText;
  std::wstring m_strSecondText;
  std::unique_ptr<plat::CFont> m_pFont;
  std::unique_ptr<MovieListBox> m_pList;
  std::unique_ptr<TButtonText> m_pListLabel;
  std::unique_ptr<TButtonText> m_pMovieTitle;
  std::unique_ptr<TButtonText> m_pInstructionLabel;
  std::unique_ptr<TMovieWnd> m_pMovie;
  std::unique_ptr<TEdit> m_pFirstBox;
  std::unique_ptr<TEdit> m_pSecondBox;
  std::unique_ptr<TVideoControl> m_pVideo;
};
