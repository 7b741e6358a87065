/*
 * Runs a spoken conversation: it lays out the movie area with its controls, drives the
 * conversation engine in m_xORVSimsManager and shows whose turn it is. Clicks and posted commands
 * meet in OnORVButtonUp, which changes the state and gives the engine its commands; finished
 * recognitions and movie segments come back as WM_SIMS_QUEUE messages. WindowProc serves m_queue
 * ahead of each message, unless the practice hold or the service countdown holds it back. Mode,
 * play state, hold and the engine's indicator together decide what is visible, so code that
 * changes one of them calls SetStateButtons afterwards. The queue's clients are registered on
 * activation and unregistered on deactivation.
 */
#include "screens/lessons/conversation/CanvasConversation.h"

#include <cstdlib>

#include "app/AOMenu.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "app/UserPreferences.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/GetInfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/base/TMemberCallback.h"
#include "framework/controls/ORVPullDown.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TProgressBar.h"
#include "framework/drawing/TAnimationFrames.h"
#include "framework/text/TTextStyle.h"
#include "framework/windows/LayoutString.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/windows/TPanel.h"
#include "platform/draw/Gdi.h"
#include "platform/core/Clock.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/ResourceType.h"
#include "resources/TImageButton.h"
#include "resources/TVideoControl.h"
#include "screens/lessons/conversation/ConversationModeButton.h"
#include "screens/lessons/conversation/ConversationScore.h"
#include "screens/lessons/conversation/ConversationView.h"
#include "sims/SimsQueueRecords.h"

IMPLEMENT_DYNCREATE(CCanvasConversation, CCanvasLessonBase)

