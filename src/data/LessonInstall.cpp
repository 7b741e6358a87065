// Installing one chapter: the read-only checks, the moves of its data file and library,
// then the merges into the global lists, the pages, movies and grammars.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unordered_set>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACGrammarAction.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/InfoManager.h"
#include "data/NextId.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberParse.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"

namespace {

// Positions of the second Info texts of the numbers 6, 8, 9, 10, 7, 11, 12, 13.
enum InfoText : std::size_t {
  // Each number yields a pair of texts, so the second text of the n-th number, counted from 0, is
  // at 2n + 1: number 7 stands fifth and gives 9. Index 7, of number 10, has no name here because
  // it is not used.
  kTitle = 1,
  kVersion = 3,
  kCategory = 5,
  kLevelType = 9,
  kGoals = 11,
  kLevel = 13,
  kReserved = 15,
  kInfoTextCount = 16
};

// A move replaces an existing target, as a newer version of a chapter needs, and may turn into
// copy and delete when the target is on another volume.
constexpr DWORD kMoveFlags = plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_COPY_ALLOWED;

std::wstring Trimmed(std::wstring text) { return plat::Trim(text); }

// Compares without regard to case and trims only the record's name, so the caller must pass a name
// that is trimmed already. Records of another type are skipped, and the first match wins.
template <class Record>
Record* FindNamed(OwningRecordList* list, const std::wstring& name) {
  if (!list) return nullptr;
  for (const auto& entry : list->Records()) {
    auto* record = dynamic_cast<Record*>(entry.get());
    if (record && plat::CompareNoCase(Trimmed(record->m_strName), name) == 0) return record;
  }
  return nullptr;
}

// Works in 64 bits, so that the step past INT_MAX can be noticed instead of overflowing. An empty
// or absent list gives 0.
template <class Record>
std::int64_t LargestId(const OwningRecordList* list) {
  std::int64_t largest = 0;
  if (!list) return largest;
  for (const auto& entry : list->Records())
    if (const auto* record = dynamic_cast<const Record*>(entry.get()))
      largest = std::max<std::int64_t>(largest, record->m_iID);
  return largest;
}

std::int64_t LargestKey(const DataMap* map) {
  std::int64_t largest = 0;
  if (!map) return largest;
  for (const auto& [id, record] : map->Ids()) largest = std::max<std::int64_t>(largest, id);
  return largest;
}

// The lesson level or category of that name, appended with the next ID when missing; 0
// without the list, -1 when no ID is left.
template <class Record>
int LevelOrCategoryId(DataListDesc* desc, const std::wstring& name) {
  OwningRecordList* list = desc ? desc->m_pList.get() : nullptr;
  if (Record* found = FindNamed<Record>(list, name)) return found->m_iID;
  // 0 is not a failure: MergeIntoCatalogue refuses only negative results and goes on with level or
  // category 0.
  if (!list) return 0;
  std::int64_t largest = LargestId<Record>(list);
  int id = 0;
  if (!TakeNextId(largest, id)) return -1;
  auto record = std::make_unique<Record>();
  record->m_strName = name;
  record->m_iID = id;
  desc->Add(std::move(record), static_cast<DWORD>(id));
  return id;
}

// An item whose m_iLevelType is 0 does not count as the chapter's, even when its name matches.
CDATAGCourseItems* FindCourseItem(OwningRecordList* items, const std::wstring& chapter) {
  if (!items) return nullptr;
  for (const auto& entry : items->Records()) {
    auto* item = dynamic_cast<CDATAGCourseItems*>(entry.get());
    if (item && plat::CompareNoCase(item->m_strName, chapter) == 0 && item->m_iLevelType != 0) return item;
  }
  return nullptr;
}

bool MoveWithBox(const std::wstring& from, const std::wstring& to) {
  if (plat::MoveFileEx(from, to, kMoveFlags)) return true;
  // Read straight after the failed move, before the formatting and the message box can replace the
  // last error.
  const int cause = plat::GetLastFileError();
  plat::MessageBox(nullptr, plat::Format(L"move %s to %s failed ", from, to) + plat::FileErrorText(cause), nullptr,
                   MB_OK);
  return false;
}

void MoveFolderBox(const std::wstring& pattern, const std::wstring& folder, int cause) {
  plat::MessageBox(nullptr,
                   plat::Format(L"move %s to %s failed: %x (%s)", pattern, folder, static_cast<unsigned>(cause),
                                plat::FileErrorText(cause)),
                   nullptr, MB_OK);
}

// A grammar page name from a pack names a file below the course's HTML folder: one plain name.
bool IsPlainPageName(const std::wstring& page) {
  // "verbs1" passes; "a\b", "c:a" and "..a" do not, and neither does an empty name.
  return !page.empty() && page.find_first_of(L"\\/:") == std::wstring::npos && page.find(L"..") == std::wstring::npos;
}

void EnsureFolder(const std::wstring& folder) {
  if (!plat::FileExists(folder)) plat::CreateDirectory(folder);
}

}  // namespace

