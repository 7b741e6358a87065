// The thread's caret (CaretApi.h).
#include "platform/window/CaretApi.h"

#include "platform/draw/Gdi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {
namespace {

// The time between two inversions, so a full on and off cycle lasts 2 x 530 = 1060 ms.
constexpr UINT kDefaultBlinkMs = 530;

// A null owner means there is no caret. The caret may be seen only while hidden is 0 and paintHid
// is false; drawn records what is really on the screen, since inverting is the only way to draw
// and to erase.
struct CaretState {
  HWND owner = nullptr;
  HBITMAP bitmap = nullptr;  // the caller's; null for a solid block
  int width = 0;
  int height = 0;
  POINT pos{0, 0};
  int hidden = 0;            // nested hides; shown at 0
  bool drawn = false;        // inverted on the screen now
  bool paintHid = false;     // taken off for its window's paint
  UINT_PTR timer = 0;
  UINT blinkMs = kDefaultBlinkMs;
};

thread_local CaretState t_caret;

// Inverts the caret's area of its window; doing it twice leaves the window as it was.
void Invert() {
  CaretState& c = t_caret;
  // Leaving early keeps drawn as it was, because nothing on the screen has changed.
  if (!IsWindow(c.owner)) return;
  const HDC hdc = GetDC(c.owner);
  if (!hdc) return;
  if (c.bitmap) {
    const HDC memory = CreateCompatibleDC(hdc);
    const HGDIOBJ old = SelectObject(memory, c.bitmap);
    BitBlt(hdc, c.pos.x, c.pos.y, c.width, c.height, memory, 0, 0, SRCINVERT);
    // The caller's bitmap is selected out before the memory DC is deleted, so it remains usable
    // elsewhere.
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    PatBlt(hdc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
  }
  ReleaseDC(c.owner, hdc);
  c.drawn = !c.drawn;
}

// Must run before position, size or owner change: the erasing inversion has to hit the same pixels
// as the drawing one.
void TakeOff() {
  if (t_caret.drawn) Invert();
}

void Blink(HWND, UINT, UINT_PTR, DWORD) {
  // The timer keeps running while the caret is hidden or off for a paint; its ticks then do
  // nothing.
  if (t_caret.owner && t_caret.hidden == 0 && !t_caret.paintHid) Invert();
}

// Draws the caret when it is to be seen and starts a fresh blink period.
void PutOnAndRestartBlink() {
  CaretState& c = t_caret;
  if (c.timer) KillTimer(nullptr, c.timer);
  // The period is read here, so a new blink time takes effect at the next restart.
  c.timer = SetTimer(nullptr, 0, c.blinkMs, &Blink);
  if (c.hidden == 0 && !c.paintHid && !c.drawn) Invert();
}

bool IsOwner(HWND hwnd) { return t_caret.owner && (!hwnd || hwnd == t_caret.owner); }

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  // Comes after the window check, so an invalid window leaves the earlier caret alone, but before
  // the bitmap check, so a bad bitmap costs the earlier caret.
  DestroyCaret();
  CaretState& c = t_caret;
  c.owner = hwnd;
  c.bitmap = bitmap;
  c.width = width;
  c.height = height;
  if (bitmap) {
    BITMAP info;
    if (!GetObject(bitmap, sizeof(info), &info)) {
      c.owner = nullptr;
      return FALSE;
    }
    c.width = info.bmWidth;
    c.height = info.bmHeight;
  }
  c.pos = POINT{0, 0};
  // Counts as one hide, so a single ShowCaret makes the new caret visible.
  c.hidden = 1;
  c.drawn = false;
  c.paintHid = false;
  c.timer = SetTimer(nullptr, 0, c.blinkMs, &Blink);
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState& c = t_caret;
  if (!c.owner) return FALSE;
  TakeOff();
  if (c.timer) KillTimer(nullptr, c.timer);
  // The blink time belongs to the thread, not to one caret, and survives the reset of the state.
  const UINT blink = c.blinkMs;
  c = CaretState{};
  c.blinkMs = blink;
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  if (!IsOwner(hwnd)) return FALSE;
  CaretState& c = t_caret;
  // After two hides the first show goes from 2 to 1 and draws nothing; the second reaches 0 and
  // draws. Further shows succeed without effect and are not saved up against later hides.
  if (c.hidden > 0 && --c.hidden == 0) PutOnAndRestartBlink();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!IsOwner(hwnd)) return FALSE;
  TakeOff();
  ++t_caret.hidden;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  CaretState& c = t_caret;
  if (!c.owner) return FALSE;
  // Erases at the old position before the new one is stored.
  TakeOff();
  c.pos = POINT{x, y};
  PutOnAndRestartBlink();
  return TRUE;
}

BOOL GetCaretPos(POINT* pt) {
  if (!t_caret.owner || !pt) return FALSE;
  *pt = t_caret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return t_caret.blinkMs; }

BOOL SetCaretBlinkTime(UINT ms) {
  if (ms == 0) return FALSE;
  t_caret.blinkMs = ms;
  return TRUE;
}

bool IsCaretDrawn() { return t_caret.drawn; }

void CaretWindowPaints(HWND hwnd, bool begins) {
  CaretState& c = t_caret;
  if (!c.owner || hwnd != c.owner) return;
  if (begins) {
    if (c.drawn) {
      Invert();
      c.paintHid = true;
    }
  } else if (c.paintHid) {
    c.paintHid = false;
    // The count is tested again because the caret may have been hidden during the paint.
    if (c.hidden == 0 && !c.drawn) Invert();
  }
}

void CaretWindowDestroyed(HWND hwnd) {
  CaretState& c = t_caret;
  if (!c.owner || hwnd != c.owner) return;
  // The window is going: nothing to take off its screen.
  c.drawn = false;
  // With drawn cleared, DestroyCaret skips the inversion but still stops the timer.
  DestroyCaret();
}

// Unlike DestroyCaret, this draws nothing and also puts the blink time back to its default.
void ResetCaret() {
  if (t_caret.timer) KillTimer(nullptr, t_caret.timer);
  t_caret = CaretState{};
}

}  // namespace plat
