/*
 * Shows a simulation and passes the learner's commands to its manager. Controls are built once; an
 * activation resets the view and posts either the intro or the start. The manager then fills the
 * queue, whose finished sounds, movies and recognitions return as messages to OnQueueDone and go
 * back to the manager. The play state decides which of these steps count. SetStateButtons derives
 * the look of the controls from play state, answer mode, text mode and hints, so it follows a
 * change to them.
 */
#include "screens/essentials/CanvasBasicSims.h"

#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CORVListBox.h"
#include "framework/controls/TButton.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPushButton.h"
#include "platform/draw/GdiTypes.h"
#include "platform/window/MessageApi.h"
#include "resources/SoundEvent.h"
#include "resources/TImageButton.h"
#include "resources/TMovieWnd.h"
#include "resources/TSound.h"
#include "resources/TVideoControl.h"
#include "screens/essentials/BasicSimsChoices.h"
#include "screens/essentials/BasicSimsClickArea.h"
#include "screens/home/COptionButton.h"
#include "sims/SimsQueueRecords.h"
#include "speech/CKVSpeechClient.h"

IMPLEMENT_DYNCREATE(CCanvasBasicSims, CCanvasBase)

namespace {

constexpr int kMovieWidth = 600;
constexpr int kMovieHeight = 320;
// Moves a panel from 10..262 to 338..590, which leaves the same 10-pixel margin at the right edge
// of the 600-pixel movie.
constexpr int kPanelShift = 328;
constexpr RECT kAnswerRect{10, 145, 262, 308};
constexpr RECT kHelpRect{10, 10, 262, 137};
constexpr int kLabelStyle = 52;
constexpr int kAnswerHoverStyle = 53;
constexpr int kFeedbackStyle = 50;
constexpr int kRadioStyles[] = {89, 90};
constexpr int kLinkStyles[] = {72, 73, 74};
constexpr int kIndicatorStyles[] = {52, 52, 52};
constexpr UINT kVideoControlId = 10000;
constexpr int kIndicatorInactive = TButtonPush::kStateDisabled;
constexpr int kIndicatorLit = TButtonPush::kStateNormal;
constexpr int kIndicatorHeard = TButtonPush::kStatePressed;
const wchar_t* const kHintsHiddenBackground = L"ANI_BSIM_BCK_5101";

// Accepts null and controls without a window, so callers can pass parts that are not built yet.
void ShowIf(plat::CWnd* wnd, bool shown) {
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

CCanvasBasicSims::CCanvasBasicSims() : m_xORVSimsManager(*this, m_Queue) {}

CCanvasBasicSims::~CCanvasBasicSims() {
  // The listener calls back into this object, so it goes first. After that, labels and buttons go
  // before the panels that hold them, and the panels before the background.
  RemoveIntroListener();
  m_pVideo.reset();
  m_pStatus.reset();
  for (auto& indicator : m_arrIndicators) indicator.reset();
  m_pShowText.reset();
  m_pTranslation.reset();
  m_pHideHint.reset();
  m_pClickIt.reset();
  m_pSpeakIt.reset();
  m_pTextDisplay.reset();
  m_pFeedback.reset();
  for (auto& speaker : m_arrSpeakers) speaker.reset();
  for (auto& answer : m_arrAnswers) answer.reset();
  m_pHighlight.reset();
  m_pHelpCaption.reset();
  m_pAnswersCaption.reset();
  m_pHelpPicture.reset();
  m_pAnswerPicture.reset();
  // Shut down while the background still exists, because the movie window may have been made its
  // child.
  m_xORVSimsManager.ShutDown();
  m_pBackground.reset();
}

std::wstring CCanvasBasicSims::GetInstructionText() { return GetAppString(L"SIMULATION_INSTRUCTION"); }

InfoManager* CCanvasBasicSims::GetFrameInfoManager() {
  auto* frame = dynamic_cast<CMainFrame*>(GetParent());
  return frame ? frame->GetInfoManagerRef().m_pStore : nullptr;
}

std::wstring CCanvasBasicSims::GetLanguagePrefix() { return GetAppString(L"LanguagePrefix"); }

// Null until SetMovieBackGround has made the first background.
plat::CWnd* CCanvasBasicSims::GetVideoArea() { return m_pBackground.get(); }

bool CCanvasBasicSims::ForeignIsNative() const { return GetAppInt(L"FOREIGN_IS_NATIVE") == 1; }

bool CCanvasBasicSims::PlaybackRuns() { return m_xORVSimsManager.StateList().GetPlayBackMode() != 0; }

// Centres a block of 600 by 410 in the info pane and starts the movie 30 pixels below its top. A
// pane of 800 by 600 at 0, 0 gives left 100, top 125, right 700 and bottom 445.
RECT CCanvasBasicSims::MovieRect() {
  RECT pane{};
  GetInfoPaneRect(pane);
  const int left = pane.left + (pane.right - pane.left - kMovieWidth) / 2;
  const int top = pane.top + (pane.bottom - pane.top - 410) / 2 + 30;
  return RECT{left, top, left + kMovieWidth, top + kMovieHeight};
}

// Construction ------------------------------------------------------------------------------

void CCanvasBasicSims::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  ModifyStyle(0, WS_CLIPCHILDREN, 0);
  const BasicSimsChoices& shared = BasicSimsShared();
  m_iSituation = shared.m_iSituation;
  m_iAge = shared.m_iAge;
  m_eGender = shared.m_iGender;
  // The captions and the situation must be set before SetPossibleAnswers, which uses them for the
  // help label and the picture names.
  m_strTextCaption = GetAppString(L"Basic_Simulation_Text");
  m_strTranslationCaption = GetAppString(L"Basic_Simulation_Translation");
  if (!m_bConstructed) {
    // There is no background yet, so the panels become children of the screen; SetMovieBackGround
    // moves them later.
    SetPossibleAnswers(kPanelsLeft, 0);
    CreateControls();
  }
  LayoutControls();
  if (!m_bConstructed) {
    m_xORVSimsManager.m_iSimNumber = m_iSituation;
    SimsInitManager init{};
    init.values[1] = m_iSituation;
    init.values[2] = 1;
    m_xORVSimsManager.InitSimsManager(&init);
  }
  // Set last: until then OnWindowPosChanged does no layout and WindowProc does not service the
  // queue, so neither meets half-built controls. A later call of this method only reads the
  // choices and captions and lays out again.
  m_bConstructed = 1;
}

void CCanvasBasicSims::CreateControls() {
  // The 10 by 10 size is a placeholder; LayoutControls gives the real place.
  auto radio = [this](std::unique_ptr<COptionButton>& button, const wchar_t* text, int id) {
    button = std::make_unique<COptionButton>();
    button->CreateButton(kRadioStyles[0], GetAppString(text), 0, 0, 10, 10, this, 6, kRadioStyles[1], 1,
                         L"ANI_BUTTONS_RADIO");
    button->SetCommand(id);
    button->SetNotifyMode(0);
  };
  radio(m_pSpeakIt, L"Basic_Simulation_Speak_It", kSpeakIt);
  m_pSpeakIt->SetChecked(1);
  m_pSpeakIt->SetClickable(0);
  radio(m_pClickIt, L"Basic_Simulation_Click_It", kClickIt);
  m_pClickIt->SetChecked(0);
  // This button, the hint link and the translation link stay disabled until OnStartSims enables
  // them.
  m_pClickIt->Enable(FALSE);
  auto link = [this](std::unique_ptr<TImageButton>& button, const wchar_t* text, int id) {
    button = std::make_unique<TImageButton>(plat::DT_VCENTER);
    button->Create(GetAppString(text), 0, 0, 10, 10, this, kLinkStyles[0], kLinkStyles[1], kLinkStyles[2]);
    button->SetCommand(id);
    button->SetNotifyMode(0);
  };
  link(m_pHideHint, L"Basic_Simulation_Hide_Hint", kHideHint);
  m_pHideHint->Enable(FALSE);
  link(m_pTranslation, L"Basic_Simulation_Show_Trans", kTranslation);
  m_pTranslation->Enable(FALSE);
  link(m_pShowText, L"Basic_Simulation_Show_Text", kShowText);
  const wchar_t* indicatorTexts[] = {L"Basic_Simulation_Listen", L"Basic_Simulation_Speak", L"Basic_Simulation_Wait"};
  for (std::size_t i = 0; i < m_arrIndicators.size(); ++i) {
    auto& indicator = m_arrIndicators[i];
    indicator = std::make_unique<TButtonPush>();
    RECT rc{0, 0, 60, 22};
    indicator->CreateButtonInParent(GetAppString(indicatorTexts[i]), this, &rc, kIndicatorStyles[0],
                                    kIndicatorStyles[1], kIndicatorStyles[2], L"ANI_BUTTONS_PUSH", 2);
    indicator->SetTracking(FALSE);
    indicator->ShowState(kIndicatorInactive, TRUE);
  }
  m_pStatus = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pStatus->CreateLabel(kFeedbackStyle, L"", 0, 0, 10, 10, this);
  m_pVideo = std::make_unique<TVideoControl>();
  RECT rc{0, 0, 94, 35};
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKHALF");
  m_pVideo->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP");
  for (TButtonPush* button : {m_pVideo->GetPlay(), m_pVideo->GetPause(), m_pVideo->GetStop()})
    if (button) button->SetNotifyMode(0);
  if (TButtonPush* play = m_pVideo->GetPlay()) {
    // Play and pause carry the same command; PlayOrPause tells them apart by the play state. One
    // of the two is visible at a time.
    play->SetCommand(kPlayPause);
    play->ShowWindow(SW_HIDE);
  }
  if (TButtonPush* pause = m_pVideo->GetPause()) {
    pause->SetCommand(kPlayPause);
    pause->ShowWindow(SW_SHOW);
  }
  if (TButtonPush* stop = m_pVideo->GetStop()) {
    stop->SetCommand(kStop);
    stop->Enable(TRUE);
  }
}

void CCanvasBasicSims::LayoutControls() {
  const RECT m = MovieRect();
  const int y = m.bottom;
  // One pixel larger than the movie on each side, as in SetMovieBackGround.
  if (m_pBackground) m_pBackground->MoveWindow(m.left - 1, m.top - 1, kMovieWidth + 2, kMovieHeight + 2, TRUE);
  auto place = [](plat::CWnd* wnd, int l, int t, int r, int b) {
    if (wnd && wnd->GetSafeHwnd()) wnd->MoveWindow(l, t, r - l, b - t, TRUE);
  };
  place(m_pSpeakIt.get(), m.left + 3, y + 3, m.left + 83, y + 25);
  place(m_pClickIt.get(), m.left + 86, y + 3, m.left + 156, y + 25);
  place(m_pHideHint.get(), m.left + 161, y + 3, m.left + 261, y + 25);
  place(m_pTranslation.get(), m.left + 161, y + 28, m.left + 261, y + 50);
  // Lies exactly over the translation link; SetStateButtons shows one and hides the other.
  place(m_pShowText.get(), m.left + 161, y + 28, m.left + 261, y + 50);
  // Four edges bound three indicators: the second runs from 324 to 394.
  const int indicatorEdges[] = {264, 324, 394, 454};
  for (std::size_t i = 0; i < m_arrIndicators.size(); ++i)
    place(m_arrIndicators[i].get(), m.left + indicatorEdges[i], y + 28, m.left + indicatorEdges[i + 1], y + 50);
  place(m_pStatus.get(), m.left + 267, y + 52, m.left + 457, y + 74);
  place(m_pVideo.get(), m.right - 94, y + 3, m.right, m.bottom + 38);
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{m_pSpeakIt.get(), m_pClickIt.get(), m_pHideHint.get(),
                                                            m_pStatus.get(), m_pVideo.get()})
    ShowIf(wnd, true);
  if (m_pVideo) m_pVideo->Invalidate(TRUE);
}

