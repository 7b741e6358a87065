/*
 * Links nodes between two sentinels held in the list object, so adding and removing need no
 * special case at the ends; walks start at First and follow Next.
 */
#include "framework/controls/ToyList.h"

#include <new>

#include "framework/base/Trace.h"

// The tail alone has a null m_pNext, so a neighbour with one is the end.
ToyList::Node* ToyList::Node::Next() const { return m_pNext && m_pNext->m_pNext ? m_pNext : nullptr; }

ToyList::ToyList() {
  m_head.m_pNext = &m_tail;
  m_tail.m_pPrev = &m_head;
}

ToyList::~ToyList() { RemoveAll(); }

ToyList::Node* ToyList::Add(std::unique_ptr<TCtrlLayout> layout) {
  if (!layout) return nullptr;
  Node* node = new (std::nothrow) Node;
  if (!node) {
    TraceError(L"Unable to create ToyList node!");
    return nullptr;
  }
  // Read before the move empties layout. Among lengths 0, 1, 2 a new 1 goes before the stored 1.
  const int length = layout->GetChainLength();
  node->m_pLayout = std::move(layout);
  Node* before = m_head.m_pNext;
  while (before != &m_tail && before->m_pLayout->GetChainLength() < length) before = before->m_pNext;
  node->m_pNext = before;
  node->m_pPrev = before->m_pPrev;
  before->m_pPrev->m_pNext = node;
  before->m_pPrev = node;
  ++m_nCount;
  return node;
}

ToyList::Node* ToyList::Find(HWND hwnd) const {
  for (Node* n = First(); n; n = n->Next()) {
    if (n->m_pLayout->GetHwnd() == hwnd) return n;
  }
  return nullptr;
}

ToyList::Node* ToyList::First() const { return m_head.m_pNext != &m_tail ? m_head.m_pNext : nullptr; }

int ToyList::Remove(Node* node) {
  if (!node || node == &m_head || node == &m_tail) return m_nCount;
  node->m_pPrev->m_pNext = node->m_pNext;
  node->m_pNext->m_pPrev = node->m_pPrev;
  // A caller walking the list must read Next before removing the node.
  delete node;
  return --m_nCount;
}

void ToyList::RemoveAll() {
  while (Node* n = First()) Remove(n);
}
