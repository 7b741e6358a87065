/*
 * Owns loaded resources in a map keyed by id, type, library number and instance, so several copies
 * of one resource can coexist. Find and Insert each count a use that the caller gives back through
 * Release. Insert and Release trim the cache when it is over budget, which deletes idle entries
 * but not those in use. The used total is summed afresh from the resources' costs rather than
 * adjusted step by step.
 */
#include "resources/TCacheManager.h"

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MemoryStatus.h"
#include "resources/ResourceError.h"
#include "resources/TResource.h"

IMPLEMENT_DYNCREATE(TCacheManager, CObject)

TCacheManager::TCacheManager(UINT budgetKilobytes, UINT memoryLoadLimit)
    : m_dwBudget(budgetKilobytes * 1024u) {
  plat::MEMORYSTATUS memory;
  plat::GlobalMemoryStatus(&memory);
  // Low memory only sets the status; the budget stays as given.
  if (memory.dwMemoryLoad > memoryLoadLimit) m_nStatus = LowResources;
  if (memory.dwAvailPhys < m_dwBudget) m_nStatus = LowResources;
}

TCacheManager::~TCacheManager() {
  for (const auto& [key, resource] : m_map) delete resource;
  m_map.RemoveAll();
}

void TCacheManager::UpdateUsed() {
  DWORD used = 0;
  for (const auto& [key, resource] : m_map) used += resource->m_dwCost;
  m_dwUsed = used;
}

bool TCacheManager::Contains(const TResource* resource) const {
  TResource* const* found = m_map.Find(resource->m_nCacheKey);
  // The pointer is compared too, because an uncached resource may carry a key that belongs to
  // another entry.
  return found && *found == resource;
}

TResource* TCacheManager::Find(DWORD id, int type, WORD libraryNumber, BOOL privateCopy) {
  for (UINT instance = 0; instance <= kMaxCacheInstance; ++instance) {
    TResource* resource = nullptr;
    if (!m_map.Lookup(MakeCacheKey(id, type, libraryNumber, instance), resource)) return nullptr;
    // For a private copy, instance 0 in use and instance 1 idle yields instance 1.
    if (!privateCopy || resource->m_nUseCount == 0) {
      UpdateUsed();
      resource->m_dwLastUse = plat::timeGetTime();
      resource->CountUse(TRUE);
      return resource;
    }
  }
  return nullptr;
}

BOOL TCacheManager::Insert(TResource* resource, DWORD id, int type, WORD libraryNumber, int cacheClass) {
  if (!resource || id == 0) return FALSE;
  resource->m_nCacheClass = cacheClass;
  resource->m_dwID = id;
  for (UINT instance = 0; instance <= kMaxCacheInstance; ++instance) {
    const ULONGLONG key = MakeCacheKey(id, type, libraryNumber, instance);
    // The lowest free instance is taken, so a gap left by a removal is filled again.
    if (m_map.Find(key)) continue;
    resource->m_dwLastUse = plat::timeGetTime();
    // Counted before the trim below, which would otherwise see the new resource as idle.
    resource->CountUse(TRUE);
    resource->m_nCacheKey = key;
    m_map[key] = resource;
    // Counted with the new resource, so the trim sees what the cache now holds.
    UpdateUsed();
    Trim();
    return TRUE;
  }
  return FALSE;
}

void TCacheManager::Remove(ULONGLONG key) {
  TResource* resource = nullptr;
  if (!m_map.Lookup(key, resource)) return;
  m_map.RemoveKey(key);
  delete resource;
  UpdateUsed();
}

void TCacheManager::Release(TResource* resource) {
  UpdateUsed();
  if (!resource) return;
  resource->CountUse(FALSE);
  if (!Contains(resource)) {
    // Handed out without being cached: nobody else holds it.
    if (resource->m_nUseCount == 0 || resource->m_nCacheClass == 3) delete resource;
    return;
  }
  if (resource->m_nCacheClass == 3 && resource->m_nUseCount == 0) {
    Remove(resource->m_nCacheKey);
    return;
  }
  Trim();
}

void TCacheManager::Trim() {
  if (m_dwBudget < m_dwUsed) Evict(2, FALSE);
  // The second step of a class also takes entries last used in the current millisecond, which the
  // first step skips.
  if (m_dwBudget < m_dwUsed) Evict(2, TRUE);
  if (m_dwBudget < m_dwUsed) Evict(1, FALSE);
  if (m_dwBudget < m_dwUsed) Evict(1, TRUE);
}

void TCacheManager::Evict(int cacheClass, BOOL all) {
  auto candidate = [cacheClass](const TResource* r) { return r->m_nCacheClass == cacheClass && r->m_nUseCount <= 0; };
  if (all) {
    // The keys are collected first because Remove changes the map being walked.
    std::vector<ULONGLONG> keys;
    for (const auto& [key, resource] : m_map) {
      if (candidate(resource)) keys.push_back(key);
    }
    for (ULONGLONG key : keys) Remove(key);
    return;
  }
  // Aims 1024 bytes below the budget: 10000 used of 9000 gives 2024, so idle resources costing
  // 1500 and then 600 both go.
  long long need = static_cast<long long>(m_dwUsed) - static_cast<long long>(m_dwBudget) + 1024;
  while (need > 0) {
    const DWORD now = plat::timeGetTime();
    const TResource* oldest = nullptr;
    ULONGLONG oldestKey = 0;
    for (const auto& [key, resource] : m_map) {
      if (!candidate(resource) || resource->m_dwLastUse >= now) continue;
      if (!oldest || resource->m_dwLastUse < oldest->m_dwLastUse) {
        oldest = resource;
        oldestKey = key;
      }
    }
    if (!oldest) return;
    // The cost is read before Remove deletes the resource.
    need -= oldest->m_dwCost;
    Remove(oldestKey);
  }
}