// Runs in two modes. Without an import under way it starts one for this single chapter, and
// ImportChapters calls back here with m_pPending set; the result is then the number of chapters
// moved into place. Within an import it only loads and merges, and 1 means that the chapter was
// noted for the later moves, not that its files have moved.
int InfoManager::InstallChapter(const std::wstring& path, const std::wstring& dataFolderIn) {
  if (m_globalData.LoadFailed()) {
    Log(plat::Format(L"InstallChapter: %s not installed: the global data did not load", path), kLogStore);
    return 0;
  }
  if (path.empty() || dataFolderIn.empty()) return 0;
  std::wstring dataFolder = dataFolderIn;
  if (dataFolder.back() != L'\\') dataFolder += L'\\';
  const std::size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos || slash < 1) return 0;
  // The folder keeps its trailing backslash, so names can be appended directly:
  // "C:\in\Chapter05.orv" splits into "C:\in\" and "Chapter05.orv".
  const std::wstring importFolder = path.substr(0, slash + 1);
  const std::wstring fileName = path.substr(slash + 1);
  // Nine characters are the seven of "Chapter" and the two that MergeLoadedChapter takes as the
  // chapter's number; a shorter name would leave that number incomplete.
  if (fileName.size() < 9) {
    Log(plat::Format(L"InstallChapter: %s not installed: the name holds no chapter number", path), kLogStore);
    return 0;
  }
  // Outside an import the chapter is an import of its own.
  if (!m_pPending) return ImportChapters({path}, dataFolder);
  // MergeLoadedChapter returns nothing, so growth of the pending list is the sign that it accepted
  // the chapter.
  const std::size_t before = m_pPending->size();
  m_strChapterFile = path;
  if (m_chapterData.LoadAll())
    MergeLoadedChapter(path, importFolder, fileName, dataFolder);
  else
    Log(plat::Format(L"InstallChapter: %s did not load", path), kLogStore);
  return m_pPending->size() > before ? 1 : 0;
}

