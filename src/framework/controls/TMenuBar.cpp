/*
 * Keeps a set of menus and shows the one m_pCurrent points to. Each menu has its own background
 * surface, into which layout draws the buttons in their normal look; painting copies that surface
 * to the window and lays the hover or selected look over it. A changed text or menu sets
 * m_bRelayout, and the next PaintContent does the layout before it draws. Mouse moves track the
 * hover button under capture; releasing the left button posts the click, opens a drop-down if
 * there is one and selects the home menu again. Buttons and drop-down items can be added only once
 * the window exists.
 */
#include "framework/controls/TMenuBar.h"

#include "framework/controls/AnimationCursor.h"
#include "framework/base/AppVariables.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/text/TTextManager.h"
#include "framework/base/Trace.h"
#include "platform/controls/PopupMenuApi.h"
#include "platform/window/CWinThread.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

namespace {

constexpr WORD kMenuButtonCursor = 165;
constexpr int kButtonPadding = 10;
constexpr int kColumnGap = 5;

}  // namespace

TMenuBar::TMenuBar() : m_pTextManager(GetTextManager()) {}

// The timer goes first, while the bar still has its window handle; m_pCurrent only points into
// m_arrMenus and must not outlive it.
TMenuBar::~TMenuBar() {
  StopHoldTimer();
  m_pCurrent = nullptr;
  FreeMenus();
}

// Building -----------------------------------------------------------------------------------

MenuBarMenu* TMenuBar::GetMenu(UINT key, bool create) {
  // The pointer handed out stays owned by m_arrMenus. It survives later additions, since growing
  // the vector moves the unique_ptrs and not the menus, but FreeMenus ends it.
  for (const auto& menu : m_arrMenus)
    if (menu->m_nKey == key) return menu.get();
  if (!create) return nullptr;
  m_arrMenus.push_back(std::make_unique<MenuBarMenu>(this, key));
  return m_arrMenus.back().get();
}

// Creates the menu on first use. The answer is 0 only without a window; a button key already in
// the menu leaves that button as it is and still answers 1. A style of 0 takes the bar's default
// as it stands at this moment.
BOOL TMenuBar::AddMenuItem(UINT menuKey, UINT buttonKey, const std::wstring& text, int side, DWORD flags, WORD normal,
                           WORD fly, WORD selected) {
  if (!m_hWnd) return 0;
  MenuBarMenu* menu = GetMenu(menuKey, true);
  menu->m_pOwner = this;
  if (menu->FindButton(buttonKey)) return 1;
  menu->m_arrButtons.push_back(std::make_unique<MenuBarButton>(this, buttonKey, text, side, flags,
                                                               normal ? normal : m_wButtonStyles[0],
                                                               fly ? fly : m_wButtonStyles[1],
                                                               selected ? selected : m_wButtonStyles[2]));
  if (flags & MenuBarButton::kTitle) menu->m_pTitle = menu->m_arrButtons.back().get();
  // Only the shown menu needs a new layout now; another one gets it when SelectMenu makes it
  // current.
  if (menu == m_pCurrent) m_bRelayout = TRUE;
  return 1;
}

// Neither menu nor button is created here: if one is missing, nothing is added and the answer is
// still 1. The drop-down is made with its first item, so the styles and colours of later calls for
// the same button have no effect.
BOOL TMenuBar::AddDropDownItem(UINT menuKey, UINT buttonKey, UINT id, const std::wstring* text, WORD normal,
                               WORD selected, COLORREF back, COLORREF selectedBack) {
  if (!m_hWnd) return 0;
  MenuBarMenu* menu = GetMenu(menuKey, false);
  MenuBarButton* button = menu ? menu->FindButton(buttonKey) : nullptr;
  if (!button) return 1;
  if (!button->m_pDropDown) {
    button->m_pDropDown = std::make_unique<TMenuItemDraw>(normal, selected, back, selectedBack, GetAppInt(L"MENU_VPADDING"));
    // The constructor took the global text manager; the bar may have been given another through
    // SetTextManager.
    button->m_pDropDown->m_pTextManager = m_pTextManager;
    button->m_pDropDown->CreatePopupMenu();
  }
  button->m_pDropDown->AppendItem(id, text);
  return 1;
}

