// Saving and loading data groups in compound files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "RecordTestSupport.h"
#include "data/CDATAGCourse.h"
#include "data/CDATAInfo.h"
#include "data/DataGroupFile.h"
#include "data/TCompoundDoc.h"
#include "platform/storage/IStorage.h"

namespace {

// Saves lists of records as named streams in a compound file and loads them back, then checks the
// counts, the return values and the exact log lines. The helpers build lists of a given size:
// filled ones to save, and empty ones that tell the loader which kind and class to expect. A save
// and its load must name the same streams and pass the lists in the same order. Log and document
// are reused within a test, so the checks look either at the newest line or at the total.
class DataGroupFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orv-data-XXXXXX";
    m_dir = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::wstring Path(const char* name) const { return plat::FromUtf8(m_dir + "/" + name); }

  // A count of 0 gives an empty list that still carries its class, which is what a load needs as a
  // target. Each record's text follows its index, so the second one reads "info 1".
  static std::unique_ptr<DataListDesc> InfoList(int count) {
    auto desc = std::make_unique<DataListDesc>(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAInfo));
    for (int i = 0; i < count; ++i) {
      auto rec = std::make_unique<CDATAInfo>();
      rec->m_iID = i;
      rec->m_strText = L"info " + std::to_wstring(i);
      desc->Add(std::move(rec), 0);
    }
    return desc;
  }
  static std::unique_ptr<DataListDesc> CourseMap(int count) {
    auto desc = std::make_unique<DataListDesc>(DataListDesc::kIdMap, RUNTIME_CLASS(CDATAGCourse));
    for (int i = 0; i < count; ++i) {
      auto rec = std::make_unique<CDATAGCourse>();
      rec->m_iID = 100 + i;
      // The map key repeats the record's own id, 100 and up, so a map of 4 holds the keys 100 to
      // 103.
      desc->Add(std::move(rec), 100 + i);
    }
    return desc;
  }

  std::string m_dir;
};

