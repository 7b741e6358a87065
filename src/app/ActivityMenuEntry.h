// One row of the activity menu panel's tree: its label, the id and data word it reports, its
// flags (enabled, selected, visible, active) and its link button. The invisible root has no
// button. An entry owns its sub-entries; deleting it deletes them (last first) and then its
// button, which it first takes out of the panel's child list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/TImageButton.h"

class ORVActivityMenuPanel;

struct ActivityMenuEntry {
  ActivityMenuEntry(ORVActivityMenuPanel* owner, ActivityMenuEntry* parent, std::wstring text, int id, int data);
  ~ActivityMenuEntry();
  ActivityMenuEntry(const ActivityMenuEntry&) = delete;
  ActivityMenuEntry& operator=(const ActivityMenuEntry&) = delete;

  bool HasChildren() const { return !m_arrChildren.empty(); }
  int IndexInParent() const;

  int m_bEnabled = 1;
  int m_bSelected = 0;
  int m_bVisible = 1;
  int m_bActive = 1;
  int m_iID = 0;
  int m_iData = 0;
  std::wstring m_strText;
  std::unique_ptr<TImageButton> m_pButton;
  std::vector<std::unique_ptr<ActivityMenuEntry>> m_arrChildren;
  ORVActivityMenuPanel* m_pOwner = nullptr;
  ActivityMenuEntry* m_pParent = nullptr;
};