// Ends in one of four ways: nothing to do, noted for its moves only, merged and noted, or refused.
// The checks come first and change nothing; the merges then alter the global lists in memory, and
// the save writes them to the work copy that m_strGlobalFile names during an import. A refusal
// ends the whole import, while a chapter passed over by the checks lets the next one go on.
void InfoManager::MergeLoadedChapter(const std::wstring& path, const std::wstring& importFolder,
                                     const std::wstring& fileName, const std::wstring& dataFolder) {
  std::vector<std::wstring> info;
  m_chapterData.GetInfoTexts({6, 8, 9, 10, 7, 11, 12, 13}, info, TRUE);
  // Makes the fixed positions of InfoText valid even when the chapter delivers fewer texts; the
  // missing ones are empty.
  info.resize(kInfoTextCount);
  // "Chapter05.orv" gives "05", which also names the library "chap05.trl" and the page and movie
  // folders.
  const std::wstring chapter = fileName.substr(7, 2);
  PendingInstall pending{path, importFolder, fileName, chapter, dataFolder, false};

  // Read only: a chapter whose course item is as new or newer is installed already. One of
  // the same version whose files are not all in place was merged by an import cut short
  // before its moves: only the moves are left.
  const CDATAGCourseItems* item = FindCourseItem(m_globalData.GetObjectList(L"CourseItems"), chapter);
  const auto version = static_cast<unsigned>(plat::WcsToUL(info[kVersion]));
  // With version 3 in the catalogue, a pack of version 2 is passed over, one of version 3 is noted
  // for its moves if the data file or the library is missing from the course, and one of version 4
  // is merged again. A chapter without an item goes straight to the merge.
  if (item && static_cast<unsigned>(item->m_iItemVersion) >= version) {
    const bool inPlace = plat::FileExists(dataFolder + fileName) &&
                         plat::FileExists(dataFolder + L"chapter libraries\\chap" + chapter + L".trl");
    if (static_cast<unsigned>(item->m_iItemVersion) == version && !inPlace) m_pPending->push_back(pending);
    return;
  }

  // A chapter without its library is not installed, and the global data stay as they were.
  const std::wstring library = importFolder + L"chap" + chapter + L".trl";
  // This must come before the first merge, because later steps change the lists. No move has been
  // tried, so the box gets ENOENT as its cause.
  if (!plat::FileExists(library)) {
    plat::MessageBox(nullptr,
                     plat::Format(L"move %s to %s failed ", library,
                                  dataFolder + L"chapter libraries\\chap" + chapter + L".trl") +
                         plat::FileErrorText(ENOENT),
                     nullptr, MB_OK);
    return;
  }

  // A merge that fails halfway has already changed the lists in memory. The flag makes
  // ImportChapters stop, delete the work copy and reload the global data, which also drops the
  // chapters merged earlier in the same run.
  const auto refuse = [&](const std::wstring& why) {
    Log(plat::Format(L"InstallChapter: %s not installed: %s", path, why), kLogStore);
    m_bImportRefused = true;
  };
  // Every changed group of the work copy is written once, at the end.
  std::vector<int> changed{3, 19};
  if (!MergeIntoCatalogue(chapter, info)) return refuse(L"no catalogue ID is left");
  const int dictionary = MergeVocabularyIntoDictionary(chapter);
  if (dictionary < 0) return refuse(L"no dictionary ID is left");
  const int phrases = MergeVocabularyIntoPhrases(chapter);
  if (phrases < 0) return refuse(L"no phrase ID is left");
  const int verbs = MergeVerbs(chapter);
  if (verbs < 0) return refuse(L"no verb ID is left");
  // Groups 3 and 19 are written for every merged chapter, as the catalogue step always runs; the
  // others join only when their merge reports a change.
  if (verbs) changed.push_back(22);
  // A change in either list writes both groups. The chapter path still names the pack in the
  // import folder, so group 25 must be saved there before the pack is moved.
  if (dictionary || phrases) {
    changed.push_back(12);
    changed.push_back(18);
    // The vocabulary links go into the pack's own file, which moves with them.
    if (!m_chapterData.SaveGroups({25})) return refuse(L"its vocabulary links could not be saved");
  }
  if (MergeActivitiesAndContents(chapter, Trimmed(info[kTitle]))) {
    changed.push_back(17);
    changed.push_back(9);
  }
  bool grammarAdded = false;
  if (!MergeGrammarPages(chapter, grammarAdded)) return refuse(L"no grammar page ID is left");
  if (grammarAdded) changed.push_back(13);
  // The chapter is noted as merged only after this save succeeds, so the list of moves does not
  // name a merge that the work copy lacks.
  if (!m_globalData.SaveGroups(changed)) return refuse(L"the global data could not be saved");
  pending.merged = true;
  m_pPending->push_back(pending);
}