BOOL TMenuBar::AddMenuItemDefault(UINT menuKey, UINT buttonKey, UINT id, const std::wstring* text) {
  return AddDropDownItem(menuKey, buttonKey, id, text, m_wDropDownStyles[0], m_wDropDownStyles[1], m_crDropDown[0],
                         m_crDropDown[1]);
}

BOOL TMenuBar::AddMenuSeparator(UINT menuKey, UINT buttonKey) {
  if (!m_hWnd) return 0;
  MenuBarMenu* menu = GetMenu(menuKey, false);
  MenuBarButton* button = menu ? menu->FindButton(buttonKey) : nullptr;
  // A null text makes the separator. Without an earlier item there is no drop-down yet, and the
  // call does nothing.
  if (button && button->m_pDropDown) button->m_pDropDown->AppendItem(0, nullptr);
  return 1;
}

// Sets the default for buttons added later with style 0. Existing buttons were handed their
// numbers in AddMenuItem and are not touched, even with repaint set.
void TMenuBar::SetItemStyleNormal(WORD style, BOOL repaint) {
  m_wButtonStyles[0] = style;
  if (repaint) Redraw();
}

void TMenuBar::SetItemStyleFly(WORD style, BOOL repaint) {
  m_wButtonStyles[1] = style;
  if (repaint) Redraw();
}

void TMenuBar::SetItemStyleSelected(WORD style, BOOL repaint) {
  m_wButtonStyles[2] = style;
  if (repaint) Redraw();
}

// Makes menuKey the home menu and shows it; key 0 keeps the home menu and just selects it again.
void TMenuBar::SetTitleStyle(UINT menuKey) {
  if (menuKey) m_nHomeMenu = menuKey;
  if (m_nHomeMenu) SelectMenu(m_nHomeMenu);
}

void TMenuBar::FreeMenus() {
  m_pCurrent = nullptr;
  m_arrMenus.clear();
}

// Operations ---------------------------------------------------------------------------------

void TMenuBar::SelectButton(UINT buttonKey) {
  if (!m_bShown || !m_pCurrent) return;
  MenuBarButton* chosen = nullptr;
  for (const auto& b : m_pCurrent->m_arrButtons) {
    // Buttons with neither flag keep their state; the others act as a radio group in which at most
    // the given key stays selected.
    if (!(b->m_dwFlags & (MenuBarButton::kSelectable | MenuBarButton::kStartsSelected))) continue;
    b->m_bSelected = b->m_nKey == buttonKey ? TRUE : FALSE;
    if (b->m_bSelected) chosen = b.get();
  }
  if (!chosen) return;
  // Reached only when the key matched; otherwise m_pPressed, the title and the painted bar stay as
  // they were.
  m_pCurrent->m_pPressed = chosen;
  Redraw();
  UpdateTitle(m_pCurrent->m_nKey, chosen->m_strText);
}

// An image button is as large as the first frame of its animation, a text button as its text in
// style 0 of its style array. Whatever can't be loaded or has no style measures 0 x 0.
SIZE TMenuBar::MeasureButton(MenuBarButton* button) {
  if (button->m_dwFlags & MenuBarButton::kImage) {
    TResource* resource = m_pResources ? m_pResources->GetResource(1, button->m_strAnimation, FALSE, 1) : nullptr;
    auto* art = dynamic_cast<TResourceAnimation*>(resource);
    SIZE size{0, 0};
    if (art && art->Load(1, 1, 1) && art->GetFrames() && !art->GetFrames()->empty())
      size = SIZE{art->GetFrames()->front().m_nWidth, art->GetFrames()->front().m_nHeight};
    // Gives back what GetResource handed out, also when it was no animation. The size is copied by
    // now, so the frames are no longer needed.
    if (resource) m_pResources->ReleaseResource(resource);
    return size;
  }
  TTextStyle* style = m_pTextManager && button->m_arrStyles[0] ? m_pTextManager->GetStyle(button->m_arrStyles[0]) : nullptr;
  if (!style) return SIZE{0, 0};
  return m_pTextManager->MeasureTextSize(style, button->m_strText, button->m_nFormat);
}

