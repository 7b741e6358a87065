/*
 * Takes down an entry's subtree and button in a fixed order, and finds an entry's place among its
 * siblings by comparing pointers.
 */
#include "app/ActivityMenuEntry.h"

#include <utility>

#include "app/ActivityMenuPanel.h"

ActivityMenuEntry::ActivityMenuEntry(ORVActivityMenuPanel* owner, ActivityMenuEntry* parent, std::wstring text,
                                     int id, int data)
    : m_iID(id), m_iData(data), m_strText(std::move(text)), m_pOwner(owner), m_pParent(parent) {}

ActivityMenuEntry::~ActivityMenuEntry() {
  while (!m_arrChildren.empty()) m_arrChildren.pop_back();
  if (m_pButton) {
    if (m_pOwner) m_pOwner->RemoveChild(m_pButton.get());
    m_pButton.reset();
  }
}

// Gives -1 for the root, which has no parent, so callers must not use the result as an index
// unchecked.
int ActivityMenuEntry::IndexInParent() const {
  if (!m_pParent) return -1;
  for (std::size_t i = 0; i < m_pParent->m_arrChildren.size(); ++i)
    if (m_pParent->m_arrChildren[i].get() == this) return static_cast<int>(i);
  return -1;
}