// Called by ImportChapters once the global file is settled. The steps run from the library through
// pages, movies and grammars to the data file, and a failed load, library move or data file move
// returns 0 at once, leaving the data file in the import folder.
int InfoManager::MoveInstalledChapter(const PendingInstall& chapter) {
  const std::wstring installedFile = chapter.dataFolder + chapter.fileName;
  const std::wstring libraryFolder = chapter.dataFolder + L"chapter libraries\\";
  const std::wstring library = L"chap" + chapter.chapter + L".trl";
  // The data file moves last: while it is in the import folder, the next import finishes.
  // The grammars are written from its lists (the last chapter merged is loaded still).
  if (m_strChapterFile != chapter.path) {
    m_strChapterFile = chapter.path;
    if (!m_chapterData.LoadAll()) {
      Log(plat::Format(L"InstallChapter: %s did not load for its moves", chapter.path), kLogStore);
      return 0;
    }
  }
  EnsureFolder(libraryFolder);
  const std::wstring importLibrary = chapter.importFolder + library;
  // A library in the import folder is moved, over an older one if need be. One found only in the
  // target was moved by an earlier run and counts as done. If it is in neither place, the move is
  // tried all the same, so that its failure is shown and stops the chapter.
  const bool libraryMoved = plat::FileExists(importLibrary) || !plat::FileExists(libraryFolder + library)
                                ? MoveWithBox(importLibrary, libraryFolder + library)
                                : true;
  if (!libraryMoved) return 0;
  // Failures here are shown to the user but do not hold back the chapter.
  MovePagesAndMovies(chapter.importFolder, chapter.chapter, chapter.dataFolder);
  WriteInstalledGrammars();
  if (!MoveWithBox(chapter.path, installedFile)) return 0;
  // The path follows the file, so that it still names the chapter whose lists are loaded;
  // ImportChapters puts the earlier path back after the last move.
  m_strChapterFile = installedFile;
  return 1;
}

// Finds or adds the level and the category first, since the course item stores their IDs. A false
// result may leave a new level or category in the lists; the caller's refusal gets rid of it by
// the reload.
bool InfoManager::MergeIntoCatalogue(const std::wstring& chapter, const std::vector<std::wstring>& info) {
  const int level = LevelOrCategoryId<CDATAGLessonType>(m_globalData.FindList(L"LessonLevels"), Trimmed(info[kLevel]));
  const int category =
      LevelOrCategoryId<CDATAGLessonCategory>(m_globalData.FindList(L"LessonCategories"), Trimmed(info[kCategory]));
  if (level < 0 || category < 0) return false;
  DataListDesc* items = m_globalData.FindList(L"CourseItems");
  CDATAGCourseItems* item = FindCourseItem(items ? items->m_pList.get() : nullptr, chapter);
  std::unique_ptr<CDATAGCourseItems> added;
  // The new item stays in `added` until its fields are filled, while `item` points to it or to the
  // existing one, so a single block serves both cases. Only a new item gets its name, ID and order
  // here; an existing one keeps them.
  if (!item && items && items->m_pList) {
    std::int64_t largest = LargestId<CDATAGCourseItems>(items->m_pList.get());
    int id = 0;
    if (!TakeNextId(largest, id)) return false;
    added = std::make_unique<CDATAGCourseItems>();
    added->m_strName = chapter;
    added->m_iID = id;
    added->m_iOrder = id;
    item = added.get();
  }
  if (item) {
    item->m_iItemVersion = static_cast<int>(plat::WcsToUL(info[kVersion]));
    item->m_strTitle = Trimmed(info[kTitle]);
    item->m_strGoals = Trimmed(info[kGoals]);
    item->m_iLevelType = plat::WToI(info[kLevelType]);
    item->m_iLevel = level;
    item->m_iReserved = plat::WToI(info[kReserved]);
    // Categories add up over installs: tracks {2} with category 5 become {2, 5}, and installing
    // with 5 again changes nothing. The value cannot be negative here, so the cast does not wrap.
    const auto track = static_cast<DWORD>(category);
    if (std::find(item->m_arrTracks.begin(), item->m_arrTracks.end(), track) == item->m_arrTracks.end())
      item->m_arrTracks.push_back(track);
  }
  if (added) items->Add(std::move(added), 0);
  return true;
}

