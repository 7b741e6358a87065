/*
 * Builds the canvas's two controls, a read-only instruction and one push button, and turns that
 * button's command into a second CMainFrame. OnORVButtonUp compares the incoming id with the
 * button's command and calls OpenEmbeddedConversation, which makes and shows the frame, directs it
 * to the intro canvas and puts the main window out of use. The main frame holds the embedded
 * window's handle, and that handle decides whether a later click opens a frame or restores one.
 */
#include "screens/lessons/conversation/CanvasConversationSmall.h"

#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/text/TTextStyle.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

IMPLEMENT_DYNCREATE(CCanvasConversationSmall, CCanvasLessonBase)

namespace {

constexpr int kOpenStyles[] = {20, 21, 21};
constexpr int kInstructionPointSize = 9;

}  // namespace

CCanvasConversationSmall::CCanvasConversationSmall() { m_rcMainPane = RECT{5, 42, 585, 585}; }

CCanvasConversationSmall::~CCanvasConversationSmall() {
  // The edit control goes before m_pFont, which it was given through SetFont. Left to member
  // order, m_pFont would be destroyed first, because it is declared after m_pInstruction.
  m_pOpen.reset();
  m_pInstruction.reset();
}

BOOL CCanvasConversationSmall::GetMainPaneRect(RECT& rc) {
  rc = RECT{5, 42, 585, 585};
  return TRUE;
}

std::wstring CCanvasConversationSmall::GetActivityItemName() {
  return GetAppString(L"ACTIVITY_MENU_COMP_CONVERSATION");
}

void CCanvasConversationSmall::ConstructObjects() {
  CCanvasLessonBase::ConstructObjects();
  RECT rc{100, 200, 450, 230};
  auto layout = CreateItem(1, 0, rc);
  const plat::LOGFONTW lf = MakeStyleLogFont(kInstructionPointSize, L"Arial", plat::FW_BOLD, false, false, 0);
  m_pFont = std::make_unique<plat::CFont>();
  m_pFont->CreateFontIndirect(&lf);
  m_pInstruction = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), GetAppColor(L"WHITE_BACKGROUND"), this);
  m_pInstruction->Create(WS_CHILD | WS_VISIBLE | plat::ES_MULTILINE | plat::ES_READONLY, rc, this, kEditId);
  m_pInstruction->SetFont(m_pFont.get());
  m_pInstruction->SetBackColor(GetAppColor(L"WHITE"), FALSE);
  m_pInstruction->SetTextColor(GetAppColor(L"BLACK"), FALSE);
  m_pInstruction->SetReadOnly(TRUE);
  m_pInstruction->SetText(GetAppString(L"GOFISH_SMALL_INSTRUCTION"));
  AddChild(m_pInstruction.get(), std::move(layout));

  rc = RECT{125, 260, 425, 282};
  // The first layout item was moved into AddChild, so the variable is filled anew for the button.
  layout = CreateItem(1, 0, rc);
  m_pOpen = std::make_unique<TButtonPush>();
  m_pOpen->CreateButton(GetAppString(L"CONVERSATION_OPEN_WINDOW"), &rc, this, kOpenStyles[0], kOpenStyles[1],
                        kOpenStyles[2], L"ANI_BUTTONS_PUSH", 2);
  m_pOpen->SetCommand(kOpen);
  m_pOpen->SetNotifyMode(0);
  m_pOpen->ShowWindow(SW_SHOW);
  AddChild(m_pOpen.get(), std::move(layout));
}

LRESULT CCanvasConversationSmall::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (static_cast<int>(id) == kOpen) return OpenEmbeddedConversation();
  return CCanvasLessonBase::OnORVButtonUp(id, data);
}

int CCanvasConversationSmall::OpenEmbeddedConversation() {
  CORVApp* app = GetORVApp();
  CMainFrame* main = app ? app->GetMainFrameObject() : nullptr;
  // Without a live main window there is nothing to parent the new frame or to minimise, so nothing
  // is opened.
  if (!main || !main->GetSafeHwnd()) return 0;
  // One embedded frame at a time: a second one would share the microphone with the first.
  if (const HWND open = main->GetEmbeddedFrame(); open && plat::IsWindow(open)) {
    plat::ShowWindow(open, SW_RESTORE);
    plat::SetForegroundWindow(open);
    return 0;
  }
  // Owned here until Create succeeds, so the failure return below frees the frame object.
  auto frame = std::make_unique<CMainFrame>(main, 1, 500);
  if (!frame->Create(kFrameResource)) {
    Trace(L"CONV: the embedded conversation frame could not be made\n");
    return 0;
  }
  // The window is made: from here the frame deletes itself when its window goes.
  CMainFrame* embedded = frame.release();
  embedded->DeleteWithWindow();
  embedded->ShowWindow(SW_SHOW);
  embedded->UpdateWindow();
  embedded->ShowWindow(SW_SHOWMAXIMIZED);
  // The handle recorded here is what the check above finds on the next click.
  main->SetEmbeddedFrame(embedded->m_hWnd);
  // Posted rather than sent, so the new frame handles it when messages are next pumped, not inside
  // this call.
  embedded->PostMessage(WM_NAVIGATE, kIntroCanvas, 1);
  main->ShowWindow(SW_MINIMIZE);
  main->BeginModalState();
  return 1;
}