namespace {

constexpr UINT WM_CONV_BUTTON = WM_APP + 11;
constexpr UINT WM_INTRO_PROMPT = WM_APP + 113;
constexpr int kControlWindowId = 10000;
constexpr int kPanelPictureId = 4567;
constexpr int kSpeakingBarId = 99;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 22;
constexpr int kGap = 5;
constexpr int kVideoWidth = 94;
constexpr int kVideoHeight = 35;
constexpr int kPanelWidth = 138;
constexpr int kPanelHeight = 59;
constexpr int kPanelGap = 20;
constexpr int kHintWidth = 160;
constexpr int kHintGap = 10;
constexpr int kModeStyle = 72;
constexpr int kModeHighlightStyle = 73;
constexpr int kIndicatorStyle = 54;
constexpr int kSpeakHighlightStyle = 51;
constexpr int kHighlightStyle = 50;
constexpr int kHintStyles[] = {20, 21, 21};
constexpr int kCloseStyles[] = {89, 90, 90};
constexpr int kHintPointSize = 10;
constexpr wchar_t kIndicatorArt[] = L"ANI_BUTTONS_CONVERSATION_NORMALBCK";
constexpr wchar_t kHighlightArt[] = L"ANI_BUTTONS_CONVERSATION_TRIANGLEBCK";
// The order is that of the strip's slots and of highlightSlot in the view: 0 listen, 1 speak, 2
// wait.
constexpr const wchar_t* kIndicatorLabels[] = {L"Conversation_Listen", L"Conversation_Speak", L"Conversation_Wait"};

// A null pointer or a control without a window is passed over, so callers need not check which
// controls have been made.
void Show(plat::CWnd* wnd, bool shown) {
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void Enable(TToy* toy, bool enabled) {
  if (toy && toy->GetSafeHwnd()) toy->Enable(enabled ? TRUE : FALSE);
}

// One style serves all three button states, so an indicator looks the same whatever its state. It
// starts hidden until SetStateButtons shows it.
std::unique_ptr<TButtonPush> MakeIndicator(plat::CWnd* parent, const std::wstring& label, RECT rc, int style,
                                           const wchar_t* art) {
  auto button = std::make_unique<TButtonPush>();
  button->CreateButton(label, &rc, parent, style, style, style, art, 2);
  button->SetCommand(0);
  button->ShowWindow(SW_HIDE);
  return button;
}

}  // namespace

CCanvasConversation::CCanvasConversation() = default;

CCanvasConversation::~CCanvasConversation() {
  KillEndTimer();
  // The flag and the callback are cleared before the hint window goes, so that its closing cannot
  // call NextHintLevel on a screen that is half taken down.
  m_bHintShown = false;
  if (m_pHintWindow) m_pHintWindow->m_pOnClose.reset();
  m_pHintWindow.reset();
  m_pClose.reset();
  m_pHintButton.reset();
  m_pHighlight.reset();
  m_pWait.reset();
  m_pSpeakHighlight.reset();
  m_pSpeak.reset();
  m_pListen.reset();
  // The bar, the record button and the picture are children of the panel and so are destroyed
  // before it.
  m_pBar.reset();
  m_pRecord.reset();
  m_pPanelPicture.reset();
  m_pPanel.reset();
  m_pVideo.reset();
  m_pConverse.reset();
  m_pPractice.reset();
  m_xORVSimsManager.ShutDown();
}

// Description -------------------------------------------------------------------------------

void CCanvasConversation::OnSelect(UINT, UINT data) { m_bEmbedded = data == 1 ? TRUE : FALSE; }

// The chapter sits between a fixed 1 and a fixed 0: chapter "05" gives ANI_CONV_BCK_1050. Without
// a main frame the chapter is empty and the name ends in 10.
std::wstring CCanvasConversation::GetPaletteName() {
  const CORVApp* app = GetORVApp();
  const CMainFrame* main = app ? app->GetMainFrameObject() : nullptr;
  return L"ANI_CONV_BCK_1" + (main ? main->GetCurrentChapter() : std::wstring()) + L"0";
}

BOOL CCanvasConversation::GetMainPaneRect(RECT& rc) {
  // The embedded pane is 785 by 500, wide enough to take the side panel's place; the normal one is
  // 580 by 543.
  rc = m_bEmbedded ? RECT{5, 42, 790, 542} : RECT{5, 42, 585, 585};
  return TRUE;
}

BOOL CCanvasConversation::GetInfoPaneRect(RECT& rc) {
  // Embedded, the pane begins at the main pane's corner and reaches to 5 pixels from the right and
  // bottom edges of the window, whatever its size.
  if (!m_bEmbedded) return CCanvasLessonBase::GetInfoPaneRect(rc);
  GetMainPaneRect(rc);
  const RECT client = ClientRect();
  rc.right = client.right - 5;
  rc.bottom = client.bottom - 5;
  return TRUE;
}

BOOL CCanvasConversation::GetInstructionRect(RECT& rc) {
  rc = m_bEmbedded ? RECT{10, 47, 775, 92} : RECT{10, 47, 570, 92};
  return TRUE;
}

std::wstring CCanvasConversation::GetInstructionText() {
  // The text follows the mode, so a change of mode has to set it again, as the mode buttons do.
  return GetAppString(m_iMode == kModeConverse ? L"CONVERSE_INSTRUCTION" : L"PRACTICE_INSTRUCTION");
}

std::wstring CCanvasConversation::GetActivityItemName() { return GetAppString(L"ACTIVITY_MENU_COMP_CONVERSATION"); }

InfoManager* CCanvasConversation::GetFrameInfoManager() {
  // Within a main frame that frame's own store is used; with another kind of frame, or none, the
  // application-wide one.
  if (auto* frame = dynamic_cast<CMainFrame*>(GetFrame())) return frame->GetInfoManagerRef().m_pStore;
  return GetInfoManager();
}

// Construction ------------------------------------------------------------------------------

void CCanvasConversation::ComputeRects() {
  GetMainPaneRect(m_rcMainPane);
  // The movie is 632 by 370 in both cases and only sits 45 pixels higher when embedded. The mode
  // buttons, panel, indicators and hint button are all placed from this rectangle.
  m_rcMovie = m_bEmbedded ? RECT{30, 49, 662, 419} : RECT{30, 94, 662, 464};
  m_rcClose = RECT{540, 467, 740, 489};
}

void CCanvasConversation::ConstructObjects() {
  Trace(L"CONV ConstructObjects\n");
  // This has to come first, since the Create methods below read m_rcMovie.
  ComputeRects();
  CCanvasLessonBase::ConstructObjects();
  // The background is drawn straight onto this window, also after painting; clipping keeps it from
  // covering the controls.
  ModifyStyle(0, WS_CLIPCHILDREN, 0);
  CreateModeButtons();
  CreatePracticePanel();
  // Must run before CreateHint, which places its button from the m_ptStrip set here.
  CreateIndicators();
  CreateHint();
  if (m_bEmbedded) {
    RECT rc = m_rcClose;
    auto layout = CreateItem(1, 0, rc);
    m_pClose = std::make_unique<TButtonPush>();
    m_pClose->CreateButton(GetAppString(L"BUTTON_CLOSE_WINDOW"), &rc, this, kCloseStyles[0], kCloseStyles[1],
                           kCloseStyles[2], L"DEFAULT", 2);
    m_pClose->SetCommand(kClose);
    m_pClose->SetNotifyMode(0);
    m_pClose->ShowWindow(SW_SHOW);
    AddChild(m_pClose.get(), std::move(layout));
  }
  const SimsInitManager init{0, 1, 1};
  m_xORVSimsManager.InitSimsManager(&init);
}

void CCanvasConversation::CreateModeButtons() {
  // With the movie at 30 to 662 and its bottom at 464, the practice button takes 30 to 120 across
  // and 469 to 491 down, the converse button 125 to 215, and the video bar starts at 496 below
  // them.
  RECT rc{m_rcMovie.left, m_rcMovie.bottom + kGap, m_rcMovie.left + kButtonWidth,
          m_rcMovie.bottom + kGap + kButtonHeight};
  auto layout = CreateItem(1, 0, rc);
  // Kept because AddChild takes the record over, and the converse button's record is linked to it
  // further down.
  TCtrlLayout* practiceLayout = layout.get();
  m_pPractice = std::make_unique<CConversationModeButton>();
  m_pPractice->CreateButton(kModeStyle, GetAppString(L"PRACTICE_BTN"), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                            kModeHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
  m_pPractice->SetCommand(kPractice);
  m_pPractice->SetNotifyMode(0);
  AddChild(m_pPractice.get(), std::move(layout));
  const RECT practice = rc;

  rc = RECT{practice.right + kGap, practice.top, practice.right + kGap + kButtonWidth, practice.bottom};
  layout = CreateLinkedItem(0, 0, practiceLayout, kGap, 0, rc);
  m_pConverse = std::make_unique<CConversationModeButton>();
  m_pConverse->CreateButton(kModeStyle, GetAppString(L"CONVERSE_BTN"), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                            kModeHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
  m_pConverse->SetCommand(kConverse);
  m_pConverse->SetNotifyMode(0);
  AddChild(m_pConverse.get(), std::move(layout));

  rc = RECT{practice.left, practice.bottom + kGap, practice.left + kVideoWidth, practice.bottom + kGap + kVideoHeight};
  layout = CreateItem(1, 0, rc);
  m_pVideo = std::make_unique<TVideoControl>();
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kControlWindowId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKHALF");
  m_pVideo->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP");
  // The transport buttons post their clicks; the bar passes them on to this screen.
  for (TButtonPush* button : {m_pVideo->GetPlay(), m_pVideo->GetPause(), m_pVideo->GetStop()})
    if (button) button->SetNotifyMode(0);
  // The conversation starts without a click on play, so pause is the button shown at first and
  // play is hidden.
  if (TButtonPush* play = m_pVideo->GetPlay()) {
    play->SetCommand(kPlay);
    play->ShowWindow(SW_HIDE);
  }
  if (TButtonPush* pause = m_pVideo->GetPause()) {
    pause->SetCommand(kPause);
    pause->ShowWindow(SW_SHOW);
  }
  if (TButtonPush* stop = m_pVideo->GetStop()) stop->SetCommand(kStop);
  AddChild(m_pVideo.get(), std::move(layout));
}

void CCanvasConversation::CreatePracticePanel() {
  // The converse button's design rectangle is worked out again to find the panel's place: it ends
  // at 215 for a movie at 30, so the panel runs from 235 to 373.
  const RECT converse{m_rcMovie.left + kButtonWidth + kGap, m_rcMovie.bottom + kGap,
                      m_rcMovie.left + 2 * kButtonWidth + kGap, m_rcMovie.bottom + kGap + kButtonHeight};
  RECT rc{converse.right + kPanelGap, converse.top, converse.right + kPanelGap + kPanelWidth,
          converse.top + kPanelHeight};
  auto layout = CreateItem(1, 0, rc);
  m_pPanel = std::make_unique<TPanel>();
  // The record button is a child of the panel and reports its click there; without forwarding, the
  // click would not get to this screen.
  m_pPanel->AddForwardedMessage(WM_TOY_CLICKED);
  m_pPanel->Create(0, WS_CHILD | WS_CLIPCHILDREN, rc, this, kControlWindowId);
  // The picture first, so that the button and the bar lie over it.
  m_pPanelPicture = std::make_unique<CAnimation>();
  // From here on the rectangles are in the panel's coordinates, not the screen's.
  const RECT whole{0, 0, kPanelWidth, kPanelHeight};
  m_pPanelPicture->CreateInPlaceOf(m_pPanel.get(), kPanelPictureId, &whole, 0, 0);
  m_pPanelPicture->LoadAnimation(L"ANI_SRCONTROLS_BGNOMETER", 0, 0);
  m_pPanelPicture->SetFrame(0);
  Show(m_pPanelPicture.get(), true);
  RECT record{3, 26, 50, 54};
  m_pRecord = std::make_unique<TButtonPush>();
  m_pRecord->CreateButtonFromResource(m_pPanel.get(), &record, L"ANI_SRCONTROLS_RECORD", 2);
  m_pRecord->SetCommand(kRecord);
  m_pRecord->SetNotifyMode(0);
  m_pRecord->ShowWindow(SW_SHOW);
  m_pBar = std::make_unique<TProgressBar>();
  m_pBar->Create(L"msctls_progress32", L"", WS_CHILD | WS_VISIBLE | plat::PBS_SMOOTH, RECT{7, 9, 130, 20},
                 m_pPanel.get(), kSpeakingBarId);
  // The position is a percentage of the speaking time, as SRTimerUpdate works it out.
  m_pBar->SetRange(0, 100);
  m_pBar->SetStep(1);
  m_pBar->SetPos(0);
  m_pBar->SetBarColor(GetAppColor(L"PROGRESS_CONTROL_COLOR"));
  m_pBar->SetBkColor(0);
  AddChild(m_pPanel.get(), std::move(layout));
}

void CCanvasConversation::CreateIndicators() {
  // For a movie at 30 the strip starts at 220, and its slots of 90 pixels join without a gap: 220,
  // 310 and 400. It overlaps the practice panel, so SetStateButtons has to decide what is seen
  // there.
  const int left = m_rcMovie.left + 2 * kButtonWidth + 2 * kGap;
  const int top = m_rcMovie.bottom + kGap;
  m_ptStrip = POINT{left, top};
  const auto place = [&](int slot) {
    return RECT{left + slot * kButtonWidth, top, left + (slot + 1) * kButtonWidth, top + kButtonHeight};
  };
  m_pListen = MakeIndicator(this, GetAppString(kIndicatorLabels[0]), place(0), kIndicatorStyle, kIndicatorArt);
  m_pSpeak = MakeIndicator(this, GetAppString(kIndicatorLabels[1]), place(1), kIndicatorStyle, kIndicatorArt);
  m_pSpeakHighlight =
      MakeIndicator(this, GetAppString(kIndicatorLabels[1]), place(1), kSpeakHighlightStyle, kHighlightArt);
  m_pWait = MakeIndicator(this, GetAppString(kIndicatorLabels[2]), place(2), kIndicatorStyle, kIndicatorArt);
  // Created over the wait slot, but SetStateButtons moves it over whichever indicator is current
  // and gives it that label. The speak highlight above has a fixed place.
  m_pHighlight = MakeIndicator(this, GetAppString(kIndicatorLabels[2]), place(2), kHighlightStyle, kHighlightArt);
  for (TButtonPush* indicator : {m_pListen.get(), m_pSpeak.get(), m_pSpeakHighlight.get(), m_pWait.get(),
                                 m_pHighlight.get()}) {
    // The place is read back from the window, and in client coordinates, as the layout item is
    // made in those.
    RECT rc{};
    indicator->GetWindowRect(&rc);
    ScreenToClient(&rc);
    AddChild(indicator, CreateItem(1, 0, rc));
  }
}

void CCanvasConversation::CreateHint() {
  // Ten pixels after the third slot: a strip at 220 gives 500, and with its width of 160 the
  // button ends at 660, just inside the movie's right edge.
  const int left = m_ptStrip.x + 3 * kButtonWidth + kHintGap;
  RECT rc{left, m_ptStrip.y, left + kHintWidth, m_ptStrip.y + kButtonHeight};
  auto layout = CreateItem(1, 0, rc);
  m_strHintButtonText = GetAppString(L"BUTTON_SHOW_HINT");
  // Not centred: a new label (show / hide) keeps the place of the first, under the hit rectangle.
  m_pHintButton = std::make_unique<TImageButton>(plat::DT_VCENTER | plat::DT_SINGLELINE);
  m_pHintButton->Create(m_strHintButtonText, rc.left, rc.top, rc.right, rc.bottom, this, kHintStyles[0],
                        kHintStyles[1], kHintStyles[2]);
  m_pHintButton->SetCommand(kHint);
  m_pHintButton->SetNotifyMode(0);
  m_pHintButton->ShowWindow(SW_SHOW);
  AddChild(m_pHintButton.get(), std::move(layout));

  const plat::LOGFONTW lf = MakeStyleLogFont(kHintPointSize, L"Arial", plat::FW_NORMAL, false, false, 0);
  m_pHintFont = std::make_unique<plat::CFont>();
  m_pHintFont->CreateFontIndirect(&lf);
  m_pHintWindow = std::make_unique<ORVPullDown>();
  m_pHintWindow->SetFont(m_pHintFont.get());
  m_pHintWindow->m_iFitToText = 1;
  // The hint closes itself on a click away from it (the capture takes that click, the hint
  // button's too): closing it that way moves on to the next level as the button does.
  m_pHintWindow->m_pOnClose = std::make_unique<TMemberCallback<CCanvasConversation, ORVPullDown>>(
      this, &CCanvasConversation::OnHintClosed);
  // The colours start as the window's own. If the layout string cannot be loaded nothing is
  // written back, and the hint keeps its defaults. Of the margins only left and right are used.
  RECT margins{};
  COLORREF text = m_pHintWindow->m_iTextColor;
  COLORREF back = m_pHintWindow->m_iBackColor;
  if (LoadLayoutString(kHintLayout, margins, text, back, false, true)) {
    m_pHintWindow->m_iMarginLeft = margins.left;
    m_pHintWindow->m_iMarginRight = margins.right;
    m_pHintWindow->m_iTextColor = text;
    m_pHintWindow->m_iBackColor = back;
  }
}

POINT CCanvasConversation::GetStripOrigin() const {
  // The live position is preferred, because the layout may have moved the indicators since they
  // were made; the design point serves until the window exists.
  if (!m_pListen || !m_pListen->GetSafeHwnd()) return m_ptStrip;
  RECT rc{};
  m_pListen->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return POINT{rc.left, rc.top};
}

int CCanvasConversation::GetStripStep() const {
  if (!m_pListen || !m_pSpeak || !m_pSpeak->GetSafeHwnd()) return kButtonWidth;
  RECT rc{};
  m_pSpeak->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // Measured between the left edges of the first two indicators, 90 in the design size, so it
  // follows a resized layout.
  return rc.left - GetStripOrigin().x;
}

// Activation --------------------------------------------------------------------------------

void CCanvasConversation::OnCanvasSetActive() {
  Trace(L"CONV OnCanvasSetActive\n");
  CCanvasLessonBase::OnCanvasSetActive();
  if (m_bEmbedded) Show(GetSidePanel(), false);
  ResetView();
  m_queue.RegisterClients();
  TFrameWindow* frame = GetFrame();
  const TCanvasEntry* entry = frame ? frame->FindCanvasEntry(static_cast<UINT>(GetCanvasId())) : nullptr;
  const bool introPlayed = entry && (entry->m_dwFlags & TCanvasEntry::kIntroPlayed);
  // The start is posted and not called, so that activation is finished before the conversation
  // begins.
  if (introPlayed || GetOptionValue(1) == 0) {
    PostToSelf(WM_CONV_BUTTON, kStart);
    return;
  }
  // On this path the transport and hint buttons are locked until the prompt message has led to
  // kStart; Start then releases pause and stop.
  if (m_pVideo) {
    Enable(m_pVideo->GetPause(), false);
    Show(m_pVideo->GetPause(), true);
    Enable(m_pVideo->GetStop(), false);
    Show(m_pVideo->GetPlay(), false);
  }
  if (m_pPractice) {
    m_pPractice->SetChecked(1);
    m_pPractice->SetClickable(0);
  }
  if (m_pConverse) m_pConverse->SetChecked(0);
  Enable(m_pHintButton.get(), false);
  PostToSelf(WM_INTRO_PROMPT);
}

void CCanvasConversation::OnCanvasKillActive() {
  if (m_pHintWindow) m_pHintWindow->Close();
  NextHintLevel();
  Trace(L"CONV: OnCanvasKillActive\n");
  CCanvasLessonBase::OnCanvasKillActive();
  KillEndTimer();
  const int reset = 2;
  // The engine is reset before its queue clients are unregistered below.
  m_xORVSimsManager.HandleCommand(&reset);
  // Clearing the countdown makes UpdateServiceTimer stop the timer, so it does not tick on an
  // inactive screen.
  m_nServiceCountdown = 0;
  UpdateServiceTimer();
  m_queue.UnregisterClients();
}

void CCanvasConversation::ResetView() {
  Trace(L"CONV ResetView\n");
  m_strBackground.clear();
  m_iHintLevel = 0;
  m_iMode = kModePractice;
  m_iPlayState = kIdle;
  m_iPracticeHold = 0;
  m_bEndHandled = FALSE;
  // The reset comes before SetStateButtons, which reads the engine's indicator.
  const int reset = 2;
  m_xORVSimsManager.HandleCommand(&reset);
  SetStateButtons();
}

// Messages ----------------------------------------------------------------------------------

LRESULT CCanvasConversation::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Any message at all moves the conversation on, which is why WM_NULL is posted elsewhere as a
  // mere nudge. Messages sent while another is being handled come through here too, so the queue
  // may be served in the middle of a handler.
  PumpQueue();
  return CCanvasLessonBase::WindowProc(msg, wParam, lParam);
}

void CCanvasConversation::PumpQueue() {
  // During a practice hold neither the queue nor the countdown moves; the record, start and mode
  // buttons lift the hold.
  if (m_iPracticeHold) return;
  // The countdown counts messages, not time: with 2 left, the next two messages are let through
  // without service and the third serves the queue.
  if (m_nServiceCountdown > 0) {
    --m_nServiceCountdown;
    return;
  }
  m_queue.Service();
  // The timer stops only after the service that the countdown held back.
  if (m_bServiceTimer) UpdateServiceTimer();
}

// The private messages are the posted form of button commands, engine results and the prompt; the
// rest goes to the base class.
bool CCanvasConversation::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_CONV_BUTTON) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  if (msg == WM_SIMS_QUEUE) {
    *result = OnQueueDone(wParam, lParam);
    return true;
  }
  if (msg == WM_INTRO_PROMPT) {
    // No intro prompt of its own: the conversation starts.
    PostToSelf(WM_CONV_BUTTON, kStart);
    *result = 0;
    return true;
  }
  return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
}

