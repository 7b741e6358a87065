/*
 * Keeps a tree of menu entries under an invisible root and shows it as rows of buttons, with at
 * most one current entry. Append adds an entry and its button, and RowRect works out the row from
 * buttons placed earlier, so placing has to run from top to bottom. SelectEntry moves the current
 * entry, opens and closes branches and calls Relayout when the rows change. Stepping to a
 * neighbour posts kEntryChosen to the panel itself; WindowProc then selects the entry and reports
 * it to the parent window.
 */
#include "app/ActivityMenuPanel.h"

#include "framework/windows/TCtrlLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/TextApi.h"

IMPLEMENT_DYNCREATE(ORVActivityMenuPanel, TPanel)

namespace {

constexpr int kNormalStyle = 72;
constexpr int kHoverStyle = 73;
constexpr int kSelectedStyle = 86;
// The menu's first entry, which the screens report under the id of its first sub-entry.
constexpr int kParentEntryId = 999;
constexpr int kParentEntryReported = 511;

// The last descendant reached by stepping to the last child with the flag set, as long as the
// first child has it; with the number of steps taken.
template <typename Flag>
const ActivityMenuEntry* LastDescendant(const ActivityMenuEntry* entry, Flag flag, int* depth) {
  // Since the first child has the flag, the backward search below finds at least that one and next
  // cannot stay null.
  while (entry->HasChildren() && flag(*entry->m_arrChildren.front())) {
    const ActivityMenuEntry* next = nullptr;
    for (auto it = entry->m_arrChildren.rbegin(); it != entry->m_arrChildren.rend() && !next; ++it)
      if (flag(**it)) next = it->get();
    entry = next;
    if (depth) ++*depth;
  }
  return entry;
}

// Children are searched from last to first, so of two siblings with the same id and data the later
// one is found. isRoot keeps the root, whose id and data are both 0, from answering a search for
// 0, 0.
const ActivityMenuEntry* Search(const ActivityMenuEntry& entry, int id, int data, bool isRoot) {
  if (!isRoot && entry.m_iID == id && entry.m_iData == data) return &entry;
  for (auto it = entry.m_arrChildren.rbegin(); it != entry.m_arrChildren.rend(); ++it)
    if (const ActivityMenuEntry* found = Search(**it, id, data, false)) return found;
  return nullptr;
}

}  // namespace

ORVActivityMenuPanel::ORVActivityMenuPanel()
    : m_pRoot(std::make_unique<ActivityMenuEntry>(this, nullptr, std::wstring(), 0, 0)) {
  // RowRect places a first sub-entry under its parent's button only if the parent is visible; the
  // root has no button, so it must stay invisible.
  m_pRoot->m_bVisible = 0;
}

// Entries call the panel's RemoveChild while they are destroyed, so the tree must go while the
// base panel still exists.
ORVActivityMenuPanel::~ORVActivityMenuPanel() {
  m_pCurrent = nullptr;
  m_pRoot.reset();
  m_pTitle.reset();
}

void ORVActivityMenuPanel::SetSpacing(WORD normal, WORD hover, WORD disabled, WORD selected) {
  m_awStyles[0] = normal;
  m_awStyles[1] = hover;
  m_awStyles[2] = disabled;
  m_awStyles[3] = selected;
}

// The label spans the whole client area, and does so again after SetHeader and after a resize;
// m_iHeaderHeight only decides where the rows start.
void ORVActivityMenuPanel::CreateTitle(const std::wstring& text) {
  RECT rc;
  GetClientRect(&rc);
  m_pTitle = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pTitle->CreateLabel(m_wTitleStyle, text, 0, 0, rc.right - rc.left, rc.bottom - rc.top, this);
}

void ORVActivityMenuPanel::SetTitle(const std::wstring& text) {
  if (m_pTitle) m_pTitle->SetText(text);
  else CreateTitle(text);
}

void ORVActivityMenuPanel::SetHeader(const std::wstring& text, int height, int style) {
  // Rows already placed keep their position; a new height reaches them at the next Relayout.
  m_iHeaderHeight = height;
  m_wTitleStyle = static_cast<WORD>(style);
  if (!m_pTitle) {
    CreateTitle(text);
    return;
  }
  m_pTitle->SetText(text);
  RECT rc;
  GetClientRect(&rc);
  m_pTitle->MoveWindow(rc);
}

