/*
 * Opens, creates and edits the element tree of a compound file through storage handles. The free
 * functions lock the file, build the document and hand back a handle on its root; that handle then
 * opens or creates child handles. All of them share one file object and the tree's entries, so an
 * edit through one handle is seen by the others at once. Edits only mark the file dirty, and a
 * commit on a root handle writes it out. Destroying an element marks its whole subtree, which
 * makes handles still held on it answer STG_E_REVERTED.
 */
#include "platform/storage/IStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>

#include "platform/core/Text.h"

namespace plat {
namespace {

FILETIME Now() {
  // 100-ns intervals since 1601.
  const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // system_clock counts from 1970, so the distance between the two epochs is added: one second
  // after 1970 gives 10000000 + 116444736000000000. The result is then split with the low 32 bits
  // first.
  const ULONGLONG t = static_cast<ULONGLONG>(since1970.count() / 100) + 116444736000000000ull;
  return {static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

HRESULT FromErrno(int error) {
  switch (error) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES: case EPERM: case EROFS: return STG_E_ACCESSDENIED;
    case EMFILE: case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    case EWOULDBLOCK: return STG_E_SHAREVIOLATION;
    default: return STG_E_READFAULT;
  }
}

// The file lock a mode asks for: none when others may write, shared when they may read
// but not write (and we only read), exclusive otherwise.
int LockFor(DWORD mode) {
  // These three bits are one share value, not separate flags, so they are compared as a whole.
  // Read access with STGM_SHARE_DENY_WRITE gives LOCK_SH, while write access with the same share
  // value gives LOCK_EX.
  const DWORD share = mode & 0x70;
  if (share == STGM_SHARE_DENY_NONE) return 0;
  if (share == STGM_SHARE_DENY_WRITE && (mode & 3) == 0) return LOCK_SH;
  return LOCK_EX;
}

HRESULT Lock(int fd, DWORD mode) {
  const int op = LockFor(mode);
  // LOCK_NB makes a conflicting lock fail at once instead of waiting. That case is mapped here
  // because FromErrno would turn EWOULDBLOCK into STG_E_SHAREVIOLATION.
  if (op && ::flock(fd, op | LOCK_NB) != 0) return errno == EWOULDBLOCK ? STG_E_LOCKVIOLATION : FromErrno(errno);
  return S_OK;
}

// The low two bits hold read (0), write (1) or read-write (2); 3 is no access mode.
bool ValidAccess(DWORD mode) { return (mode & 3) != 3; }

// Handles keep entries alive after they leave the tree, so the mark must reach each descendant: a
// stream open deep inside a destroyed storage has only its own flag to check.
void MarkRemoved(CCompoundEntry& entry) {
  entry.removed = true;
  for (auto& c : entry.children) MarkRemoved(*c);
}

// Undoes MarkRemoved for a subtree that goes back into the tree. Elements destroyed earlier have
// already been erased from their parent's children, so they are not revived.
void MarkLive(CCompoundEntry& entry) {
  entry.removed = false;
  for (auto& c : entry.children) MarkLive(*c);
}

STATSTG StatOf(const CCompoundEntry& e, bool withName) {
  STATSTG s;
  if (withName) s.pwcsName = e.name;
  s.type = e.type;
  s.cbSize = e.type == STGTY_STREAM ? e.size : 0;
  s.ctime = e.ctime;
  s.mtime = e.mtime;
  std::memcpy(s.clsid, e.clsid, 16);
  s.grfStateBits = e.stateBits;
  return s;
}

}  // namespace

// The type is read from m_entry, since the entry parameter has been moved from by then. The count
// raised here is what blocks a second open by name until the destructor lowers it.
IStorage::IStorage(std::shared_ptr<CCompoundFile> file, std::shared_ptr<CCompoundEntry> entry, DWORD mode)
    : m_file(std::move(file)), m_entry(std::move(entry)), m_mode(mode), m_bRoot(m_entry->type == STGTY_ROOT) {
  ++m_entry->openCount;
}

IStorage::~IStorage() { --m_entry->openCount; }

// Checks shared by the open and create calls, made before the tree is touched. A child may not
// have more access than its parent: asking for write access under a storage opened with STGM_READ
// gives STG_E_ACCESSDENIED. Creating also needs write access in the requested mode itself.
HRESULT IStorage::CheckChild(const std::wstring& name, DWORD mode, bool create) const {
  if (m_entry->removed) return STG_E_REVERTED;
  if (!CCompoundDocument::IsValidName(name)) return STG_E_INVALIDNAME;
  if (!ValidAccess(mode) || (mode & 0x70) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
  if ((mode & 3) && ((m_mode & 3) == 0 || !m_file->CanWrite())) return STG_E_ACCESSDENIED;
  if (create && (mode & 3) == 0) return STG_E_INVALIDFLAG;
  return S_OK;
}

HRESULT IStorage::OpenStream(const std::wstring& name, DWORD mode, std::shared_ptr<IStream>& out) {
  if (HRESULT hr = CheckChild(name, mode, false); FAILED(hr)) return hr;
  auto child = m_entry->Find(name);
  // A storage with this name counts as not found, so the caller cannot tell a wrong type from a
  // missing element.
  if (!child || child->type != STGTY_STREAM) return STG_E_FILENOTFOUND;
  if (child->openCount > 0) return STG_E_ACCESSDENIED;
  out = std::make_shared<IStream>(m_file, child, mode, false);
  return S_OK;
}

HRESULT IStorage::CreateStream(const std::wstring& name, DWORD mode, std::shared_ptr<IStream>& out) {
  if (HRESULT hr = CheckChild(name, mode, true); FAILED(hr)) return hr;
  if (auto existing = m_entry->Find(name)) {
    if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    // Only the element's own handles block replacement. When it is a storage, handles open further
    // down do not, and they are reverted by DestroyElement.
    if (existing->openCount > 0) return STG_E_ACCESSDENIED;
    DestroyElement(name);
  }
  auto child = std::make_shared<CCompoundEntry>();
  child->name = name;
  child->type = STGTY_STREAM;
  m_entry->AddChild(child);
  m_file->MarkDirty();
  out = std::make_shared<IStream>(m_file, child, mode, false);
  return S_OK;
}

HRESULT IStorage::OpenStorage(const std::wstring& name, DWORD mode, std::shared_ptr<IStorage>& out) {
  if (HRESULT hr = CheckChild(name, mode, false); FAILED(hr)) return hr;
  auto child = m_entry->Find(name);
  if (!child || child->type != STGTY_STORAGE) return STG_E_FILENOTFOUND;
  if (child->openCount > 0) return STG_E_ACCESSDENIED;
  out = std::make_shared<IStorage>(m_file, child, mode);
  return S_OK;
}

HRESULT IStorage::CreateStorage(const std::wstring& name, DWORD mode, std::shared_ptr<IStorage>& out) {
  if (HRESULT hr = CheckChild(name, mode, true); FAILED(hr)) return hr;
  if (auto existing = m_entry->Find(name)) {
    if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    if (existing->openCount > 0) return STG_E_ACCESSDENIED;
    DestroyElement(name);
  }
  auto child = std::make_shared<CCompoundEntry>();
  child->name = name;
  child->type = STGTY_STORAGE;
  // Both times come from a single call to Now, so a new storage starts with equal creation and
  // modification times.
  child->ctime = child->mtime = Now();
  m_entry->AddChild(child);
  m_file->MarkDirty();
  out = std::make_shared<IStorage>(m_file, child, mode);
  return S_OK;
}

// Open handles do not prevent destruction, unlike replacement through the create calls. The entry
// lives on while a handle holds it, but its methods then fail with STG_E_REVERTED.
HRESULT IStorage::DestroyElement(const std::wstring& name) {
  if (m_entry->removed) return STG_E_REVERTED;
  if ((m_mode & 3) == 0 || !m_file->CanWrite()) return STG_E_ACCESSDENIED;
  auto& children = m_entry->children;
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (CCompoundDocument::CompareNames((*it)->name, name) == 0) {
      MarkRemoved(**it);
      children.erase(it);
      m_file->MarkDirty();
      return S_OK;
    }
  }
  return STG_E_FILENOTFOUND;
}

HRESULT IStorage::RenameElement(const std::wstring& oldName, const std::wstring& newName) {
  if (m_entry->removed) return STG_E_REVERTED;
  if ((m_mode & 3) == 0 || !m_file->CanWrite()) return STG_E_ACCESSDENIED;
  if (!CCompoundDocument::IsValidName(newName)) return STG_E_INVALIDNAME;
  auto element = m_entry->Find(oldName);
  if (!element) return STG_E_FILENOTFOUND;
  if (m_entry->Find(newName)) return STG_E_FILEALREADYEXISTS;
  // The element is taken out and inserted again because children are kept in name order. The local
  // shared pointer keeps it alive in between, and MarkLive clears the marks DestroyElement set, so
  // handles already open on it keep working under the new name.
  DestroyElement(oldName);
  MarkLive(*element);
  element->name = newName;
  m_entry->AddChild(element);
  m_file->MarkDirty();
  return S_OK;
}

HRESULT IStorage::EnumElements(std::vector<STATSTG>& out) const {
  if (m_entry->removed) return STG_E_REVERTED;
  out.clear();
  for (const auto& c : m_entry->children) out.push_back(StatOf(*c, true));
  return S_OK;
}

HRESULT IStorage::Stat(STATSTG& out, bool withName) const {
  if (m_entry->removed) return STG_E_REVERTED;
  out = StatOf(*m_entry, withName);
  // The access mode belongs to the handle, not the entry, so EnumElements leaves this field at its
  // default.
  out.grfMode = m_mode;
  return S_OK;
}

HRESULT IStorage::Commit(DWORD) {
  if (m_entry->removed) return STG_E_REVERTED;
  // Elements inside the file change the document at once; the root writes it out.
  return m_bRoot ? m_file->Commit() : S_OK;
}

HRESULT StgIsStorageFile(const std::wstring& path) {
  const int fd = ::open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  // The source owns the descriptor from here and closes it on return.
  CCompoundFileSource source(fd);
  return CCompoundDocument::HasSignature(source) ? S_OK : S_FALSE;
}

HRESULT StgOpenStorage(const std::wstring& path, DWORD mode, std::shared_ptr<IStorage>& out) {
  if (!ValidAccess(mode)) return STG_E_INVALIDFLAG;
  const std::string native = ToUtf8(path);
  // Read-only even for a writable mode, because a commit writes a new file and renames it over
  // this one. Write permission is therefore tested separately below.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  auto source = std::make_shared<CCompoundFileSource>(fd);
  if ((mode & 3) && ::access(native.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
  // Taken before the contents are read, so a conflicting lock stops the open first. The source
  // closes the descriptor on each failure path.
  if (HRESULT hr = Lock(fd, mode); FAILED(hr)) return hr;
  if (!CCompoundDocument::HasSignature(*source)) return STG_E_FILEALREADYEXISTS;
  std::unique_ptr<CCompoundDocument> doc;
  if (HRESULT hr = CCompoundDocument::Parse(source, doc); FAILED(hr)) return hr;
  // The lock is held by a descriptor of its own, which moves to the new file on commit.
  const int lockFd = ::dup(fd);
  auto file = std::make_shared<CCompoundFile>(std::move(doc), native, mode, lockFd, LockFor(mode));
  out = std::make_shared<IStorage>(file, file->Document().Root(), mode);
  return S_OK;
}

HRESULT StgCreateDocfile(const std::wstring& path, DWORD mode, std::shared_ptr<IStorage>& out) {
  if (!ValidAccess(mode) || (mode & 3) == 0) return STG_E_INVALIDFLAG;
  const std::string native = ToUtf8(path);
  // There is no O_TRUNC: an existing file keeps its contents if the lock is refused, and is
  // replaced only when the commit below renames the new one over it.
  int flags = O_RDWR | O_CREAT | O_CLOEXEC;
  if (!(mode & STGM_CREATE)) flags |= O_EXCL;
  const int fd = ::open(native.c_str(), flags, 0666);
  if (fd < 0) return errno == EEXIST ? STG_E_FILEALREADYEXISTS : FromErrno(errno);
  if (HRESULT hr = Lock(fd, mode); FAILED(hr)) {
    ::close(fd);
    return hr;
  }
  auto doc = std::make_unique<CCompoundDocument>();
  doc->Root()->ctime = doc->Root()->mtime = Now();
  // The file object now owns the descriptor and closes it, also when the commit fails.
  auto file = std::make_shared<CCompoundFile>(std::move(doc), native, mode, fd, LockFor(mode));
  // Written at once, so the path holds a complete, empty compound file before the caller gets a
  // handle.
  if (HRESULT hr = file->Commit(); FAILED(hr)) return hr;
  out = std::make_shared<IStorage>(file, file->Document().Root(), mode);
  return S_OK;
}

HRESULT StgOpenStorageOnBytes(std::vector<std::uint8_t> bytes, std::shared_ptr<IStorage>& out) {
  auto source = std::make_shared<CCompoundMemorySource>(std::move(bytes));
  if (!CCompoundDocument::HasSignature(*source)) return STG_E_FILEALREADYEXISTS;
  std::unique_ptr<CCompoundDocument> doc;
  if (HRESULT hr = CCompoundDocument::Parse(source, doc); FAILED(hr)) return hr;
  // An empty path, no lock descriptor and STGM_READ make edits fail with STG_E_ACCESSDENIED, while
  // a commit succeeds without writing.
  auto file = std::make_shared<CCompoundFile>(std::move(doc), std::string(), STGM_READ, -1, 0);
  out = std::make_shared<IStorage>(file, file->Document().Root(), STGM_READ);
  return S_OK;
}

}  // namespace plat