LRESULT CCanvasConversation::OnQueueDone(WPARAM kind, LPARAM record) {
  // The kind tells which type of record the LPARAM carries, so each kind must be paired with its
  // own Take function. An unknown kind leaves the record untouched.
  if (kind == kSimsRecognitionDone) {
    m_xORVSimsManager.HandleSROutputInternal(TakeSROutput(record));
  } else if (kind == kSimsMovieDone) {
    m_xORVSimsManager.MovieSegmentDone(TakeMovieDone(record));
  } else {
    return 0;
  }
  // The queue is served on the screen's messages: this one keeps it going on an untouched screen.
  PostToSelf(WM_NULL);
  return 0;
}

void CCanvasConversation::OnTimer(UINT_PTR id) {
  if (id == kEndTimer) {
    Trace(L"CONV: OnTimerMsg\n");
    // A window timer repeats until it is killed, so it is stopped before the single stop command
    // is posted.
    KillEndTimer();
    PostToSelf(WM_CONV_BUTTON, kStop);
    return;
  }
  if (id == kServiceTimer) return;  // the message itself lets the countdown run down
  CCanvasLessonBase::OnTimer(id);
}

BOOL CCanvasConversation::OnEraseBkgnd(HDC hdc) {
  const BOOL erased = CCanvasLessonBase::OnEraseBkgnd(hdc);
  // Drawn after the base class has erased, or the erasing would wipe out the picture.
  DrawBackground(hdc);
  return erased;
}

