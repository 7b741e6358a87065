// Installing one chapter: the read-only checks, the moves of its data file and library,
// then the merges into the global lists, the pages, movies and grammars.
#include <algorithm>
#include <cerrno>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACGrammarAction.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/InfoManager.h"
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
  kTitle = 1,
  kVersion = 3,
  kCategory = 5,
  kLevelType = 9,
  kGoals = 11,
  kLevel = 13,
  kReserved = 15,
  kInfoTextCount = 16
};

constexpr DWORD kMoveFlags = plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_COPY_ALLOWED;

std::wstring Trimmed(std::wstring text) { return plat::Trim(text); }

template <class Record>
Record* FindNamed(OwningRecordList* list, const std::wstring& name) {
  if (!list) return nullptr;
  for (const auto& entry : list->Records()) {
    auto* record = dynamic_cast<Record*>(entry.get());
    if (record && plat::CompareNoCase(Trimmed(record->m_strName), name) == 0) return record;
  }
  return nullptr;
}

template <class Record>
int LargestId(const OwningRecordList* list) {
  int largest = 0;
  if (!list) return largest;
  for (const auto& entry : list->Records())
    if (const auto* record = dynamic_cast<const Record*>(entry.get())) largest = std::max(largest, record->m_iID);
  return largest;
}

int LargestKey(const DataMap* map) {
  int largest = 0;
  if (!map) return largest;
  for (const auto& [id, record] : map->Ids()) largest = std::max(largest, static_cast<int>(id));
  return largest;
}

// The lesson level or category of that name, appended with the next ID when missing.
template <class Record>
int LevelOrCategoryId(DataListDesc* desc, const std::wstring& name) {
  OwningRecordList* list = desc ? desc->m_pList.get() : nullptr;
  if (Record* found = FindNamed<Record>(list, name)) return found->m_iID;
  if (!list) return 0;
  auto record = std::make_unique<Record>();
  record->m_strName = name;
  record->m_iID = LargestId<Record>(list) + 1;
  const int id = record->m_iID;
  desc->Add(std::move(record), static_cast<DWORD>(id));
  return id;
}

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

void EnsureFolder(const std::wstring& folder) {
  if (!plat::FileExists(folder)) plat::CreateDirectory(folder);
}

}  // namespace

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
  const std::wstring importFolder = path.substr(0, slash + 1);
  const std::wstring fileName = path.substr(slash + 1);
  if (fileName.size() < 9) {
    Log(plat::Format(L"InstallChapter: %s not installed: the name holds no chapter number", path), kLogStore);
    return 0;
  }
  // Whatever happens, the chapter that was open before is open again afterwards.
  const std::wstring previous = m_strChapterFile;
  m_strChapterFile = path;
  int result = 0;
  if (m_chapterData.LoadAll()) {
    result = InstallLoadedChapter(path, importFolder, fileName, dataFolder);
  } else {
    Log(plat::Format(L"InstallChapter: %s did not load", path), kLogStore);
  }
  m_strChapterFile = previous;
  if (previous.empty())
    m_chapterData.ClearAll();
  else
    m_chapterData.LoadAll();
  return result;
}

int InfoManager::InstallLoadedChapter(const std::wstring& path, const std::wstring& importFolder,
                                      const std::wstring& fileName, const std::wstring& dataFolder) {
  std::vector<std::wstring> info;
  m_chapterData.GetInfoTexts({6, 8, 9, 10, 7, 11, 12, 13}, info, TRUE);
  info.resize(kInfoTextCount);
  const std::wstring chapter = fileName.substr(7, 2);

  // Read only: a chapter whose course item is as new or newer is installed already.
  const CDATAGCourseItems* item = FindCourseItem(m_globalData.GetObjectList(L"CourseItems"), chapter);
  const auto version = static_cast<unsigned>(plat::WcsToUL(info[kVersion]));
  if (item && static_cast<unsigned>(item->m_iItemVersion) >= version) return 0;

  // The files move first: a chapter whose data file or library stays behind is not
  // installed, and the global data stay as they were.
  const std::wstring installedFile = dataFolder + fileName;
  const std::wstring library = importFolder + L"chap" + chapter + L".trl";
  const std::wstring libraryFolder = dataFolder + L"chapter libraries\\";
  if (!MoveWithBox(path, installedFile)) return 0;
  EnsureFolder(libraryFolder);
  if (!MoveWithBox(library, libraryFolder + L"chap" + chapter + L".trl")) {
    plat::MoveFileEx(installedFile, path, kMoveFlags);
    return 0;
  }
  m_strChapterFile = installedFile;

  MergeIntoCatalogue(chapter, info);
  const int dictionary = MergeVocabularyIntoDictionary(chapter);
  const int phrases = MergeVocabularyIntoPhrases(chapter);
  const int verbs = MergeVerbs(chapter);
  if (verbs) m_globalData.SaveGroup(22, FALSE);
  if (dictionary || phrases) {
    m_globalData.SaveGroup(12, FALSE);
    m_globalData.SaveGroup(18, FALSE);
    m_chapterData.SaveGroup(25, FALSE);
  }
  MergeActivitiesAndContents(chapter, Trimmed(info[kTitle]));
  MergeGrammarPages(chapter);
  MovePagesAndMovies(importFolder, chapter, dataFolder);
  WriteInstalledGrammars();
  return 1;
}

