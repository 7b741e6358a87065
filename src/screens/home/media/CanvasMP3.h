// The MP3 audio screen (canvas 602): the course's recordings listed on the left; choosing one
// shows its title and picture and loads its sound into a hidden movie window, driven by a
// five-button transport bar (back, play, pause, stop, forward). Back and forward step 5% of
// the recording. An empty list sends the learner back to the media centre on every visit.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/TOlePicture.h"
#include "framework/controls/TToy.h"
#include "screens/lessons/CanvasBase.h"

class MP3ListBox;
class CPictureWnd;
class TButtonPush;
class TButtonText;
class TMovieWnd;
class TVideoControl;
struct TMovieEvent;

class CCanvasMP3 : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasMP3)

 public:
  static constexpr int kBack = 3827;
  static constexpr int kPlay = 3828;
  static constexpr int kPause = 3829;
  static constexpr int kStop = 3830;
  static constexpr int kForward = 3831;
  static constexpr UINT kListId = 44;

  CCanvasMP3();
  ~CCanvasMP3() override;

  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetPaletteName() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONMEDIACENTER"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInstructionTextRect(RECT& rc) override;
  std::wstring GetInstructionText() override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The chosen row's recording and picture; nothing when the row is the one shown.
  void OnSelectAudio();

  MP3ListBox* GetList() const { return m_pList.get(); }
  TMovieWnd* GetMovie() const { return m_pMovie.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  TButtonText* GetTrackTitle() const { return m_pTrackTitle.get(); }
  TButtonText* GetListLabel() const { return m_pListLabel.get(); }
  CPictureWnd* GetPictureWindow() const { return m_pPictureWnd.get(); }
  bool IsPictureLoaded() const { return m_bPictureLoaded; }
  int GetSelectedRow() const { return m_iSelected; }
  int GetPosition() const { return m_iPosition; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  void OnPaint() override;

 private:
  void CreateTransport();
  void LayOut();
  bool OpenAudio(const std::wstring& path);
  void ShowPicture(const std::wstring& name);
  void Rewind();
  // A transport button's click, reported by its callback.
  void OnTransportClick(TToy::Notification* click);
  void UpdateButtons();
  void EnableAll(bool enable);
  // Play shown in place of Pause, or Pause in place of Play.
  void ShowPlay(bool play);
  void StopCommand();
  void Step(int direction);
  void OnAudioDone(TMovieEvent* event);
  void OnAudioProgress(TMovieEvent* event);
  int Duration() const;
  int FivePercent() const { return static_cast<int>(Duration() * 0.05); }

  std::wstring m_strPalette;
  RECT m_rcList{};
  RECT m_rcPicture{300, 100, 700, 400};
  SIZE m_sizePicture{0, 0};
  int m_iSelected = -1;
  int m_iPosition = 0;
  bool m_bPictureLoaded = false;
  TOlePicture m_picture;
  std::unique_ptr<TMovieWnd> m_pMovie;
  std::unique_ptr<TButtonText> m_pTrackTitle;
  std::unique_ptr<TButtonText> m_pListLabel;
  std::unique_ptr<TVideoControl> m_pVideo;
  std::unique_ptr<MP3ListBox> m_pList;
  std::unique_ptr<CPictureWnd> m_pPictureWnd;
};