void CCanvasConversation::OnPaint() {
  CCanvasLessonBase::OnPaint();
  if (!m_pBackground || !GetSafeHwnd()) return;
  // The picture is put on again after the base class has painted, through a device context of its
  // own, which must be released here.
  HDC hdc = GetDC();
  DrawBackground(hdc);
  ReleaseDC(hdc);
}

void CCanvasConversation::DrawBackground(HDC hdc) {
  // A size of zero means that no picture is loaded, and nothing is drawn.
  if (!hdc || !m_pBackground || m_iBackgroundWidth <= 0 || m_iBackgroundHeight <= 0) return;
  const BYTE* bits = m_pBackground->GetFrameBits(0);
  const plat::BITMAPINFO* info = m_pBackground->GetFrameHeader(0);
  if (!bits || !info) return;
  // Source and target have the same size, so the picture appears unscaled at the movie's corner,
  // even where it is smaller or larger than the movie.
  plat::StretchDIBits(hdc, m_rcMovie.left, m_rcMovie.top, m_iBackgroundWidth, m_iBackgroundHeight, 0, 0,
                      m_iBackgroundWidth, m_iBackgroundHeight, bits, info, plat::DIB_RGB_COLORS, plat::SRCCOPY);
}

void CCanvasConversation::PostToSelf(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a window the message is dropped, so callers may use this at any stage.
  if (GetSafeHwnd()) PostMessage(msg, wParam, lParam);
}