// Replaces the chapter's activities as a whole, but keeps its contents entry and renews only the
// title. The result is true whenever one of the two lists exists, even if the new data equal the
// old.
bool InfoManager::MergeActivitiesAndContents(const std::wstring& chapter, const std::wstring& title) {
  bool changed = false;
  if (DataListDesc* all = m_globalData.FindList(L"AllChaptersActivities"); all && all->m_pList) {
    // The records are collected first and removed afterwards, because removing them inside the
    // loop would change the list being walked.
    std::vector<const CDATABase*> stale;
    for (const auto& entry : all->m_pList->Records()) {
      const auto* activity = dynamic_cast<const CDATAGAllChaptersActivities*>(entry.get());
      if (activity && plat::CompareNoCase(activity->m_strName, chapter) == 0) stale.push_back(activity);
    }
    for (const CDATABase* record : stale) all->m_pList->Remove(record);
    // If the chapter has no activities map, its old entries are still gone and none replace them.
    if (const DataMap* activities = m_chapterData.GetIdMap(L"ChapterActivitiesManager")) {
      DataMap::Position pos = activities->GetStartPosition();
      while (pos) {
        DWORD id = 0;
        CDATABase* record = nullptr;
        activities->GetNextSorted(pos, id, record);
        const auto* activity = dynamic_cast<const CDATACActivitiesManager*>(record);
        if (!activity) continue;
        auto copy = std::make_unique<CDATAGAllChaptersActivities>();
        copy->m_iID = activity->m_iID;
        copy->m_iImplementationID = activity->m_iImplementationID;
        copy->m_iActivityType = activity->m_iActivityType;
        // The chapter number takes the name field, which is what the search for stale records
        // compares at the next install; the activity's own name moves to the title.
        copy->m_strName = chapter;
        copy->m_strTitle = activity->m_strName;
        copy->m_strText = activity->m_strText;
        copy->m_iOrder = activity->m_iOrder;
        copy->m_iValue = activity->m_iValue;
        all->Add(std::move(copy), 0);
      }
    }
    changed = true;
  }
  if (DataListDesc* contents = m_globalData.FindList(L"GlobalTableOfContents"); contents && contents->m_pList) {
    const std::wstring text = L"Chapter " + chapter;
    CDATAGActivitiesManager* found = nullptr;
    for (const auto& entry : contents->m_pList->Records()) {
      auto* record = dynamic_cast<CDATAGActivitiesManager*>(entry.get());
      if (record && plat::CompareNoCase(record->m_strText, text) == 0) {
        found = record;
        break;
      }
    }
    // The entry is recognised by its text, such as "Chapter 05", so a repeated install renews the
    // title instead of adding a second line.
    if (found) {
      found->m_strText2 = title;
    } else {
      auto record = std::make_unique<CDATAGActivitiesManager>();
      record->m_strText = text;
      record->m_strText2 = title;
      contents->Add(std::move(record), 0);
    }
    changed = true;
  }
  return changed;
}

// Turns each action's text into a global page record. "Verbs.HTML;Regular verbs;x" is lower-cased
// and split at the semicolons: the page becomes "FILE:verbs" and the title "regular verbs"; what
// follows the second semicolon is dropped. Pages known already keep their record as it is.
bool InfoManager::MergeGrammarPages(const std::wstring& chapter, bool& added) {
  const OwningRecordList* actions = m_chapterData.GetObjectList(L"GrammarAction");
  DataListDesc* grammar = m_globalData.FindList(L"Grammar");
  // Nothing to merge is a success. `added` is not set on this path, so the caller must initialise
  // it.
  if (!actions || !grammar || !grammar->m_pMap) return true;
  // The pages known already, by the compared (lower-case) name, and the largest key.
  std::unordered_set<std::wstring> known;
  for (const auto& [id, record] : grammar->m_pMap->Ids())
    if (const auto* existing = dynamic_cast<const CDATAGGrammar*>(record)) known.insert(plat::LowerCase(existing->m_strText3));
  std::int64_t largest = LargestKey(grammar->m_pMap.get());
  added = false;
  bool refused = false;
  for (const auto& entry : actions->Records()) {
    const auto* action = dynamic_cast<const CDATACGrammarAction*>(entry.get());
    if (!action) continue;
    std::wstring text = action->m_strText4;
    plat::TrimLeft(text);
    if (text.empty()) continue;
    plat::MakeLower(text);
    const int semicolon = plat::Find(text, L';');
    // Skips a text without a semicolon (-1) and one that starts with it (0), as neither yields a
    // page name.
    if (semicolon < 1) continue;
    std::wstring page = text.substr(0, static_cast<std::size_t>(semicolon));
    std::wstring title = text.substr(static_cast<std::size_t>(semicolon) + 1);
    const int dot = plat::ReverseFind(page, L'.');
    // Only an "html" ending is cut off; "verbs.htm" keeps its ending and so counts as a different
    // page.
    if (dot >= 1 && plat::CompareNoCase(page.substr(static_cast<std::size_t>(dot) + 1), L"HTML") == 0)
      page.resize(static_cast<std::size_t>(dot));
    // The test must precede the "FILE:" prefix, whose colon would fail it.
    if (!IsPlainPageName(page)) {
      Log(plat::Format(L"MergeGrammarPages: chapter %s: page %s is not a plain name; skipped", chapter, page),
          kLogStore);
      continue;
    }
    page = L"FILE:" + page;
    const int cut = plat::Find(title, L';');
    if (cut >= 1) title.resize(static_cast<std::size_t>(cut));
    // The insert both tests and records the name, so a page that occurs twice in one pack is added
    // once.
    if (!known.insert(plat::LowerCase(page)).second) continue;
    int next = 0;
    if (!TakeNextId(largest, next)) {
      refused = true;
      break;
    }
    auto record = std::make_unique<CDATAGGrammar>();
    record->m_iID = next;
    record->m_iValue = 1;
    record->m_strChapter = chapter;
    record->m_strText3 = page;
    record->m_strText = title;
    // Read before the record is handed over, since the pointer is empty after the move.
    const auto id = static_cast<DWORD>(record->m_iID);
    grammar->Add(std::move(record), id);
    added = true;
  }
  return !refused;
}