void TMenuBar::SetTitle(UINT menuKey, const std::wstring& text) {
  Trace(L"+++++++++++++++++++++++++++++ SetTitle: %s", text);
  GetTitleKey(menuKey);
}

void TMenuBar::UpdateTitle(UINT menuKey, const std::wstring& text) {
  const UINT key = GetTitleButtonKey(menuKey);
  // The base GetTitleButtonKey answers 0, so titles change only in a derived bar that names a
  // title button.
  if (!key) return;
  MenuBarMenu* menu = GetMenu(menuKey, false);
  MenuBarButton* button = menu ? menu->FindButton(key) : nullptr;
  if (!button) return;
  button->m_strText = text;
  // The rendered images still show the old text; dropping them makes the next layout render the
  // button anew.
  button->DropImages();
  if (menu == m_pCurrent) {
    m_bRelayout = TRUE;
    Redraw();
  }
}

// When AllocBarSurfaces answers FALSE the button images are kept; otherwise those of the current
// menu are dropped, to be rendered for the new surface.
BOOL TMenuBar::ResizeBar(int width, int height, COLORREF fill, BOOL force) {
  if (!AllocBarSurfaces(width, height, fill, force)) return FALSE;
  if (m_pCurrent) {
    for (const auto& b : m_pCurrent->m_arrButtons) {
      b->m_pOwner = this;
      b->DropImages();
    }
  }
  return TRUE;
}

void TMenuBar::SelectMenu(UINT menuKey) {
  for (const auto& menu : m_arrMenus) menu->m_bActive = menu->m_nKey == menuKey ? TRUE : FALSE;
  MenuBarMenu* menu = GetMenu(menuKey, false);
  // Selecting the menu already shown keeps its hover and selection; only a real switch starts with
  // a clean state. An unknown key leaves m_pCurrent alone.
  if (menu && menu != m_pCurrent) {
    m_pCurrent = menu;
    m_bRelayout = TRUE;
    for (const auto& b : menu->m_arrButtons) b->m_bSelected = FALSE;
    menu->m_pHover = nullptr;
    menu->m_pPressed = nullptr;
  }
  // Tested outside the switch, so a layout still due from an earlier change is also brought to the
  // screen.
  if (m_bRelayout) Redraw();
}

// The keys are stored before the timer starts, because OnTimer learns only the timer's id and
// takes them from here.
void TMenuBar::StartHoldTimer(UINT menuKey, UINT buttonKey) {
  m_nHoldMenu = menuKey;
  m_nHoldButton = buttonKey;
  // Setting a timer again under the same id restarts it, so repeated calls put the hold off
  // instead of stacking up.
  m_nHoldTimer = m_hWnd ? SetTimer(kHoldTimerId, kHoldMs) : 0;
  if (!m_nHoldTimer) OnHold(menuKey, buttonKey);
}

void TMenuBar::StopHoldTimer() {
  if (m_nHoldTimer && m_hWnd) KillTimer(kHoldTimerId);
  m_nHoldTimer = 0;
}

void TMenuBar::OnTimer(UINT_PTR id) {
  if (id != kHoldTimerId) {
    TToolBar::OnTimer(id);
    return;
  }
  // One-shot: stopped before the hook runs, on the UI thread.
  StopHoldTimer();
  // StopHoldTimer clears only the timer, so both keys are still there for the hook.
  OnHold(m_nHoldMenu, m_nHoldButton);
}

// Layout and painting ------------------------------------------------------------------------

void TMenuBar::DrawButtonInto(MenuBarMenu* menu, MenuBarButton* button) {
  if (!button->m_bMeasured) {
    button->m_iWidth = MeasureButton(button).cx;
    button->m_bMeasured = true;
  }
  // The image is rendered at first need and then reused; if rendering fails, the background stays
  // empty at this place.
  if (!button->GetImage(MenuBarButton::kNormal) && !button->Render(MenuBarButton::kNormal)) return;
  TBackDrop* image = button->GetImage(MenuBarButton::kNormal);
  if (!menu->m_pBackground) return;
  TBlitOptions opaque;
  opaque.m_iMode = TBlitOptions::kModeOpaque;
  opaque.m_iDepth = menu->m_pBackground->m_iDepth;
  const RECT all{0, 0, image->m_iWidth, image->m_iHeight};
  const RECT at = menu->m_pBackground->SurfaceRows(button->m_rc);
  menu->m_pBackground->Blit(at.left, at.top, image, &all, &opaque);
}

