// The floating bar of the course language's special characters: one button per character; a
// click posts that character (WM_CHAR) to the window with the keyboard focus, so it reaches the
// edit field the user was typing in. The bar never keeps the focus: it is shown and moved
// without being activated, and when a click activates it, it gives the focus straight back to
// the window that held it when the pointer came over the bar. The bar is a borderless modeless
// dialog owned by a frame window and dragged by its body; it deletes itself when its window
// goes. CharBarHost creates it on the first allowed show and shows it while its show count is
// above 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/TDialog.h"
#include "framework/controls/TPushButton.h"
#include "platform/controls/ToolTipControl.h"

class CCharBarDlg : public TDialog {
  DECLARE_DYNAMIC(CCharBarDlg)

 public:
  static constexpr UINT kTemplate = 281;

  CCharBarDlg();
  ~CCharBarDlg() override;

  // The language whose bar is used: SET_CHARBAR unless it is "Default", then Language; upper case.
  static std::wstring BarLanguage();
  BOOL OnInitDialog() override;
  LRESULT OnCharButton(WPARAM id, LPARAM lParam);

  const std::vector<UINT>& GetCharacters() const { return m_arrCharacters; }
  TPushButton* GetButton(int i) const { return m_arrButtons[static_cast<std::size_t>(i)].get(); }
  // The pointer that names this bar; cleared when the bar goes.
  void SetHolder(CCharBarDlg** holder) { m_ppHolder = holder; }
  // The window the bar types into when a click has taken the focus; null before the pointer
  // first came over the bar.
  HWND GetTypingTarget() const { return m_hTypingTarget; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnActivate(UINT state, HWND other, BOOL minimized) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  void PostNcDestroy() override;

 private:
  std::wstring m_strLanguage;
  std::vector<UINT> m_arrCharacters;
  std::vector<std::unique_ptr<TPushButton>> m_arrButtons;
  plat::CToolTipCtrl m_tips;
  CCharBarDlg** m_ppHolder = nullptr;
  HWND m_hTypingTarget = nullptr;

  bool IsOwnWindow(HWND hwnd) const;
  // The typing target when it can still take the focus.
  HWND LiveTypingTarget() const;
};

// The character bar of one frame window and its show count (never below 0).
class CharBarHost {
 public:
  CharBarHost() = default;
  ~CharBarHost();
  CharBarHost(const CharBarHost&) = delete;
  CharBarHost& operator=(const CharBarHost&) = delete;

  // Shows (count up) or hides (count down) the frame's bar, moving it first to the position in
  // frame client coordinates when one is given; the bar's top-left corner in those coordinates,
  // or (0, 0) when there is no bar.
  POINT Show(plat::CWnd& frame, BOOL show, const POINT* position);
  // Whether the course's variables allow a bar at all.
  static bool Allowed();

  CCharBarDlg* GetBar() const { return m_pBar; }
  int GetShowCount() const { return m_iShowCount; }

 private:
  CCharBarDlg* m_pBar = nullptr;
  int m_iShowCount = 0;
};