void CCanvasBasicSims::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  if (m_bConstructed) LayoutControls();
}

BOOL CCanvasBasicSims::OnEraseBkgnd(HDC dc) {
  // Nothing is erased while SetPossibleAnswers is replacing the panels.
  if (m_bBuilding) return FALSE;
  return CCanvasBase::OnEraseBkgnd(dc);
}

// Activation --------------------------------------------------------------------------------

void CCanvasBasicSims::OnCanvasSetActive() {
  BasicSimsChoices& shared = BasicSimsShared();
  SimsStateList& list = m_xORVSimsManager.StateList();
  // A replay needs more than one entry in the list, the same test that OnCanvasKillActive uses to
  // offer a recording. Otherwise the activation becomes a new run.
  if (shared.m_bPlayback && list.EntryCount() <= 1) shared.m_bPlayback = 0;
  if (m_pVideo) {
    if (m_pVideo->GetPlay()) m_pVideo->GetPlay()->Enable(FALSE);
    if (m_pVideo->GetPause()) m_pVideo->GetPause()->Enable(FALSE);
  }
  m_iSituation = shared.m_iSituation;
  // A replay keeps the age and gender this screen already has; its situation comes from the
  // recorded list further down.
  if (!shared.m_bPlayback) {
    m_iAge = shared.m_iAge;
    m_eGender = shared.m_iGender;
  }
  m_iHintShow = SW_SHOW;
  m_iTextMode = kTextLine;
  m_xORVSimsManager.m_iAnswerMode = CBasicSimsManager::kAnswerSpoken;
  m_xORVSimsManager.m_iPendingSounds = 0;
  m_xORVSimsManager.m_bPausePending = 0;
  m_iSelectedAnswer = -1;
  m_bMovieShown = 0;
  ShowIf(m_pAnswerPicture.get(), false);
  ShowIf(m_pHelpPicture.get(), false);
  for (int i = 0; i < 3; ++i) SetAnswerLabel(i, L"");
  SetTextDisplay(L"");
  if (m_pBackground)
    if (TMovieWnd* movie = m_Queue.Queue().MovieWindow()) ShowIf(movie, false);
  if (shared.m_bPlayback) {
    list.m_iPlayBack = 1;
    list.m_sPosition = 1;
    m_iSituation = list.m_iSimNumber;
  } else {
    StartNewRun();
  }
  m_xORVSimsManager.m_iSimNumber = m_iSituation;
  m_xORVSimsManager.m_eGender = m_eGender;
  m_xORVSimsManager.m_iAge = m_iAge;
  // Holds only during the base class's activation. ResetView below sets the state to not started,
  // which OnIntroPrompt and OnStartSims require before they act.
  m_iPlayState = kRunning;
  CCanvasBase::OnCanvasSetActive();
  for (CKVSpeechClient* client : {m_Queue.Queue().ConversationClient(), m_Queue.Queue().CommandClient()})
    if (client) client->Register();
  if (TWinApp* app = GetApp()) app->GetSpeechServer();
  ResetView();
  ShowIf(m_pBackground.get(), true);
  SetStateButtons();
  TFrameWindow* frame = GetFrame();
  TCanvasEntry* entry = frame ? frame->FindCanvasEntry(static_cast<UINT>(m_nCanvasId)) : nullptr;
  const AppVariables* store = GetApp() ? GetApp()->GetAppVariables() : nullptr;
  const bool introPlayed = entry && (entry->m_dwFlags & TCanvasEntry::kIntroPlayed);
  // The intro plays when audio messages are on and this canvas entry has not had it yet; otherwise
  // the run starts directly. Either is posted, so activation finishes first.
  PostMessage(introPlayed || !store || !store->m_bAudioMessages ? WM_BSIMS_START : WM_BSIMS_INTRO);
}

