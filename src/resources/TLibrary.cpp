/*
 * Keeps a library's in-memory tables (names to words and ids, ids to words, paths to entry status)
 * and builds stream paths from them. ReadNameIndex fills the first two; the open calls then look
 * up a word by id, compose a path and leave the opening to the derived class's OpenStream.
 */
#include "resources/TLibrary.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringOps.h"
#include "resources/LibraryPaths.h"
#include "resources/NameIndex.h"
#include "resources/TStream.h"
#include "resources/TStreamMemory.h"

IMPLEMENT_DYNAMIC(TLibrary, CObject)

TLibrary::TLibrary(const std::wstring& path, WORD number) : m_strPath(path), m_wNumber(number) {}

TLibrary::~TLibrary() = default;

BOOL TLibrary::LookupName(const std::wstring& name, DWORD& id) const {
  const auto it = m_names.find(plat::UpperCase(name));
  if (it == m_names.end()) {
    id = 0;
    return FALSE;
  }
  id = static_cast<DWORD>(it->second.id);
  return TRUE;
}

// Names are stored in upper case, which is what lets LookupName ignore case. A repeated name or id
// replaces the earlier one.
void TLibrary::AddName(const std::wstring& name, const std::wstring& word, LONG id) {
  m_ids[static_cast<DWORD>(id)] = word;
  m_names[plat::UpperCase(name)] = NameEntry{word, id};
}

void TLibrary::ReadNameIndex() {
  TStream* stream = nullptr;
  try {
    stream = OpenStream(L"ResourceNames.h", TRUE);
    if (!stream) return;
    TStreamMemory copy(stream, 64, TRUE);
    // The stream has been handed to copy, so the pointer is cleared: after an exception from the
    // scan the handler must not delete it again.
    stream = nullptr;
    ReadNameIndex(copy.GetBuffer(), copy.GetLength());
  } catch (const plat::CException&) {
    // An unreadable index leaves the library as it was: its names are not found.
    delete stream;
  }
}

void TLibrary::ReadNameIndex(const BYTE* bytes, std::size_t length) {
  if (!bytes) return;
  NameIndex::Scan(bytes, length, [this](const std::wstring& name, const std::wstring& word, std::int32_t id) {
    if (NameIndex::IsSafeWord(word)) AddName(name, word, id);
  });
}

const std::wstring* TLibrary::GetWord(DWORD id) const { return m_ids.Find(id); }

TStream* TLibrary::OpenResourceStream(const std::wstring& kindFolder, DWORD id, BOOL wordLast,
                                      const std::wstring& member) {
  const std::wstring* word = GetWord(id);
  if (!word) return nullptr;
  std::wstring path;
  if (member.empty()) path = kindFolder + L"\\" + *word;
  else if (wordLast) path = kindFolder + L"\\" + member + L"\\" + *word;
  else path = kindFolder + L"\\" + *word + L"\\" + member;
  return OpenStream(path, TRUE);
}

TStream* TLibrary::OpenDataMember(const std::wstring& resourceStreamPath, int type, DWORD id,
                                  const std::wstring& extension) {
  std::wstring folder = resourceStreamPath;
  // These two calls reduce the path in place to the name of the folder that holds the stream.
  GetFolderPart(folder);
  GetFileNamePart(folder, false);
  const std::wstring* word = GetWord(id);
  if (!NameIndex::IsSafeWord(folder)) return nullptr;
  const std::wstring path =
      GetKindFolder(type) + L"\\" + (word ? *word : std::wstring()) + L"\\" + folder + L"." + extension;
  return OpenStream(path, TRUE);
}

void TLibrary::ReleaseStream(TStream*& stream) {
  delete stream;
  stream = nullptr;
}

const TStreamStatus* TLibrary::FindEntry(const std::wstring& path) const {
  const auto it = m_entries.find(path);
  return it == m_entries.end() ? nullptr : it->second.get();
}

// The key is used as spelled, with no change of case. Storing under an existing key frees the old
// status, so a pointer from FindEntry does not outlive it.
void TLibrary::StoreEntry(const std::wstring& key, std::unique_ptr<TStreamStatus> status) {
  m_entries[key] = std::move(status);
}