// Places the buttons in the order they were added, moving a left edge rightwards and a right edge
// leftwards. Buttons flagged for the upper or lower row form a column of two lines, each with its
// own running end. The width comes from the main window when there is one, the height from the
// bar.
void TMenuBar::LayoutMenu(MenuBarMenu* menu) {
  RECT client = m_rcBar;
  if (plat::CWnd* main = plat::AfxGetMainWnd()) main->GetClientRect(&client);
  const int barHeight = m_rcBar.bottom - m_rcBar.top;
  int left = client.left;
  int right = client.right;
  bool inColumn = false;
  int columnLeft = 0;
  int upperEnd = 0;
  int lowerEnd = 0;
  for (const auto& owned : menu->m_arrButtons) {
    MenuBarButton* b = owned.get();
    if (!b->m_bMeasured) {
      const SIZE size = MeasureButton(b);
      // The padding widens the button only once, at its first measuring: a text 80 wide gives a
      // button 90 wide.
      b->m_iWidth = size.cx + kButtonPadding;
      b->m_iHeight = size.cy;
      b->m_bMeasured = true;
    }
    const bool upper = (b->m_dwFlags & MenuBarButton::kUpperRow) != 0;
    const bool lower = (b->m_dwFlags & MenuBarButton::kLowerRow) != 0;
    // The first button without a row flag closes the column and goes past the longer line. With
    // left at 100 the column starts at 105; lines ending at 165 and 145 put the next button at
    // 170.
    if (inColumn && !upper && !lower) {
      inColumn = false;
      left = std::max(upperEnd, left) + kColumnGap;
    }
    int top = 0;
    if (upper || lower) {
      if (!inColumn) {
        inColumn = true;
        columnLeft = left + kColumnGap;
        upperEnd = lowerEnd = columnLeft;
      }
      // Centres two lines of this button's height. In a bar 50 high, buttons 20 high start at 5
      // and 25; in a bar 30 high the upper one starts at -5.
      const int upperTop = (barHeight - 2 * b->m_iHeight) / 2;
      // A reference, so setting end below moves on only the line this button belongs to.
      int& end = upper ? upperEnd : lowerEnd;
      b->m_rc = RECT{end, upper ? upperTop : upperTop + b->m_iHeight, end + b->m_iWidth,
                     (upper ? upperTop : upperTop + b->m_iHeight) + b->m_iHeight};
      DrawButtonInto(menu, b);
      end = b->m_rc.right;
      continue;
    }
    if (b->m_dwFlags & MenuBarButton::kCentred) top = (barHeight - b->m_iHeight) / 2;
    if (b->GetImage(MenuBarButton::kNormal)) {
      DrawButtonInto(menu, b);
      continue;
    }
    // Side 2 fills from the right, so the first such button is outermost: with the edge at 800 and
    // a width of 90 it takes 710 to 800, and the next one ends at 710.
    if (b->m_iSide == 2) {
      b->m_rc = RECT{right - b->m_iWidth, top, right, top + b->m_iHeight};
      DrawButtonInto(menu, b);
      right = b->m_rc.left;
    } else {
      b->m_rc = RECT{left, top, left + b->m_iWidth, top + b->m_iHeight};
      DrawButtonInto(menu, b);
      left = b->m_rc.right;
    }
  }
}