void CCanvasBasicSims::StartNewRun() {
  BasicSimsShared().m_bPlayback = 0;
  SimsStateList& list = m_xORVSimsManager.StateList();
  list.m_iPlayBack = 0;
  // Stored with the entries, because a replay takes its situation from the list.
  list.m_iSimNumber = m_iSituation;
  list.Restart();
  SetPossibleAnswers(kPanelsLeft, 1);
}

void CCanvasBasicSims::ResetView() {
  Trace(L"CBSIMS : ResetView\n");
  // An empty name makes the next SetMovieBackGround load its picture again, even if it is the same
  // one.
  m_strBackground.clear();
  m_iPlayState = kNotStarted;
  // HandleCommand takes the address of its code. The codes used here are 1 start, 2 reset, 3 pause
  // and 4 resume.
  const int reset = 2;
  m_xORVSimsManager.HandleCommand(&reset);
  m_xORVSimsManager.ClearPrompt();
  ShowIf(m_pFeedback.get(), false);
}

void CCanvasBasicSims::OnCanvasKillActive() {
  // Set before the reset, so completions that still arrive are taken by OnQueueDone but no longer
  // reach the manager.
  m_iPlayState = kEnded;
  RemoveIntroListener();
  m_Queue.ResetReady();
  const int reset = 2;
  m_xORVSimsManager.HandleCommand(&reset);
  for (CKVSpeechClient* client : {m_Queue.Queue().ConversationClient(), m_Queue.Queue().CommandClient()})
    if (client) client->Unregister();
  BasicSimsShared().m_bRecordingAvailable = m_xORVSimsManager.StateList().EntryCount() > 1 ? 1 : 0;
  CCanvasBase::OnCanvasKillActive();
}

// The run -----------------------------------------------------------------------------------

void CCanvasBasicSims::OnIntroPrompt() {
  // Ignores an intro message that arrives after the run has started or the screen has been left.
  if (m_iPlayState != kNotStarted) return;
  if (TWinApp* app = GetApp()) app->StopAll(1);
  TFrameWindow* frame = GetFrame();
  TSound* sound = frame ? frame->PlayFrameSound(L"SND_PROMPT_SCRINTRO" + GetAppString(L"WorkshopInsideSimSound"), 0,
                                                TRUE, TRUE)
                        : nullptr;
  // Marked even when no sound could be played, so the intro is not tried again at the next visit.
  if (TCanvasEntry* entry = frame ? frame->FindCanvasEntry(static_cast<UINT>(m_nCanvasId)) : nullptr)
    entry->m_dwFlags |= TCanvasEntry::kIntroPlayed;
  // A sound exists only if the frame does, so the order of the test keeps a null frame from being
  // used. Without a playing sound no stop event would come, and the run starts at once.
  if (!sound || frame->GetFrameSoundState() == 0) {
    OnStartSims();
    return;
  }
  RemoveIntroListener();
  // The target window is set before the listener is added: a stop event that finds no target posts
  // nothing, and the run would not start.
  m_hIntroTarget = m_hWnd;
  m_pIntroSound = sound;
  sound->AddListener(TMemberCallback<CCanvasBasicSims, SoundEvent>(this, &CCanvasBasicSims::OnIntroSoundEvent), this);
}

// Touches no control and only posts, so the start itself happens in the window's own message
// handling.
void CCanvasBasicSims::OnIntroSoundEvent(SoundEvent* event) {
  if (!event || event->m_iCode != SoundEvent::Stopped) return;
  if (const HWND target = m_hIntroTarget.load()) plat::PostMessageW(target, WM_BSIMS_START, 0, 0);
}

void CCanvasBasicSims::RemoveIntroListener() {
  // Cleared first, so a callback that arrives during the removal finds no target and posts
  // nothing.
  m_hIntroTarget = nullptr;
  if (!m_pIntroSound) return;
  // The frame frees its sound when it plays another one; only the sound it still holds is ours.
  TFrameWindow* frame = GetFrame();
  if (frame && frame->GetFrameSound() == m_pIntroSound) m_pIntroSound->RemoveListener(this);
  m_pIntroSound = nullptr;
}

