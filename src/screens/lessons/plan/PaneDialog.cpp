/*
 * Gives the lesson plan's dialogs their border settings, frame painting and a way to add buttons
 * and labels. Each control is a child of a panel, which is a child of the dialog, and the three
 * vectors own them all. The plain pointers handed out by AddButton and AddLabel are therefore good
 * only as long as the dialog object lives.
 */
#include "screens/lessons/plan/PaneDialog.h"

#include "framework/base/AppVariables.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TToy.h"
#include "framework/windows/TPanel.h"
#include "framework/windows/TWndFocusItem.h"
#include "platform/draw/CDC.h"
#include "platform/window/PaintApi.h"
#include "screens/lessons/PaneFrame.h"

namespace {

constexpr wchar_t kButtonArt[] = L"ANI_BUTTONS_PUSH";
constexpr int kButtonSlices = 2;

}  // namespace

CPaneDialog::CPaneDialog(UINT templateId, plat::CWnd* parent)
    : TDialog(templateId, parent, L"", L"", 0, 0),
      m_iPaneBorderThick(GetAppInt(L"PANE_BORDER_THICK")),
      m_iPaneBorderThin(GetAppInt(L"PANE_BORDER_THIN")),
      m_crPaneBorder(GetAppColor(L"PANE_BORDER_COLOR")) {}

CPaneDialog::~CPaneDialog() {
  // Cleared in the body, so the controls and then their parent panels are gone before the base
  // class destructor runs.
  m_arrButtons.clear();
  m_arrLabels.clear();
  m_arrPanels.clear();
}

void CPaneDialog::DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color) {
  DrawPaneFrame(dc, rc, width, color);
}

std::unique_ptr<TFocusItem> CPaneDialog::CreateControlBorder(plat::CWnd* wnd, int width, int gap, COLORREF color,
                                                             BOOL alwaysDrawn) {
  // A null window gives a null handle. The defaults come from the virtual getters, so a derived
  // dialog that overrides them changes its borders too.
  return std::make_unique<TWndFocusItem>(wnd ? wnd->m_hWnd : nullptr, width == -1 ? GetPaneBorderThin() : width,
                                         color == static_cast<COLORREF>(-1) ? GetPaneBorderColor() : color, gap,
                                         alwaysDrawn);
}

void CPaneDialog::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  plat::BeginPaint(m_hWnd, &ps);
  dc.Attach(ps.hdc);
  DrawFrames(&dc);
  // The wrapper lets go of the device context first, because EndPaint releases it.
  dc.Detach();
  plat::EndPaint(m_hWnd, &ps);
}

RECT CPaneDialog::ClientRect() const {
  RECT rc{};
  GetClientRect(&rc);
  return rc;
}

TButtonPush* CPaneDialog::AddButton(const RECT& rc, const std::wstring& label, int command) {
  auto panel = std::make_unique<TSingleWndPanel>();
  panel->Create(0, WS_CHILD | WS_VISIBLE, rc, this, 0);
  panel->SetBackColor(GetBackColor());
  // The button reports its click to its parent, the panel; this entry is what makes the click
  // reach the dialog's OnMessage.
  panel->AddForwardedMessage(WM_TOY_CLICKED);
  auto button = std::make_unique<TButtonPush>();
  button->SetCommand(command);
  button->SetNotifyMode(0);
  // Child coordinates start at the panel's own corner: a panel at 100, 400, 220, 422 holds a
  // button at 0, 0, 120, 22.
  RECT inside{0, 0, rc.right - rc.left, rc.bottom - rc.top};
  button->CreateButtonInParent(label, panel.get(), &inside, kButtonStyle, kButtonHoverStyle, kButtonHoverStyle,
                               kButtonArt, kButtonSlices);
  // The button is made at its art's size; it takes the whole panel, as the screens' buttons do.
  button->MoveWindow(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
  button->ShowWindow(SW_SHOW);
  m_arrPanels.push_back(std::move(panel));
  m_arrButtons.push_back(std::move(button));
  // The vector holds pointers, so this address stays good when later buttons make the vector grow.
  return m_arrButtons.back().get();
}

TButtonText* CPaneDialog::AddLabel(const RECT& rc, const std::wstring& text) {
  auto panel = std::make_unique<TSingleWndPanel>();
  panel->Create(0, WS_CHILD | WS_VISIBLE, rc, this, 0);
  panel->SetBackColor(GetBackColor());
  auto label = std::make_unique<TButtonText>(0);
  label->CreateLabel(kLabelStyle, text, 0, 0, rc.right - rc.left, rc.bottom - rc.top, panel.get());
  label->ShowWindow(SW_SHOW);
  m_arrPanels.push_back(std::move(panel));
  m_arrLabels.push_back(std::move(label));
  return m_arrLabels.back().get();
}
