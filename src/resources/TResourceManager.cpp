/*
 * Keeps the open libraries in a map keyed by normalized path and turns a resource name into a
 * built, counted resource. A request first finds the library and id for the name, then asks the
 * cache under id, type and library number, and builds the resource only when the cache has none.
 * The map owns the libraries; the two current-library pointers merely refer into it, and the
 * search list holds paths, so these must be cleared together with the map.
 */
#include "resources/TResourceManager.h"

#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/FileFind.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOps.h"
#include "resources/LibraryPaths.h"
#include "resources/ResourceError.h"
#include "resources/ResourceFactory.h"
#include "resources/TLibraryCompound.h"
#include "resources/TLibraryFile.h"
#include "resources/TResource.h"
#include "resources/TStream.h"

IMPLEMENT_DYNCREATE(TResourceManager, CObject)

TResourceManager::TResourceManager(UINT cacheKilobytes, UINT memoryLoadLimit) {
  try {
    m_pCache = std::make_unique<TCacheManager>(cacheKilobytes, memoryLoadLimit);
    m_nCacheStatus = m_pCache->GetStatus();
  } catch (const std::bad_alloc&) {
    // The manager still opens and searches libraries without a cache, but GetResource then returns
    // null for every name.
    m_nCacheStatus = NoCacheMgr;
  }
}

TResourceManager::~TResourceManager() {
  // Every resource goes while its library still exists.
  m_pCache.reset();
  CloseAllLibraries();
}

void TResourceManager::ShowIfVerbose(const std::wstring& text) const {
  if (m_bVerbose) plat::MessageBox(nullptr, text, nullptr, MB_ICONERROR);
}

void TResourceManager::SetRootPath(const std::wstring& folder) {
  m_strRoot = folder;
  if (!m_strRoot.empty() && m_strRoot.back() != L'\\') m_strRoot += L'\\';
}

// A path that exists is expanded to its full name; otherwise the root is put in front, so "Data"
// under root "C:\Game\" becomes "c:\game\data". Lower-casing lets paths that differ only in case
// share one map key.
std::wstring TResourceManager::NormalizePath(const std::wstring& path) const {
  std::wstring result = path;
  plat::CFileStatus status;
  if (!path.empty() && plat::CFile::GetStatus(path, status)) {
    result = status.m_szFullName;
  } else if (!m_strRoot.empty()) {
    result = m_strRoot + path;
  }
  return plat::LowerCase(result);
}

void TResourceManager::RegisterLibrary(const std::wstring& path, std::unique_ptr<TLibrary> library) {
  m_libraries.emplace(path, std::move(library));
}

TLibrary* TResourceManager::OpenLibrary(const std::wstring& path, BOOL secondary, UINT openFlags, BOOL makeCurrent) {
  if (path.empty()) return nullptr;
  const std::wstring normalized = NormalizePath(path);
  plat::CFileFind find;
  if (!find.FindFile(normalized)) {
    ShowIfVerbose(L"Can't open library: [" + normalized + L"]");
    return nullptr;
  }
  // CFileFind has the attributes of the first match only after FindNextFile, so this must come
  // before IsDirectory.
  find.FindNextFile();
  const bool folder = find.IsDirectory() != FALSE;
  // A library that is already registered is used again with its old number, so cache keys made
  // from that number still fit it.
  TLibrary* library = FindLibrary(normalized);
  if (!library) {
    // Numbers start at 1. One more step after 0xFFFF would wrap the 16-bit counter to 0 and begin
    // repeating numbers, so no further library is made.
    if (m_wLibraryCounter == 0xFFFF) {
      ShowIfVerbose(L"Can't open library: [" + normalized + L"]");
      return nullptr;
    }
    const WORD number = ++m_wLibraryCounter;
    std::unique_ptr<TLibrary> made;
    if (folder) made = std::make_unique<TLibraryFile>(normalized, number);
    else made = std::make_unique<TLibraryCompound>(normalized, number);
    library = made.get();
    RegisterLibrary(normalized, std::move(made));
  }
  // The flags are set before Open runs on a compound library below, and they also replace those of
  // a library found in the map.
  library->SetOpenFlags(openFlags);
  if (makeCurrent) {
    if (secondary) {
      m_pSecondary = library;
      m_strSecondaryPath = normalized;
    } else {
      m_pPrimary = library;
      m_strPrimaryPath = normalized;
    }
  }
  if (auto* compound = dynamic_cast<TLibraryCompound*>(library)) {
    if (!compound->Open(normalized)) return nullptr;
    compound->ReadNameIndex();
  }
  return library;
}

