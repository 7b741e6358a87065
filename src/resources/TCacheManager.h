// The cache of loaded resources: use counts, three cache classes, a budget in bytes and
// eviction of unused resources, least recently used first, class 2 before class 1.
// Class 3 resources leave the cache on their last release.
#pragma once

#include "platform/core/RuntimeClass.h"
#include "platform/storage/Map.h"
#include "resources/CacheKey.h"

class TResource;

class TCacheManager : public plat::CObject {
  DECLARE_DYNCREATE(TCacheManager)

 public:
  explicit TCacheManager(UINT budgetKilobytes = 8192, UINT memoryLoadLimit = 95);
  ~TCacheManager() override;
  TCacheManager(const TCacheManager&) = delete;
  TCacheManager& operator=(const TCacheManager&) = delete;

  // A cached resource, counted as used; with privateCopy only one nobody uses.
  TResource* Find(DWORD id, int type, WORD libraryNumber, BOOL privateCopy);
  // Enters the resource (counted as used) under the first free instance; FALSE for a
  // null resource, an id of 0 or no free instance.
  BOOL Insert(TResource* resource, DWORD id, int type, WORD libraryNumber, int cacheClass);
  // Gives a use back. A class-3 resource is deleted on its last release, and so is a
  // resource that was never cached.
  void Release(TResource* resource);
  void Trim();
  void Evict(int cacheClass, BOOL all);
  void UpdateUsed();

  DWORD GetBudget() const { return m_dwBudget; }
  DWORD GetUsed() const { return m_dwUsed; }
  int GetStatus() const { return m_nStatus; }
  std::size_t GetCount() const { return m_map.GetCount(); }
  bool Contains(const TResource* resource) const;

 private:
  void Remove(ULONGLONG key);

  DWORD m_dwBudget;
  DWORD m_dwUsed = 0;
  plat::CMap<ULONGLONG, TResource*> m_map;
  int m_nStatus = 0;
};
