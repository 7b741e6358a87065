// The side panel of the activity screens: an indented menu of entries (some with sub-entries)
// under an optional title. A click on an entry, or the screen's request for the previous or next
// entry, selects an entry and posts WM_APP + 100 (id, data) to the panel's parent; id 999 is
// reported as 511. The current entry is drawn selected; it and the expanded parents on its path
// do not react to the mouse. Only the path to the current entry is expanded.
#pragma once

#include <memory>
#include <string>

#include "app/ActivityMenuEntry.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TPanel.h"

class ORVActivityMenuPanel : public TPanel {
  DECLARE_DYNCREATE(ORVActivityMenuPanel)

 public:
  static constexpr UINT kEntryChosen = WM_APP + 100;

  ORVActivityMenuPanel();
  ~ORVActivityMenuPanel() override;

  void SetSpacing(WORD normal, WORD hover, WORD disabled, WORD selected);
  void SetTitle(const std::wstring& text);
  void SetHeader(const std::wstring& text, int height, int style);
  ActivityMenuEntry* AddEntry(const std::wstring& text, int id, int data);
  ActivityMenuEntry* AddChildEntry(ActivityMenuEntry* parent, const std::wstring& text, int id, int data);
  // The child at index; an index outside the children throws plat::CInvalidArgException.
  ActivityMenuEntry* GetEntry(ActivityMenuEntry* entry, int index) const;
  int GetEntryCount(const ActivityMenuEntry* entry) const;
  ActivityMenuEntry* FindEntry(int id, int data) const;
  void RemoveChildEntries(ActivityMenuEntry* entry);
  // 0 when the entry found is already current, else 1 (also when none matches).
  int SelectEntry(int id, int data);
  void SelectFirst();
  void ClearSelection();
  void GetNextEntry();
  void GoPrevious();
  int HasPrevious() const;
  int HasNext() const;
  BOOL ShowWindow(int cmd);

  ActivityMenuEntry* GetRoot() const { return m_pRoot.get(); }
  ActivityMenuEntry* GetCurrent() const { return m_pCurrent; }
  TButtonText* GetTitleWindow() const { return m_pTitle.get(); }
  WORD GetEntryStyle(int i) const { return m_awStyles[i]; }

  int m_iRowHeight = 18;
  int m_iIndent = 30;
  int m_iHeaderHeight = 36;
  std::wstring m_strChapterKey;
  // Set while the screens step backwards through the menu.
  BOOL m_bStepBack = FALSE;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateTitle(const std::wstring& text);
  ActivityMenuEntry* Append(ActivityMenuEntry* parent, const std::wstring& text, int id, int data);
  void CreateButton(ActivityMenuEntry& entry);
  // The entry's row rectangle; false when none follows from its neighbours.
  bool RowRect(const ActivityMenuEntry& entry, RECT& rc) const;
  RECT ButtonRect(const ActivityMenuEntry& entry) const;
  void Register(ActivityMenuEntry& entry, const RECT& rc);
  void Relayout();
  void Place(ActivityMenuEntry& entry);
  void Unregister(ActivityMenuEntry& entry);
  void SetSelected(ActivityMenuEntry& entry, bool selected);
  void SetActive(ActivityMenuEntry& entry, bool active);
  void HideSubtree(ActivityMenuEntry& entry);
  void ShowEntry(ActivityMenuEntry& entry, bool children);
  void ShowVisible(ActivityMenuEntry& entry, int cmd);
  void PostChoice(const ActivityMenuEntry& entry);
  bool Holds(const ActivityMenuEntry& ancestor, const ActivityMenuEntry* entry) const;

  WORD m_awStyles[4] = {};
  WORD m_wTitleStyle = 87;
  std::unique_ptr<TButtonText> m_pTitle;
  std::unique_ptr<ActivityMenuEntry> m_pRoot;
  ActivityMenuEntry* m_pCurrent = nullptr;
};
