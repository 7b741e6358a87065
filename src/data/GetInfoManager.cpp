#include "data/GetInfoManager.h"

#include <memory>

#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "framework/base/WinApp.h"

namespace {

std::unique_ptr<InfoManager>& RunStore() {
  static std::unique_ptr<InfoManager> store;
  return store;
}

// The store GetInfoManager hands out: the run's own, or one put in its place.
InfoManager*& CurrentStore() {
  static InfoManager* current = nullptr;
  return current;
}

}  // namespace

bool InfoManagerLogSwitch() { return ORV_INFOMANAGER_LOG != 0; }

InfoManager* GetInfoManager() {
  if (InfoManager* current = CurrentStore()) return current;
  auto& store = RunStore();
  store = std::make_unique<InfoManager>(InfoManagerLogSwitch());
  CurrentStore() = store.get();
  // The text folder (word lists in TXT\, grammar files in Generated\) sits beside the
  // global file.
  store->SetGlobalFilePath(GetSharedDataPath() + L"\\global.orv");
  store->SetTextFolder(GetSharedDataPath() + L"\\");
  store->GetGlobalDataManager().LoadAll();
  return store.get();
}

void ReleaseInfoManager() {
  auto& store = RunStore();
  if (CurrentStore() == store.get()) CurrentStore() = nullptr;
  store.reset();
}

ScopedInfoManager::ScopedInfoManager(std::unique_ptr<InfoManager> pStore)
    : m_pStore(std::move(pStore)), m_pPrevious(CurrentStore()) {
  CurrentStore() = m_pStore.get();
}

ScopedInfoManager::~ScopedInfoManager() { CurrentStore() = m_pPrevious; }
