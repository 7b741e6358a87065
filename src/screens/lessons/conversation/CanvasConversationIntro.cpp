/*
 * Builds a screen with a picture, a small transport bar and, when embedded, a close button, and
 * turns clicks on play and close into messages posted to the parent window. OnSelect stores the
 * embedded flag that the rectangles, the child controls and the navigation parameter depend on, so
 * it has to run before ConstructObjects. The bar and the close button last until the screen is
 * destroyed, while the picture is made on activation and dropped on deactivation.
 */
#include "screens/lessons/conversation/CanvasConversationIntro.h"

#include "app/AOMenu.h"
#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TPicture.h"
#include "resources/TVideoControl.h"

IMPLEMENT_DYNCREATE(CCanvasConversationIntro, CCanvasLessonBase)

namespace {

constexpr UINT WM_INTRO_BUTTON = WM_APP + 11;
constexpr int kVideoControlId = 10000;
constexpr int kVideoWidth = 94;
constexpr int kVideoHeight = 35;
constexpr int kVideoGap = 40;
constexpr int kCloseStyles[] = {89, 90, 90};

}  // namespace

CCanvasConversationIntro::CCanvasConversationIntro() = default;

CCanvasConversationIntro::~CCanvasConversationIntro() {
  m_pPicture.reset();
  m_pClose.reset();
  m_pVideo.reset();
}

std::wstring CCanvasConversationIntro::GetInstructionText() { return GetAppString(L"INTRODUCTION_INSTRUCTION"); }

// Only the exact value 1 embeds the screen; any other value selects the full layout.
void CCanvasConversationIntro::OnSelect(UINT, UINT data) { m_bEmbedded = data == 1 ? TRUE : FALSE; }

BOOL CCanvasConversationIntro::GetMainPaneRect(RECT& rc) {
  rc = m_bEmbedded ? RECT{5, 42, 790, 542} : RECT{5, 42, 585, 585};
  return TRUE;
}

BOOL CCanvasConversationIntro::GetInfoPaneRect(RECT& rc) {
  if (!m_bEmbedded) return CCanvasLessonBase::GetInfoPaneRect(rc);
  // Left and top come from the main pane, while right and bottom stretch to 5 pixels inside the
  // client area: a client of 800 by 600 gives {5, 42, 795, 595}.
  GetMainPaneRect(rc);
  const RECT client = ClientRect();
  rc.right = client.right - 5;
  rc.bottom = client.bottom - 5;
  return TRUE;
}

BOOL CCanvasConversationIntro::GetInstructionRect(RECT& rc) {
  rc = m_bEmbedded ? RECT{10, 47, 775, 92} : RECT{10, 47, 570, 92};
  return TRUE;
}

std::wstring CCanvasConversationIntro::GetActivityItemName() {
  return GetAppString(L"ACTIVITY_MENU_COMP_CONVERSATION");
}

void CCanvasConversationIntro::ConstructObjects() {
  GetMainPaneRect(m_rcMainPane);
  CCanvasLessonBase::ConstructObjects();
  // Both layouts keep the picture at 632 by 370; the embedded one only sits 45 pixels higher.
  m_rcPicture = m_bEmbedded ? RECT{30, 49, 662, 419} : RECT{30, 94, 662, 464};
  // The bar hangs 40 pixels below the picture, so it follows the layout: {30, 459, 124, 494} when
  // embedded, {30, 504, 124, 539} otherwise.
  RECT rc{m_rcPicture.left, m_rcPicture.bottom + kVideoGap, m_rcPicture.left + kVideoWidth,
          m_rcPicture.bottom + kVideoGap + kVideoHeight};
  auto layout = CreateItem(1, 0, rc);
  m_pVideo = std::make_unique<TVideoControl>();
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKHALF");
  m_pVideo->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP");
  // The transport buttons post their clicks; the bar passes them on to this screen.
  for (TButtonPush* button : {m_pVideo->GetPlay(), m_pVideo->GetPause(), m_pVideo->GetStop()})
    if (button) button->SetNotifyMode(0);
  if (TButtonPush* play = m_pVideo->GetPlay()) {
    play->SetCommand(kPlay);
    play->SetParam(0);
  }
  if (TButtonPush* stop = m_pVideo->GetStop()) stop->Enable(FALSE);
  AddChild(m_pVideo.get(), std::move(layout));
  if (m_bEmbedded) {
    rc = RECT{540, 467, 740, 489};
    // The previous layout item was moved into AddChild, so the variable needs a new one before it
    // is used again.
    layout = CreateItem(1, 0, rc);
    m_pClose = std::make_unique<TButtonPush>();
    m_pClose->CreateButton(GetAppString(L"BUTTON_CLOSE_WINDOW"), &rc, this, kCloseStyles[0], kCloseStyles[1],
                           kCloseStyles[2], L"DEFAULT", 2);
    m_pClose->SetCommand(kClose);
    m_pClose->SetNotifyMode(0);
    m_pClose->ShowWindow(SW_SHOW);
    AddChild(m_pClose.get(), std::move(layout));
  }
}

void CCanvasConversationIntro::OnCanvasSetActive() {
  CCanvasLessonBase::OnCanvasSetActive();
  SelectLibrary(0);
  if (m_bEmbedded) {
    if (CAOMenu* side = GetSidePanel(); side && side->GetSafeHwnd()) side->ShowWindow(SW_HIDE);
  }
  m_pPicture = std::make_unique<TPicture>(0);
  // The picture is created between the two SelectLibrary calls. Success and failure both reach the
  // second one; an early return here would leave selection 0 active.
  if (!m_pPicture->CreateFromResource(L"ANI_CONV_INTRO_BKGD", m_rcPicture.left, m_rcPicture.top, m_rcPicture.right,
                                      m_rcPicture.bottom, this, this, 0, 0, 0)) {
    Trace(L"CONV: the introduction picture could not be shown\n");
    // Without a picture the pointer stays null and the buttons still work.
    m_pPicture.reset();
  } else {
    m_pPicture->ShowWindow(SW_SHOW);
  }
  SelectLibrary(1);
}

void CCanvasConversationIntro::OnCanvasKillActive() {
  CCanvasLessonBase::OnCanvasKillActive();
  if (m_pPicture && m_pPicture->GetSafeHwnd()) m_pPicture->DestroyWindow();
  m_pPicture.reset();
}

bool CCanvasConversationIntro::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_INTRO_BUTTON) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
}

LRESULT CCanvasConversationIntro::OnORVButtonUp(WPARAM id, LPARAM data) {
  plat::CWnd* frame = GetParent();
  switch (static_cast<int>(id)) {
    case kPlay:
      // Posting lets this handler return before the parent changes screens. The 1 or 0 is the form
      // in which OnSelect here reads the embedded flag.
      if (frame) frame->PostMessage(WM_NAVIGATE, kConversationCanvas, m_bEmbedded ? 1 : 0);
      return 0;
    case kClose:
      if (frame) frame->PostMessage(WM_CLOSE, 0, 0);
      return 0;
    default:
      return CCanvasLessonBase::OnORVButtonUp(id, data);
  }
}
