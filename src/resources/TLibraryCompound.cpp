/*
 * Serves a library out of one compound file, using tables of open handles that its operations
 * share. Open gets the root in transacted mode, OpenStorage walks down from it and caches each
 * folder handle, and the stream table tracks the users of each open stream. Creating and removing
 * folders goes through the same cache, so the tables must stay in step with the file. Edits to the
 * root become permanent through Commit; CloseAll drops the handles without committing.
 */
#include "resources/TLibraryCompound.h"

#include <algorithm>
#include <cwchar>

#include "platform/core/Exceptions.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/TStreamStream.h"

IMPLEMENT_DYNAMIC(TLibraryCompound, TLibrary)

namespace {

// Table key for a folder: "Sounds\Bell\" and "SOUNDS\BELL" give the same one, and the root gives
// an empty key.
std::wstring Key(const std::wstring& path) {
  std::wstring key = plat::UpperCase(path);
  if (!key.empty() && key.back() == L'\\') key.pop_back();
  return key;
}

std::wstring Trimmed(std::wstring path) {
  if (!path.empty() && path.front() == L'\\') path.erase(0, 1);
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

// Empty parts are skipped, so "A\\B\" gives A and B. After a trailing backslash start equals the
// size, which substr still accepts.
std::vector<std::wstring> Components(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find(L'\\', start);
    const std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  return parts;
}

// A FILETIME counts 100-nanosecond units from 1601, and 11644473600 seconds lie between 1601 and
// 1970. For example, 116444736010000000 gives 11644473601 seconds and so 1. Zero means no time and
// stays 0 instead of turning into a large negative value.
LONGLONG UnixSeconds(const FILETIME& t) {
  const ULONGLONG v = (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  if (v == 0) return 0;
  return static_cast<LONGLONG>(v / 10000000ull) - 11644473600ll;
}

constexpr DWORD kWriteElementMode = 0x12;

}  // namespace

TLibraryCompound::TLibraryCompound(const std::wstring& path, WORD number) : TLibrary(path, number) {
  m_bKind = kindCompound;
}

TLibraryCompound::~TLibraryCompound() { CloseAll(); }

// Bit 2 wins over bit 1; with neither, as in the default flags 0x40, access is read only.
DWORD TLibraryCompound::AccessMode() const {
  if (m_nOpenFlags & 2) return plat::STGM_READWRITE;
  if (m_nOpenFlags & 1) return plat::STGM_WRITE;
  return plat::STGM_READ;
}

BOOL TLibraryCompound::Open(const std::wstring& path) {
  // An open library stays on its current file, whatever path is passed; CloseAll has to come first
  // to switch.
  if (m_pRoot) return TRUE;
  const std::wstring host = plat::FromUtf8(plat::ToHostPath(path));
  // Only a definite "not a storage" answer stops here. Other failures go on to StgOpenStorage,
  // whose error code is then reported.
  if (plat::StgIsStorageFile(host) == S_FALSE) {
    plat::MessageBox(nullptr, L"\"" + path + L"\" is not a compound file", nullptr, MB_OK);
    return FALSE;
  }
  std::shared_ptr<plat::IStorage> root;
  HRESULT hr = plat::StgOpenStorage(host, plat::STGM_TRANSACTED | plat::STGM_SHARE_DENY_WRITE | AccessMode(), root);
  // When write access was asked for and refused, the file is tried again for reading. Clearing the
  // low two bits, 0x42 becoming 0x40, makes AccessMode and later stream opens follow the reduced
  // access.
  if ((FAILED(hr) || !root) && (m_nOpenFlags & 3)) {
    hr = plat::StgOpenStorage(host, plat::STGM_TRANSACTED | plat::STGM_SHARE_DENY_NONE, root);
    m_nOpenFlags &= ~3u;
  }
  if (FAILED(hr) || !root) {
    wchar_t code[16];
    std::swprintf(code, 16, L"%x", static_cast<unsigned>(hr));
    plat::MessageBox(nullptr, L"Failed to open " + path + L" (" + code + L") " + plat::StorageErrorText(hr), nullptr,
                     MB_OK);
    return FALSE;
  }
  m_pRoot = std::move(root);
  return TRUE;
}

// The root is transacted, so changes not committed before it is released are lost.
HRESULT TLibraryCompound::Commit() { return m_pRoot ? m_pRoot->Commit(plat::STGC_DEFAULT) : plat::STG_E_REVERTED; }

// Resolves a path from its end: for "A\B\C" the name is C and the parent "A\B" is opened by
// recursion, each level being cached on the way. A cached handle is returned as it is, so mode
// counts only for folders not yet open.
std::shared_ptr<plat::IStorage> TLibraryCompound::OpenStorage(const std::wstring& path, DWORD mode,
                                                              std::shared_ptr<plat::IStorage> parent) {
  const std::wstring key = Key(path);
  if (key.empty()) return m_pRoot;
  if (auto it = m_storages.find(key); it != m_storages.end()) return it->second;
  std::wstring own = path;
  if (!own.empty() && own.back() == L'\\') own.pop_back();
  const auto slash = own.rfind(L'\\');
  const std::wstring name = slash == std::wstring::npos ? own : own.substr(slash + 1);
  const std::wstring parentPath = slash == std::wstring::npos ? std::wstring() : own.substr(0, slash);
  // A caller already holding the parent passes it to skip the walk; it must be the parent of this
  // very path, since the result is cached under the path.
  if (!parent) parent = parentPath.empty() ? m_pRoot : OpenStorage(parentPath, mode, nullptr);
  if (!parent) return nullptr;
  std::shared_ptr<plat::IStorage> storage;
  if (FAILED(parent->OpenStorage(name, mode, storage))) return nullptr;
  RegisterStorage(path, storage);
  return storage;
}

void TLibraryCompound::CloseStorage(const std::wstring& path) { m_storages.erase(Key(path)); }

void TLibraryCompound::RegisterStorage(const std::wstring& path, std::shared_ptr<plat::IStorage> storage) {
  m_storages[Key(path)] = std::move(storage);
}

std::shared_ptr<plat::IStream> TLibraryCompound::FindStream(const std::wstring& path) const {
  const auto it = m_streams.find(plat::UpperCase(path));
  return it == m_streams.end() ? nullptr : it->second.first;
}

// The first handle registered stays the one FindStream returns, even after its own user has left,
// until the last user unregisters and the record goes.
void TLibraryCompound::RegisterStream(const std::wstring& path, std::shared_ptr<plat::IStream> handle) {
  Registration& r = m_streams[plat::UpperCase(path)];
  if (!r.first) r.first = handle;
  r.users.push_back(std::move(handle));
}

void TLibraryCompound::UnregisterStream(const std::wstring& path, const plat::IStream* handle) {
  const auto it = m_streams.find(plat::UpperCase(path));
  if (it == m_streams.end()) return;
  auto& users = it->second.users;
  users.erase(std::remove_if(users.begin(), users.end(), [&](const auto& u) { return u.get() == handle; }),
              users.end());
  if (users.empty()) m_streams.erase(it);
}

// Streams and folders are let go before the root they were opened from.
void TLibraryCompound::CloseAll() {
  m_streams.clear();
  m_storages.clear();
  m_pRoot.reset();
}

BOOL TLibraryCompound::HasChildren(const TStreamStatus* entry) {
  if (!entry || !(entry->m_attribute & 0x18)) return FALSE;
  auto storage = OpenStorage(entry->m_szFullName, ElementMode(), nullptr);
  std::vector<plat::STATSTG> elements;
  return storage && SUCCEEDED(storage->EnumElements(elements)) && !elements.empty() ? TRUE : FALSE;
}

TStream* TLibraryCompound::OpenStream(const std::wstring& name, BOOL) {
  auto stream = std::make_unique<TStreamStream>(this);
  if (!stream->Open(name, m_nOpenFlags)) return nullptr;
  return stream.release();
}

int TLibraryCompound::CountEntries(const std::wstring&, UINT, const wchar_t*) {
  return static_cast<int>(GetNameCount());
}

// Depth 1 records the folder's own entries, depth 2 those of its subfolders too. An empty folder
// returns FALSE, as nothing was recorded. A subfolder's result is ignored because its own entry
// already counts.
BOOL TLibraryCompound::ScanFolder(const std::wstring& path, int depth, std::list<std::wstring>* list, BOOL relative) {
  if (depth <= 0 || !m_pRoot) return FALSE;
  auto storage = OpenStorage(path, ElementMode(), nullptr);
  std::vector<plat::STATSTG> elements;
  if (!storage || FAILED(storage->EnumElements(elements))) return FALSE;
  std::wstring base = path;
  if (!base.empty() && base.back() == L'\\') base.pop_back();
  BOOL recorded = FALSE;
  for (const plat::STATSTG& e : elements) {
    auto status = std::make_unique<TStreamStatus>();
    status->m_ctime = UnixSeconds(e.ctime);
    status->m_mtime = UnixSeconds(e.mtime);
    status->m_atime = UnixSeconds(e.atime);
    // The 64-bit size is split in two: 0x100000005 gives 5 here and 1 in the high half.
    status->m_size = static_cast<DWORD>(e.cbSize);
    status->m_sizeHigh = static_cast<DWORD>(e.cbSize >> 32);
    status->m_attribute = e.type == plat::STGTY_STORAGE ? 0x10 : 0;
    const std::wstring entryPath = base.empty() ? e.pwcsName : base + L"\\" + e.pwcsName;
    status->SetName(entryPath);
    StoreEntry(entryPath, std::move(status));
    recorded = TRUE;
    if (list) list->push_back(entryPath);
    if (e.type == plat::STGTY_STORAGE) ScanFolder(entryPath, depth - 1, list, relative);
  }
  return recorded;
}

TStream* TLibraryCompound::CreateStream(const std::wstring& name, BOOL) {
  if (!m_pRoot) return nullptr;
  auto stream = std::make_unique<TStreamStream>(this);
  if (!stream->Create(name, m_nOpenFlags)) return nullptr;
  return stream.release();
}

// Two loops share i: the first walks the folders that exist, the second creates the rest. With
// only A present, "A\B\C" leaves the first loop at i = 1, then B and C are created and registered.
// If a creation fails, the folders made before it remain.
BOOL TLibraryCompound::MakeFolder(const std::wstring& path, BOOL, BOOL failIfExists) {
  if (!m_pRoot) return FALSE;
  const std::vector<std::wstring> parts = Components(Trimmed(path));
  std::shared_ptr<plat::IStorage> last = m_pRoot;
  std::wstring accumulated;
  std::size_t i = 0;
  for (; i < parts.size(); ++i) {
    const std::wstring next = accumulated.empty() ? parts[i] : accumulated + L"\\" + parts[i];
    auto storage = OpenStorage(next, kWriteElementMode, last);
    if (!storage) break;
    last = storage;
    accumulated = next;
  }
  // The whole path was there already, which is also the case for an empty path.
  if (i == parts.size()) return failIfExists ? FALSE : TRUE;
  for (; i < parts.size(); ++i) {
    accumulated = accumulated.empty() ? parts[i] : accumulated + L"\\" + parts[i];
    std::shared_ptr<plat::IStorage> created;
    if (FAILED(last->CreateStorage(parts[i], kWriteElementMode, created))) return FALSE;
    RegisterStorage(accumulated, created);
    last = created;
  }
  return TRUE;
}

BOOL TLibraryCompound::DeleteStream(const std::wstring& name, BOOL) {
  if (!m_pRoot) return FALSE;
  TStreamStream temporary(this);
  temporary.Remove(name);
  return TRUE;
}

BOOL TLibraryCompound::RemoveFolder(const std::wstring& path, BOOL) {
  if (!m_pRoot) return FALSE;
  const std::vector<std::wstring> parts = Components(Trimmed(path));
  if (parts.empty()) return FALSE;
  std::shared_ptr<plat::IStorage> parent = m_pRoot;
  std::wstring accumulated;
  // Stops one short of the end, so parent becomes the folder holding the one to remove.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    accumulated = accumulated.empty() ? parts[i] : accumulated + L"\\" + parts[i];
    parent = OpenStorage(accumulated, kWriteElementMode, parent);
    if (!parent) return FALSE;
  }
  // The cached handle has to go, or OpenStorage would keep returning a folder that no longer
  // exists.
  CloseStorage(Trimmed(path));
  return SUCCEEDED(parent->DestroyElement(parts.back())) ? TRUE : FALSE;
}

// Throws for any arguments, so code working through the base class must be ready to catch it.
BOOL TLibraryCompound::Rename(const std::wstring&, const std::wstring&, BOOL) {
  throw plat::CNotSupportedException();
}
