// A reference to the course data store, filled on first use.
#pragma once

class InfoManager;

struct InfoManagerRef {
  InfoManager* m_pStore = nullptr;
  InfoManager* operator->() const { return m_pStore; }
  explicit operator bool() const { return m_pStore != nullptr; }
};