TEST_F(DataGroupFile, GroupWithSeveralListsIsOneStreamReadBackInOrder) {
  auto info = InfoList(3);
  auto courses = CourseMap(4);
  auto more = InfoList(2);
  const std::wstring path = Path("global.orv");
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  // The three lists share one stream name, so they are written one after another into a single
  // stream.
  ASSERT_EQ(SaveActivityInternal(doc, path, 5, {{info.get(), L"Group"}, {courses.get(), L"Group"}, {more.get(), L"Group"}},
                                 FALSE, log), 1);
  EXPECT_TRUE(log.empty());
  // FALSE closes the document after the save. The exclusive open below relies on that.
  EXPECT_FALSE(doc.IsOpen());

  std::shared_ptr<plat::IStorage> root;
  ASSERT_EQ(plat::StgOpenStorage(path, plat::STGM_READ | plat::STGM_SHARE_EXCLUSIVE, root), S_OK);
  std::vector<plat::STATSTG> elements;
  root->EnumElements(elements);
  // Three lists but one element in the root: the stream was shared, not written three times.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].pwcsName, L"Group");
  // Gives up the exclusive hold on the file before the load opens it again.
  root.reset();

  auto info2 = InfoList(0);
  auto courses2 = CourseMap(0);
  auto more2 = InfoList(0);
  // Kinds and classes must come in the order of the save: list, map, list. The stream is read
  // straight through, so swapped targets would meet records of the wrong class.
  ASSERT_EQ(LoadActivityInternal(doc, path, 5, {{info2.get(), L"Group"}, {courses2.get(), L"Group"}, {more2.get(), L"Group"}},
                                 FALSE, log), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(info2->m_pList->GetCount(), 3u);
  EXPECT_EQ(courses2->m_pMap->GetCount(), 4u);
  // Asserted and not just expected, because the next line takes the element at index 1.
  ASSERT_EQ(more2->m_pList->GetCount(), 2u);
  EXPECT_EQ(static_cast<CDATAInfo*>(more2->m_pList->GetAt(1))->m_strText, L"info 1");
}

TEST_F(DataGroupFile, SavingOneGroupKeepsTheOtherStreams) {
  auto a = InfoList(1);
  auto b = InfoList(2);
  const std::wstring path = Path("chapter.orv");
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  ASSERT_EQ(SaveActivityInternal(doc, path, 1, {{a.get(), L"Info"}}, FALSE, log), 1);
  ASSERT_EQ(SaveActivityInternal(doc, path, 2, {{b.get(), L"Other"}}, FALSE, log), 1);
  auto c = InfoList(5);
  // Saving Info again replaces its one record by five. Other, saved in between with two, must come
  // through untouched.
  ASSERT_EQ(SaveActivityInternal(doc, path, 1, {{c.get(), L"Info"}}, FALSE, log), 1);
  auto a2 = InfoList(0);
  auto b2 = InfoList(0);
  // TRUE leaves the document open after loading, and the second load goes through the same
  // document.
  ASSERT_EQ(LoadActivityInternal(doc, path, 1, {{a2.get(), L"Info"}}, TRUE, log), 1);
  ASSERT_EQ(LoadActivityInternal(doc, path, 2, {{b2.get(), L"Other"}}, TRUE, log), 1);
  doc.ReleaseStreams();
  EXPECT_EQ(a2->m_pList->GetCount(), 5u);
  EXPECT_EQ(b2->m_pList->GetCount(), 2u);
}

TEST_F(DataGroupFile, MissingStreamIsNotedAndTheGroupStillLoads) {
  auto a = InfoList(1);
  const std::wstring path = Path("global.orv");
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  ASSERT_EQ(SaveActivityInternal(doc, path, 1, {{a.get(), L"Info"}}, FALSE, log), 1);
  auto g = InfoList(0);
  // A missing stream is not a failure: the result is 1 and the list stays empty. The log line is
  // the sole sign of it here, so a caller that cares has to look there.
  EXPECT_EQ(LoadActivityInternal(doc, path, 9, {{g.get(), L"Grammar"}}, FALSE, log), 1);
  EXPECT_EQ(log, std::vector<std::wstring>{L"LoadActivityInternal:\nStream Grammar doesn't exist"});
  EXPECT_EQ(g->m_pList->GetCount(), 0u);
}

TEST_F(DataGroupFile, FileProblemsAreLogged) {
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  auto list = InfoList(1);
  const std::wstring missing = Path("missing.orv");
  // The file checks give different messages: first no file at all, then a file that exists but has
  // the wrong format.
  EXPECT_EQ(LoadActivityInternal(doc, missing, 1, {{list.get(), L"Info"}}, FALSE, log), 0);
  EXPECT_EQ(log.back(), L"LoadActivityInternal:\n" + missing + L" - file doesn't exist");

  const std::wstring text = Path("text.orv");
  std::ofstream(plat::ToUtf8(text)) << "not a compound file";
  EXPECT_EQ(LoadActivityInternal(doc, text, 1, {{list.get(), L"Info"}}, FALSE, log), 0);
  EXPECT_EQ(log.back(), L"LoadActivityInternal:\n" + text + L" - not a compound file");

  const std::wstring readOnly = Path("ro.orv");
  ASSERT_EQ(SaveActivityInternal(doc, readOnly, 1, {{list.get(), L"Info"}}, FALSE, log), 1);
  // Takes away write permission after a good save. The next save fails, yet the load further down
  // still succeeds, so reading does not ask for write access.
  chmod(plat::ToUtf8(readOnly).c_str(), 0444);
  EXPECT_EQ(SaveActivityInternal(doc, readOnly, 1, {{list.get(), L"Info"}}, FALSE, log), 0);
  EXPECT_EQ(log.back(), L"SaveActivityInternal:\n" + readOnly + L" - read-only file");
  auto back = InfoList(0);
  EXPECT_EQ(LoadActivityInternal(doc, readOnly, 1, {{back.get(), L"Info"}}, FALSE, log), 1);
  EXPECT_EQ(back->m_pList->GetCount(), 1u);

  // An empty path is refused even though a list is passed, and the message ends with that empty
  // path.
  EXPECT_EQ(SaveActivityInternal(doc, L"", 1, {{list.get(), L"Info"}}, FALSE, log), 0);
  EXPECT_EQ(log.back(), L"SaveActivityInternal:\nNo data lists for file ");
  // Having no lists to save counts as success, even for the read-only file that refused a save
  // above.
  EXPECT_EQ(SaveActivityInternal(doc, readOnly, 0, {}, FALSE, log), 1);  // group 0 is empty
}

TEST_F(DataGroupFile, StreamThatCannotBeCreatedFailsTheSave) {
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  auto list = InfoList(1);
  const std::wstring path = Path("global.orv");
  const std::wstring tooLong(40, L'N');  // stream names have at most 31 characters
  // The file itself can be made here; it is the stream name that fails, and that alone turns the
  // whole save into a 0.
  EXPECT_EQ(SaveActivityInternal(doc, path, 3, {{list.get(), tooLong}}, FALSE, log), 0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), L"SaveActivityInternal:\nProblems creating/opening stream " + tooLong);
}

TEST_F(DataGroupFile, BadStreamEndsTheGroupAndKeepsWhatWasRead) {
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  auto info = InfoList(2);
  const std::wstring path = Path("global.orv");
  ASSERT_EQ(SaveActivityInternal(doc, path, 1, {{info.get(), L"Info"}}, FALSE, log), 1);
  // Read as a list of another class: the first record is refused.
  auto wrong = std::make_unique<DataListDesc>(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAGCourse));
  // The stream exists and is readable, but its records are CDATAInfo while the target expects
  // CDATAGCourse. Unlike a missing stream, this makes the load return 0.
  EXPECT_EQ(LoadActivityInternal(doc, path, 1, {{wrong.get(), L"Info"}}, FALSE, log), 0);
  // The log has not been cleared since the save, so 2 also shows that the save added nothing. The
  // first line names the stream and the second carries no further text.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], L"LoadActivityInternal:bad stream\nInfo");
  EXPECT_EQ(log[1], L"LoadActivityInternal:\n");
}

}  // namespace
