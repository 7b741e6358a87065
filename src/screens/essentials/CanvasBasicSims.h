// The Basic Simulation (canvas 527): characters in the movie area speak to the learner, who
// answers by voice (Speak it) or by clicking one of the offered answers (Click it). The screen
// hosts the Basic simulation manager and its queue: it starts, pauses and resets the run, shows
// the offered answers with their speaker buttons, the line or its translation, the state
// indicators and the prompts, the state's background picture with the movie inside it, and sends
// the learner back to the menu (526) when the run ends or is left. Started from the menu with
// the choices it leaves (BasicSimsChoices.h); a playback request replays the last run.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "screens/lessons/CanvasBase.h"
#include "sims/BasicSimsQueue.h"
#include "sims/CBasicSimsManager.h"

class CBasicSimsClickArea;
class COptionButton;
class CORVListBox;
class TImageButton;
class TPushButton;
class TSound;
class TVideoControl;
struct SoundEvent;

inline constexpr UINT WM_BSIMS_START = WM_APP + 111;
inline constexpr UINT WM_BSIMS_INTRO = WM_APP + 113;
inline constexpr UINT WM_BSIMS_SHOW_MOVIE = WM_APP + 114;

class CCanvasBasicSims : public CCanvasBase, public IBasicSimsHost {
  DECLARE_DYNCREATE(CCanvasBasicSims)

 public:
  // Play states.
  static constexpr int kNotStarted = 700;
  static constexpr int kRunning = 701;
  static constexpr int kPaused = 702;
  static constexpr int kEnded = 703;
  // Text modes.
  static constexpr int kTextNone = 300;
  static constexpr int kTextLine = 301;
  static constexpr int kTextTranslation = 302;
  // Panel sides.
  static constexpr int kPanelsRight = 500;
  static constexpr int kPanelsLeft = 501;
  // Commands.
  static constexpr int kFirstSpeaker = 162;
  static constexpr int kTranslation = 165;
  static constexpr int kShowText = 166;
  static constexpr int kBack = 173;
  static constexpr int kStop = 176;
  static constexpr int kFirstAnswer = 179;
  static constexpr int kSpeakIt = 191;
  static constexpr int kClickIt = 192;
  static constexpr int kHideHint = 193;
  static constexpr int kPlayPause = 1202;
  static constexpr UINT kMenuScreen = 526;

  CCanvasBasicSims();
  ~CCanvasBasicSims() override;

