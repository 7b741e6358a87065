// What a pack's own data decide in an installation: the texts that become file names (its
// language code, its grammar page names), its new topics, and IDs that run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "data/CDATACGrammarAction.h"
#include "data/CDATACHeadings.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAInfo.h"
#include "data/install/InstallFixture.h"
#include "platform/core/Text.h"

namespace install_test {
namespace {

// These tests work through files: the pack in the import folder is edited first, a new store then
// imports it, and the outcome is read from the tree or from a store opened afterwards. Changes
// made to a store in memory would show nothing about what was saved.
class PackContents : public InstallTree {
 protected:
  // Rewrites the pack's chapter file in the import folder.
  void EditPack(const std::function<void(DataManager&)>& edit) {
    // A store of its own, so that the edit reaches the import through the saved file alone. The
    // path has to be set before LoadAll reads it.
    auto store = MakeStore();
    store->SetChapterFilePath(Path("Data/import/Chapter41.orv"));
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // pack as it was.
    ASSERT_EQ(store->GetChapterDataManager().LoadAll(), 1);
    edit(store->GetChapterDataManager());
    ASSERT_EQ(store->GetChapterDataManager().SaveAll(), 1);
  }
  // The code is m_strText2 of the Info record whose m_iValue is 0; other Info records keep their
  // text.
  void SetLanguageCode(const std::wstring& code) {
    EditPack([&](DataManager& chapter) {
      for (const auto& entry : chapter.GetObjectList(L"Info")->Records())
        if (auto* info = dynamic_cast<CDATAInfo*>(entry.get()); info && info->m_iValue == 0) info->m_strText2 = code;
    });
  }
  // Every grammar file below the tree but the shipped chapter 01's, as paths relative to it.
  std::vector<std::string> GrammarFiles() const {
    // The search starts at the root of the tree, not at Data/Generated, so that a file written to
    // the wrong folder is found too.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(m_tree.Dir())) {
      const std::string path = fs::relative(entry.path(), m_tree.Dir()).string();
      // rfind with position 0 matches at the start only, which makes it a test for the prefix.
      if (entry.path().extension() == ".bnf" && path.rfind("Data/Generated/EN01", 0) != 0) found.push_back(path);
    }
    // Directory iteration has no fixed order, so the list is sorted to be comparable.
    std::sort(found.begin(), found.end());
    return found;
  }
};

// The codes hold separators of both kinds, a dot, too many letters, a letter outside ASCII and a
// blank. The import itself still succeeds; a bad code costs the chapter its grammar files and
// nothing else that is checked here.
TEST_F(PackContents, ALanguageCodeThatIsNoPlainCodeWritesNoGrammarAnywhere) {
  // Each case puts the word list under the bad name too, where an unchecked name reads it.
  const wchar_t* const bad[] = {L"..\\..\\sibling", L"../../sibling", L"E/N", L"EN.", L"ENGLISH", L"É", L"E N"};
  for (const wchar_t* code : bad) {
    SCOPED_TRACE(testing::Message() << plat::ToUtf8(code));
    // An import changes the tree, so each code starts from a new one.
    ResetTree();
    // From Data/TXT, "../../sibling" leads up to the root, so the list lies where that name
    // points. A grammar file written from Data/Generated under the same code would land in the
    // root too, where GrammarFiles() finds it.
    fs::copy_file(Host("Data/TXT/EN41HSBN.txt"), Host("sibling41HSBN.txt"));
    SetLanguageCode(code);
    auto store = OpenStore();
    const std::wstring pattern = Pattern();
    EXPECT_EQ(store->ImportLessons(&pattern), 1);
    EXPECT_EQ(GrammarFiles(), std::vector<std::string>{});
  }
}

// The file name is the code, the chapter number and a fixed part: FR2 and 41 give "FR241VCBN" with
// a, b or c behind it. A digit in the code is allowed.
TEST_F(PackContents, APlainCodeNamesTheGrammarFilesInsideGenerated) {
  SetLanguageCode(L"FR2");
  auto store = OpenStore();
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 1);
  EXPECT_EQ(GrammarFiles(), (std::vector<std::string>{"Data/Generated/FR241VCBNa.bnf", "Data/Generated/FR241VCBNb.bnf",
                                                      "Data/Generated/FR241VCBNc.bnf"}));
}

// m_strText4 holds the page and its title, separated by a semicolon. A page with a slash,
// backslash or drive colon, or one that is "..", is left out, while "plain.html" is stored as
// "FILE:plain", without its extension. The import goes on after a refused name.
TEST_F(PackContents, AGrammarPageNameThatLeavesItsFolderIsNotStored) {
  const wchar_t* const pages[] = {L"..\\..\\..\\..\\etc\\passwd;x", L"../secret.html;x", L"c:boot;x", L"sub\\page;x",
                                  L"..;x", L"plain.html;Plain page"};
  EditPack([&](DataManager& chapter) {
    OwningRecordList* actions = chapter.GetObjectList(L"GrammarAction");
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->Records().empty());
    int id = 100;
    for (const wchar_t* page : pages) {
      auto action = std::make_unique<CDATACGrammarAction>();
      action->m_iID = ++id;
      action->m_strText4 = page;
      chapter.FindList(L"GrammarAction")->Add(std::move(action), static_cast<DWORD>(id));
    }
  });
  auto store = OpenStore();
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 1);
  // A second store reads the files again, so the check covers what was saved and not what the
  // first store holds in memory.
  auto reloaded = OpenStore();
  std::vector<std::wstring> stored;
  for (const auto& [id, record] : reloaded->GetGlobalDataManager().GetIdMap(L"Grammar")->Ids())
    if (const auto* grammar = dynamic_cast<const CDATAGGrammar*>(record); grammar && grammar->m_strChapter == L"41")
      stored.push_back(grammar->m_strText3);
  std::sort(stored.begin(), stored.end());
  // "FILE:future" is not among the pages added above; it comes from an action the pack already
  // had.
  EXPECT_EQ(stored, (std::vector<std::wstring>{L"FILE:future", L"FILE:plain"}));
}

