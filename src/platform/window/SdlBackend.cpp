// The SDL2 back end: a window the size of the desktop showing the desktop surface; SDL's mouse,
// keyboard and text events become our input, closing the window quits.
#include <SDL2/SDL.h>

#include "platform/core/Text.h"
#include "platform/draw/Surface.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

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

bool AnyTopLevelWindowVisible() {
  for (HWND hwnd = GetTopWindow(nullptr); hwnd != nullptr; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (IsWindowVisible(hwnd)) return true;
  }
  return false;
}

class SdlBackend final : public DisplayBackend {
 public:
  bool Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_video = true;
    // Resizable: the desktop is scaled to the window, and SDL maps the mouse back to desktop pixels.
    m_window = SDL_CreateWindow("Orvalis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | (g_hiddenWhileNoWindows ? SDL_WINDOW_HIDDEN : 0));
    m_shown = !g_hiddenWhileNoWindows;
    if (!m_window) return false;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return false;
    m_width = width;
    m_height = height;
    SDL_RenderSetLogicalSize(m_renderer, width, height);
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture) return false;
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_StartTextInput();
    return true;
  }

  ~SdlBackend() override {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out shuts SDL down, so what it keeps process-wide (its D-Bus link) goes too.
    if (m_video && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  const char* Name() const override { return "sdl"; }
  bool Polls() const override { return true; }

  bool NeedsPresent() override {
    const bool exposed = m_exposed;
    m_exposed = false;
    return exposed;
  }

  void Present(const Surface& desktop) override {
    if (desktop.BitsPerPixel() != 32 || !desktop.TopDown()) return;
    if (desktop.Width() != m_width || desktop.Height() != m_height) {
      SDL_DestroyTexture(m_texture);
      m_width = desktop.Width();
      m_height = desktop.Height();
      SDL_SetWindowSize(m_window, m_width, m_height);
      SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
      m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
      if (!m_texture) return;
      SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    }
    if (g_hiddenWhileNoWindows) {
      const bool show = AnyTopLevelWindowVisible();
      if (show != m_shown) {
        if (show) {
          SDL_ShowWindow(m_window);
        } else {
          SDL_HideWindow(m_window);
        }
        m_shown = show;
      }
      if (!m_shown) return;  // nothing to show, and a hidden window is not drawn
    }
    SDL_UpdateTexture(m_texture, nullptr, desktop.Bits(), desktop.Stride());
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
  }

  void Pump() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_MOUSEMOTION:
          m_mouseX = e.motion.x;
          m_mouseY = e.motion.y;
          InjectMouseMove(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (Button(e.button.button) >= 0) {
            m_mouseX = e.button.x;
            m_mouseY = e.button.y;
            InjectMouseButton(e.button.x, e.button.y, Button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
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
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m_exposed = true;
          }
          break;
        case SDL_QUIT:
          PostQuitMessage(0);
          break;
        default:
          break;
      }
    }
  }

 private:
  bool m_video = false;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_mouseX = 0;
  int m_mouseY = 0;
  bool m_exposed = false;
  bool m_shown = true;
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
