// One item or target of the drag-and-match exercise: a small child window that draws a frame of
// its animation stretched to its client area with a centred, word-wrapped text over it, and (for
// items) can be dragged. A press on a draggable window captures the mouse (state 2), the first
// move starts the drag (3) and each further move tells the dialog (WM_APP+15) and moves the
// window; a release after a drag drops it (4, WM_APP+14), any other release is a click
// (WM_APP+11). A capture lost mid-drag sends the window home. Each message carries the window
// in wParam and the point in the dialog's client coordinates in lParam.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/CAnimation.h"
#include "platform/draw/CGdiObject.h"
#include "platform/window/CWnd.h"

inline constexpr UINT WM_DRAG_CLICK = WM_APP + 11;
inline constexpr UINT WM_DRAG_DROP = WM_APP + 14;
inline constexpr UINT WM_DRAG_MOVE = WM_APP + 15;

class CDragAnimation : public plat::CWnd {
  DECLARE_DYNAMIC(CDragAnimation)

 public:
  static constexpr int kStateNew = 0;
  static constexpr int kStateIdle = 1;
  static constexpr int kStatePressed = 2;
  static constexpr int kStateDragging = 3;
  static constexpr int kStateDropped = 4;
  static constexpr WORD kDragCursor = 168;
  static constexpr UINT kDrawDibFailed = 161;

  explicit CDragAnimation(int draggable);
  ~CDragAnimation() override;

  BOOL Create(plat::CWnd* parent, const RECT& rc, int id);
  // Loads the picture from the current library; FALSE when it is missing.
  BOOL LoadPicture(const std::wstring& name);
  void SetText(const std::wstring& text);
  const std::wstring& GetText() const { return m_strText; }
  void SetHomeRect(const RECT& rc) { m_rcHome = rc; }
  const RECT& GetHomeRect() const { return m_rcHome; }
  // Moves the window back to its home rectangle (state 1).
  void ReturnHome();
  // One more (or one less) use; a window whose uses reach 0 and that holds nothing is hidden.
  void CountUse(int more);
  void SetUses(int uses) { m_iUses = m_iUsesLeft = uses; }
  int GetUsesLeft() const { return m_iUsesLeft; }
  void SetHighlighted(BOOL on);
  BOOL IsHighlighted() const { return m_bHighlighted; }
  void SetDraggable(int draggable) { m_bDraggable = draggable; }
  int IsDraggable() const { return m_bDraggable; }
  void SetClickable(int clickable) { m_bClickable = clickable; }
  int IsClickable() const { return m_bClickable; }
  void SetFrame(int frame);
  int GetFrame() const { return m_iFrame; }
  void SetSoundName(const std::wstring& name) { m_strSound = name; }
  const std::wstring& GetSoundName() const { return m_strSound; }
  void SetFont(plat::CFont* font) { m_pFont = font; }
  int GetState() const { return m_iState; }
  int GetId() const { return m_iID; }
  // The prompt the window shows (a static prompt for a target, a draggable one for an item).
  void SetPrompt(const void* prompt) { m_pPrompt = prompt; }
  const void* GetPrompt() const { return m_pPrompt; }
  std::vector<CDragAnimation*>& HeldItems() { return m_arrHeld; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  // A point of this window in the parent's client coordinates, packed for a message.
  LPARAM ParentPoint(POINT pt) const;
  void Notify(UINT msg, POINT pt);

  int m_bDraggable = 0;
  BOOL m_bHighlighted = FALSE;
  int m_iID = 0;
  const void* m_pPrompt = nullptr;
  std::vector<CDragAnimation*> m_arrHeld;
  plat::CFont* m_pFont = nullptr;
  int m_bPlaced = 0;
  POINT m_ptPress{0, 0};
  int m_iFrame = 0;
  int m_bClickable = 0;
  std::wstring m_strSound;
  int m_iState = kStateNew;
  RECT m_rcHome{};
  std::wstring m_strText;
  std::unique_ptr<CAnimation> m_pAnimation;
  int m_iUsesLeft = -1;
  int m_iUses = -1;
};
