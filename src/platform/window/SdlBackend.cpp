// The SDL2 back end: a host window that stands for the displayed window (the main frame, see
// DisplayedWindow.h) and shows the desktop area under it. SDL's mouse, keyboard and text events
// become our input; the host window's moves, sizes, minimising and closing go to that window.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/Surface.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/DisplayedWindow.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/X11DisplayLoss.h"

namespace plat {
namespace {

UINT VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    default: return 0;
  }
}

int Button(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool g_hiddenWhileNoWindows = false;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SdlBackend final : public DisplayBackend {
 public:
  bool Open(int width, int height) {
    // The window's own surface takes the finished picture. Without this SDL would put a GPU
    // texture behind it, loading OpenGL (and under Xvfb Mesa's software rasteriser and LLVM).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_video = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) EndProcessOnX11DisplayLoss();
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) m_screen = SIZE{mode.w, mode.h};
    // Hidden until there is a window to stand for; placed and sized after it.
    m_window = SDL_CreateWindow("Orvalis", 0, 0, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!m_window) return false;
    m_area = RECT{0, 0, width, height};
    SDL_StartTextInput();
    return true;
  }

  ~SdlBackend() override {
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out shuts SDL down, so what it keeps process-wide (its D-Bus link) goes too.
    if (m_video && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  const char* Name() const override { return "sdl"; }
  bool Polls() const override { return true; }
  SIZE ScreenSize() const override { return m_screen; }

  bool NeedsPresent() override {
    const bool exposed = m_exposed;
    m_exposed = false;
    return exposed;
  }

  void Present(const Surface& desktop, const std::vector<RECT>& dirty) override {
    Follow();
    if (desktop.BitsPerPixel() != 32 || !desktop.TopDown() || !m_shown || m_minimized) return;
    // The surface is the window's until it is resized; SDL makes a new one then.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) return;
    if (surface != m_surface || surface->w != m_surfaceWidth || surface->h != m_surfaceHeight) {
      m_surface = surface;
      m_surfaceWidth = surface->w;
      m_surfaceHeight = surface->h;
      m_whole = true;
    }
    std::vector<SDL_Rect> rects;
    if (m_whole) {
      // Only the part of the shown area that lies on the desktop has pixels; the rest is black.
      const RECT shown{m_area.left, m_area.top, m_area.left + surface->w, m_area.top + surface->h};
      if (shown.left < 0 || shown.top < 0 || shown.right > desktop.Width() || shown.bottom > desktop.Height())
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      rects.push_back(CopyArea(desktop, shown));
    } else {
      for (const RECT& area : dirty) rects.push_back(CopyArea(desktop, area));
    }
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                rects.end());
    if (m_whole) {
      SDL_UpdateWindowSurface(m_window);
    } else if (!rects.empty()) {
      SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
    }
    m_whole = false;
    if (!m_presented && m_target && m_target == MainFrameWindow()) {
      m_presented = true;
      if (TraceEnabled()) TraceWrite(TraceChannel::Normal, L"SDL back end: main frame first presented\n");
    }
  }

  void Pump() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_MOUSEMOTION:
          m_mouseX = e.motion.x + m_area.left;
          m_mouseY = e.motion.y + m_area.top;
          InjectMouseMove(m_mouseX, m_mouseY);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (Button(e.button.button) >= 0) {
            m_mouseX = e.button.x + m_area.left;
            m_mouseY = e.button.y + m_area.top;
            InjectMouseButton(m_mouseX, m_mouseY, Button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
          }
          break;
        case SDL_MOUSEWHEEL:
          InjectMouseWheel(m_mouseX, m_mouseY, e.wheel.y * WHEEL_DELTA);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (const UINT vk = VirtualKey(e.key.keysym.sym)) InjectKey(vk, e.type == SDL_KEYDOWN);
          break;
        case SDL_TEXTINPUT:
          for (wchar_t ch : FromUtf8(e.text.text)) InjectChar(ch);
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(e.window);
          break;
        case SDL_QUIT:
          // Closing the host window closes the main frame, which decides whether the program ends.
          if (const HWND frame = MainFrameWindow()) {
            PostMessageW(frame, WM_CLOSE, 0, 0);
          } else {
            PostQuitMessage(0);
          }
          break;
        default:
          break;
      }
    }
    Follow();
  }

 private:
  // Copies the desktop's pixels under `area` (desktop coordinates) into the window surface, as
  // far as both the desktop and the shown area reach; the part copied, in window coordinates.
  SDL_Rect CopyArea(const Surface& desktop, const RECT& area) {
    const int left = std::max<int>({area.left, m_area.left, 0});
    const int top = std::max<int>({area.top, m_area.top, 0});
    const int right = std::min<int>({area.right, m_area.left + m_surfaceWidth, desktop.Width()});
    const int bottom = std::min<int>({area.bottom, m_area.top + m_surfaceHeight, desktop.Height()});
    if (left >= right || top >= bottom) return SDL_Rect{0, 0, 0, 0};
    const SDL_Rect part{left - m_area.left, top - m_area.top, right - left, bottom - top};
    const auto* from = static_cast<const Uint8*>(desktop.Bits()) + static_cast<std::ptrdiff_t>(top) * desktop.Stride() +
                       static_cast<std::ptrdiff_t>(left) * 4;
    if (SDL_MUSTLOCK(m_surface) && SDL_LockSurface(m_surface) != 0) return SDL_Rect{0, 0, 0, 0};
    auto* to = static_cast<Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(part.y) * m_surface->pitch +
               static_cast<std::ptrdiff_t>(part.x) * m_surface->format->BytesPerPixel;
    const SDL_PixelFormat& format = *m_surface->format;
    if (format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u && format.Gmask == 0x0000FF00u && format.Bmask == 0x000000FFu) {
      // The desktop's own layout (blue, green, red, unused): rows are copied as they are.
      const std::size_t bytes = static_cast<std::size_t>(part.w) * 4;
      for (int y = 0; y < part.h; ++y) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * m_surface->pitch, from + static_cast<std::ptrdiff_t>(y) * desktop.Stride(),
                    bytes);
      }
    } else {
      SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_ARGB8888, from, desktop.Stride(), format.format, to,
                        m_surface->pitch);
    }
    if (SDL_MUSTLOCK(m_surface)) SDL_UnlockSurface(m_surface);
    return part;
  }

  // The host window now covers `area`; the shown window is placed there. A later move or
  // size event of the same batch starts from it, and Follow puts the host window right when
  // the window would not go there.
  void FollowHost(const RECT& area) {
    if (SameRect(area, m_area)) return;
    m_area = area;
    m_whole = true;
    PlaceDisplayedArea(m_target, area);
  }

  // The host moved, resized, minimised or restored its window: the shown window follows at
  // once (the system commands are sent, as a click on the caption's buttons sends them), so a
  // window that refuses is put back by Follow.
  void OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_EXPOSED:
        m_whole = true;
        m_exposed = true;
        break;
      case SDL_WINDOWEVENT_MOVED:
        if (m_target && !m_minimized) {
          const RECT area{e.data1, e.data2, e.data1 + (m_area.right - m_area.left), e.data2 + (m_area.bottom - m_area.top)};
          FollowHost(area);
        }
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The old window surface is gone: the next present takes the new one and fills it whole.
        m_surface = nullptr;
        m_whole = true;
        m_exposed = true;
        if (m_target && !m_minimized && e.data1 > 0 && e.data2 > 0) {
          const RECT area{m_area.left, m_area.top, m_area.left + e.data1, m_area.top + e.data2};
          FollowHost(area);
        }
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        m_minimized = true;
        if (m_target && !IsIconic(m_target)) SendMessageW(m_target, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        m_minimized = false;
        m_whole = true;
        m_exposed = true;
        if (m_target && IsIconic(m_target)) SendMessageW(m_target, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
      default:
        break;
    }
  }

  // Brings the host window in line with the window it stands for: which one, shown or not,
  // minimised or not, its place, size and title, and a raise when one was asked for.
  void Follow() {
    const HWND target = DisplayedWindow();
    if (target != m_target) {
      m_target = target;
      m_title.clear();
      m_titled = false;
      m_area = RECT{0, 0, 0, 0};
    }
    if (!target) {
      if (g_hiddenWhileNoWindows && m_shown) {
        SDL_HideWindow(m_window);
        m_shown = false;
      }
      return;
    }
    const bool iconic = IsIconic(target) != FALSE;
    if (!iconic) {
      const RECT area = DisplayedArea(target);
      if (!SameRect(area, m_area) && area.right > area.left && area.bottom > area.top) {
        SDL_SetWindowSize(m_window, area.right - area.left, area.bottom - area.top);
        SDL_SetWindowPosition(m_window, area.left, area.top);
        m_area = area;
        m_whole = true;
        m_exposed = true;
      }
    }
    if (!m_shown) {
      SDL_ShowWindow(m_window);
      m_shown = true;
      m_whole = true;
      m_exposed = true;
    }
    if (iconic != m_minimized) {
      if (iconic) {
        SDL_MinimizeWindow(m_window);
      } else {
        SDL_RestoreWindow(m_window);
        m_whole = true;
        m_exposed = true;
      }
      m_minimized = iconic;
    }
    FollowIcon(target);
    const std::wstring title = GetWindowTextW(target);
    if (title != m_title || !m_titled) {
      SDL_SetWindowTitle(m_window, ToUtf8(title).c_str());
      m_title = title;
      m_titled = true;
    }
    if (const unsigned raises = DisplayRaiseRequests(); raises != m_raisesServed) {
      m_raisesServed = raises;
      SDL_RaiseWindow(m_window);
    }
  }

  // The window's icon (DisplayedWindow.h) becomes the host window's icon: the one its title bar
  // and task bar show, also while it is minimised.
  void FollowIcon(HWND target) {
    const HICON icon = DisplayedIcon(target);
    if (icon == m_icon) return;
    m_icon = icon;
    const Picture* picture = GetIconPicture(icon);
    if (!picture || picture->bitsPerPixel != 32) return;
    // The picture's rows are bottom-up; SDL's surface wants the top row first.
    std::vector<Uint8> rows(picture->bits.size());
    const std::size_t stride = static_cast<std::size_t>(picture->Stride());
    for (int y = 0; y < picture->height; ++y) {
      std::memcpy(rows.data() + static_cast<std::size_t>(y) * stride,
                  picture->bits.data() + static_cast<std::size_t>(picture->height - 1 - y) * stride, stride);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), picture->width, picture->height, 32,
                                                              static_cast<int>(stride), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
  }

  bool m_video = false;
  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;  // the window's, owned by SDL
  int m_surfaceWidth = 0;
  int m_surfaceHeight = 0;
  bool m_whole = true;  // the surface's pixels were lost: the next present copies the whole area
  bool m_presented = false;
  SIZE m_screen{0, 0};
  HWND m_target = nullptr;
  HICON m_icon = nullptr;
  RECT m_area{0, 0, 0, 0};  // the desktop area the host window shows
  std::wstring m_title;
  bool m_titled = false;
  unsigned m_raisesServed = 0;
  int m_mouseX = 0;
  int m_mouseY = 0;
  bool m_exposed = false;
  bool m_shown = false;
  bool m_minimized = false;
};

}  // namespace

void SetDisplayHiddenWhileNoWindows(bool on) { g_hiddenWhileNoWindows = on; }

bool DisplayHiddenWhileNoWindows() { return g_hiddenWhileNoWindows; }

std::unique_ptr<DisplayBackend> CreateSdlBackend(int width, int height) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(width, height)) return nullptr;
  return backend;
}

}  // namespace plat
