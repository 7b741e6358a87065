/*
 * Runs a browser window whose state lives in a map keyed by window handle. A navigation is first
 * offered to the owner, then Load either shows a local or error page at once or starts a fetch
 * whose completion message leads to the same Show. Show replaces the page, updates the history and
 * lays out; painting, scrolling and mouse input then work on that layout. The owner's handler may
 * destroy the window or navigate again, so state is looked up afresh after an offer and older
 * references must not be used.
 */
#include "platform/browser/WebBrowserControl.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/browser/BrowserPage.h"
#include "platform/browser/PageAddress.h"
#include "platform/browser/PageFetch.h"
#include "platform/controls/ControlClass.h"
#include "platform/controls/ScrollBar.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

constexpr wchar_t kClassName[] = L"OrvWebBrowser";
constexpr UINT kFetchDone = WM_USER + 0x250;
constexpr int kLineStep = 16;
constexpr int kWheelLines = 3;

// The scroll offset is written when the page is left, so going back can return to the same place.
struct HistoryEntry {
  std::string address;
  int scroll = 0;
};

// Everything one browser window keeps between messages. The index current is -1 until a page has
// been shown and afterwards points into history. The fetch pointer is set only while a network
// page is awaited, and the fetch fields beside it say how to show that page when it comes.
struct BrowserState {
  HWND owner = nullptr;
  UINT id = 0;
  std::unique_ptr<BrowserPage> page;
  std::vector<HistoryEntry> history;
  int current = -1;
  int scroll = 0;
  int pageHeight = 0;
  int viewHeight = 0;
  bool barShown = false;
  ScrollBar bar;
  std::shared_ptr<PageFetch> fetch;
  // Raised for each fetch, so a completion message from an earlier one can be told apart.
  WPARAM fetchId = 0;
  std::string fetchAddress;
  // The history entry to return to, or -1 when the page is to be added as a new one.
  int fetchHistoryIndex = -1;
};

std::map<HWND, std::unique_ptr<BrowserState>>& States() {
  static std::map<HWND, std::unique_ptr<BrowserState>> states;
  return states;
}

// Null before WM_NCCREATE and after WM_NCDESTROY, and for a window of another class.
BrowserState* StateOf(HWND hwnd) {
  const auto found = States().find(hwnd);
  return found == States().end() ? nullptr : found->second.get();
}

// Lays the page out at full width first and again at a smaller width only when it turns out taller
// than the view. The bar takes width from the text, so the height must be measured again; the
// second height is the one scrolling uses.
void Layout(HWND hwnd, BrowserState& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int w = client.right;
  const int h = client.bottom;
  s.viewHeight = h;
  if (!s.page || w <= 0) return;
  s.barShown = false;
  s.pageHeight = s.page->Layout(w, h);
  if (!s.page->HidesScrollBars() && s.pageHeight > h && w > ScrollBar::kWidth) {
    s.pageHeight = s.page->Layout(w - ScrollBar::kWidth, h);
    s.barShown = true;
  }
  // A resize can make the page shorter than the old offset allows, so the offset is pulled back
  // into range before the bar is set.
  s.scroll = std::clamp(s.scroll, 0, std::max(0, s.pageHeight - h));
  s.bar.Set(s.pageHeight, h, s.scroll, RECT{w - ScrollBar::kWidth, 0, w, h});
}