void InfoManager::MergeIntoCatalogue(const std::wstring& chapter, const std::vector<std::wstring>& info) {
  const int level = LevelOrCategoryId<CDATAGLessonType>(m_globalData.FindList(L"LessonLevels"), Trimmed(info[kLevel]));
  const int category =
      LevelOrCategoryId<CDATAGLessonCategory>(m_globalData.FindList(L"LessonCategories"), Trimmed(info[kCategory]));
  DataListDesc* items = m_globalData.FindList(L"CourseItems");
  CDATAGCourseItems* item = FindCourseItem(items ? items->m_pList.get() : nullptr, chapter);
  std::unique_ptr<CDATAGCourseItems> added;
  if (!item && items && items->m_pList) {
    added = std::make_unique<CDATAGCourseItems>();
    added->m_strName = chapter;
    added->m_iID = LargestId<CDATAGCourseItems>(items->m_pList.get()) + 1;
    added->m_iOrder = added->m_iID;
    item = added.get();
  }
  if (item) {
    item->m_iItemVersion = static_cast<int>(plat::WcsToUL(info[kVersion]));
    item->m_strTitle = Trimmed(info[kTitle]);
    item->m_strGoals = Trimmed(info[kGoals]);
    item->m_iLevelType = plat::WToI(info[kLevelType]);
    item->m_iLevel = level;
    item->m_iReserved = plat::WToI(info[kReserved]);
    const auto track = static_cast<DWORD>(category);
    if (std::find(item->m_arrTracks.begin(), item->m_arrTracks.end(), track) == item->m_arrTracks.end())
      item->m_arrTracks.push_back(track);
  }
  if (added) items->Add(std::move(added), 0);
  m_globalData.SaveGroup(3, FALSE);
  m_globalData.SaveGroup(19, FALSE);
}

void InfoManager::MergeActivitiesAndContents(const std::wstring& chapter, const std::wstring& title) {
  if (DataListDesc* all = m_globalData.FindList(L"AllChaptersActivities"); all && all->m_pList) {
    std::vector<const CDATABase*> stale;
    for (const auto& entry : all->m_pList->Records()) {
      const auto* activity = dynamic_cast<const CDATAGAllChaptersActivities*>(entry.get());
      if (activity && plat::CompareNoCase(activity->m_strName, chapter) == 0) stale.push_back(activity);
    }
    for (const CDATABase* record : stale) all->m_pList->Remove(record);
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
        copy->m_strName = chapter;
        copy->m_strTitle = activity->m_strName;
        copy->m_strText = activity->m_strText;
        copy->m_iOrder = activity->m_iOrder;
        copy->m_iValue = activity->m_iValue;
        all->Add(std::move(copy), 0);
      }
    }
    m_globalData.SaveGroup(17, FALSE);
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
    if (found) {
      found->m_strText2 = title;
    } else {
      auto record = std::make_unique<CDATAGActivitiesManager>();
      record->m_strText = text;
      record->m_strText2 = title;
      contents->Add(std::move(record), 0);
    }
    m_globalData.SaveGroup(9, FALSE);
  }
}

void InfoManager::MergeGrammarPages(const std::wstring& chapter) {
  const OwningRecordList* actions = m_chapterData.GetObjectList(L"GrammarAction");
  DataListDesc* grammar = m_globalData.FindList(L"Grammar");
  if (!actions || !grammar || !grammar->m_pMap) return;
  bool added = false;
  for (const auto& entry : actions->Records()) {
    const auto* action = dynamic_cast<const CDATACGrammarAction*>(entry.get());
    if (!action) continue;
    std::wstring text = action->m_strText4;
    plat::TrimLeft(text);
    if (text.empty()) continue;
    plat::MakeLower(text);
    const int semicolon = plat::Find(text, L';');
    if (semicolon < 1) continue;
    std::wstring page = text.substr(0, static_cast<std::size_t>(semicolon));
    std::wstring title = text.substr(static_cast<std::size_t>(semicolon) + 1);
    const int dot = plat::ReverseFind(page, L'.');
    if (dot >= 1 && plat::CompareNoCase(page.substr(static_cast<std::size_t>(dot) + 1), L"HTML") == 0)
      page.resize(static_cast<std::size_t>(dot));
    page = L"FILE:" + page;
    const int cut = plat::Find(title, L';');
    if (cut >= 1) title.resize(static_cast<std::size_t>(cut));
    bool known = false;
    for (const auto& [id, record] : grammar->m_pMap->Ids()) {
      const auto* existing = dynamic_cast<const CDATAGGrammar*>(record);
      if (existing && plat::CompareNoCase(existing->m_strText3, page) == 0) known = true;
    }
    if (known) continue;
    auto record = std::make_unique<CDATAGGrammar>();
    record->m_iID = LargestKey(grammar->m_pMap.get()) + 1;
    record->m_iValue = 1;
    record->m_strChapter = chapter;
    record->m_strText3 = page;
    record->m_strText = title;
    const auto id = static_cast<DWORD>(record->m_iID);
    grammar->Add(std::move(record), id);
    added = true;
  }
  if (added) m_globalData.SaveGroup(13, FALSE);
}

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
    if (more) EnsureFolder(target);
    while (more) {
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

void InfoManager::WriteInstalledGrammars() {
  const std::vector<int> vocabulary{25};
  m_chapterData.SaveActivitiesAdditional(&vocabulary);
  // The how-do-you-say grammars need their word list, which a pack does not bring.
  std::wstring name;
  m_chapterData.GetGrammarName(name, 27);
  if (!name.empty() && !m_strTextFolder.empty() && plat::FileExists(m_strTextFolder + L"TXT\\" + name + L".txt")) {
    const std::vector<int> howDoYouSay{27};
    m_chapterData.SaveActivitiesAdditional(&howDoYouSay);
  }
}
