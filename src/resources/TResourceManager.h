// The one place through which the program gets its resources: it keeps the open
// libraries, searches them in three tiers (primary current library, secondary current
// library, then the search list in the order added), and hands out resources through
// its cache, building them when the cache has none.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "resources/TCacheManager.h"

class TLibrary;
class TResource;

class TResourceManager : public plat::CObject {
  DECLARE_DYNCREATE(TResourceManager)

 public:
  explicit TResourceManager(UINT cacheKilobytes = 8192, UINT memoryLoadLimit = 90);
  ~TResourceManager() override;
  TResourceManager(const TResourceManager&) = delete;
  TResourceManager& operator=(const TResourceManager&) = delete;

  void SetRootPath(const std::wstring& folder);
  // Opens (or finds) the folder or compound-file library at the path.
  TLibrary* OpenLibrary(const std::wstring& path, BOOL secondary, UINT openFlags, BOOL makeCurrent);
  // Appends the path to the search list (also when opening fails) and opens it.
  TLibrary* AddLibrary(const std::wstring& path, UINT openFlags);
  BOOL SetCurrentLibrary(const std::wstring& path);
  TLibrary* GetCurrentLibrary(BOOL secondary) const { return secondary ? m_pSecondary : m_pPrimary; }
  TLibrary* FindLibrary(const std::wstring& path) const;
  // A resource counted as in use; give it back with ReleaseResource. Null when no
  // searched library knows the name, the type has no kind, or the resource cannot be
  // built (a damaged library included).
  TResource* GetResource(int type, const std::wstring& name, BOOL privateCopy, int cacheClass);
  void ReleaseResource(TResource* resource);
  void CloseAllLibraries();

  // The full path lower-cased (root folder + path when nothing is at the path).
  std::wstring NormalizePath(const std::wstring& path) const;
  // The library and id of a name (upper-cased), or null.
  TLibrary* LocateResource(const std::wstring& name, DWORD& id) const;
  TResource* MakeResource(TLibrary* library, int type, DWORD id);

  BOOL m_bVerbose = FALSE;
  TCacheManager* GetCache() const { return m_pCache.get(); }
  int GetCacheStatus() const { return m_nCacheStatus; }

 private:
  void RegisterLibrary(const std::wstring& path, std::unique_ptr<TLibrary> library);
  void ShowIfVerbose(const std::wstring& text) const;

  std::wstring m_strRoot;
  std::wstring m_strSecondaryPath;
  std::wstring m_strPrimaryPath;
  TLibrary* m_pPrimary = nullptr;
  TLibrary* m_pSecondary = nullptr;
  std::map<std::wstring, std::unique_ptr<TLibrary>> m_libraries;
  std::list<std::wstring> m_searchList;
  std::unique_ptr<TCacheManager> m_pCache;
  // The number of the last library made. Numbers are 16 bits wide (see CacheKey.h) and
  // are not reused while a library is open, so no two open libraries share one.
  WORD m_wLibraryCounter = 0;
  int m_nCacheStatus = 0;
};