void ScrollTo(HWND hwnd, BrowserState& s, int position) {
  // The largest offset puts the page's end at the bottom of the view: 1000 pixels of page in a
  // view of 300 scroll to 700 at most. A page shorter than the view stays at 0.
  const int clamped = std::clamp(position, 0, std::max(0, s.pageHeight - s.viewHeight));
  if (s.page && s.page->HidesScrollBars()) return;
  if (clamped == s.scroll) return;
  s.scroll = clamped;
  RECT client{};
  GetClientRect(hwnd, &client);
  s.bar.Set(s.pageHeight, s.viewHeight, s.scroll, RECT{client.right - ScrollBar::kWidth, 0, client.right, client.bottom});
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Offers an address to the owner; true when the navigation may go on (and the window lives).
bool Offer(HWND hwnd, const std::string& address) {
  BrowserState* s = StateOf(hwnd);
  if (!s) return false;
  NMBEFORENAVIGATE2 record;
  record.hdr.hwndFrom = hwnd;
  record.hdr.idFrom = s->id;
  record.hdr.code = kBeforeNavigate2Code;
  record.url = FromUtf8(address);
  // Copied out of the state, because the handler may destroy the control and s with it. Nothing
  // after the message reads s.
  const HWND owner = s->owner;
  if (owner && IsWindow(owner)) {
    SendMessageW(owner, WM_NOTIFY, static_cast<WPARAM>(s->id), reinterpret_cast<LPARAM>(&record));
  }
  return IsWindow(hwnd) && StateOf(hwnd) && !record.cancel;
}

void Show(HWND hwnd, BrowserState& s, LoadedPage loaded, const std::string& address, int historyIndex) {
  // The offset of the page being left has to be saved before the branches below overwrite scroll
  // and current.
  if (s.current >= 0 && s.current < static_cast<int>(s.history.size())) s.history[static_cast<std::size_t>(s.current)].scroll = s.scroll;
  s.page = std::make_unique<BrowserPage>(std::move(loaded), BrowserContext());
  if (historyIndex < 0 || historyIndex >= static_cast<int>(s.history.size())) {
    // A new page discards the entries after the current one: with three entries and current at 0,
    // one is kept and the new one becomes the second. With current at -1 the list is simply
    // emptied.
    s.history.resize(static_cast<std::size_t>(s.current + 1));
    s.history.push_back(HistoryEntry{address, 0});
    s.current = static_cast<int>(s.history.size()) - 1;
    s.scroll = 0;
  } else {
    s.current = historyIndex;
    // Layout brings this offset back into range if the page has come out shorter than last time.
    s.scroll = s.history[static_cast<std::size_t>(historyIndex)].scroll;
  }
  Layout(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Replaces a fetch still in progress, whatever kind of address comes next, so at most one is
// awaited. For a network address the old page and history stay as they are until the completion
// message arrives.
void Load(HWND hwnd, BrowserState& s, const std::string& address, int historyIndex) {
  if (s.fetch) {
    s.fetch->Cancel();
    s.fetch.reset();
  }
  if (IsHttpAddress(address)) {
    s.fetchAddress = address;
    s.fetchHistoryIndex = historyIndex;
    s.fetch = PageFetch::Start(address, hwnd, kFetchDone, ++s.fetchId);
    return;
  }
  Show(hwnd, s, IsLocalAddress(address) ? LoadLocalPage(address) : MakeErrorPage(address), address, historyIndex);
}

void Navigate(HWND hwnd, const std::string& address) {
  if (!Offer(hwnd, address)) return;
  // The state is fetched only after the offer, since the handler may have changed or removed it.
  if (BrowserState* s = StateOf(hwnd)) Load(hwnd, *s, address, -1);
}

void FollowLink(HWND hwnd, BrowserState& s, const std::string& href) {
  // Empty links and links within the page are ignored.
  if (href.empty() || href[0] == '#' || !s.page) return;
  const std::string target =
      AddressScheme(href).empty() ? ResolveAddress(s.page->Container().BaseAddress(), href) : href;
  if (!MayFollowLink(s.page->Container().PageAddress(), target)) return;
  // Must stay the last step: the owner's handler may destroy the window, and s with it.
  Navigate(hwnd, target);
}

void Paint(HWND hwnd, BrowserState& s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillSolidRect(hdc, &client, RGB(255, 255, 255));
  if (s.page) {
    RECT view = client;
    if (s.barShown) view.right -= ScrollBar::kWidth;
    const int level = SaveDC(hdc);
    // The clip keeps page content that is wider than the view from being drawn over the scroll
    // bar.
    IntersectClipRect(hdc, view.left, view.top, view.right, view.bottom);
    s.page->Draw(hdc, 0, -s.scroll, view);
    RestoreDC(hdc, level);
  }
  if (s.barShown) s.bar.Draw(hdc);
  EndPaint(hwnd, &ps);
}

void OnScroll(HWND hwnd, BrowserState& s, int code, int position) {
  // A page step leaves one line of the old view visible: a view of 300 moves by 284. A very low
  // view still moves by one line.
  const int page = std::max(kLineStep, s.viewHeight - kLineStep);
  switch (code) {
    case SB_LINEUP: ScrollTo(hwnd, s, s.scroll - kLineStep); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, s.scroll + kLineStep); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, s.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, s.scroll + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(hwnd, s, position); break;
    case SB_TOP: ScrollTo(hwnd, s, 0); break;
    // Deliberately past the end; ScrollTo clamps it to the last full view.
    case SB_BOTTOM: ScrollTo(hwnd, s, s.pageHeight); break;
    default: break;
  }
}

void Redraw(HWND hwnd, bool changed) {
  if (changed) InvalidateRect(hwnd, nullptr, FALSE);
}

// Creates the state at WM_NCCREATE and drops it at WM_NCDESTROY; messages outside that span get
// default handling. The reference s is valid only until the owner is notified, because a handler
// may destroy the window.
LRESULT BrowserProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto state = std::make_unique<BrowserState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    state->owner = cs ? cs->hwndParent : nullptr;
    States()[hwnd] = std::move(state);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  BrowserState* state = StateOf(hwnd);
  if (!state) return DefWindowProcW(hwnd, msg, wParam, lParam);
  BrowserState& s = *state;
  // The casts to SHORT keep the sign, as a captured mouse can report positions left of or above
  // the client area. The value is meaningful only for the mouse messages.
  const POINT pt{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
  litehtml::position::vector boxes;
  switch (msg) {
    case WM_CREATE:
      s.id = static_cast<UINT>(GetDlgCtrlID(hwnd));
      return 0;
    case WM_NCDESTROY:
      // A cancelled fetch posts nothing, so no completion is sent to a window that has gone. The
      // erase then frees the page and leaves s dangling.
      if (s.fetch) s.fetch->Cancel();
      States().erase(hwnd);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Paint fills the background itself, so erasing here would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SIZE:
      Layout(hwnd, s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, s.page && s.page->Container().Cursor() == "pointer" ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
      if (s.barShown && s.bar.Dragging()) {
        s.bar.OnMouseMove(hwnd, pt);
        return 0;
      }
      if (s.page && s.page->Document()) {
        // The engine takes the point twice, in page and in client coordinates: at scroll 100 a
        // pointer at y 20 is at 120 on the page.
        Redraw(hwnd, s.page->Document()->on_mouse_over(pt.x, pt.y + s.scroll, pt.x, pt.y, boxes));
        SetCursor(LoadCursorW(nullptr, s.page->Container().Cursor() == "pointer" ? IDC_HAND : IDC_ARROW));
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (s.barShown && s.bar.OnButtonDown(hwnd, pt)) return 0;
      if (s.page && s.page->Document()) Redraw(hwnd, s.page->Document()->on_lbutton_down(pt.x, pt.y + s.scroll, pt.x, pt.y, boxes));
      return 0;
    case WM_LBUTTONUP: {
      if (s.barShown && s.bar.Dragging()) {
        s.bar.OnButtonUp(hwnd);
        return 0;
      }
      s.bar.OnButtonUp(hwnd);
      if (!s.page || !s.page->Document()) return 0;
      Redraw(hwnd, s.page->Document()->on_lbutton_up(pt.x, pt.y + s.scroll, pt.x, pt.y, boxes));
      std::string href;
      // Taking the link and following it come last, since the navigation may end this window's
      // state.
      if (s.page->Container().TakeClickedLink(href)) FollowLink(hwnd, s, href);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // A delta of -120 is one notch towards the user, giving -1 here and a move of 3 * 16 = 48
      // pixels down.
      const int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / WHEEL_DELTA;
      ScrollTo(hwnd, s, s.scroll - notches * kWheelLines * kLineStep);
      return 0;
    }
    case WM_VSCROLL:
      OnScroll(hwnd, s, LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)));
      return 0;
    case WM_KEYDOWN:
      switch (static_cast<UINT>(wParam)) {
        case VK_UP: OnScroll(hwnd, s, SB_LINEUP, 0); break;
        case VK_DOWN: OnScroll(hwnd, s, SB_LINEDOWN, 0); break;
        case VK_PRIOR: OnScroll(hwnd, s, SB_PAGEUP, 0); break;
        case VK_NEXT: OnScroll(hwnd, s, SB_PAGEDOWN, 0); break;
        case VK_HOME: OnScroll(hwnd, s, SB_TOP, 0); break;
        case VK_END: OnScroll(hwnd, s, SB_BOTTOM, 0); break;
        default: break;
      }
      return 0;
    case kFetchDone:
      // A completion posted just before its fetch was replaced still arrives; its id no longer
      // matches and it is dropped.
      if (s.fetch && wParam == s.fetchId) {
        LoadedPage page = s.fetch->TakeResult();
        // Released before Show, so the control no longer counts as loading once the page is up.
        s.fetch.reset();
        Show(hwnd, s, std::move(page), s.fetchAddress, s.fetchHistoryIndex);
      }
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

const wchar_t* RegisterWebBrowserClass() {
  WNDCLASSW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &BrowserProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassOnce(wc);
  return kClassName;
}

void BrowserNavigate(HWND browser, const std::wstring& address) {
  if (!StateOf(browser)) return;
  Navigate(browser, ToUtf8(address));
}

void BrowserGoBack(HWND browser) {
  BrowserState* s = StateOf(browser);
  if (!s || s->current <= 0) return;
  const int target = s->current - 1;
  // A copy, because the handler may navigate and change the history while the offer is out.
  const std::string address = s->history[static_cast<std::size_t>(target)].address;
  if (!Offer(browser, address)) return;
  s = StateOf(browser);
  // The index is checked again, as the history may have become shorter during the offer. Passing
  // the index makes Show move to that entry instead of adding one.
  if (s && target < static_cast<int>(s->history.size())) Load(browser, *s, address, target);
}

std::wstring BrowserLocation(HWND browser) {
  const BrowserState* s = StateOf(browser);
  if (!s || s->current < 0) return {};
  // This is the address that was asked for, which differs from BrowserPageAddress after a
  // redirect. During a fetch it still names the old page.
  return FromUtf8(s->history[static_cast<std::size_t>(s->current)].address);
}

std::wstring BrowserPageAddress(HWND browser) {
  const BrowserState* s = StateOf(browser);
  if (!s || !s->page) return {};
  return FromUtf8(s->page->Address());
}

bool BrowserShowsErrorPage(HWND browser) {
  const BrowserState* s = StateOf(browser);
  return s && s->page && s->page->IsErrorPage();
}

bool BrowserIsLoading(HWND browser) {
  const BrowserState* s = StateOf(browser);
  return s && s->fetch != nullptr;
}

int BrowserScrollPosition(HWND browser) {
  const BrowserState* s = StateOf(browser);
  return s ? s->scroll : 0;
}

int BrowserPageHeight(HWND browser) {
  const BrowserState* s = StateOf(browser);
  return s ? s->pageHeight : 0;
}

bool BrowserHasScrollBar(HWND browser) {
  const BrowserState* s = StateOf(browser);
  return s && s->barShown;
}

}  // namespace plat