ActivityMenuEntry* ORVActivityMenuPanel::Append(ActivityMenuEntry* parent, const std::wstring& text, int id,
                                                int data) {
  // The entry must be in its parent's list before CreateButton, because RowRect looks up its index
  // and previous sibling there. The tree owns the entry, and the returned pointer stays valid when
  // the list grows.
  parent->m_arrChildren.push_back(std::make_unique<ActivityMenuEntry>(this, parent, text, id, data));
  ActivityMenuEntry* entry = parent->m_arrChildren.back().get();
  CreateButton(*entry);
  return entry;
}

ActivityMenuEntry* ORVActivityMenuPanel::AddEntry(const std::wstring& text, int id, int data) {
  return Append(m_pRoot.get(), text, id, data);
}

ActivityMenuEntry* ORVActivityMenuPanel::AddChildEntry(ActivityMenuEntry* parent, const std::wstring& text, int id,
                                                       int data) {
  return Append(parent ? parent : m_pRoot.get(), text, id, data);
}

// A null entry or an index outside 0 to count - 1 throws, so the result is never null.
ActivityMenuEntry* ORVActivityMenuPanel::GetEntry(ActivityMenuEntry* entry, int index) const {
  if (!entry || index < 0 || index >= GetEntryCount(entry)) throw plat::CInvalidArgException();
  return entry->m_arrChildren[static_cast<std::size_t>(index)].get();
}

int ORVActivityMenuPanel::GetEntryCount(const ActivityMenuEntry* entry) const {
  return entry ? static_cast<int>(entry->m_arrChildren.size()) : 0;
}

ActivityMenuEntry* ORVActivityMenuPanel::FindEntry(int id, int data) const {
  return const_cast<ActivityMenuEntry*>(Search(*m_pRoot, id, data, true));
}

// The rectangle is in the panel's client coordinates; an entry whose button has no window gives an
// empty one.
RECT ORVActivityMenuPanel::ButtonRect(const ActivityMenuEntry& entry) const {
  RECT rc{};
  if (!entry.m_pButton || !entry.m_pButton->m_hWnd) return rc;
  entry.m_pButton->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc;
}

// Works out an entry's row from what stands above it: the header, the parent's button or the
// previous sibling's branch. It returns false, with rc untouched, when nothing visible gives a
// position, for example when the previous sibling is hidden.
bool ORVActivityMenuPanel::RowRect(const ActivityMenuEntry& entry, RECT& rc) const {
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  if (!entry.m_bVisible) {
    rc = RECT{0, m_iHeaderHeight, width, m_iHeaderHeight + m_iRowHeight};
    return true;
  }
  const int index = entry.IndexInParent();
  const ActivityMenuEntry* parent = entry.m_pParent;
  if (index == 0 && parent->m_bVisible) {
    // A first sub-entry stands one row below its parent and one indent further in. With row height
    // 20 and indent 15, a parent at left 10, top 40 gives left 25, top 60; the right edge stays.
    rc = ButtonRect(*parent);
    plat::OffsetRect(&rc, 0, m_iRowHeight);
    rc.left += m_iIndent;
    return true;
  }
  if (index == 0 && parent == m_pRoot.get()) {
    const int top = m_pTitle ? m_iHeaderHeight : 0;
    rc = RECT{m_iIndent, top, width, top + m_iRowHeight};
    return true;
  }
  if (index > 0) {
    const ActivityMenuEntry& previous = *parent->m_arrChildren[static_cast<std::size_t>(index - 1)];
    if (previous.m_bVisible) {
      // The row goes below the last visible descendant of the previous sibling, and the indents
      // gained on the way down are taken off again. If that sibling is at left 10 and its open
      // sub-entry at left 25, depth is 1 and an indent of 15 leads back to 10.
      int depth = 0;
      const ActivityMenuEntry* last =
          LastDescendant(&previous, [](const ActivityMenuEntry& e) { return e.m_bVisible != 0; }, &depth);
      rc = ButtonRect(*last);
      plat::OffsetRect(&rc, 0, m_iRowHeight);
      rc.left -= m_iIndent * depth;
      return true;
    }
  }
  return false;
}

