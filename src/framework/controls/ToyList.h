// The ordered list of the layout records of a parent's child windows. Records are kept in
// ascending chain length, so a child placed against a sibling is laid out after that sibling;
// a new record goes before existing records of the same length. The list owns its records.
#pragma once

#include <memory>

#include "framework/windows/TCtrlLayout.h"
#include "platform/core/RuntimeClass.h"

class ToyList : public plat::CObject {
 public:
  class Node {
   public:
    TCtrlLayout* Layout() const { return m_pLayout.get(); }
    // The next node, or null at the end of the list.
    Node* Next() const;

   private:
    friend class ToyList;
    std::unique_ptr<TCtrlLayout> m_pLayout;
    Node* m_pPrev = nullptr;
    Node* m_pNext = nullptr;
  };

  ToyList();
  ~ToyList() override;
  ToyList(const ToyList&) = delete;
  ToyList& operator=(const ToyList&) = delete;

  // Takes the record; null (and the record deleted) when no node could be made.
  Node* Add(std::unique_ptr<TCtrlLayout> layout);
  // The node whose record is bound to the window, or null.
  Node* Find(HWND hwnd) const;
  Node* First() const;
  // Deletes the node and its record; returns the number of records left.
  int Remove(Node* node);
  void RemoveAll();
  int Count() const { return m_nCount; }

 private:
  int m_nCount = 0;
  Node m_head;  // sentinels
  Node m_tail;
};
