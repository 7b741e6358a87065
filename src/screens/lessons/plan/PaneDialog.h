// The lesson plan's dialogs' base: a skinned modal dialog that knows the pane border's widths and
// colour (PANE_BORDER_THICK, PANE_BORDER_THIN, PANE_BORDER_COLOR) and frames its controls with
// them; the frames are drawn on every paint. A dialog's buttons and labels each sit in a panel of
// their own, which hands the buttons' commands on to the dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/TDialog.h"
#include "framework/windows/TFocusItem.h"

class TButtonPush;
class TButtonText;
class TSingleWndPanel;

class CPaneDialog : public TDialog {
 public:
  static constexpr int kButtonStyle = 89;
  static constexpr int kButtonHoverStyle = 90;
  static constexpr int kLabelStyle = 92;

  CPaneDialog(UINT templateId, plat::CWnd* parent);
  ~CPaneDialog() override;

  // A frame `width` pixels wide round the rectangle: one ring, then the rectangle grown by 1.
  virtual void DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color);
  virtual int GetPaneBorderThick() { return m_iPaneBorderThick; }
  virtual int GetPaneBorderThin() { return m_iPaneBorderThin; }
  virtual COLORREF GetPaneBorderColor() { return m_crPaneBorder; }
  // The frame drawn round a control (width -1: the thin width; colour -1: the border colour).
  std::unique_ptr<TFocusItem> CreateControlBorder(plat::CWnd* wnd, int width, int gap, COLORREF color,
                                                  BOOL alwaysDrawn);

 protected:
  void OnPaint() override;
  // A panel at rc holding a push button that fills it; the panel hands the command on.
  TButtonPush* AddButton(const RECT& rc, const std::wstring& label, int command);
  // A panel at rc holding a label in the dialogs' text style.
  TButtonText* AddLabel(const RECT& rc, const std::wstring& text);
  RECT ClientRect() const;

 private:
  int m_iPaneBorderThick = 0;
  int m_iPaneBorderThin = 0;
  COLORREF m_crPaneBorder = 0;
  // Buttons and labels before their panels: they go first.
  std::vector<std::unique_ptr<TSingleWndPanel>> m_arrPanels;
  std::vector<std::unique_ptr<TButtonPush>> m_arrButtons;
  std::vector<std::unique_ptr<TButtonText>> m_arrLabels;
};