void ORVActivityMenuPanel::Register(ActivityMenuEntry& entry, const RECT& row) {
  RECT client;
  GetClientRect(&client);
  auto layout = std::make_unique<TCtrlLayout>(this);
  layout->SetKinds(0, 0);
  layout->SetSourceRect(row);
  layout->SetDesignRect(client, row);
  RECT rc = row;
  layout->ComputeRect(rc);
  entry.m_pButton->MoveWindow(rc);
  // The child list takes over the layout object but not the button, which the entry still owns.
  AddChild(entry.m_pButton.get(), std::move(layout));
}

void ORVActivityMenuPanel::CreateButton(ActivityMenuEntry& entry) {
  RECT row{};
  const bool placed = RowRect(entry, row);
  entry.m_pButton = std::make_unique<TImageButton>(0);
  entry.m_pButton->Create(entry.m_strText, row.left, row.top, row.right, row.bottom, this, kNormalStyle, kHoverStyle,
                          kSelectedStyle);
  entry.m_pButton->SetCommand(entry.m_iID);
  entry.m_pButton->SetParam(entry.m_iData);
  entry.m_pButton->SetNotifyMode(0);
  // Without a row the button keeps an empty rectangle until a later Relayout can place it.
  if (placed) Register(entry, row);
  else AddChildWithLayout(entry.m_pButton.get(), 0, 0);
}

void ORVActivityMenuPanel::Unregister(ActivityMenuEntry& entry) {
  for (auto& child : entry.m_arrChildren) Unregister(*child);
  if (entry.m_pButton) RemoveChild(entry.m_pButton.get());
}

// Stops at a hidden entry, so after a Relayout the buttons of closed branches are out of the child
// list until their branch is opened and laid out again.
void ORVActivityMenuPanel::Place(ActivityMenuEntry& entry) {
  if (!entry.m_bVisible) return;
  RECT row{};
  if (entry.m_pButton && RowRect(entry, row)) Register(entry, row);
  for (auto& child : entry.m_arrChildren) Place(*child);
}

// All buttons are taken out first and then placed in tree order, because each row is measured from
// a button that must already stand at its new position.
void ORVActivityMenuPanel::Relayout() {
  for (auto& entry : m_pRoot->m_arrChildren) Unregister(*entry);
  for (auto& entry : m_pRoot->m_arrChildren) Place(*entry);
}

void ORVActivityMenuPanel::SetSelected(ActivityMenuEntry& entry, bool selected) {
  entry.m_bSelected = selected ? 1 : 0;
  if (entry.m_pButton) entry.m_pButton->SetChecked(entry.m_bSelected);
}

// The active flag also enables or disables the button. The current entry and the open parents
// above it are made inactive, so a click cannot choose them again.
void ORVActivityMenuPanel::SetActive(ActivityMenuEntry& entry, bool active) {
  entry.m_bActive = active ? 1 : 0;
  if (entry.m_pButton) entry.m_pButton->Enable(entry.m_bActive);
}

void ORVActivityMenuPanel::HideSubtree(ActivityMenuEntry& entry) {
  if (entry.m_pButton) entry.m_pButton->ShowWindow(SW_HIDE);
  entry.m_bVisible = 0;
  for (auto& child : entry.m_arrChildren) HideSubtree(*child);
}

void ORVActivityMenuPanel::ShowEntry(ActivityMenuEntry& entry, bool children) {
  if (entry.m_pButton) entry.m_pButton->ShowWindow(SW_SHOW);
  entry.m_bVisible = 1;
  if (children)
    for (auto& child : entry.m_arrChildren) ShowEntry(*child, false);
}

// An entry counts as holding itself; a null entry is held by none.
bool ORVActivityMenuPanel::Holds(const ActivityMenuEntry& ancestor, const ActivityMenuEntry* entry) const {
  for (; entry; entry = entry->m_pParent)
    if (entry == &ancestor) return true;
  return false;
}

void ORVActivityMenuPanel::RemoveChildEntries(ActivityMenuEntry* entry) {
  if (!entry) return;
  bool heldCurrent = false;
  // This has to be found out before the children are deleted, since the walk reads the parent
  // pointers of entries that are about to go.
  for (const auto& child : entry->m_arrChildren) heldCurrent = heldCurrent || Holds(*child, m_pCurrent);
  while (!entry->m_arrChildren.empty()) entry->m_arrChildren.pop_back();
  if (!heldCurrent) return;
  // The current entry has just been deleted, so the pointer is cleared before ClearSelection,
  // which would otherwise write to it. GetNextEntry then makes the first top-level entry current.
  m_pCurrent = nullptr;
  ClearSelection();
  GetNextEntry();
}