void TMenuBar::Relayout() {
  TBackDrop* bar = GetSurface();
  // Without a surface m_bRelayout stays set, and the next paint tries again.
  if (!bar) return;
  auto prepare = [this, bar](MenuBarMenu* menu) {
    if (!menu->m_pBackground) {
      menu->m_pBackground = std::make_unique<TBackDrop>(bar->m_iWidth, bar->m_iHeight, 0, bar->m_iDepth);
      ShareArtColours(menu->m_pBackground.get());
    }
    TBlitOptions opaque;
    opaque.m_iMode = TBlitOptions::kModeOpaque;
    opaque.m_iDepth = bar->m_iDepth;
    const RECT all{0, 0, bar->m_iWidth, bar->m_iHeight};
    // Copying the empty bar over the background wipes the buttons of the previous layout before
    // they are drawn again.
    menu->m_pBackground->Blit(0, 0, bar, &all, &opaque);
  };
  prepare(m_pCurrent);
  if (m_bFirstLayout) {
    m_bFirstLayout = FALSE;
    // The first time, the menus not shown are laid out too; later each one is laid out when it is
    // selected.
    for (const auto& menu : m_arrMenus) {
      if (menu.get() == m_pCurrent) continue;
      prepare(menu.get());
      LayoutMenu(menu.get());
    }
  }
  LayoutMenu(m_pCurrent);
  m_bRelayout = FALSE;
}

void TMenuBar::PaintContent(plat::CDC* dc, const RECT&) {
  if (!m_pCurrent) return;
  if (m_bRelayout) Relayout();
  TBackDrop* background = m_pCurrent->m_pBackground.get();
  if (!background) return;
  background->Draw(dc, 0, 0, background->m_iWidth, background->m_iHeight, 0, 0, background->m_iWidth,
                   background->m_iHeight);
  // The hover button (and a selected one) shows its own look over the background.
  for (const auto& b : m_pCurrent->m_arrButtons) {
    // Hover wins over selected, but a disabled button never gets the fly look.
    const bool hover = b.get() == m_pCurrent->m_pHover && b->IsEnabled();
    if (!hover && !b->m_bSelected) continue;
    const MenuBarButton::Image look = hover ? MenuBarButton::kFly : MenuBarButton::kSelected;
    // If the look can't be rendered, the normal one already in the background remains visible.
    if (!b->GetImage(look) && !b->Render(look)) continue;
    TBackDrop* image = b->GetImage(look);
    image->Draw(dc, b->m_rc.left, b->m_rc.top, image->m_iWidth, image->m_iHeight, 0, 0, image->m_iWidth, image->m_iHeight);
  }
  m_bPressed = FALSE;
}

void TMenuBar::SetBackground(TBackDrop* source) {
  if (source == m_pBackgroundSource) return;
  if (m_pCurrent && m_pCurrent->m_pBackground) m_bRelayout = TRUE;
  TToolBar::SetBackground(source);
  if (m_pCurrent) {
    Relayout();
    Redraw();
  }
}

// Mouse --------------------------------------------------------------------------------------

bool TMenuBar::OverBar(POINT pt) const {
  // WindowFromPoint takes screen coordinates and finds the topmost window, so a spot covered by
  // another window counts as off the bar even inside its rectangle.
  ClientToScreen(&pt);
  return plat::WindowFromPoint(pt) == m_hWnd;
}

void TMenuBar::OnCaptureChanged(HWND newCapture) {
  if (newCapture != m_hWnd) m_bCapturing = FALSE;
  TToolBar::OnCaptureChanged(newCapture);
}