void CCanvasBasicSims::OnStartSims() {
  RemoveIntroListener();
  // A second start message, or one that arrives after leaving, has no effect.
  if (m_iPlayState != kNotStarted) return;
  m_iPlayState = kRunning;
  const int start = 1;
  m_xORVSimsManager.HandleCommand(&start);
  if (m_pVideo) {
    ShowIf(m_pVideo->GetPlay(), false);
    if (TButtonPush* pause = m_pVideo->GetPause()) {
      pause->ShowWindow(SW_SHOW);
      pause->Enable(TRUE);
    }
  }
  m_pClickIt->Enable(TRUE);
  m_pHideHint->Enable(TRUE);
  m_pTranslation->Enable(TRUE);
  m_Queue.Queue().Service();
}

void CCanvasBasicSims::OnQueueDone(WPARAM kind, LPARAM record) {
  const bool live = m_iPlayState != kEnded;
  if (kind == kSimsRecognitionDone) {
    // The record is taken out of the message even when the run has ended, so that it is not left
    // behind; just its handling depends on the play state.
    auto output = TakeSROutput(record);
    if (live) m_xORVSimsManager.HandleSROutputInternal(std::move(output));
  } else if (kind == kSimsSoundDone) {
    auto done = TakeSoundDone(record);
    if (live) m_xORVSimsManager.SoundSegmentDone(std::move(done));
  } else if (kind == kSimsMovieDone) {
    auto done = TakeMovieDone(record);
    if (live) m_xORVSimsManager.MovieSegmentDone(std::move(done));
  }
  // What the completion queued (a recognition, a replayed answer's sound) starts now: no other
  // message may come to service the queue.
  if (live) m_Queue.Queue().Service();
}

void CCanvasBasicSims::OnShowControl() {
  // SetMovieBackGround posts this message after hiding the movie. It comes back only if
  // ShowVideoWindow had shown it before.
  if (!m_bMovieShown) return;
  if (TMovieWnd* movie = m_Queue.Queue().MovieWindow()) ShowIf(movie, true);
}

// Returns 1 only when this call did the pausing. Callers that pause for a moment use this to
// resume just what they paused, and leave a run the learner had paused as it was.
int CCanvasBasicSims::PauseRun() {
  Trace(L"CBSIMS: PauseSims\n");
  if (m_iPlayState != kRunning) return 0;
  // Otherwise the answer timer could expire during the pause.
  if (plat::CWnd* window = GetSimsWindow(); window && m_xORVSimsManager.GetAnswerTimer())
    window->KillTimer(m_xORVSimsManager.GetAnswerTimer());
  m_iPlayState = kPaused;
  const int pause = 3;
  m_xORVSimsManager.HandleCommand(&pause);
  return 1;
}

int CCanvasBasicSims::UnPauseRun() {
  Trace(L"CBSIMS: UnPauseSims\n");
  if (m_iPlayState != kPaused) return 0;
  m_iPlayState = kRunning;
  const int resume = 4;
  m_xORVSimsManager.HandleCommand(&resume);
  return 1;
}

void CCanvasBasicSims::PauseSims() { PauseRun(); }

void CCanvasBasicSims::OnSimEnd() {
  Trace(L"CBSIMS: OnSimEnd\n");
  // Set before the navigation message, which is handled later; completions that arrive in between
  // are not passed to the manager.
  m_iPlayState = kEnded;
  if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_NAVIGATE, kMenuScreen, 0);
}

// Messages ----------------------------------------------------------------------------------

LRESULT CCanvasBasicSims::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Incoming messages drive the queue: it is serviced ahead of the message's own handling.
  if (m_bConstructed) m_Queue.Queue().Service();
  return CCanvasBase::WindowProc(msg, wParam, lParam);
}

bool CCanvasBasicSims::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_BSIMS_START: OnStartSims(); return true;
    case WM_SIMS_QUEUE: OnQueueDone(wParam, lParam); return true;
    case WM_BSIMS_INTRO: OnIntroPrompt(); return true;
    case WM_BSIMS_SHOW_MOVIE: OnShowControl(); return true;
    case WM_BUTTON_CLICKED: *result = OnORVButtonUp(wParam, lParam); return true;
    case WM_TIMER: m_xORVSimsManager.OnTimerMsg(wParam); return true;
    default: return CCanvasBase::OnMessage(msg, wParam, lParam, result);
  }
}

LRESULT CCanvasBasicSims::OnORVButtonUp(WPARAM id, LPARAM data) {
  Trace(L"CBSIMS : OnORVButtonUp %d\n", static_cast<int>(id));
  const int command = static_cast<int>(id);
  if (command >= kFirstSpeaker && command < kFirstSpeaker + 3) {
    PlayAnswerSound(command - kFirstSpeaker);
    return 0;
  }
  if (command >= kFirstAnswer && command < kFirstAnswer + 3) {
    ClickAnswer(command - kFirstAnswer);
    return 0;
  }
  switch (command) {
    case kTranslation: ToggleTranslation(); break;
    case kShowText: ShowText(); break;
    case kBack:
      if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_NAVIGATE, kMenuScreen, 0);
      return 0;
    case kStop:
      // Pauses at once, since the change of screen waits for a posted message. The two leaving
      // commands return without refreshing the buttons.
      PauseRun();
      if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_NAVIGATE, kMenuScreen, 0);
      return 0;
    case kSpeakIt: ToSpeakIt(); break;
    case kClickIt: ToClickIt(); break;
    case kHideHint: ToggleHints(); break;
    case kPlayPause: PlayOrPause(); break;
    default: return ForwardCanvasCommand(id, data);
  }
  SetStateButtons();
  return 0;
}

// Commands ----------------------------------------------------------------------------------

void CCanvasBasicSims::PlayAnswerSound(int index) {
  const int phase = m_xORVSimsManager.GetLastEvent();
  // The same two phases in which SetStateButtons enables the speakers.
  if (phase != 600 && phase != 601) return;
  const BasicResponses& responses = m_xORVSimsManager.GetResponses();
  if (index >= responses.count) return;
  // Copied, because the responses are held by reference and the calls below may change them.
  const std::wstring sound = responses.sounds[index];
  const bool redraw = phase == 600 && m_xORVSimsManager.m_iAnswerMode == CBasicSimsManager::kAnswerSpoken;
  if (redraw) {
    // In phase 600 with spoken answers, what is queued must give way to the sound. The flag
    // becomes 0 when PauseRun did pause and 1 when the run was not running. The queue is then
    // emptied, the run resumed and the queue made ready again.
    m_xORVSimsManager.m_bPausePending = PauseRun() ? 0 : 1;
    m_Queue.EmptyQueue();
    UnPauseRun();
    m_Queue.SetReady();
  }
  ++m_xORVSimsManager.m_iPendingSounds;
  m_Queue.ExternalStartSound(sound, L"", kSoundFromResource, 1200);
  // The queue starts a request when it is serviced; nothing else may reach the screen before.
  m_Queue.Queue().Service();
  if (redraw) SetStateButtons();
}