// Returns 0 only when the entry is already current. An unknown id and data pair gives 1 as well,
// so WindowProc still passes that choice on to the parent window.
int ORVActivityMenuPanel::SelectEntry(int id, int data) {
  ActivityMenuEntry* target = FindEntry(id, data);
  if (!target) return 1;
  if (target == m_pCurrent) return 0;
  bool relayout = false;
  if (m_pCurrent) {
    SetSelected(*m_pCurrent, false);
    SetActive(*m_pCurrent, true);
    // Leaving a branch closes the whole level the old entry stood on; the loop further down
    // reopens what the new entry needs. The parent exists because the root is never made current.
    if (m_pCurrent->m_pParent != target->m_pParent) {
      ActivityMenuEntry& parent = *m_pCurrent->m_pParent;
      SetActive(parent, true);
      for (auto& child : parent.m_arrChildren) HideSubtree(*child);
      relayout = true;
    }
    // The old current entry becomes the open parent of the new one, so it is made inactive again
    // after the step above made it active.
    if (target->m_pParent == m_pCurrent) {
      SetActive(*m_pCurrent, false);
      relayout = true;
    }
  }
  // An entry with sub-entries only opens: the selection goes to its first sub-entry, one level
  // down and no further.
  if (target->HasChildren()) {
    SetActive(*target, false);
    SetSelected(*target, false);
    for (auto& child : target->m_arrChildren) ShowEntry(*child, false);
    m_pCurrent = target->m_arrChildren.front().get();
    relayout = true;
  } else {
    m_pCurrent = target;
  }
  SetSelected(*m_pCurrent, true);
  SetActive(*m_pCurrent, false);
  // Climbs from the new current entry and shows each level whose first entry is hidden, stopping
  // at the first level that is already open. Going from a top-level entry to its own sub-entry
  // hides the top level above, so this loop shows the sub-entries and then the top level again.
  for (ActivityMenuEntry* up = m_pCurrent->m_pParent; up; up = up->m_pParent) {
    if (!up->HasChildren() || up->m_arrChildren.front()->m_bVisible) break;
    for (auto& child : up->m_arrChildren) ShowEntry(*child, false);
    SetActive(*up, false);
  }
  if (relayout) Relayout();
  return 1;
}

void ORVActivityMenuPanel::SelectFirst() {
  // The descent takes the last enabled child at each level: with entries A and B, both enabled, it
  // picks B or B's last enabled sub-entry. It ends at the root, and nothing is selected, when
  // there are no entries or the first one is disabled.
  const ActivityMenuEntry* entry =
      LastDescendant(m_pRoot.get(), [](const ActivityMenuEntry& e) { return e.m_bEnabled != 0; }, nullptr);
  if (entry && entry != m_pRoot.get()) SelectEntry(entry->m_iID, entry->m_iData);
}

void ORVActivityMenuPanel::ClearSelection() {
  if (m_pCurrent) {
    SetSelected(*m_pCurrent, false);
    SetActive(*m_pCurrent, true);
    m_pCurrent = nullptr;
  }
  for (auto& entry : m_pRoot->m_arrChildren) {
    // Hiding the whole subtree and then showing the entry alone folds each branch down to its
    // top-level row.
    HideSubtree(*entry);
    ShowEntry(*entry, false);
    SetSelected(*entry, false);
    SetActive(*entry, true);
  }
  Relayout();
}

void ORVActivityMenuPanel::PostChoice(const ActivityMenuEntry& entry) {
  // The message is posted to this panel, so the selection changes later in WindowProc, not before
  // the caller returns.
  PostMessage(kEntryChosen, static_cast<WPARAM>(entry.m_iID), static_cast<LPARAM>(entry.m_iData));
}

void ORVActivityMenuPanel::GetNextEntry() {
  // With no current entry the first top-level entry becomes current at once, and no message is
  // posted to report it.
  if (!m_pCurrent) {
    if (!m_pRoot->HasChildren()) return;
    m_pCurrent = m_pRoot->m_arrChildren.front().get();
    SetSelected(*m_pCurrent, true);
    SetActive(*m_pCurrent, false);
    return;
  }
  // Climbs until a level has a following sibling. With A holding A1 and A2, and B after A, the
  // step from A2 finds nothing beside it, climbs to A and posts B. At the very end nothing is
  // posted.
  for (const ActivityMenuEntry* entry = m_pCurrent; entry->m_pParent; entry = entry->m_pParent) {
    const auto& siblings = entry->m_pParent->m_arrChildren;
    const int index = entry->IndexInParent();
    if (index + 1 < static_cast<int>(siblings.size())) {
      PostChoice(*siblings[static_cast<std::size_t>(index + 1)]);
      return;
    }
  }
}

