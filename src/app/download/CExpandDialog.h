// A dialog with a more-details / less-details button: collapsed, it reaches only to the bottom
// right corner of a divider control and the controls outside that part are disabled; the button
// toggles between the two sizes. A template without the button or the divider keeps its full size.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Dialog.h"

class CExpandDialog : public plat::CDialog {
 public:
  // changeText: the button shows the less-details text when expanded (else it is disabled then).
  CExpandDialog(UINT templateId, plat::CWnd* parent, int dividerId, int buttonId, std::wstring moreText,
                std::wstring lessText, BOOL changeText);
  ~CExpandDialog() override;

  // Moves to the requested state when the change is allowed; whether the dialog is now in it.
  BOOL SetExpanded(BOOL expand);
  BOOL IsExpanded() const { return m_bExpanded; }

  BOOL OnInitDialog() override;

 protected:
  // Asked before a change with the current state; FALSE keeps it.
  virtual BOOL OnExpanding(BOOL /*expanded*/) { return TRUE; }
  // Told after a change with the new state.
  virtual void OnExpanded(BOOL /*expanded*/) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void Expand(BOOL expand);

 private:
  std::wstring m_strMoreText;
  std::wstring m_strLessText;
  int m_iDividerId;
  int m_iButtonId;
  BOOL m_bChangeText;
  std::unique_ptr<SIZE> m_pFullSize;
  BOOL m_bExpanded = TRUE;
};