void CCanvasBasicSims::ClickAnswer(int index) {
  const BasicResponses& responses = m_xORVSimsManager.GetResponses();
  if (index >= responses.count) return;
  // A clicked answer has no voice of its own, so the turn's recording is dropped.
  m_xORVSimsManager.StateList().DeleteRecording();
  // SetStateButtons draws the highlight over this row; SetAnswerLabel takes the selection back
  // when the row's text becomes empty.
  m_iSelectedAnswer = index;
  const std::wstring key = m_xORVSimsManager.ClickedAnswerKey(index);
  if (key.empty()) return;
  m_xORVSimsManager.PlayClickedAnswer(index, key);
  m_Queue.Queue().Service();
  SetStateButtons();
}

void CCanvasBasicSims::ToSpeakIt() {
  m_xORVSimsManager.m_iAnswerMode = CBasicSimsManager::kAnswerSpoken;
  m_pSpeakIt->SetChecked(1);
  m_pSpeakIt->SetClickable(0);
  m_pClickIt->SetChecked(0);
  // Clicking needs visible answers, so it is offered only with hints shown and outside a replay.
  m_pClickIt->SetClickable(m_iHintShow == SW_SHOW && !PlaybackRuns());
  m_pHideHint->Enable(TRUE);
  if (m_xORVSimsManager.GetLastEvent() != 600) return;
  // EndListening is called with the run resumed; a run that was paused before is paused again
  // afterwards.
  const bool wasPaused = UnPauseRun() != 0;
  const HRESULT result = m_xORVSimsManager.EndListening();
  if (FAILED(result)) Trace(L"CBSIMS: EndListening %x\n", static_cast<unsigned>(result));
  if (wasPaused) PauseRun();
}

void CCanvasBasicSims::ToClickIt() {
  m_xORVSimsManager.m_iAnswerMode = CBasicSimsManager::kAnswerClicked;
  m_pClickIt->SetChecked(1);
  m_pClickIt->SetClickable(0);
  m_pSpeakIt->SetChecked(0);
  m_pSpeakIt->SetClickable(1);
  m_xORVSimsManager.ClearPrompt();
  // Paused so that the queue can be examined. With a recognition waiting, the queue is emptied and
  // the turn's recording deleted. Without one, the pause is simply undone, or the queue made ready
  // if the run was not running. A run the learner had paused stays paused in all cases.
  const bool pausedHere = PauseRun() != 0;
  if (m_Queue.Queue().SpeechRecInQueue()) {
    m_Queue.EmptyQueue();
    if (pausedHere) UnPauseRun();
    m_Queue.SetReady();
    m_xORVSimsManager.StateList().DeleteRecording();
    // The turn waits for a click now.
    if (m_xORVSimsManager.GetLastEvent() == 600) m_xORVSimsManager.EndListening();
  } else if (pausedHere) {
    UnPauseRun();
  } else {
    m_Queue.SetReady();
  }
}

void CCanvasBasicSims::ToggleHints() {
  if (m_iHintShow == SW_SHOW) {
    m_iHintShow = SW_HIDE;
    m_pHideHint->SetText(GetAppString(L"Basic_Simulation_Show_Hint"));
    m_pClickIt->SetClickable(0);
    // Hidden answers cannot be clicked, so click mode gives way to speaking. The command is posted
    // and takes effect after this one is finished.
    if (m_xORVSimsManager.m_iAnswerMode == CBasicSimsManager::kAnswerClicked) PostMessage(WM_ORV_BUTTON_UP, kSpeakIt);
  } else {
    m_iHintShow = SW_SHOW;
    m_pHideHint->SetText(GetAppString(L"Basic_Simulation_Hide_Hint"));
    m_pClickIt->SetClickable(!PlaybackRuns());
  }
}

void CCanvasBasicSims::ToggleTranslation() {
  // Goes from line to translation and from translation to none; from none it does not move, and
  // ShowText leads back. For none no text is set, as SetStateButtons hides the whole help panel.
  if (m_iTextMode == kTextLine) m_iTextMode = kTextTranslation;
  else if (m_iTextMode == kTextTranslation) m_iTextMode = kTextNone;
  if (m_iTextMode == kTextTranslation) {
    SetTextDisplay(m_xORVSimsManager.GetTranslation());
    if (m_pHelpCaption) m_pHelpCaption->SetText(m_strTranslationCaption);
  }
}

void CCanvasBasicSims::ShowText() {
  const bool native = ForeignIsNative();
  // When the foreign language is the native one there is no translation step, so the command
  // switches between line and none. Otherwise it only leads from none back to line; a translation
  // on display stays.
  if (native && (m_iTextMode == kTextLine || m_iTextMode == kTextNone))
    m_iTextMode = m_iTextMode == kTextLine ? kTextNone : kTextLine;
  if (m_iTextMode == kTextNone && !native) m_iTextMode = kTextLine;
  if (m_iTextMode == kTextLine) {
    SetTextDisplay(m_xORVSimsManager.GetHintText());
    if (m_pHelpCaption) m_pHelpCaption->SetText(m_strTextCaption);
  }
  if (!native) ShowIf(m_pTranslation.get(), true);
}

void CCanvasBasicSims::PlayOrPause() {
  // Pressed before the intro has ended, the button starts the run itself. The start message that
  // follows then finds the state changed and does nothing.
  if (m_iPlayState == kNotStarted) {
    m_iPlayState = kRunning;
    const int start = 1;
    m_xORVSimsManager.HandleCommand(&start);
    StartNewRun();
    return;
  }
  if (plat::CWnd* window = GetSimsWindow(); window && m_xORVSimsManager.GetAnswerTimer())
    window->KillTimer(m_xORVSimsManager.GetAnswerTimer());
  if (m_iPlayState == kRunning) {
    m_iPlayState = kPaused;
    const int pause = 3;
    m_xORVSimsManager.HandleCommand(&pause);
    return;
  }
  m_iPlayState = kRunning;
  const int resume = 4;
  m_xORVSimsManager.HandleCommand(&resume);
  RefreshTexts();
}