void CCanvasConversation::PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (plat::CWnd* frame = GetParent()) frame->PostMessage(msg, wParam, lParam);
}

void CCanvasConversation::KillEndTimer() {
  if (m_nEndTimer && GetSafeHwnd()) KillTimer(kEndTimer);
  // Cleared even when the window is already gone, since its timers went with it.
  m_nEndTimer = 0;
}

void CCanvasConversation::UpdateServiceTimer() {
  // The timer runs just while a countdown is pending and a window exists. Its messages are what
  // lets the countdown run out when nobody touches the screen.
  const bool wanted = m_nServiceCountdown > 0 && GetSafeHwnd();
  if (wanted && !m_bServiceTimer) {
    m_bServiceTimer = SetTimer(kServiceTimer, kServiceTimerMs) != 0;
  } else if (!wanted && m_bServiceTimer) {
    if (GetSafeHwnd()) KillTimer(kServiceTimer);
    m_bServiceTimer = FALSE;
  }
}

void CCanvasConversation::Redraw() {
  if (!GetSafeHwnd()) return;
  // The whole window with its children is painted before this returns, not at some later paint
  // message.
  plat::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Buttons -----------------------------------------------------------------------------------

void CCanvasConversation::Start() {
  if (m_pVideo) {
    Show(m_pVideo->GetPause(), true);
    Enable(m_pVideo->GetPause(), true);
    // Both start paths leave the stop button usable.
    Enable(m_pVideo->GetStop(), true);
  }
  // A countdown left from an earlier run would hold back the first services of the new one.
  m_nServiceCountdown = 0;
  UpdateServiceTimer();
  Redraw();
  // The state is set before the engine is told to start, so whatever the engine calls on this
  // screen already finds it playing.
  m_iPlayState = kPlaying;
  m_bEndHandled = FALSE;
  const int start = 1;
  m_xORVSimsManager.HandleCommand(&start);
  // Cleared after the start command, so a hold that CheckPlayMode set in the meantime does not
  // outlast the start.
  m_iPracticeHold = 0;
  m_iHintLevel = 0;
  if (m_pBar) m_pBar->SetPos(0);
  SetStateButtons();
}

LRESULT CCanvasConversation::OnORVButtonUp(WPARAM id, LPARAM data) {
  Trace(L"CONV OnORVButtonUp\n");
  switch (static_cast<int>(id)) {
    // Comes from the stop button and also from the end timer. The hint is closed and the engine
    // reset before the frame is asked to go to the intro canvas, with 1 as the data when embedded.
    case kStop: {
      NextHintLevel();
      KillEndTimer();
      const int reset = 2;
      m_xORVSimsManager.HandleCommand(&reset);
      PostToFrame(WM_NAVIGATE, kIntroCanvas, m_bEmbedded ? 1 : 0);
      return 0;
    }
    case kHint:
      // The button toggles: a hint that is open is closed and the level moves on, otherwise the
      // hint for the current level opens. The refresh that follows changes the button's label.
      if (m_bHintShown) {
        NextHintLevel();
      } else {
        ShowHint();
      }
      SetStateButtons();
      return 0;
    // Ends the practice hold set by CheckPlayMode. The empty message then gets the queue served at
    // once, without waiting for other input.
    case kRecord:
      m_iPracticeHold = 0;
      m_iHintLevel = 0;
      if (m_pBar) m_pBar->SetPos(0);
      PostToSelf(WM_NULL);
      return 0;
    case kStart:
      Start();
      return 0;
    case kPractice:
    case kConverse: {
      // Changing the mode on an ended conversation puts it back to playing, so the refresh below
      // does not show it as ended.
      if (m_iPlayState == kEnded) {
        m_iPlayState = kPlaying;
        Redraw();
      }
      // Either button swaps the mode, whichever was pressed, so the button of the current mode has
      // to be unclickable. The subtraction needs the two modes to be 0 and 1.
      m_iMode = 1 - m_iMode;
      SetInstructionText(GetInstructionText());
      m_iPracticeHold = 0;
      m_iHintLevel = 0;
      SetStateButtons();
      return 0;
    }
    case kPlay: {
      if (m_pVideo) {
        Show(m_pVideo->GetPause(), true);
        Enable(m_pVideo->GetPause(), true);
        Show(m_pVideo->GetPlay(), false);
      }
      m_iPlayState = kPlaying;
      const int resume = 4;
      m_xORVSimsManager.HandleCommand(&resume);
      // The state is tested again after the resume command, so recognition starts afresh only if
      // the conversation is still playing and it is the learner's turn to speak.
      if (m_iPlayState == kPlaying && m_xORVSimsManager.GetIndicator() == CConvSimsManager::kIndicatorSpeak)
        m_xORVSimsManager.OnStartSR();
      SetStateButtons();
      return 0;
    }
    case kPause: {
      if (m_pVideo) {
        Show(m_pVideo->GetPlay(), true);
        Enable(m_pVideo->GetPlay(), true);
        Show(m_pVideo->GetPause(), false);
      }
      // Set ahead of the command, so calls the engine makes while pausing already see the paused
      // state.
      m_iPlayState = kPaused;
      const int pause = 3;
      m_xORVSimsManager.HandleCommand(&pause);
      SetStateButtons();
      return 0;
    }
    case kClose:
      // Both messages are posted, so this handler returns before the frame acts on them.
      PostToFrame(WM_CLOSE, 0, 0);
      PostToFrame(WM_NAVIGATE, 9999, 9999);
      return 0;
    default:
      return CCanvasLessonBase::OnORVButtonUp(id, data);
  }
}

// What the engine calls ---------------------------------------------------------------------

void CCanvasConversation::SetHintButtonText(const std::wstring& text) {
  // SetStateButtons comes here on each refresh; an unchanged label is left alone and not set
  // again.
  if (text == m_strHintButtonText) return;
  m_strHintButtonText = text;
  if (m_pHintButton) m_pHintButton->SetText(text);
}

void CCanvasConversation::SetStateButtons() {
  Trace(L"CONV SetStateButtons\n");
  // The practice button is the first control made, so without it there is nothing to refresh. The
  // Show and Enable helpers cover most of the others.
  if (!m_pPractice) return;
  Show(m_pPractice.get(), true);
  Show(m_pConverse.get(), true);
  Show(m_pVideo.get(), true);
  Show(m_pHintButton.get(), true);
  SetHintButtonText(GetAppString(m_bHintShown ? L"BUTTON_HIDE_HINT" : L"BUTTON_SHOW_HINT"));
  // The visible state is decided in one place from these four values, and the lines below only
  // carry it out.
  const ConversationView view =
      DecideConversationView(m_iMode, m_iPlayState, m_xORVSimsManager.GetIndicator(), m_iPracticeHold);
  m_pPractice->SetChecked(view.practiceChecked ? 1 : 0);
  m_pPractice->SetClickable(view.practiceClickable ? 1 : 0);
  m_pConverse->SetChecked(view.converseChecked ? 1 : 0);
  m_pConverse->SetClickable(view.converseClickable ? 1 : 0);
  Show(m_pPanel.get(), view.panelShown);
  // The optional fields have three cases: on, off, or empty, which leaves the control as it is.
  if (view.recordEnabled) Enable(m_pRecord.get(), *view.recordEnabled);
  // A negative slot means that there is no indicator to cover, and the highlight stays where it
  // was.
  if (view.highlightSlot >= 0 && m_pHighlight) {
    // The highlight takes the place of the indicator it covers, as the layout put that one.
    TButtonPush* covered = view.highlightSlot == 0 ? m_pListen.get() : view.highlightSlot == 1 ? m_pSpeak.get()
                                                                                                : m_pWait.get();
    RECT place{};
    covered->GetWindowRect(&place);
    ScreenToClient(&place);
    m_pHighlight->SetText(GetAppString(kIndicatorLabels[view.highlightSlot]));
    // Not repainted by the move, as ShowState draws it right after with the new label.
    m_pHighlight->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    // The face again over what now lies behind it, with the new label.
    m_pHighlight->ShowState(m_pHighlight->GetState(), TRUE);
  }
  Show(m_pListen.get(), view.listenShown);
  Show(m_pSpeak.get(), view.speakShown);
  Show(m_pWait.get(), view.waitShown);
  Show(m_pHighlight.get(), view.highlightShown);
  Show(m_pSpeakHighlight.get(), view.speakHighlightShown);
  if (m_pVideo) {
    if (view.playShown) Show(m_pVideo->GetPlay(), *view.playShown);
    if (view.pauseShown) Show(m_pVideo->GetPause(), *view.pauseShown);
    if (view.playEnabled) Enable(m_pVideo->GetPlay(), *view.playEnabled);
    if (view.pauseEnabled) Enable(m_pVideo->GetPause(), *view.pauseEnabled);
  }
  if (view.hintEnabled) Enable(m_pHintButton.get(), *view.hintEnabled);
  // Last, because Ended may close the frame and navigate away; the controls are settled by then.
  if (view.ended) Ended();
}

void CCanvasConversation::Ended() {
  // Worked out on each call, ahead of the guard, so m_iScore is current when OnSimEnd records it.
  m_iScore = ConversationScore(m_xORVSimsManager.GetAnswerCount(), m_xORVSimsManager.GetScoreTotal());
  // Once per run: later refreshes of the ended screen switch nothing again.
  if (m_bEndHandled) return;
  // Set before the messages go out, so a refresh in between cannot post them twice. Start and
  // ResetView clear it for the next run.
  m_bEndHandled = TRUE;
  CMainFrame* main = GetORVApp() ? GetORVApp()->GetMainFrameObject() : nullptr;
  if (m_bEmbedded) {
    PostToFrame(WM_CLOSE, 0, 0);
    if (main) main->ShowWindow(SW_RESTORE);
  }
  // Sent to the main frame and not to the parent, because an embedded screen's parent has just
  // been asked to close.
  if (main) main->PostMessage(WM_NAVIGATE, kFeedbackCanvas, 0);
  ++m_iFeedbackPosts;
}

void CCanvasConversation::ShowHint() {
  Trace(L"CONV: ShowHint\n");
  if (!m_pHintWindow || !m_pHintButton || !m_pHintButton->GetSafeHwnd()) return;
  RECT anchor{};
  m_pHintButton->GetWindowRect(&anchor);
  SimsSR request;
  // Command 0 asks the engine for the hint text of the level in value; a null text becomes an
  // empty hint.
  request.command = 0;
  request.value = m_iHintLevel;
  m_xORVSimsManager.HandleSR(&request);
  m_strHintText = request.text ? request.text : L"";
  RECT movie = m_rcMovie;
  // The anchor is in screen coordinates, so the movie rectangle is converted to match. The hint
  // spans the movie's width less the margins and opens at the bottom edge of the hint button.
  ClientToScreen(&movie);
  m_pHintWindow->SetAnchor(&anchor);
  m_pHintWindow->SetPosition(movie.left + m_pHintWindow->m_iMarginLeft, anchor.bottom,
                             movie.right - m_pHintWindow->m_iMarginRight, anchor.bottom + 10);
  m_pHintWindow->SetText(m_strHintText);
  // Set before the window slides down, so that OnHintClosed recognises a close that comes straight
  // away.
  m_bHintShown = true;
  m_pHintWindow->SlideDown(this);
}

void CCanvasConversation::OnHintClosed(ORVPullDown*) {
  // When the screen itself closes the hint through NextHintLevel the flag is already off, so the
  // level does not advance twice.
  if (m_bHintShown) NextHintLevel();
}

void CCanvasConversation::NextHintLevel() {
  // Cleared before Close, whose callback leads back to OnHintClosed and would otherwise call this
  // method again.
  m_bHintShown = false;
  if (m_pHintWindow) m_pHintWindow->Close();
  // The levels go round: 0, 1, 2 and back to 0.
  m_iHintLevel = m_iHintLevel < 2 ? m_iHintLevel + 1 : 0;
  SetStateButtons();
  InvalidateControls();
}

void CCanvasConversation::SetMovieBackGround(const std::wstring& picture) {
  Trace(L"CONV: SetMovieBackGround\n");
  // Library 0 is selected only for this load and 1 again at the end, on success and failure alike.
  // A return added in between would leave the wrong one selected.
  SelectLibrary(0);
  // The old picture and its size go first, so if the new one cannot be loaded no background is
  // drawn, rather than the previous one.
  m_pBackground.reset();
  m_iBackgroundWidth = 0;
  m_iBackgroundHeight = 0;
  m_strBackground = picture;
  auto frames = std::make_unique<TAnimationFrames>(Animation, picture);
  if (frames->Exists() && frames->LoadFrames()) {
    m_pBackground = std::move(frames);
    LoadBackgroundSize();
    Invalidate(TRUE);
  } else {
    TraceError(L"CONV: background picture %s not found", picture);
  }
  SelectLibrary(1);
}

void CCanvasConversation::LoadBackgroundSize() {
  const plat::BITMAPINFO* info = m_pBackground ? m_pBackground->GetFrameHeader(0) : nullptr;
  m_iBackgroundWidth = info ? info->bmiHeader.biWidth : 0;
  // A bitmap stored top-down has a negative height: -370 counts as 370 here.
  m_iBackgroundHeight = info ? std::abs(info->bmiHeader.biHeight) : 0;
}

void CCanvasConversation::RefreshMovieBackGround() {
  Trace(L"CONV: RefreshMovieBackGround\n");
  // Loads the frames of the picture already held and takes its size again; the repaint follows
  // even if that fails.
  if (m_pBackground && m_pBackground->LoadFrames()) LoadBackgroundSize();
  Invalidate(TRUE);
  InvalidateControls();
}

void CCanvasConversation::CheckPlayMode() {
  Trace(L"CONV: CheckPlayMode\n");
  // In converse mode the queue pauses for a number of messages and goes on by itself. In practice
  // mode it stands still until the learner acts, and the refresh brings the controls into line
  // with the hold.
  if (m_iMode == kModeConverse) {
    m_nServiceCountdown = kServiceCountdown;
  } else {
    m_iPracticeHold = 1;
    SetStateButtons();
    m_nServiceCountdown = 0;
  }
  UpdateServiceTimer();
}

void CCanvasConversation::InvalidateControls() {
  // The windows belong to the engine, and entries that are null or have no window are passed over.
  for (const auto& [id, window] : m_xORVSimsManager.GetAOWindows())
    if (window && window->GetSafeHwnd()) window->Invalidate(TRUE);
}

void CCanvasConversation::OnSimEnd() {
  Trace(L"CONV: OnSimEnd\n");
  if (m_pHintWindow) m_pHintWindow->Close();
  m_bHintShown = false;
  m_iHintLevel = m_iHintLevel < 2 ? m_iHintLevel + 1 : 0;
  SetStateButtons();
  InvalidateControls();
  // The ended state is set only after the hint is put away. The refresh that follows can then
  // reach Ended, which computes the score, so the score must be recorded after it.
  m_iPlayState = kEnded;
  SetStateButtons();
  // When the timer fires, OnTimer posts kStop, which takes the frame to the intro canvas.
  if (GetSafeHwnd()) m_nEndTimer = SetTimer(kEndTimer, kEndTimerMs);
  // The two modes are recorded under different numbers, 31 for converse and 18 for practice.
  RecordExerciseScore(9, m_iMode == kModeConverse ? 31 : 18, m_iScore, 0, 5, 1, GetUserCurrentChapter(), 0);
}

void CCanvasConversation::SRTimerUpdate() {
  // The subtraction is unsigned, so it stays right when the tick count wraps round to zero.
  const DWORD elapsed = plat::GetTickCount() - m_xORVSimsManager.GetRecognitionStart();
  // Elapsed time as a percentage: if the limit were 5000 ms, 1250 ms would give 25. Past the limit
  // the bar keeps its last position.
  if (elapsed <= kSpeakingTimeMs && m_pBar) m_pBar->SetPos(static_cast<int>(elapsed * 100 / kSpeakingTimeMs));
}
