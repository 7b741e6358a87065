// A resource library: a tree of named streams in a folder (TLibraryFile) or a compound
// file (TLibraryCompound), with its name index "ResourceNames.h" from resource names to
// ids and words. A resource's stream is <kind folder>\<word>\Resource.trd; a string is
// the member <kind folder>\<word>.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "platform/storage/Map.h"
#include "resources/TStreamStatus.h"

class TStream;

class TLibrary : public plat::CObject {
  DECLARE_DYNAMIC(TLibrary)

 public:
  enum Kind : BYTE { kindBase = 0, kindFile = 1, kindCompound = 2 };

  struct NameEntry {
    std::wstring word;
    LONG id = 0;
  };

  TLibrary(const std::wstring& path, WORD number);
  ~TLibrary() override;

  virtual BOOL HasChildren(const TStreamStatus* entry) = 0;
  // Opens an existing stream as the open flags allow; null when it cannot be opened.
  virtual TStream* OpenStream(const std::wstring& name, BOOL relative) = 0;
  virtual int CountEntries(const std::wstring& path, UINT what, const wchar_t* pattern) = 0;
  virtual BOOL ScanFolder(const std::wstring& path, int depth, std::list<std::wstring>* list, BOOL relative) = 0;
  virtual TStream* CreateStream(const std::wstring& name, BOOL relative) = 0;
  virtual BOOL MakeFolder(const std::wstring& path, BOOL relative, BOOL failIfExists) = 0;
  virtual BOOL DeleteStream(const std::wstring& name, BOOL relative) = 0;
  virtual BOOL RemoveFolder(const std::wstring& path, BOOL relative) = 0;
  virtual BOOL Rename(const std::wstring& oldName, const std::wstring& newName, BOOL relative) = 0;

  BOOL LookupName(const std::wstring& name, DWORD& id) const;
  void AddName(const std::wstring& name, const std::wstring& word, LONG id);
  // Reads "ResourceNames.h" and merges it into the index; words that are absolute or
  // contain ".." are refused.
  void ReadNameIndex();
  // Scans an index held in memory (the core of ReadNameIndex).
  void ReadNameIndex(const BYTE* bytes, std::size_t length);
  const std::wstring* GetWord(DWORD id) const;
  // <kind>\<word> for an empty member, <kind>\<member>\<word> with wordLast, else
  // <kind>\<word>\<member>; null when the id has no word.
  TStream* OpenResourceStream(const std::wstring& kindFolder, DWORD id, BOOL wordLast, const std::wstring& member);
  // A resource's further member: <kind>\<word>\<folder of the resource's stream>.<extension>.
  TStream* OpenDataMember(const std::wstring& resourceStreamPath, int type, DWORD id, const std::wstring& extension);
  static void ReleaseStream(TStream*& stream);

  void EmptyEntries() { m_entries.clear(); }
  void EmptyNames() { m_names.clear(); }
  void EmptyIds() { m_ids.RemoveAll(); }

  const std::wstring& GetPath() const { return m_strPath; }
  BYTE GetKind() const { return m_bKind; }
  WORD GetNumber() const { return m_wNumber; }
  UINT GetOpenFlags() const { return m_nOpenFlags; }
  void SetOpenFlags(UINT flags) { m_nOpenFlags = flags; }
  std::size_t GetNameCount() const { return m_names.size(); }
  const TStreamStatus* FindEntry(const std::wstring& path) const;

 protected:
  void StoreEntry(const std::wstring& key, std::unique_ptr<TStreamStatus> status);
  bool DropEntryKey(const std::wstring& key) { return m_entries.erase(key) != 0; }

  std::wstring m_strPath;
  BYTE m_bKind = kindBase;
  WORD m_wNumber = 0;
  UINT m_nOpenFlags = 0x40;

 private:
  std::unordered_map<std::wstring, std::unique_ptr<TStreamStatus>> m_entries;
  std::unordered_map<std::wstring, NameEntry> m_names;
  plat::CMap<DWORD, std::wstring> m_ids;
};