  // Screen description and life cycle.
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONWORKSHOPS"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetInstructionText() override;
  std::wstring GetSubtitleText() override { return {}; }
  // The screen plays its own prompt before the run (WM_APP + 113).
  std::wstring GetIntroSoundName() override { return {}; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // What the manager asks of its screen.
  void SetStateButtons() override;
  void SetPossibleAnswers(int side, int refresh) override;
  void SetMovieBackGround(const std::wstring& name) override;
  void OnSimEnd() override;
  void PauseSims() override;
  void InvalidateControls() override;
  void SetAnswerLabel(int i, const std::wstring& text) override;
  // The text display (the line or its translation).
  void SetSubtitle(const std::wstring& text) override;
  void ShowHint() override;
  void ShowVideoWindow() override;
  void RepaintNow() override;
  void SetRunState(int state) override { m_iPlayState = state; }
  int GetLayout() override { return m_iPanelSide; }
  int GetSubtitleMode() override { return m_iTextMode; }
  InfoManager* GetFrameInfoManager() override;
  std::wstring GetLanguagePrefix() override;
  plat::CWnd* GetSimsWindow() override { return this; }
  BOOL SelectLibrary(int kind) override { return CCanvasBase::SelectLibrary(kind); }
  plat::CWnd* GetVideoArea() override;
  RECT GetDesignRect() override { return CCanvasBase::GetDesignRect(); }

  // 1 when the run was running and is paused now.
  int PauseRun();
  // 1 when the run was paused and runs again.
  int UnPauseRun();

  // State, for the tests.
  int GetPlayState() const { return m_iPlayState; }
  int GetTextMode() const { return m_iTextMode; }
  int GetHintShow() const { return m_iHintShow; }
  int GetSelectedAnswer() const { return m_iSelectedAnswer; }
  int GetSituation() const { return m_iSituation; }
  int GetAnswerMode() const { return m_xORVSimsManager.m_iAnswerMode; }
  CBasicSimsManager& GetManager() { return m_xORVSimsManager; }
  BasicSimsQueue& GetQueue() { return m_Queue; }
  const std::wstring& GetBackgroundName() const { return m_strBackground; }
  CBasicSimsClickArea* GetBackground() const { return m_pBackground.get(); }
  CBasicSimsClickArea* GetAnswerPicture() const { return m_pAnswerPicture.get(); }
  CBasicSimsClickArea* GetHelpPicture() const { return m_pHelpPicture.get(); }
  TButtonText* GetAnswerButton(int i) const { return m_arrAnswers[static_cast<std::size_t>(i)].get(); }
  TPushButton* GetSpeakerButton(int i) const { return m_arrSpeakers[static_cast<std::size_t>(i)].get(); }
  TButtonText* GetTextDisplay() const { return m_pTextDisplay.get(); }
  TButtonText* GetHelpCaption() const { return m_pHelpCaption.get(); }
  TButtonText* GetFeedbackLine() const { return m_pFeedback.get(); }
  TButtonText* GetStatusLabel() const { return m_pStatus.get(); }
  CORVListBox* GetHighlightBar() const { return m_pHighlight.get(); }
  COptionButton* GetSpeakItButton() const { return m_pSpeakIt.get(); }
  COptionButton* GetClickItButton() const { return m_pClickIt.get(); }
  TImageButton* GetHideHintButton() const { return m_pHideHint.get(); }
  TImageButton* GetTranslationButton() const { return m_pTranslation.get(); }
  TImageButton* GetShowTextButton() const { return m_pShowText.get(); }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  // The indicator lit now: 0 none, 1 listen, 2 speak, 3 wait, 4 speak (heard).
  int GetLitIndicator() const { return m_iLitIndicator; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  BOOL OnEraseBkgnd(HDC dc) override;

 private:
  RECT MovieRect();
  void CreateControls();
  void LayoutControls();
  void ResetView();
  void OnStartSims();
  void OnIntroPrompt();
  void OnQueueDone(WPARAM kind, LPARAM record);
  void OnShowControl();
  // The intro prompt's listener (sound thread): posts the start to the window handle only.
  void OnIntroSoundEvent(SoundEvent* event);
  void RemoveIntroListener();
  void StartNewRun();
  void PlayAnswerSound(int index);
  void ClickAnswer(int index);
  void ToSpeakIt();
  void ToClickIt();
  void ToggleHints();
  void ToggleTranslation();
  void ShowText();
  void PlayOrPause();
  // The text display and answers set again from the current texts.
  void RefreshTexts();
  void ShowIndicators(int lit);
  void SetTextDisplay(const std::wstring& text);
  std::wstring TextForMode() const;
  bool PlaybackRuns();
  bool ForeignIsNative() const;

  // The manager's members, read through it.
  BasicSimsQueue m_Queue;
  CBasicSimsManager m_xORVSimsManager;
  int m_iPlayState = kNotStarted;
  int m_iSituation = 1;
  int m_iAge = 0;
  int m_eGender = 2;
  int m_iTextMode = kTextLine;
  int m_iHintShow = SW_SHOW;
  int m_iPanelSide = kPanelsLeft;
  int m_bBuilding = 0;
  int m_iSelectedAnswer = -1;
  int m_bMovieShown = 0;
  int m_iBuiltSituation = -1;
  int m_iLitIndicator = 0;
  int m_bConstructed = 0;
  std::wstring m_strBackground;
  std::wstring m_strTextCaption;
  std::wstring m_strTranslationCaption;
  std::array<std::wstring, 3> m_astrAnswerText;
  std::array<RECT, 4> m_rcAnswer{};
  // The intro prompt the listener was added to, and the window its end is posted to.
  TSound* m_pIntroSound = nullptr;
  std::atomic<HWND> m_hIntroTarget{nullptr};

  std::unique_ptr<CBasicSimsClickArea> m_pBackground;
  std::unique_ptr<CBasicSimsClickArea> m_pAnswerPicture;
  std::unique_ptr<CBasicSimsClickArea> m_pHelpPicture;
  std::unique_ptr<TButtonText> m_pAnswersCaption;
  std::unique_ptr<TButtonText> m_pHelpCaption;
  std::unique_ptr<CORVListBox> m_pHighlight;
  std::array<std::unique_ptr<TButtonText>, 3> m_arrAnswers;
  std::array<std::unique_ptr<TPushButton>, 3> m_arrSpeakers;
  std::unique_ptr<TButtonText> m_pFeedback;
  std::unique_ptr<TButtonText> m_pTextDisplay;
  std::unique_ptr<COptionButton> m_pSpeakIt;
  std::unique_ptr<COptionButton> m_pClickIt;
  std::unique_ptr<TImageButton> m_pHideHint;
  std::unique_ptr<TImageButton> m_pTranslation;
  std::unique_ptr<TImageButton> m_pShowText;
  // Listen, Speak, Wait.
  std::array<std::unique_ptr<TButtonPush>, 3> m_arrIndicators;
  std::unique_ptr<TButtonText> m_pStatus;
  std::unique_ptr<TVideoControl> m_pVideo;
};
