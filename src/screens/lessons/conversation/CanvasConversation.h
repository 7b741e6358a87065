// The conversation screen (canvas 515): the learner answers the characters of the chapter's
// movie by voice. The screen shows the movie over its background picture, the transport
// buttons, the practice / converse switch, the listen / speak / wait indicators (converse), the
// record button and the speaking-time bar (practice), and the hint; its simulation manager
// decides what plays and which turn comes next, its queue plays the movies and runs the
// recognitions. At the end the score is stored and the main window shows the lesson feedback.
// Shown with parameter 1 it runs inside the small window's embedded frame: a wider movie area,
// a close button, no activity menu, and the end closes that frame.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasLessonBase.h"
#include "sims/CConvSimsManager.h"
#include "sims/IConvSimsHost.h"
#include "sims/SimsQueue.h"

class CAnimation;
class CConversationModeButton;
class ORVPullDown;
class TButtonPush;
class TImageButton;
class TPanel;
class TProgressBar;
class TAnimationFrames;
class TVideoControl;

class CCanvasConversation : public CCanvasLessonBase, public IConvSimsHost {
  DECLARE_DYNCREATE(CCanvasConversation)

 public:
  static constexpr int kModePractice = 0;
  static constexpr int kModeConverse = 1;
  static constexpr int kIdle = 0;
  static constexpr int kPlaying = 1;
  static constexpr int kPaused = 2;
  static constexpr int kEnded = 3;
  static constexpr int kStop = 1198;
  static constexpr int kHint = 1199;
  static constexpr int kRecord = 1200;
  static constexpr int kStart = 1201;
  static constexpr int kPractice = 2384;
  static constexpr int kConverse = 2385;
  static constexpr int kPlay = 2386;
  static constexpr int kPause = 2387;
  static constexpr int kClose = 2388;
  static constexpr UINT_PTR kEndTimer = 1;
  static constexpr UINT_PTR kServiceTimer = 2;
  static constexpr UINT kEndTimerMs = 1000;
  static constexpr UINT kServiceTimerMs = 50;
  static constexpr int kServiceCountdown = 20;
  static constexpr DWORD kSpeakingTimeMs = 10000;
  static constexpr int kIntroCanvas = 560;
  static constexpr int kFeedbackCanvas = 654;
  static constexpr UINT kHintLayout = 61218;

  CCanvasConversation();
  ~CCanvasConversation() override;