TLibrary* TResourceManager::AddLibrary(const std::wstring& path, UINT openFlags) {
  m_searchList.push_back(NormalizePath(path));
  return OpenLibrary(path, FALSE, openFlags, FALSE);
}

// Selects among libraries that are already registered and opens nothing. An unknown path leaves no
// primary library rather than keeping the previous one.
BOOL TResourceManager::SetCurrentLibrary(const std::wstring& path) {
  const std::wstring normalized = NormalizePath(path);
  m_pPrimary = FindLibrary(normalized);
  m_strPrimaryPath = m_pPrimary ? normalized : std::wstring();
  return m_pPrimary ? TRUE : FALSE;
}

TLibrary* TResourceManager::FindLibrary(const std::wstring& path) const {
  if (m_libraries.empty() || path.empty()) return nullptr;
  const auto it = m_libraries.find(NormalizePath(path));
  return it == m_libraries.end() ? nullptr : it->second.get();
}

// The first library that knows the name wins, so a name in the primary library hides the same name
// in the secondary one and in the search list.
TLibrary* TResourceManager::LocateResource(const std::wstring& name, DWORD& id) const {
  const std::wstring upper = plat::UpperCase(name);
  for (TLibrary* tier : {m_pPrimary, m_pSecondary}) {
    if (tier && tier->LookupName(upper, id)) return tier;
  }
  for (const std::wstring& path : m_searchList) {
    // The listed paths were normalized when added, so the map is searched directly. A path whose
    // library was never registered is passed over.
    const auto it = m_libraries.find(path);
    if (it != m_libraries.end() && it->second->LookupName(upper, id)) return it->second.get();
  }
  id = 0;
  return nullptr;
}

TResource* TResourceManager::GetResource(int type, const std::wstring& name, BOOL privateCopy, int cacheClass) {
  DWORD id = 0;
  TLibrary* library = LocateResource(name, id);
  if (!m_pCache || !library) {
    ShowIfVerbose(L"ID: " + plat::UpperCase(name) + L" Not Found");
    return nullptr;
  }
  if (TResource* cached = m_pCache->Find(id, type, library->GetNumber(), privateCopy)) return cached;
  TResource* made = MakeResource(library, type, id);
  if (!made) return nullptr;
  // When the cache does not take the resource, its class and use count are set here, so the caller
  // still receives it counted as in use.
  if (!m_pCache->Insert(made, id, type, library->GetNumber(), cacheClass)) {
    made->m_nCacheClass = cacheClass;
    made->CountUse(TRUE);
  }
  return made;
}

TResource* TResourceManager::MakeResource(TLibrary* library, int type, DWORD id) {
  const ResourceFactory factory = FindResourceFactory(type);
  // A type without a registered factory ends here, before any stream is opened.
  if (!factory.build) return nullptr;
  TResource* resource = nullptr;
  try {
    TStream* stream = library->OpenResourceStream(GetKindFolder(type), id, FALSE, factory.member);
    resource = factory.build(stream, library, type, id);
  } catch (const plat::CException&) {
    // A damaged, truncated or locked library gives no resource rather than an exception.
    return nullptr;
  }
  if (!resource) return nullptr;
  resource->m_bVerbose = m_bVerbose;
  resource->ReportError(m_bVerbose);
  return resource;
}

void TResourceManager::ReleaseResource(TResource* resource) {
  if (m_pCache) m_pCache->Release(resource);
}

void TResourceManager::CloseAllLibraries() {
  m_searchList.clear();
  m_libraries.clear();
  m_wLibraryCounter = 0;
  m_strPrimaryPath.clear();
  m_strSecondaryPath.clear();
  // The libraries these pointed to were destroyed with the map entries above.
  m_pPrimary = nullptr;
  m_pSecondary = nullptr;
}