void CCanvasBasicSims::RefreshTexts() {
  SetTextDisplay(TextForMode());
  // Passes the stored text back to the method that stores it; a string assigned to itself stays
  // unchanged, so this just sets the label again.
  for (int i = 0; i < 3; ++i) SetAnswerLabel(i, m_astrAnswerText[static_cast<std::size_t>(i)]);
  RepaintNow();
}

std::wstring CCanvasBasicSims::TextForMode() const {
  if (m_iTextMode == kTextTranslation) return m_xORVSimsManager.GetTranslation();
  return m_iTextMode == kTextLine ? m_xORVSimsManager.GetHintText() : std::wstring();
}

// What the manager shows ------------------------------------------------------------------

void CCanvasBasicSims::SetAnswerLabel(int i, const std::wstring& text) {
  if (i < 0 || i >= 3) return;
  m_astrAnswerText[static_cast<std::size_t>(i)] = text;
  // The label gets a blank for an empty text, while the stored text stays empty: SetStateButtons
  // reads that to hide the row's speaker.
  if (TButtonText* answer = m_arrAnswers[static_cast<std::size_t>(i)].get()) answer->SetText(text.empty() ? L" " : text);
  if (text.empty() && i == m_iSelectedAnswer) m_iSelectedAnswer = -1;
}

void CCanvasBasicSims::SetSubtitle(const std::wstring& text) {
  if (text.empty()) m_iSelectedAnswer = -1;
  // With text switched off the line is not shown, but ShowText can still fetch it from the manager
  // later.
  SetTextDisplay(m_iTextMode == kTextNone ? std::wstring() : text);
}

void CCanvasBasicSims::SetTextDisplay(const std::wstring& text) {
  if (m_pTextDisplay) m_pTextDisplay->SetText(text.empty() ? L" " : text);
}

void CCanvasBasicSims::ShowHint() {
  m_iHintShow = SW_SHOW;
  if (m_pHideHint) m_pHideHint->SetText(GetAppString(L"Basic_Simulation_Hide_Hint"));
  SetStateButtons();
}

void CCanvasBasicSims::ShowVideoWindow() {
  m_bMovieShown = 1;
  ShowIf(m_pBackground.get(), true);
  if (TMovieWnd* movie = m_Queue.Queue().MovieWindow()) ShowIf(movie, true);
}

void CCanvasBasicSims::RepaintNow() {
  // UpdateWindow paints at once instead of waiting for the paint message to come up.
  Invalidate(FALSE);
  UpdateWindow();
}

void CCanvasBasicSims::InvalidateControls() {
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{
           m_pBackground.get(), m_pAnswerPicture.get(), m_pHelpPicture.get(), m_pSpeakIt.get(), m_pClickIt.get(),
           m_pHideHint.get(), m_pTranslation.get(), m_pShowText.get(), m_pStatus.get(), m_pVideo.get()})
    if (wnd && wnd->GetSafeHwnd()) wnd->Invalidate(TRUE);
}

