// Puts a store of the caller's in place of the run's one while it lives: GetInfoManager
// returns it, unloaded. The previous store comes back at destruction.
#pragma once

#include <memory>

class InfoManager;

class ScopedInfoManager {
 public:
  explicit ScopedInfoManager(std::unique_ptr<InfoManager> pStore);
  ScopedInfoManager(const ScopedInfoManager&) = delete;
  ScopedInfoManager& operator=(const ScopedInfoManager&) = delete;
  ~ScopedInfoManager();

  InfoManager& Get() const { return *m_pStore; }

 private:
  std::unique_ptr<InfoManager> m_pStore;
  InfoManager* m_pPrevious = nullptr;
};