BOOL TMenuBar::OnSetCursor(HWND, UINT, UINT) {
  plat::SetCursor(m_hCursor ? m_hCursor : plat::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

void TMenuBar::OnMouseMove(UINT flags, POINT pt) {
  if (OverBar(pt)) {
    // With the capture the bar also receives moves outside its window, which is how the branch for
    // leaving the bar gets to run.
    if (plat::GetCapture() != m_hWnd) {
      SetCapture();
      m_bCapturing = TRUE;
    }
    if (m_pCurrent) {
      MenuBarButton* button = m_pCurrent->ButtonAt(pt);
      if (button != m_pCurrent->m_pHover) Redraw();
      m_hCursor = nullptr;
      if (button) {
        if (button->IsEnabled() && !button->m_bSelected) m_hCursor = LoadControlCursor(kMenuButtonCursor);
        m_pCurrent->m_pHover = button;
        // Runs on each move over the button, so the hold fires only after the pointer has rested
        // there for kHoldMs.
        if (button->m_dwFlags & MenuBarButton::kHold) StartHoldTimer(m_pCurrent->m_nKey, button->m_nKey);
      } else {
        m_pCurrent->m_pHover = nullptr;
      }
      // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor has to be set by
      // hand.
      OnSetCursor(m_hWnd, 0, 0);
    }
  } else {
    StopHoldTimer();
    m_hCursor = nullptr;
    OnSetCursor(m_hWnd, 0, 0);
    // Must come before SelectMenu, which clears the hover only of the menu it switches to.
    if (m_pCurrent) m_pCurrent->m_pHover = nullptr;
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    if (m_nHomeMenu) SelectMenu(m_nHomeMenu);
    Redraw();
  }
  TToolBar::OnMouseMove(flags, pt);
}

void TMenuBar::OnLButtonDown(UINT flags, POINT pt) {
  plat::CWnd* main = plat::AfxGetMainWnd();
  if (main) main->SetActiveWindow();
  if (!m_pCurrent) {
    TToolBar::OnLButtonDown(flags, pt);
    return;
  }
  m_strText.clear();
  if (!OverBar(pt)) return;
  SetCapture();
  m_bPressed = TRUE;
  m_bCapturing = TRUE;
  MenuBarButton* button = m_pCurrent->ButtonAt(pt);
  if (!button) return;
  // A disabled hold button doesn't wait for the timer: pressing it runs OnHold at once, for the
  // button under hover.
  if (!button->IsEnabled() && (button->m_dwFlags & MenuBarButton::kHold)) {
    if (m_pCurrent->m_pHover) OnHold(m_pCurrent->m_nKey, m_pCurrent->m_pHover->m_nKey);
    return;
  }
  if (button->IsEnabled() && button->m_nKey) {
    if (button->m_dwFlags & MenuBarButton::kSelectable) {
      // Selecting one button clears all others of the menu, whatever their flags.
      for (const auto& b : m_pCurrent->m_arrButtons) b->m_bSelected = b.get() == button ? TRUE : FALSE;
      m_pCurrent->m_pPressed = button;
    }
    Redraw();
    return;
  }
  TToolBar::OnLButtonDown(flags, pt);
}

void TMenuBar::OnLButtonUp(UINT flags, POINT pt) {
  if (!OverBar(pt) || !m_pCurrent) return;
  MenuBarButton* button = m_pCurrent->ButtonAt(pt);
  if (!button || !button->IsEnabled()) return;
  plat::CWnd* main = plat::AfxGetMainWnd();
  // Copied now, since the title update further down may overwrite the text of this very button.
  const std::wstring text = button->m_strText;
  if (button->m_dwFlags & MenuBarButton::kTitle) {
    // Command 0, the base answer, means the title has no command of its own, and the frame window
    // is sent to a null target instead.
    const UINT command = GetTitleCommand(m_pCurrent->m_nKey);
    if (command && main) {
      main->PostMessage(WM_MENUBAR_CLICKED, command, static_cast<LPARAM>(command));
    } else if (auto* frame = dynamic_cast<TFrameWindow*>(main)) {
      frame->GoToTarget(nullptr);
    }
  } else {
    if (main) main->PostMessage(WM_MENUBAR_CLICKED, button->m_nKey, 0);
    if (button->m_pDropDown && main) {
      // TrackPopupMenu needs screen coordinates; the menu opens below the button, 3 pixels in from
      // its left edge.
      POINT corner{button->m_rc.left + 3, button->m_rc.bottom};
      ClientToScreen(&corner);
      // The menu owner is the main window: the choice arrives there as WM_COMMAND.
      button->m_pDropDown->TrackPopupMenu(plat::TPM_RIGHTBUTTON, corner.x, corner.y, main);
    }
  }
  if (m_nHomeMenu) SelectMenu(m_nHomeMenu);
  // After the switch the current menu is normally the home menu, so the clicked button's text goes
  // into the home menu's title and not into that of the menu just left.
  UpdateTitle(GetCurrentMenuKey(), text);
  TToolBar::OnLButtonUp(flags, pt);
}