// Builds or moves the answer and help panels for one side of the movie. Panels that already fit
// the situation are kept and moved; otherwise they are made anew with their captions, rows and
// text. Any part found null is built, so resetting a pointer is how a part is asked for again.
void CCanvasBasicSims::SetPossibleAnswers(int side, int refresh) {
  std::unique_ptr<CBasicSimsClickArea> oldAnswer;
  std::unique_ptr<CBasicSimsClickArea> oldHelp;
  // Built before the chapter's library could be reached (at construction), they are made again.
  const bool loaded = m_pAnswerPicture && !m_pAnswerPicture->GetResourceName().empty();
  // Rebuilds for another situation, or when the present panel has no picture and a frame is now
  // available.
  if (m_iSituation != m_iBuiltSituation || (m_pAnswerPicture && !loaded && GetFrame())) {
    m_pTextDisplay.reset();
    for (auto& answer : m_arrAnswers) answer.reset();
    for (auto& speaker : m_arrSpeakers) speaker.reset();
    m_pFeedback.reset();
    m_pHighlight.reset();
    m_pAnswersCaption.reset();
    m_pHelpCaption.reset();
    // The old panels are only set aside here, so they stay in place until the new ones exist.
    // Their children are already gone.
    oldAnswer = std::move(m_pAnswerPicture);
    oldHelp = std::move(m_pHelpPicture);
    m_iBuiltSituation = m_iSituation;
  }
  const int previousSide = m_iPanelSide;
  m_iPanelSide = side;
  m_bBuilding = 1;
  const int frame = side != kPanelsLeft ? 1 : 0;
  // The right side alone is shifted, while any side other than the left uses picture frame 1.
  const int shift = side == kPanelsRight ? kPanelShift : 0;
  plat::CWnd* parent = m_pBackground ? static_cast<plat::CWnd*>(m_pBackground.get()) : this;
  auto* chapterFrame = dynamic_cast<CMainFrame*>(GetParent());
  std::wstring chapter = chapterFrame ? chapterFrame->GetCurrentChapterNumber() : std::wstring();
  if (chapter.empty()) chapter = L"51";
  // Returns true only for a newly made panel, so the callers add captions and highlight once for
  // each panel.
  auto makePicture = [&](std::unique_ptr<CBasicSimsClickArea>& picture, const wchar_t* prefix, RECT rc) {
    rc.left += shift;
    rc.right += shift;
    if (picture) {
      picture->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
      picture->SetFrame(frame);
      return false;
    }
    // Chapter "51" and situation 2 give ANI_BSIMS_ANSWER_5102.
    const std::wstring name = prefix + chapter + L"0" + std::to_wstring(m_iSituation);
    picture = std::make_unique<CBasicSimsClickArea>();
    // Selected for this load only; the call below switches back even when the picture could not be
    // made.
    SelectLibrary(0);
    if (!picture->CreateFromResource(name, rc.left, rc.top, rc.right, rc.bottom, parent, this, 0, 0, 0))
      Trace(L"CBSIMS: no picture %s\n", name.c_str());
    SelectLibrary(1);
    picture->ModifyStyle(0, WS_CLIPCHILDREN, 0);
    picture->SetFrame(frame);
    return true;
  };
  if (makePicture(m_pAnswerPicture, L"ANI_BSIMS_ANSWER_", kAnswerRect)) {
    m_pAnswersCaption = std::make_unique<TButtonText>(plat::DT_VCENTER);
    m_pAnswersCaption->CreateLabel(kLabelStyle, GetAppString(L"Basic_Simulation_Possible_Answers"), 4, 0, 252, 20,
                                   m_pAnswerPicture.get());
    m_pAnswersCaption->ShowWindow(SW_SHOW);
    m_pHighlight = std::make_unique<CORVListBox>(GetAppColor(L"BLACK_TEXT"), GetAppColor(L"GREEN_HIGHLIGHT"),
                                                 kLabelStyle);
    const RECT bar{0, 0, 100, 20};
    // Made without WS_VISIBLE, so it stays hidden until SetStateButtons places it over a selected
    // row.
    m_pHighlight->Create(L"", WS_CHILD | WS_BORDER, bar, m_pAnswerPicture.get());
  }
  if (makePicture(m_pHelpPicture, L"ANI_BSIMS_HELP_", kHelpRect)) {
    m_pHelpCaption = std::make_unique<TButtonText>(plat::DT_VCENTER);
    m_pHelpCaption->CreateLabel(kLabelStyle,
                                m_iTextMode == kTextTranslation ? m_strTranslationCaption : m_strTextCaption, 4, 0,
                                252, 20, m_pHelpPicture.get());
    m_pHelpCaption->ShowWindow(SW_SHOW);
  }
  RECT client{};
  m_pAnswerPicture->GetClientRect(&client);
  const int w = client.right;
  const int h = client.bottom;
  // 39 is the 27 pixels above the rows plus four gaps of 3. A client area of 252 by 163 gives rows
  // of (163 - 39) / 4 = 31 pixels: 27..58, 61..92, 95..126 and 129..160.
  RECT row{3, 27, w - 3, 27 + (h - 39) / 4};
  const int rowHeight = row.bottom - row.top;
  for (int i = 0; i < 4; ++i) {
    m_rcAnswer[static_cast<std::size_t>(i)] = row;
    // Three rows hold an answer with its speaker; the fourth holds the feedback line.
    if (i < 3) {
      auto& answer = m_arrAnswers[static_cast<std::size_t>(i)];
      if (!answer) {
        answer = std::make_unique<TButtonText>(plat::DT_VCENTER);
        // Starts 25 pixels in, clear of the 20-pixel speaker.
        answer->CreateButton(kLabelStyle, L" ", row.left + 25, row.top, row.right, row.bottom, m_pAnswerPicture.get(),
                             4, kAnswerHoverStyle, 0, L"");
        answer->SetCommand(kFirstAnswer + i);
        answer->SetNotifyMode(0);
      }
      auto& speaker = m_arrSpeakers[static_cast<std::size_t>(i)];
      const RECT button{row.left, row.top, row.left + 20, row.top + 18};
      if (!speaker) {
        speaker = std::make_unique<TPushButton>();
        speaker->LoadAnimation(L"ANI_BUTTONS_SPEAKER", 0, 0);
        speaker->Create(TButton::kRectangle, m_pAnswerPicture.get(), &button, kFirstSpeaker + i, 0, 0);
      } else {
        speaker->SetParent(m_pAnswerPicture.get());
        speaker->MoveWindow(button.left, button.top, 20, 18, TRUE);
      }
    } else if (!m_pFeedback) {
      m_pFeedback = std::make_unique<TButtonText>(plat::DT_VCENTER);
      m_pFeedback->CreateLabel(kFeedbackStyle, L" ", row.left, row.top, row.right, row.bottom,
                               m_pAnswerPicture.get());
    } else {
      m_pFeedback->SetParent(m_pAnswerPicture.get());
    }
    row.top = row.bottom + 3;
    row.bottom = row.top + rowHeight;
  }
  if (!m_pTextDisplay) {
    RECT help{};
    m_pHelpPicture->GetClientRect(&help);
    m_pTextDisplay = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
    m_pTextDisplay->CreateLabel(kLabelStyle, L" ", 5, 45, help.right - 5, help.bottom - 5, m_pHelpPicture.get());
    m_pTextDisplay->ShowWindow(SW_SHOW);
  }
  oldAnswer.reset();
  oldHelp.reset();
  m_bBuilding = 0;
  if (refresh) {
    if (side != previousSide) {
      if (m_pTextDisplay) m_pTextDisplay->SetText(m_pTextDisplay->GetText() + L" ");
      if (m_pFeedback) m_pFeedback->SetText(m_pFeedback->GetText() + L" ");
      for (auto& answer : m_arrAnswers)
        if (answer) answer->SetText(answer->GetText() + L" ");
    }
    m_pAnswerPicture->Invalidate(TRUE);
    m_pHelpPicture->Invalidate(TRUE);
  }
}

void CCanvasBasicSims::ShowIndicators(int lit) {
  m_iLitIndicator = lit;
  // 1 lights Listen, 2 lights Speak, 3 lights Wait, and 4 shows Speak pressed instead of lit. Any
  // other value, such as 0, leaves all three inactive.
  const int states[3] = {lit == 1 ? kIndicatorLit : kIndicatorInactive,
                         lit == 2 ? kIndicatorLit : lit == 4 ? kIndicatorHeard : kIndicatorInactive,
                         lit == 3 ? kIndicatorLit : kIndicatorInactive};
  for (std::size_t i = 0; i < m_arrIndicators.size(); ++i)
    if (m_arrIndicators[i]) {
      m_arrIndicators[i]->ShowState(states[i], TRUE);
      m_arrIndicators[i]->ShowWindow(SW_SHOW);
    }
}