// Both headings need a new key in the same merge, so the second must see the key the first has
// just taken. Otherwise rain and football would end up under one topic.
TEST_F(PackContents, TwoNewUnnumberedHeadingsOfOneChapterGetTwoTopics) {
  EditPack([](DataManager& chapter) {
    int id = 50;
    for (const wchar_t* name : {L"Weather", L"Sports"}) {
      auto heading = std::make_unique<CDATACHeadings>();
      heading->m_iID = ++id;
      heading->m_strName = name;
      chapter.FindList(L"Headings")->Add(std::move(heading), static_cast<DWORD>(id));
    }
    const struct {
      int id;
      const wchar_t* word;
      const wchar_t* heading;
    } words[] = {{60, L"rain", L"51"}, {61, L"football", L"52"}};
    for (const auto& w : words) {
      auto v = std::make_unique<CDATACVocabulary>();
      v->m_iID = w.id;
      v->m_iOrder = w.id;
      v->m_iValue = 1;
      // Marks the word as one for the dictionary; with 0 it would go to the phrases and get no
      // topic.
      v->m_iValue2 = 1;
      v->m_strWord = w.word;
      v->m_strText2 = std::wstring(w.word) + L"-fr";
      v->m_strText3 = w.heading;
      chapter.FindList(L"Vocabulary")->Add(std::move(v), static_cast<DWORD>(w.id));
    }
  });
  auto store = OpenStore();
  const std::wstring pattern = Pattern();
  ASSERT_EQ(store->ImportLessons(&pattern), 1);

  auto reloaded = OpenStore();
  DataManager& global = reloaded->GetGlobalDataManager();
  // Keys are given out by the import, so the test finds them by name. 0 stands for "not found" and
  // fails the checks for a key above 3.
  const auto topicKey = [&](const wchar_t* name) {
    for (const auto& [key, record] : global.GetIdMap(L"DictionaryTopics")->Ids())
      if (const auto* t = dynamic_cast<const CDATAGDictionaryTopics*>(record); t && t->m_strName == name)
        return static_cast<int>(key);
    return 0;
  };
  const auto wordId = [&](const wchar_t* word) {
    for (const auto& [key, record] : global.GetIdMap(L"Dictionary")->Ids())
      if (const auto* d = dynamic_cast<const CDATAGDictionary*>(record); d && d->m_strText2 == word)
        return static_cast<int>(key);
    return 0;
  };
  const int weather = topicKey(L"Weather");
  const int sports = topicKey(L"Sports");
  // The sample course's topics are 1 to 3 and the pack names topic 7: both new ones are above.
  EXPECT_GT(weather, 3);
  EXPECT_GT(sports, 3);
  EXPECT_NE(weather, sports);
  EXPECT_NE(weather, 7);
  EXPECT_NE(sports, 7);
  // Pairs of word ID and topic ID; rain must stand with Weather and football with Sports.
  std::set<std::pair<int, int>> assignments;
  for (const auto& entry : global.GetObjectList(L"DictionaryManager")->Records())
    if (const auto* a = dynamic_cast<const CDATAGDictionaryManager*>(entry.get()))
      assignments.emplace(a->m_iWordID, a->m_iTopicID);
  EXPECT_EQ(assignments.count({wordId(L"rain"), weather}), 1u);
  EXPECT_EQ(assignments.count({wordId(L"football"), sports}), 1u);
}

// The new chapter needs a catalogue ID above the largest, and INT_MAX leaves none. The refusal has
// to come before anything is written or moved, so that the pack can be imported again later.
TEST_F(PackContents, ACatalogueWithoutAFreeIdRefusesTheChapterAndChangesNothing) {
  {
    // The block ends this store before the catalogue's bytes are read and the importing store is
    // opened.
    auto store = OpenStore();
    auto item = std::make_unique<CDATAGCourseItems>();
    item->m_iID = INT_MAX;
    item->m_strName = L"99";
    store->GetGlobalDataManager().FindList(L"CourseItems")->Add(std::move(item), 0);
    ASSERT_EQ(store->GetGlobalDataManager().SaveGroup(3, FALSE), 1);
  }
  // Read after the item was saved, so that the comparison shows the import's changes alone.
  const std::string original = ReadBytes(Host("Data/global.orv"));
  auto store = OpenStore();
  TraceLines trace;
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_TRUE(trace.Contains(L"no catalogue ID is left"));
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  // The pack and its .trl file stay in the import folder, no chapter file appears in Data, and no
  // half-finished global.orv.new is left behind.
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
  EXPECT_TRUE(Exists("Data/import/chap41.trl"));
  EXPECT_FALSE(Exists("Data/Chapter41.orv"));
  EXPECT_FALSE(Exists("Data/global.orv.new"));
}

}  // namespace
}  // namespace install_test
