// The contents of a compound file (the published compound file binary format): a tree
// of storages and streams, read from a source and written out whole.
//
// Reading checks every sector number, chain and length against the file; a damaged file
// gives STG_E_DOCFILECORRUPT or STG_E_INVALIDHEADER, never a read outside it. Small
// streams (below the 4096-byte cut-off) are held in memory; large ones are read from the
// source through their sector runs until they are first written. Writing produces a
// version 3 file with 512-byte sectors, the mini stream for small streams, and each
// storage's children in a balanced red-black tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/storage/CompoundSource.h"
#include "platform/storage/StorageTypes.h"

namespace plat {

struct CCompoundEntry {
  struct Extent {
    ULONGLONG offset;  // in the source
    ULONGLONG length;
  };

  std::wstring name;
  DWORD type = STGTY_STREAM;
  BYTE clsid[16] = {};
  DWORD stateBits = 0;
  FILETIME ctime;
  FILETIME mtime;
  CCompoundEntry* parent = nullptr;
  bool removed = false;  // destroyed while a handle still held it
  int openCount = 0;     // handles opened by name (clones are not counted)

  // Stream contents: in memory, or runs of the source.
  ULONGLONG size = 0;
  bool inMemory = true;
  std::vector<std::uint8_t> data;
  std::vector<Extent> extents;

  std::vector<std::shared_ptr<CCompoundEntry>> children;  // in the directory's order of names

  CCompoundEntry() = default;
  CCompoundEntry(const CCompoundEntry&) = delete;
  CCompoundEntry& operator=(const CCompoundEntry&) = delete;
  // Frees the elements below without recursion, however deep storages nest; an element that
  // a handle still holds keeps its own children.
  ~CCompoundEntry();

  bool IsStorage() const { return type == STGTY_STORAGE || type == STGTY_ROOT; }
  std::shared_ptr<CCompoundEntry> Find(const std::wstring& childName) const;
  // Inserts a child in its place in the order of names.
  void AddChild(std::shared_ptr<CCompoundEntry> child);
};

class CCompoundDocument {
 public:
  static constexpr std::size_t kMaxNameLength = 31;

  // An empty document (a root storage without elements).
  CCompoundDocument();
  // Reads the document from the source; S_OK, or a failure code with out unchanged.
  static HRESULT Parse(std::shared_ptr<CCompoundSource> source, std::unique_ptr<CCompoundDocument>& out);
  // Whether the bytes start like a compound file.
  static bool HasSignature(const CCompoundSource& source);

  const std::shared_ptr<CCompoundEntry>& Root() const { return m_root; }

  // Reads stream bytes; the count read.
  std::size_t ReadStream(const CCompoundEntry& entry, ULONGLONG offset, void* buffer, std::size_t count) const;
  // Brings a stream's bytes into memory so it can change.
  HRESULT MakeWritable(CCompoundEntry& entry) const;

  // Writes the whole document; the sink returns false on a write error.
  HRESULT Write(const std::function<bool(const void*, std::size_t)>& sink) const;

  // Whether a name may name an element: 1 to 31 characters, none of "\ / : !".
  static bool IsValidName(const std::wstring& name);
  // The directory's order of names: shorter first, then by upper-cased UTF-16 units.
  static int CompareNames(const std::wstring& a, const std::wstring& b);

 private:
  std::shared_ptr<CCompoundSource> m_source;
  std::shared_ptr<CCompoundEntry> m_root;
};

}  // namespace plat