// For chapter 05 the files of "chap05_html" go to "HTML\" and those of "chap05_movie" to "movie\"
// in the data folder. Subfolders are left behind. A file that cannot be moved is reported and the
// loop goes on with the next.
void InfoManager::MovePagesAndMovies(const std::wstring& importFolder, const std::wstring& chapter,
                                     const std::wstring& dataFolder) {
  const struct {
    const wchar_t* source;
    const wchar_t* target;
  } kFolders[] = {{L"_html", L"HTML\\"}, {L"_movie", L"movie\\"}};
  for (const auto& folder : kFolders) {
    const std::wstring pattern = importFolder + L"chap" + chapter + folder.source + L"\\*.*";
    const std::wstring target = dataFolder + folder.target;
    plat::CFileFind find;
    BOOL more = find.FindFile(pattern);
    // The target folder is created only when the pack has something that matches the pattern.
    if (more) EnsureFolder(target);
    while (more) {
      // FindNextFile fetches the current entry and tells whether another follows, so it must run
      // before the name is read, and `continue` cannot repeat an entry.
      more = find.FindNextFile();
      if (find.IsDots() || find.IsDirectory()) continue;
      // A name from the pack must stay inside the target folder.
      std::wstring destination;
      if (!plat::JoinRelativePath(target, find.GetFileName(), destination)) {
        MoveFolderBox(find.GetFilePath(), target, EINVAL);
        continue;
      }
      if (!plat::MoveFileEx(find.GetFilePath(), destination, kMoveFlags))
        MoveFolderBox(pattern, target, plat::GetLastFileError());
    }
  }
}

// Writes from the chapter lists in memory, so the chapter must still be loaded. Group 25 is
// written unconditionally, group 27 only when its word list exists.
void InfoManager::WriteInstalledGrammars() {
  const std::vector<int> vocabulary{25};
  m_chapterData.SaveActivitiesAdditional(&vocabulary);
  // The how-do-you-say grammars need their word list, which a pack does not bring.
  std::wstring name;
  m_chapterData.GetGrammarName(name, 27);
  std::wstring list;
  // "TXT\" is appended without a separator, so m_strTextFolder must end in a backslash. The join
  // has to come before FileExists, because it fills `list`.
  if (!name.empty() && !m_strTextFolder.empty() &&
      plat::JoinRelativePath(m_strTextFolder + L"TXT\\", name + L".txt", list) && plat::FileExists(list)) {
    const std::vector<int> howDoYouSay{27};
    m_chapterData.SaveActivitiesAdditional(&howDoYouSay);
  }
}
