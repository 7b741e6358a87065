/*
 * Checks three small resource kinds: the lip-sync table parser and record, the control-info list
 * and the string resource. Records are written and read back through one file stream, while the
 * parser and the string resource work from memory. The tests set m_nType by hand before saving or
 * loading, because loading compares it with the type in the stored header.
 */
#include <gtest/gtest.h>

#include "resources/ResourceType.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceLipSync.h"
#include "resources/TResourceString.h"
#include "resources/TStreamFile.h"
#include "resources/TStreamMemory.h"
#include "TempFolder.h"

namespace {

std::vector<TTimeMouthPos> Parse(const std::string& text) {
  return TResourceLipSync::ParseTable(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(LipSync, ParsesTheMouthPositionList) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<TTimeMouthPos> expected;
  };
  // Times lose their fraction, so 0.5 becomes 0 and 1.25 becomes 1. Entries count only after [MP
  // List], and [Energy Vals] ends the parse even when it comes first. Positions keep their low 16
  // bits: 65537 is 65536 + 1 and gives 1. The run of 200 nines ends at the largest 32-bit value,
  // 2147483647, and the position after it is still read.
  const std::vector<Case> cases = {
      {"three lines", "[MP List]\n0 mp0\n0.5 mp3\n1.25 mp1\n", {{0, 0}, {0, 3}, {1, 1}}},
      {"energy section ends the list", "[MP List]\n2 mp4\n[Energy Vals]\n3 mp5\n", {{2, 4}}},
      {"energy section before any entry", "[Energy Vals]\n[MP List]\n1 mp1\n", {}},
      {"no list marker", "0 mp1\n", {}},
      {"carriage returns are passed over", "[MP List]\r\n1 mp2\r\n3 mp4\r\n", {{1, 2}, {3, 4}}},
      {"tabs and bare positions", "[MP List]\n7\t9\n", {{7, 9}}},
      {"header text before the list", "junk\n[MP List]\n4 mp6", {{4, 6}}},
      {"position kept in 16 bits", "[MP List]\n1 mp65537\n", {{1, 1}}},
      {"negative-free long token is cut", "[MP List]\n" + std::string(200, '9') + " mp1\n", {{2147483647, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parse(c.text), c.expected);
  }
}

TEST(LipSync, HeaderOfAnotherTypeLeavesTheRecordEmpty) {
  TempFolder dir;
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("Resource.trd"), 0x1042));
  TResourceLipSync writer;
  writer.m_nType = Sound;
  writer.m_info = {1, 2, L"first", L"second"};
  ASSERT_TRUE(writer.SaveToStream(&s));
  TResourceLipSync reader;
  // The stored type is Sound, so a LipSync reader gets FALSE and its strings stay empty. With the
  // type changed, the same reader loads the same stream without a seek in between, so a refused
  // load does not spoil the next one.
  reader.m_nType = LipSync;
  EXPECT_FALSE(reader.LoadFromStream(&s));
  EXPECT_EQ(reader.m_info.m_strFirst, L"");
  reader.m_nType = Sound;
  EXPECT_TRUE(reader.LoadFromStream(&s));
  EXPECT_EQ(reader.m_info.m_strFirst, L"first");
  EXPECT_EQ(reader.m_info.m_strSecond, L"second");
  EXPECT_EQ(reader.m_info.m_dwSecond, 2u);
}

TEST(CtrlInfo, FindsTheFirstStoredRecordAndSavingReversesTheOrder) {
  TempFolder dir;
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("Resource.trd"), 0x1042));
  TResourceCtrlInfo writer;
  writer.m_nType = CtrlInfo;
  // Both records have the same name, so only the values tell which one a search returns. m_nValue6
  // is 61 or 62 and shows that later fields stay with their own record.
  for (LONG v : {1, 2}) {
    auto info = std::make_unique<TCtrlInfo>();
    info->m_strName = L"Button";
    info->m_nValue1 = v;
    info->m_nValue6 = 60 + v;
    writer.m_listInfo.push_back(std::move(info));
  }
  // The file comes to 100 bytes: 8 + 4 for header and count, then two records of 44, each made of
  // 4 bytes ahead of the name, 12 for six two-byte characters and 28 for the rest.
  ASSERT_TRUE(writer.SaveToStream(&s));
  // header 8, count 4, two records of 15 (name) + 28
  EXPECT_EQ(s.GetLength(), 8u + 4 + 2 * (4 + 12 + 28));
  TResourceCtrlInfo reader;
  reader.m_nType = CtrlInfo;
  ASSERT_TRUE(reader.LoadFromStream(&s));
  ASSERT_NE(reader.FindCtrlInfo(L"Button"), nullptr);
  EXPECT_EQ(reader.FindCtrlInfo(L"Button")->m_nValue1, 1);  // first stored
  EXPECT_EQ(reader.FindCtrlInfo(L"Button")->m_nValue6, 61);
  // Names are matched by exact case.
  EXPECT_EQ(reader.FindCtrlInfo(L"button"), nullptr);
  EXPECT_EQ(reader.m_listInfo.front()->m_nValue1, 2);  // read records go to the head
}

TEST(CtrlInfo, ACountBeyondTheDataIsAnError) {
  TempFolder dir;
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("Resource.trd"), 0x1042));
  TResourceCtrlInfo writer;
  writer.m_nType = CtrlInfo;
  // Writes a valid header and then, by hand, a count of 0x10000000 with no records, so the load
  // runs out of data and must throw rather than return a partial list.
  plat::CArchive* ar = writer.WriteHeader(1, &s);
  *ar << DWORD{0x10000000};
  s.CloseArchive();
  TResourceCtrlInfo reader;
  reader.m_nType = CtrlInfo;
  EXPECT_THROW(reader.LoadFromStream(&s), plat::CArchiveException);
}

TEST(StringResource, ReadsTheWholeMember) {
  TStreamMemory empty(64);
  TResourceString none(nullptr, nullptr, String, 1);
  // Error 7 is the code whose text is "No Stream".
  EXPECT_EQ(none.m_nError, 7);
  auto* zero = new TStreamMemory(64);
  TResourceString blank(zero, nullptr, String, 1);
  EXPECT_EQ(blank.m_dwLength, 0u);
  EXPECT_EQ(blank.m_pText, nullptr);
  // The cost is 65 plus the length: 65 for the empty text, 70 for the five bytes of hello. An
  // empty member also leaves m_pText null, so callers must check it before use.
  EXPECT_EQ(blank.m_dwCost, 65u);
  auto* text = new TStreamMemory(64);
  text->Write("hello", 5);
  TResourceString hello(text, nullptr, String, 1);
  EXPECT_EQ(hello.m_dwLength, 5u);
  // Only five bytes were written, so the terminating zero is added by the resource.
  EXPECT_STREQ(hello.m_pText.get(), "hello");
  EXPECT_EQ(hello.m_dwCost, 70u);
}

}  // namespace