  // TCanvas, CCanvasBase and CCanvasLessonBase operations.
  void OnSelect(UINT id, UINT data) override;
  std::wstring GetPaletteName() override;
  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetIntroSoundName() override { return {}; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;
  std::wstring GetActivityItemName() override;
  std::wstring GetDefaultLessonName() override { return L"03"; }
  BOOL HasActivityMenu() override { return !m_bEmbedded; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;
  // Serves the queue before each message is handled.
  virtual void PumpQueue();

  // IConvSimsHost
  void SetStateButtons() override;
  void ShowHint() override;
  void NextHintLevel() override;
  // The hint window closed itself.
  void OnHintClosed(ORVPullDown*);
  void SetMovieBackGround(const std::wstring& picture) override;
  void RefreshMovieBackGround() override;
  void CheckPlayMode() override;
  void OnSimEnd() override;
  void SRTimerUpdate() override;
  POINT GetMovieOrigin() override { return POINT{m_rcMovie.left, m_rcMovie.top}; }
  bool IsHintShown() override { return m_bHintShown; }
  InfoManager* GetFrameInfoManager() override;
  plat::CWnd* GetSimsWindow() override { return this; }
  BOOL SelectLibrary(int kind) override { return CCanvasLessonBase::SelectLibrary(kind); }
  // Repaints the animated objects' windows.
  void InvalidateControls();

  // What the tests read.
  CConvSimsManager& Manager() { return m_xORVSimsManager; }
  SimsQueue& Queue() { return m_queue; }
  int GetMode() const { return m_iMode; }
  int GetPlayState() const { return m_iPlayState; }
  int GetPracticeHold() const { return m_iPracticeHold; }
  int GetServiceCountdown() const { return m_nServiceCountdown; }
  int GetHintLevel() const { return m_iHintLevel; }
  int GetScore() const { return m_iScore; }
  BOOL IsEmbedded() const { return m_bEmbedded; }
  int GetFeedbackPosts() const { return m_iFeedbackPosts; }
  UINT_PTR GetEndTimer() const { return m_nEndTimer; }
  BOOL IsServiceTimerRunning() const { return m_bServiceTimer; }
  const RECT& GetMovieRect() const { return m_rcMovie; }
  const std::wstring& GetBackgroundName() const { return m_strBackground; }
  CConversationModeButton* GetPracticeButton() const { return m_pPractice.get(); }
  CConversationModeButton* GetConverseButton() const { return m_pConverse.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  TPanel* GetPracticePanel() const { return m_pPanel.get(); }
  TButtonPush* GetRecordButton() const { return m_pRecord.get(); }
  TProgressBar* GetSpeakingBar() const { return m_pBar.get(); }
  TButtonPush* GetListen() const { return m_pListen.get(); }
  TButtonPush* GetSpeak() const { return m_pSpeak.get(); }
  TButtonPush* GetWait() const { return m_pWait.get(); }
  TButtonPush* GetHighlight() const { return m_pHighlight.get(); }
  TButtonPush* GetSpeakHighlight() const { return m_pSpeakHighlight.get(); }
  TImageButton* GetHintButton() const { return m_pHintButton.get(); }
  ORVPullDown* GetHintWindow() const { return m_pHintWindow.get(); }
  TButtonPush* GetCloseButton() const { return m_pClose.get(); }
  // Where the listen indicator stands now: the strip's origin.
  POINT GetStripOrigin() const;
  // The layout's distance between two places of the strip.
  int GetStripStep() const;
  const std::wstring& GetHintButtonText() const { return m_strHintButtonText; }
  const std::wstring& GetHintText() const { return m_strHintText; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;

 private:
  void ComputeRects();
  void DrawBackground(HDC hdc);
  void LoadBackgroundSize();
  void CreateModeButtons();
  void CreatePracticePanel();
  void CreateIndicators();
  void CreateHint();
  void ResetView();
  void Start();
  void KillEndTimer();
  void UpdateServiceTimer();
  void PostToSelf(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam);
  void Redraw();
  void SetHintButtonText(const std::wstring& text);
  void Ended();
  LRESULT OnQueueDone(WPARAM kind, LPARAM record);

  // The queue before the manager: the manager is made with it and shut down first.
  SimsQueue m_queue;
  CConvSimsManager m_xORVSimsManager{*this, m_queue};
  int m_iScore = 0;
  int m_iMode = kModePractice;
  int m_iPlayState = kIdle;
  int m_iPracticeHold = 0;
  unsigned char m_nServiceCountdown = 0;
  int m_iHintLevel = 0;
  bool m_bHintShown = false;
  BOOL m_bEmbedded = FALSE;
  BOOL m_bEndHandled = FALSE;
  BOOL m_bServiceTimer = FALSE;
  int m_iFeedbackPosts = 0;
  UINT_PTR m_nEndTimer = 0;
  POINT m_ptStrip{0, 0};
  RECT m_rcMovie{};
  RECT m_rcClose{};
  std::wstring m_strBackground;
  std::wstring m_strHintButtonText;
  std::wstring m_strHintText;
  std::unique_ptr<TAnimationFrames> m_pBackground;
  int m_iBackgroundWidth = 0;
  int m_iBackgroundHeight = 0;
  std::unique_ptr<CConversationModeButton> m_pPractice;
  std::unique_ptr<CConversationModeButton> m_pConverse;
  std::unique_ptr<TVideoControl> m_pVideo;
  std::unique_ptr<TPanel> m_pPanel;
  std::unique_ptr<CAnimation> m_pPanelPicture;
  std::unique_ptr<TButtonPush> m_pRecord;
  std::unique_ptr<TProgressBar> m_pBar;
  std::unique_ptr<TButtonPush> m_pListen;
  std::unique_ptr<TButtonPush> m_pSpeak;
  std::unique_ptr<TButtonPush> m_pSpeakHighlight;
  std::unique_ptr<TButtonPush> m_pWait;
  std::unique_ptr<TButtonPush> m_pHighlight;
  std::unique_ptr<TImageButton> m_pHintButton;
  std::unique_ptr<ORVPullDown> m_pHintWindow;
  std::unique_ptr<plat::CFont> m_pHintFont;
  std::unique_ptr<TButtonPush> m_pClose;
};
