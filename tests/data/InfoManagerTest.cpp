// The course data store: its catalogue wiring, loading and saving by group, the Info
// cache and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "RecordTestSupport.h"
#include "StoreTestSupport.h"
#include "data/CDATAInfo.h"
#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrProgress.h"
#include "data/GetInfoManager.h"
#include "data/ScopedInfoManager.h"

namespace {

// A text block for the signature: integers 7, texts "<list> n", flags 1.
Bytes BlockFor(const DataListDesc& desc) {
  std::vector<std::wstring> fields;
  int n = 0;
  for (wchar_t letter : desc.m_strSignature) {
    ++n;
    if (letter == L'I') fields.push_back(std::to_wstring(7 + n));
    if (letter == L'S') fields.push_back(desc.m_strListName + L" " + std::to_wstring(n));
    if (letter == L'B') fields.push_back(L"1");
  }
  return MakeBlock(fields);
}

// One record in every list of the manager, from its text form where it has one.
void FillOneRecordEach(DataManager& manager) {
  for (const auto& desc : manager.Lists()) {
    ASSERT_NE(desc->m_pRecordClass, nullptr) << plat::ToUtf8(desc->m_strListName);
    // CreateObject hands back a new object through its base pointer; the unique_ptr takes
    // ownership at once, so a failed check below does not leak it.
    std::unique_ptr<CDATABase> record(static_cast<CDATABase*>(desc->m_pRecordClass->CreateObject()));
    // User lists are skipped in the text step and get records with their initial values.
    const bool userList = dynamic_cast<UserDataManager*>(&manager) != nullptr;
    if (!userList && !desc->m_strSignature.empty()) {
      const Bytes block = BlockFor(*desc);
      // The returned length must equal the whole block, so a signature with too many or too few
      // fields for its record shows here.
      EXPECT_EQ(record->ReadTextRecord(block.data()), static_cast<int>(block.size()))
          << plat::ToUtf8(desc->m_strListName);
    }
    // Read before the record is moved into the list, where the ID becomes the key of an ID map.
    const DWORD id = static_cast<DWORD>(record->GetRecordID());
    ASSERT_EQ(desc->Add(std::move(record), id), 1u) << plat::ToUtf8(desc->m_strListName);
  }
  std::vector<GroupListRef> info;
  if (manager.GetGroupLists(kInfoGroup, FALSE, info) && !info.empty()) {
    auto entry = std::make_unique<CDATAInfo>();
    entry->m_strText = L"EN";
    info[0].pDesc->Add(std::move(entry), 0);
  }
}

// The results follow the order of Lists(), so the same index means the same list in two managers
// of one kind.
std::vector<Bytes> StoredLists(DataManager& manager) {
  std::vector<Bytes> all;
  for (const auto& desc : manager.Lists()) all.push_back(StoreList(*desc));
  return all;
}

// Describes one data file: how to reach its manager, how to set its path and which streams a full
// save must leave. The lambdas capture nothing and so convert to plain function pointers.
struct FileCase {
  const char* name;
  DataManager& (*manager)(InfoManager&);
  void (*setPath)(InfoManager&, const std::wstring&);
  std::vector<std::string> streams;
};

// Built on the first call and shared afterwards.
const std::vector<FileCase>& FileCases() {
  static const std::vector<FileCase> cases = {
      {"global.orv", [](InfoManager& s) -> DataManager& { return s.GetGlobalDataManager(); },
       [](InfoManager& s, const std::wstring& p) { s.SetGlobalFilePath(p); },
       {"Info", "Courses", "CourseItems", "Tuvora", "CulturalNotes", "CulturalMovies", "Crossword", "LearningTips",
        "GlobalContent", "GenericNotes", "Alphabet", "Dictionary", "Grammar", "GlobalSounds", "Talents",
        "ChapterCategoryImpl", "AllChaptersActivities", "Phrases", "LessonTypes", "AudioRes", "OnlineRes", "Conjug"}},
      {"Chapter01.orv", [](InfoManager& s) -> DataManager& { return s.GetChapterDataManager(); },
       [](InfoManager& s, const std::wstring& p) { s.SetChapterFilePath(p); },
       {"Info", "ActivitiesManager", "GrammarManager", "Vocabulary", "StoryAndAction", "HowDoYouSay", "FillInTheBlank",
        "GrammarAction", "DragAndMatch", "SimsAOSrc", "SimsAOAct", "SimsState", "SimsTrans", "SimsUtter",
        "Introduction", "DialogManager", "VocabWordByWord", "MatchItExersizes", "Conjug"}},
      {"anna.usr", [](InfoManager& s) -> DataManager& { return s.GetUserDataManager(); },
       [](InfoManager& s, const std::wstring& p) { s.SetUserFile(p); },
       {"Progress", "Statistics", "Preferences", "Track"}},
  };
  return cases;
}

TEST(InfoManagerStore, EveryListSavesAndLoadsBackIntoAFreshStore) {
  TempFolder dir;
  MessageRecorder boxes;
  for (const FileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    auto store = MakeStore();
    DataManager& manager = c.manager(*store);
    c.setPath(*store, dir.Path(c.name));
    FillOneRecordEach(manager);
    // The user manager writes Progress and Statistics just when their flags are set. Without this
    // line the file would lack two of its four expected streams.
    if (auto* user = dynamic_cast<UserDataManager*>(&manager))
      user->m_bProgressNeedsSave = user->m_bStatisticsNeedsSave = true;
    const std::vector<Bytes> before = StoredLists(manager);
    ASSERT_EQ(manager.SaveAll(), 1);

    std::vector<std::string> streams = OlefileStreams(dir.Host(c.name));
    std::vector<std::string> expected = c.streams;
    // Both lists are sorted because the order in which the file tool names the streams is not part
    // of the check.
    std::sort(streams.begin(), streams.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(streams, expected);

    // A second store shares no memory with the first, so what it holds after loading came from the
    // file.
    auto fresh = MakeStore();
    c.setPath(*fresh, dir.Path(c.name));
    DataManager& loaded = c.manager(*fresh);
    ASSERT_EQ(loaded.LoadAll(), 1);
    for (std::size_t i = 0; i < loaded.Lists().size(); ++i) {
      const DataListDesc& desc = *loaded.Lists()[i];
      SCOPED_TRACE(plat::ToUtf8(desc.m_strListName));
      EXPECT_TRUE(desc.IsLoaded());
      EXPECT_EQ(desc.GetCount(), 1u);
    }
    // Sorting before the save may have rebuilt order maps; the records themselves are back.
    EXPECT_EQ(StoredLists(loaded).size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const DataListDesc& desc = *loaded.Lists()[i];
      // Object lists are compared byte for byte with the saved store as it stands after saving; ID
      // maps are checked by count above, as their order part may differ.
      if (desc.m_iKind == DataListDesc::kObjectList) {
        EXPECT_EQ(StoreList(*loaded.Lists()[i]), StoreList(*manager.Lists()[i])) << plat::ToUtf8(desc.m_strListName);
      }
    }
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST(InfoManagerStore, ManagersHoldTheCatalogueGroupsInOrder) {
  auto store = MakeStore();
  EXPECT_EQ(store->GetChapterDataManager().OwnGroups(),
            (std::vector<int>{0, 1, 23, 24, 25, 26, 27, 28, 29, 30, 35, 36, 37, 38, 39, 31, 32, 33, 34, 22}));
  EXPECT_EQ(store->GetUserDataManager().OwnGroups(), (std::vector<int>{0, 40, 41, 42, 43}));
  // Expects group 0 followed by 1 to 22, which makes 23 entries.
  std::vector<int> global{0};
  for (int g = 1; g <= 22; ++g) global.push_back(g);
  EXPECT_EQ(store->GetGlobalDataManager().OwnGroups(), global);
  EXPECT_EQ(store->GetUserDataManager().Lists().size(), 4u);
  EXPECT_EQ(store->GetGlobalDataManager().Lists().size(), 33u);
  EXPECT_EQ(store->GetChapterDataManager().Lists().size(), 30u);

  // Lists are found by name; a list of the other kind counts as absent.
  DataManager& chapter = store->GetChapterDataManager();
  EXPECT_NE(chapter.GetIdMap(L"Characters"), nullptr);
  EXPECT_NE(chapter.GetIdMap(L"ReadingActivities"), nullptr);
  // The name exists, but as an ID map, so asking for an object list of that name gives null.
  EXPECT_EQ(chapter.GetObjectList(L"ReadingActivities"), nullptr);
  EXPECT_NE(store->GetGlobalDataManager().GetIdMap(L"ChapterActivitiesImplementations"), nullptr);
  EXPECT_NE(chapter.GetObjectList(L"State"), nullptr);
  // SimsState is the name of group 37, while its list is called State; FindList goes by the list's
  // own name.
  EXPECT_EQ(chapter.FindList(L"SimsState"), nullptr);
  EXPECT_EQ(chapter.FindList(L"GlobalTableOfContents"), nullptr);

  // Group 1 gets its Info list once.
  std::vector<GroupListRef> first, second;
  ASSERT_EQ(chapter.GetGroupLists(1, TRUE, first), 1);
  ASSERT_EQ(chapter.GetGroupLists(1, FALSE, second), 1);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // The same descriptor comes back from both calls, so asking again does not build a second Info
  // list.
  EXPECT_EQ(first[0].pDesc, second[0].pDesc);
  EXPECT_EQ(first[0].pDesc->m_strSignature, L"ISSI");
  EXPECT_EQ(chapter.FindList(L"Info"), first[0].pDesc);
  // The user manager has no group 1 and answers 0.
  EXPECT_EQ(store->GetUserDataManager().GetGroupLists(1, FALSE, first), 0);

  // Names: the group's (flag 0) or the list's own (flag 1).
  ASSERT_EQ(chapter.GetGroupLists(37, FALSE, first), 1);
  EXPECT_EQ(first.at(0).strStream, L"SimsState");
  ASSERT_EQ(chapter.GetGroupLists(37, TRUE, first), 1);
  EXPECT_EQ(first.at(0).strStream, L"State");
}

// Creates the record through the runtime class registry by name, then files it under the given ID.
void AddVocabulary(InfoManager& store, int id) {
  auto word = std::unique_ptr<CDATABase>(static_cast<CDATABase*>(
      plat::CRuntimeClass::FromName("CDATACVocabulary")->CreateObject()));
  store.GetChapterDataManager().FindList(L"Vocabulary")->Add(std::move(word), static_cast<DWORD>(id));
}

TEST(InfoManagerStore, ASecondChapterLeavesNothingOfTheFirst) {
  TempFolder dir;
  {
    auto store = MakeStore();
    store->SetChapterFilePath(dir.Path("Chapter01.orv"));
    AddVocabulary(*store, 1);
    AddVocabulary(*store, 2);
    ASSERT_EQ(store->GetChapterDataManager().SaveAll(), 1);
    // Emptying the lists before the second path is set makes Chapter02 a file of empty lists.
    store->GetChapterDataManager().ClearAll();
    store->SetChapterFilePath(dir.Path("Chapter02.orv"));
    ASSERT_EQ(store->GetChapterDataManager().SaveAll(), 1);
  }
  auto store = MakeStore();
  ChapterDataManager& chapter = store->GetChapterDataManager();
  store->SetChapterFilePath(dir.Path("Chapter01.orv"));
  ASSERT_EQ(chapter.LoadAll(), 1);
  EXPECT_EQ(chapter.GetIdMap(L"Vocabulary")->GetCount(), 2u);
  store->SetChapterFilePath(dir.Path("Chapter02.orv"));
  ASSERT_EQ(chapter.LoadAll(), 1);
  // The two words loaded from Chapter01 must be gone, since loading a chapter replaces the lists'
  // contents instead of adding to them.
  for (const auto& desc : chapter.Lists()) {
    EXPECT_EQ(desc->GetCount(), 0u) << plat::ToUtf8(desc->m_strListName);
  }
}

// An absent file returns 0 like a damaged one, but LoadFailed stays false, and that difference is
// what lets SaveAll create the file here with its 22 streams.
TEST(InfoManagerStore, AMissingGlobalFileLeavesEmptyListsAndIsCreatedBySaving) {
  TempFolder dir;
  TraceLines trace;
  auto store = MakeStore();
  store->SetGlobalFilePath(dir.Path("global.orv"));
  GlobalDataManager& global = store->GetGlobalDataManager();
  EXPECT_EQ(global.LoadAll(), 0);
  EXPECT_FALSE(global.LoadFailed());
  EXPECT_TRUE(trace.Contains(L"global.orv - file doesn't exist"));
  for (const auto& desc : global.Lists()) EXPECT_FALSE(desc->IsLoaded());
  for (int k = 0; k < DataManager::kInfoCacheEntries; ++k) EXPECT_TRUE(global.InfoCacheEntry(k)[0].empty());
  EXPECT_EQ(global.SaveAll(), 1);
  EXPECT_EQ(OlefileStreams(dir.Host("global.orv")).size(), 22u);
}

TEST(InfoManagerStore, ANewUsersFileIsCreatedByTheFirstSave) {
  TempFolder dir;
  TraceLines trace;
  auto store = MakeStore();
  store->SetUserFile(dir.Path("new.usr"));
  UserDataManager& user = store->GetUserDataManager();
  EXPECT_EQ(user.LoadAll(), 0);
  EXPECT_TRUE(trace.Contains(L"new.usr - file doesn't exist"));
  EXPECT_FALSE(user.LoadFailed());
  ASSERT_EQ(user.StorePreferences(std::make_unique<CDATAUsrPreferences>()), 1);
  // Progress and Statistics do not appear, because nothing set their flags before this save.
  EXPECT_EQ(OlefileStreams(dir.Host("new.usr")), (std::vector<std::string>{"Preferences", "Track"}));
}

TEST(InfoManagerStore, ProgressStreamIsUntouchedWhileItsFlagIsClear) {
  TempFolder dir;
  auto store = MakeStore();
  store->SetUserFile(dir.Path("anna.usr"));
  UserDataManager& user = store->GetUserDataManager();
  // AddProgress saves by itself: the stream can be read right after it and the flag is already
  // clear.
  user.AddProgress(L"01", 0, 3, 100, 80, L"12/14/26 23:54", 1, TRUE, 5);
  const std::string progress = OlefileStreamHex(dir.Host("anna.usr"), "Progress");
  const std::string track = OlefileStreamHex(dir.Host("anna.usr"), "Track");
  ASSERT_FALSE(user.m_bProgressNeedsSave);
  // A record added behind the flag's back is not written; Track is rewritten every time.
  auto extra = std::make_unique<CDATAUsrProgress>();
  extra->m_iScore = 12;
  // Going straight to the list leaves the progress flag clear, so the save has no sign of the
  // change.
  user.GetObjectList(L"Progress")->AddTail(std::move(extra));
  user.MarkTrack(0, 9, 1, L"lesson", FALSE);
  ASSERT_EQ(user.SaveAll(), 1);
  EXPECT_EQ(OlefileStreamHex(dir.Host("anna.usr"), "Progress"), progress);
  EXPECT_NE(OlefileStreamHex(dir.Host("anna.usr"), "Track"), track);
}

TEST(InfoManagerStore, AFileThatFailedToLoadIsNeverSavedOver) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  TempFolder dir;
  // A compound file cut in half.
  {
    auto store = MakeStore();
    store->SetGlobalFilePath(dir.Path("good.orv"));
    FillOneRecordEach(store->GetGlobalDataManager());
    ASSERT_EQ(store->GetGlobalDataManager().SaveAll(), 1);
  }
  // Half of a real file still starts like a compound file, so it gets further than the run of
  // foreign bytes before it fails.
  const std::string damaged = ReadBytes(dir.Host("good.orv"));
  const std::vector<Case> cases = {
      {"foreign bytes", std::string(1200, 'x')},
      {"a truncated compound file", damaged.substr(0, damaged.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewrites the file for each case, so the refused save of the previous case cannot influence
    // this one.
    std::ofstream(dir.Host("global.orv"), std::ios::binary | std::ios::trunc) << c.bytes;
    TraceLines trace;
    MessageRecorder boxes;
    auto store = MakeStore();
    store->SetGlobalFilePath(dir.Path("global.orv"));
    GlobalDataManager& global = store->GetGlobalDataManager();
    EXPECT_EQ(global.LoadAll(), 0);
    EXPECT_TRUE(global.LoadFailed());
    EXPECT_EQ(global.SaveAll(), 0);
    EXPECT_TRUE(trace.Contains(L"global.orv - not saved: the file did not load"));
    // The refusal must leave the bytes on disk as they were, not merely return 0.
    EXPECT_EQ(ReadBytes(dir.Host("global.orv")), c.bytes);
    // Emptying the lists on purpose lifts the refusal.
    global.ClearAll();
    EXPECT_FALSE(global.LoadFailed());
  }
}

TEST(InfoManagerStore, InfoCacheTakesEachEntryFromItsOwnNumber) {
  struct Row {
    int number;
    const wchar_t* text;
  };
  // No number 2 (it has no entry anyway) and no number 5; number 1 twice.
  const std::vector<Row> rows = {{0, L"EN"}, {1, L"first"}, {1, L"second"}, {3, L"American English"},
                                 {4, L"four"}, {6, L"six"}};
  auto store = MakeStore();
  GlobalDataManager& global = store->GetGlobalDataManager();
  DataListDesc* info = global.FindList(L"Info");
  for (const Row& row : rows) {
    auto entry = std::make_unique<CDATAInfo>();
    entry->m_iValue = row.number;
    entry->m_strText = row.text;
    entry->m_strText2 = std::wstring(row.text) + L"!";
    info->Add(std::move(entry), 0);
  }
  global.RefreshInfo(info);
  // Entries 2 and 3 both show the text of number 3. Number 1 occurs twice and its first row wins.
  // Entries 5, 7 and 13 have no row and stay empty.
  const std::vector<std::pair<int, std::wstring>> expected = {
      {0, L"EN"}, {1, L"first"}, {2, L"American English"}, {3, L"American English"}, {4, L"four"},
      {5, L""},   {6, L"six"},   {7, L""},                 {13, L""}};
  for (const auto& [k, text] : expected) {
    EXPECT_EQ(global.InfoCacheEntry(k)[0], text) << "entry " << k;
    EXPECT_EQ(global.InfoCacheEntry(k)[1], text.empty() ? L"" : text + L"!") << "entry " << k;
  }
  std::vector<std::wstring> out;
  // With FALSE each match is returned, two texts per row; with TRUE just the first match of each
  // number, in the order asked for. Number 2 gives nothing although cache entry 2 is filled, so
  // this call searches the rows, not the cache.
  global.GetInfoTexts({1}, out, FALSE);
  EXPECT_EQ(out, (std::vector<std::wstring>{L"first", L"first!", L"second", L"second!"}));
  global.GetInfoTexts({1, 0}, out, TRUE);
  EXPECT_EQ(out, (std::vector<std::wstring>{L"first", L"first!", L"EN", L"EN!"}));
  global.GetInfoTexts({2}, out, TRUE);
  EXPECT_TRUE(out.empty());
}

TEST(InfoManagerLog, EntriesCarryTheirHeaderAndReachTheTraceWhole) {
  TraceLines trace;
  auto store = MakeStore();
  // The percent sign in the path checks that the header is not treated as a format string either.
  store->SetChapterFilePath(L"C:\\course\\Chapter%d.orv");
  store->SetGlobalFilePath(L"C:\\course\\global.orv");
  const std::vector<std::pair<int, std::wstring>> headers = {
      {0, L"Chapter C:\\course\\Chapter%d.orv:\n"},
      {1, L"Global C:\\course\\global.orv:\n"},
      {2, L"InfoManager:\n"},
      {3, L"Data Initialization:\n"},
      {4, L"Data Conversion:\n"},
      {5, L"Base File Operation:\n"},
      {6, L"Simulations:\n"},
      {7, L"Other:\n"},
      {-1, L"Other:\n"}};
  for (const auto& [category, header] : headers) {
    // The message contains format codes but no arguments follow it, so it has to come out letter
    // for letter. Category -1 falls back to the header of 7.
    store->Log(L"100% sure %s %d", category);
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines().back(), header + L"12/14/2026 11:54:03 PM\n100% sure %s %d\n\n") << category;
  }
  store->Log(std::wstring(300, L'a'), 2);
  const std::wstring whole = L"InfoManager:\n12/14/2026 11:54:03 PM\n" + std::wstring(300, L'a') + L"\n\n";
  // A long entry reaches the trace as 251 characters and three dots, 254 in all.
  EXPECT_EQ(trace.Lines().back(), whole.substr(0, 251) + L"...");
}

TEST(InfoManagerLog, TheDebugSwitchAppendsEntriesToTheLogFile) {
  TempFolder dir;
  const auto previous = std::filesystem::current_path();
  // The log file has a relative name, so the working folder decides where it lands; it is put back
  // before the result is read.
  std::filesystem::current_path(dir.Dir());
  std::ofstream("InfoManagerDebug.txt") << "earlier\r\n";
  {
    // The inner scope destroys the store before the file is examined.
    InfoManager store(true, std::make_unique<StillClock>());
    store.Log(std::wstring(300, L'b') + L" caf\u00e9 %s", 7);
  }
  std::filesystem::current_path(previous);
  // The older line survives, line ends become CR LF, the accented letter is one byte, and the 300
  // letters are not cut as they are in the trace.
  EXPECT_EQ(ReadBytes(dir.Host("InfoManagerDebug.txt")),
            "earlier\r\nOther:\r\n12/14/2026 11:54:03 PM\r\n" + std::string(300, 'b') + " caf\xe9 %s\r\n\r\n");
}

TEST(InfoManagerStore, SetUserFilePutsTheDataFolderBeforeAPathWithoutDrive) {
  auto store = MakeStore();
  store->SetUserFile(L"anna.usr");
  // A path that already names a drive is left as it is.
  EXPECT_EQ(store->GetUserFilePath(), L".\\DATA\\anna.usr");
  store->SetUserFile(L"C:\\users\\anna.usr");
  EXPECT_EQ(store->GetUserFilePath(), L"C:\\users\\anna.usr");
}

TEST(InfoManagerStore, AScopedStoreIsTheOneHandedOut) {
  auto mine = MakeStore();
  // Taken before the move, after which the unique_ptr is empty.
  InfoManager* expected = mine.get();
  {
    ScopedInfoManager scoped(std::move(mine));
    EXPECT_EQ(GetInfoManager(), expected);
    EXPECT_EQ(&scoped.Get(), expected);
  }
}

TEST(InfoManagerStore, RemovingOneRecordFromAnObjectListKeepsTheOthersInOrder) {
  OwningRecordList list;
  std::vector<CDATABase*> records;
  for (int i = 0; i < 3; ++i) {
    auto entry = std::make_unique<CDATAInfo>();
    records.push_back(entry.get());
    list.AddTail(std::move(entry));
  }
  // Remove passes ownership back, which keeps the record alive for the comparisons below.
  std::unique_ptr<CDATABase> removed = list.Remove(records[1]);
  EXPECT_EQ(removed.get(), records[1]);
  ASSERT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.GetAt(0), records[0]);
  EXPECT_EQ(list.GetAt(1), records[2]);
  // The record is no longer in the list, so a second removal finds nothing and returns null.
  EXPECT_EQ(list.Remove(records[1]), nullptr);
}

}  // namespace