// Works out the controls' state afresh from the current values, so it can be called after any
// change and as often as needed. It must run after the change, not before. Calls made before the
// controls and panels exist return at once.
void CCanvasBasicSims::SetStateButtons() {
  if (!m_pSpeakIt || !m_pAnswerPicture) return;
  Trace(L"CBSIMS : SetStateButtons State %d\n", m_iPlayState);
  const bool playback = PlaybackRuns();
  const int phase = m_xORVSimsManager.GetLastEvent();
  const int mode = m_xORVSimsManager.m_iAnswerMode;
  const bool hints = m_iHintShow == SW_SHOW;
  const bool clicking = mode == CBasicSimsManager::kAnswerClicked;
  for (auto& speaker : m_arrSpeakers)
    if (speaker) speaker->Enable((phase == 600 || phase == 601) && !playback);
  m_pClickIt->SetClickable(!clicking && hints && !playback);
  m_pSpeakIt->SetClickable(clicking && hints && !playback);
  for (int i = 0; i < 3; ++i) {
    ShowIf(m_arrSpeakers[static_cast<std::size_t>(i)].get(), !m_astrAnswerText[static_cast<std::size_t>(i)].empty());
    // Shows all three labels first, which brings back one that was hidden under an earlier
    // highlight.
    ShowIf(m_arrAnswers[static_cast<std::size_t>(i)].get(), true);
  }
  if (m_iSelectedAnswer < 0 || m_iSelectedAnswer >= 3) {
    ShowIf(m_pHighlight.get(), false);
  } else if (m_pHighlight) {
    const RECT& row = m_rcAnswer[static_cast<std::size_t>(m_iSelectedAnswer)];
    m_pHighlight->SetText(m_astrAnswerText[static_cast<std::size_t>(m_iSelectedAnswer)]);
    // The highlight takes the place of the selected label, right of its speaker, and the label
    // itself is hidden.
    m_pHighlight->MoveWindow(row.left + 25, row.top, row.right - row.left - 25, row.bottom - row.top, TRUE);
    m_pHighlight->ShowWindow(SW_SHOW);
    ShowIf(m_arrAnswers[static_cast<std::size_t>(m_iSelectedAnswer)].get(), false);
  }
  // Done before the prompt is read, so a message from an earlier run does not appear.
  if (m_iPlayState == kNotStarted) m_xORVSimsManager.ClearPrompt();
  const int prompt = m_xORVSimsManager.GetPrompt();
  std::wstring feedback;
  if (prompt == CBasicSimsManager::kPromptUnusable) feedback = GetAppString(L"Basic_Simulation_Unrecognize");
  if (prompt == CBasicSimsManager::kPromptNoSpeech) feedback = GetAppString(L"Basic_Simulation_No_Response");
  // The feedback line lies in the answer panel, which is hidden along with the hints. The message
  // then goes to the status line below the movie, and the unused one gets a blank.
  if (m_pFeedback) m_pFeedback->SetText(hints && !feedback.empty() ? feedback : L" ");
  if (m_pStatus) m_pStatus->SetText(!hints && !feedback.empty() ? feedback : L" ");
  if (hints) m_pHideHint->SetText(GetAppString(L"Basic_Simulation_Hide_Hint"));
  const bool native = ForeignIsNative();
  if (!native) {
    if (m_iTextMode == kTextLine) m_pTranslation->SetText(GetAppString(L"Basic_Simulation_Show_Trans"));
    if (m_iTextMode == kTextTranslation) m_pTranslation->SetText(GetAppString(L"Basic_Simulation_Hide_Trans"));
  }
  ShowIf(m_pFeedback.get(), true);
  ShowIf(m_pStatus.get(), true);
  ShowIf(m_pTextDisplay.get(), true);
  if (m_iPlayState == kEnded) {
    ShowIndicators(0);
    return;
  }
  TButtonPush* play = m_pVideo ? m_pVideo->GetPlay() : nullptr;
  TButtonPush* pause = m_pVideo ? m_pVideo->GetPause() : nullptr;
  // An ended run has already returned, so this covers both running and not yet started; the pause
  // button shows in both.
  const bool running = m_iPlayState != kPaused;
  ShowIf(play, !running);
  ShowIf(pause, running);
  if (!running && play) play->Enable(TRUE);
  // Answers react only while a click can count: not paused, in click mode and in phase 600.
  for (auto& answer : m_arrAnswers)
    if (answer) answer->Enable(running && clicking && phase == 600);
  const int indicator = m_xORVSimsManager.GetDisplayPhase();
  ShowIndicators(running && !playback && !clicking && indicator >= 1 && indicator <= 4 ? indicator : 0);
  ShowIf(m_pAnswerPicture.get(), hints);
  ShowIf(m_pHelpPicture.get(), m_iTextMode != kTextNone);
  // During a pause these three links keep the visibility they had.
  if (running) {
    // Show text and Show translation share their place: the one that can act is shown.
    const bool translation = !native && m_iTextMode != kTextNone;
    ShowIf(m_pShowText.get(), !translation);
    ShowIf(m_pHideHint.get(), true);
    ShowIf(m_pTranslation.get(), translation);
  }
}

void CCanvasBasicSims::SetMovieBackGround(const std::wstring& name) {
  Trace(L"CBSIMS : SetMovieBackGround Background %s\n", name.c_str());
  // The last character is the frame and the rest the resource: "ANI_BSIM_BCK_51013" means
  // ANI_BSIM_BCK_5101, frame 3. A shorter name would leave no resource.
  if (name.size() < 2) return;
  const std::wstring resource = name.substr(0, name.size() - 1);
  // Characters below '0' would give a negative frame and are taken as 0.
  const int frame = std::max(0, static_cast<int>(name.back()) - L'0');
  // This one picture and frame start with text and hints hidden; the next SetStateButtons applies
  // it to the panels.
  if (resource == kHintsHiddenBackground && frame == 3) {
    m_iTextMode = kTextNone;
    m_iHintShow = SW_HIDE;
  }
  TMovieWnd* movie = m_Queue.Queue().MovieWindow();
  // The same picture only changes its frame. The movie is hidden meanwhile and returns through the
  // posted message, once the current handling is done.
  if (resource == m_strBackground && m_pBackground) {
    ShowIf(movie, false);
    ShowIf(m_pHelpPicture.get(), false);
    m_pBackground->SetFrame(frame);
    m_pBackground->Invalidate(TRUE);
    PostMessage(WM_BSIMS_SHOW_MOVIE);
    return;
  }
  SelectLibrary(0);
  m_strBackground = resource;
  const bool first = !m_pBackground;
  if (!first) {
    ShowIf(movie, false);
    ShowIf(m_pHelpPicture.get(), false);
    PostMessage(WM_BSIMS_SHOW_MOVIE);
  }
  const RECT m = MovieRect();
  auto picture = std::make_unique<CBasicSimsClickArea>();
  if (!picture->CreateFromResource(resource, m.left - 1, m.top - 1, m.right + 1, m.bottom + 1, this, this, 0, 0, 0))
    Trace(L"CBSIMS: no background %s\n", resource.c_str());
  picture->ModifyStyle(0, WS_CLIPCHILDREN, 0);
  picture->SetFrame(frame);
  // The first background stays hidden until the activation or ShowVideoWindow shows it; a later
  // one replaces a background in use and is shown at once.
  if (first) {
    picture->ShowWindow(SW_HIDE);
  } else {
    picture->ShowWindow(SW_SHOW);
  }
  // Movie and panels must move to the new picture before the assignment below destroys the old
  // one, since destroying a window destroys its child windows too.
  if (movie) movie->SetParent(picture.get());
  if (m_pHelpPicture) m_pHelpPicture->SetParent(picture.get());
  if (m_pAnswerPicture) m_pAnswerPicture->SetParent(picture.get());
  m_pBackground = std::move(picture);
  SelectLibrary(1);
}
