// The orientation tour (canvas 700): the tour movie "Tour.MOV" with play, pause and stop. The
// tour is the table of contents' entry whose number is the main frame's current activity; its
// segments are the notes of its movie, played one after the other. Without such an entry, its
// movie, a segment or the file the learner goes back to the home screen. Leaving stops the tour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/TToy.h"
#include "screens/lessons/CanvasBase.h"

class CDATAGCulturalMovieNotes;
class TMovieWnd;
class TVideoControl;
struct TMovieEvent;

class CCanvasOrientation : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasOrientation)

 public:
  static constexpr int kPlay = 1014;
  static constexpr int kPause = 1018;
  static constexpr int kStop = 1027;

  CCanvasOrientation();
  ~CCanvasOrientation() override;

  std::wstring GetPaletteName() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONPLAN"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  std::wstring GetInstructionText() override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  // The help command goes to the frame; every other command is ignored.
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  TMovieWnd* GetMovie() const { return m_pMovie.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  int GetSegment() const { return m_iSegment; }
  int GetSegmentCount() const { return static_cast<int>(m_arrSegments.size()); }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  bool LoadTour(int movie);
  void RewindTour();
  void OnTransportClick(TToy::Notification* click);
  void OnMovieProgress(TMovieEvent* event);
  void ShowPlay(bool play);
  void UpdateButtons();
  void PlaceVideoControl();

  std::wstring m_strPalette;
  int m_iTourMovie = 0;
  std::vector<const CDATAGCulturalMovieNotes*> m_arrSegments;
  int m_iSegment = 0;
  bool m_bLoaded = false;
  std::unique_ptr<TMovieWnd> m_pMovie;
  std::unique_ptr<TVideoControl> m_pVideo;
};