void ORVActivityMenuPanel::GoPrevious() {
  if (!m_pCurrent) {
    GetNextEntry();
    return;
  }
  for (const ActivityMenuEntry* entry = m_pCurrent; entry->m_pParent; entry = entry->m_pParent) {
    const int index = entry->IndexInParent();
    if (index > 0) {
      const ActivityMenuEntry* previous = entry->m_pParent->m_arrChildren[static_cast<std::size_t>(index - 1)].get();
      // Stepping back enters the previous sibling's branch from its end: from B the choice is A2,
      // not A.
      PostChoice(*LastDescendant(previous, [](const ActivityMenuEntry& e) { return e.m_bEnabled != 0; }, nullptr));
      return;
    }
  }
}

// Follows the same climb as GoPrevious, so with a current entry 0 means that a step back would
// post nothing.
int ORVActivityMenuPanel::HasPrevious() const {
  if (!m_pCurrent) return 0;
  for (const ActivityMenuEntry* entry = m_pCurrent; entry->m_pParent; entry = entry->m_pParent)
    if (entry->IndexInParent() > 0) return 1;
  return 0;
}

// The counterpart for GetNextEntry: 0 at the last entry of the last branch, and also when nothing
// is current.
int ORVActivityMenuPanel::HasNext() const {
  if (!m_pCurrent) return 0;
  for (const ActivityMenuEntry* entry = m_pCurrent; entry->m_pParent; entry = entry->m_pParent)
    if (entry->IndexInParent() + 1 < GetEntryCount(entry->m_pParent)) return 1;
  return 0;
}

void ORVActivityMenuPanel::ShowVisible(ActivityMenuEntry& entry, int cmd) {
  if (!entry.m_bVisible) return;
  if (entry.m_pButton) entry.m_pButton->ShowWindow(cmd);
  // The first child's flag stands for its whole level, as SelectEntry hides and shows siblings
  // together.
  if (entry.HasChildren() && entry.m_arrChildren.front()->m_bVisible)
    for (auto& child : entry.m_arrChildren) ShowVisible(*child, cmd);
}

BOOL ORVActivityMenuPanel::ShowWindow(int cmd) {
  // Read before the change, because the return value is the earlier state.
  const BOOL wasVisible = IsWindowVisible();
  plat::CWnd::ShowWindow(cmd);
  if (m_pTitle) m_pTitle->ShowWindow(cmd);
  // SW_SHOW is 5 and SW_SHOWNORMAL is 1, so both come here, while SW_HIDE is 0 and goes to the
  // base panel. Showing goes entry by entry so that the buttons of closed branches stay hidden.
  if (cmd & 5) {
    for (auto& entry : m_pRoot->m_arrChildren) ShowVisible(*entry, cmd);
  } else {
    TPanel::ShowWindow(cmd);
  }
  return wasVisible;
}

LRESULT ORVActivityMenuPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kEntryChosen) return TPanel::WindowProc(msg, wParam, lParam);
  const int id = static_cast<int>(wParam);
  const int data = static_cast<int>(lParam);
  // Choosing the entry that is already current gives 0 and is not reported again. The parent gets
  // the id that was chosen, with 999 turned into 511, even when the selection moved on to a first
  // sub-entry.
  if (SelectEntry(id, data) != 0) {
    if (plat::CWnd* parent = GetParent())
      parent->PostMessage(kEntryChosen, static_cast<WPARAM>(id == kParentEntryId ? kParentEntryReported : id),
                          static_cast<LPARAM>(data));
  }
  return 0;
}

void ORVActivityMenuPanel::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TPanel::OnWindowPosChanged(pos);
  // A move or resize can arrive before the title exists or has its window.
  if (m_pTitle && m_pTitle->m_hWnd) {
    RECT rc;
    GetClientRect(&rc);
    m_pTitle->MoveWindow(rc);
  }
}
