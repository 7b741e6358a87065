// The stored form of data lists: the byte layout, ID-map order and damaged input.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "data/CDATAGCourse.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAInfo.h"
#include "platform/core/Exceptions.h"

namespace {

// Gives a record with a two-letter default text, so the length of its stored form is known. The
// second text and the value keep their initial state, empty and 0.
std::unique_ptr<CDATAInfo> Info(int id, std::wstring text = L"ab") {
  auto rec = std::make_unique<CDATAInfo>();
  rec->m_iID = id;
  rec->m_strText = std::move(text);
  return rec;
}

// An object list is stored in list order behind a single count.
DataListDesc InfoList() { return DataListDesc(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAInfo)); }
// An ID map is stored as two parts, the order map and then the records with their IDs, each behind
// its own count.
DataListDesc CourseMap() { return DataListDesc(DataListDesc::kIdMap, RUNTIME_CLASS(CDATAGCourse)); }

TEST(DataListBytes, EmptyListsAreCountsOnly) {
  DataListDesc list = InfoList();
  // One zero word is the list's record count. No class description appears, since that is written
  // along with the first object of a class.
  EXPECT_EQ(StoreList(list), (Bytes{0, 0}));
  DataListDesc map = CourseMap();
  EXPECT_EQ(StoreList(map), (Bytes{0, 0, 0, 0}));
}

TEST(DataListBytes, InfoStreamWithOneRecord) {
  DataListDesc list = InfoList();
  list.Add(Info(7), 0);
  // Count 1, then tag FFFF for a new class, schema 1, name length 9 and the name. The record
  // follows as version 1, ID 7, "ab" in UTF-16 behind FF FE FF 02, an empty string and a zero
  // value: 2 + 15 + 24 = 41 bytes.
  const Bytes expected = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'D', 'A', 'T',
                          'A', 'I', 'n', 'f', 'o', 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00,
                          0x00, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b', 0x00, 0xFF, 0xFE, 0xFF,
                          0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(StoreList(list), expected);
  DataListDesc back = InfoList();
  LoadList(expected, back);
  ASSERT_EQ(back.m_pList->GetCount(), 1u);
  const auto& rec = static_cast<const CDATAInfo&>(*back.m_pList->GetAt(0));
  EXPECT_EQ(rec.m_iID, 7);
  EXPECT_EQ(rec.m_strText, L"ab");
}

TEST(DataListBytes, SecondRecordOfAClassUsesTheKnownClassTag) {
  DataListDesc list = InfoList();
  list.Add(Info(1, L""), 0);
  list.Add(Info(2, L""), 0);
  const Bytes bytes = StoreList(list);
  // With empty texts a record takes five 4-byte items: version, ID, two bare string prefixes and
  // the value. The second record's tag therefore begins at offset 37.
  const std::size_t second = 2 + 15 + 20;  // count, class description, first record
  EXPECT_EQ(bytes[second], 0x01);
  // Together the two bytes read 0x8001: the high bit marks a known class and the low bits give its
  // index 1 in the archive.
  EXPECT_EQ(bytes[second + 1], 0x80);
}

TEST(DataListBytes, LongListsAndLongStrings) {
  DataListDesc list = InfoList();
  for (int i = 0; i < 70000; ++i) list.Add(Info(i, L""), 0);
  const Bytes bytes = StoreList(list);
  // 70000 does not fit a 16-bit count, so the word FFFF announces a 32-bit one: 0x00011170, low
  // byte first.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
  DataListDesc back = InfoList();
  LoadList(bytes, back);
  EXPECT_EQ(back.m_pList->GetCount(), 70000u);

  DataListDesc one = InfoList();
  one.Add(Info(1, std::wstring(300, L'x')), 0);
  const Bytes longText = StoreList(one);
  // Skips the list count, the class description, and the record's version and ID to land on the
  // text. A length of 300 exceeds one byte, so FF is followed by the word 0x012C.
  const std::size_t at = 2 + 15 + 8;
  EXPECT_EQ(Bytes(longText.begin() + at, longText.begin() + at + 6), (Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
}

TEST(DataListIdMap, SavedAndReloadedIteratesInTheSameOrder) {
  DataListDesc map = CourseMap();
  // Keys in several buckets and several keys per bucket.
  for (DWORD id : {5u, 300u, 16u, 21u, 17u * 16u, 0u, 1000u, 33u, 2u}) {
    auto rec = std::make_unique<CDATAGCourse>();
    rec->m_iID = static_cast<int>(id);
    map.Add(std::move(rec), id);
  }
  // The order map must cover the records before saving, because an incomplete one is dropped and
  // the reloaded map could not report a complete order.
  map.m_pMap->BuildSortedOrder();
  std::vector<DWORD> before;
  for (const auto& [id, rec] : map.m_pMap->Ids()) before.push_back(id);
  const Bytes bytes = StoreList(map);

  DataListDesc back = CourseMap();
  LoadList(bytes, back);
  std::vector<DWORD> after;
  for (const auto& [id, rec] : back.m_pMap->Ids()) {
    after.push_back(id);
    EXPECT_EQ(static_cast<CDATAGCourse*>(rec)->m_iID, static_cast<int>(id));
  }
  // Compares sequences rather than sets, so a reload that kept the IDs but walked them differently
  // fails.
  EXPECT_EQ(after, before);
  // The sorted walk hands out the same records in the same order.
  const auto sortedWalk = [](const DataMap& m) {
    std::vector<DWORD> ids;
    for (auto pos = m.GetStartPosition(); pos;) {
      DWORD id = 0;
      CDATABase* rec = nullptr;
      m.GetNextSorted(pos, id, rec);
      ids.push_back(id);
    }
    return ids;
  };
  EXPECT_TRUE(back.m_pMap->IsOrderComplete());
  EXPECT_EQ(sortedWalk(*back.m_pMap), sortedWalk(*map.m_pMap));
}

TEST(DataListIdMap, IncompleteOrderMapIsDroppedOnLoad) {
  DataListDesc map = CourseMap();
  map.Add(std::make_unique<CDATAGCourse>(), 1);
  map.Add(std::make_unique<CDATAGCourse>(), 2);
  // Leaves one order entry for two records, which is what makes the order map incomplete.
  map.m_pMap->Order().RemoveKey(2);
  const Bytes bytes = StoreList(map);
  EXPECT_TRUE(map.m_pMap->Order().IsEmpty());  // dropped after saving as well
  DataListDesc back = CourseMap();
  LoadList(bytes, back);
  EXPECT_EQ(back.m_pMap->GetCount(), 2u);
  EXPECT_TRUE(back.m_pMap->Order().IsEmpty());
}

TEST(DataListIdMap, AddReplacingARecordDeletesTheOldOne) {
  DataListDesc map = CourseMap();
  map.Add(std::make_unique<CDATAGCourse>(), 4);
  auto second = std::make_unique<CDATAGCourse>();
  // Kept before the move so the map's stored pointer can be compared by identity.
  CDATAGCourse* raw = second.get();
  map.Add(std::move(second), 4);
  EXPECT_EQ(map.m_pMap->GetCount(), 1u);
  EXPECT_EQ(map.m_pMap->Lookup(4), raw);  // the first one is gone; LeakSanitizer checks it
  EXPECT_EQ(map.m_pMap->Order().GetCount(), 1u);
}

TEST(DataListIdMap, AnIdStoredTwiceKeepsTheLaterRecord) {
  CDATAGCourse first, second;
  first.m_strName = L"first";
  second.m_strName = L"second";
  // Written by hand because Add replaces a record under a used ID and could not produce the
  // duplicate. Count 0 is the empty order map, count 2 the records.
  const Bytes twice = Store([&](plat::CArchive& ar) {
    ar.WriteCount(0);
    ar.WriteCount(2);
    ar << DWORD{3};
    ar.WriteObject(&first);
    ar << DWORD{3};
    ar.WriteObject(&second);
  });
  DataListDesc back = CourseMap();
  LoadList(twice, back);
  ASSERT_EQ(back.m_pMap->GetCount(), 1u);
  EXPECT_EQ(static_cast<CDATAGCourse*>(back.m_pMap->Lookup(3))->m_strName, L"second");
}

// One way of spoiling a good stream, with the error cause the loader has to raise for it.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> change;
  plat::CArchiveException::Cause cause;
};

TEST(DataListDamage, BadStreamsRaiseArchiveErrors) {
  DataListDesc list = InfoList();
  list.Add(Info(1), 0);
  list.Add(Info(2), 0);
  const Bytes good = StoreList(list);
  // Offsets in the good stream: 0 the count, 2 the class tag, 4 the schema, 8 the first name
  // letter. Count 0xFFFE is the largest that needs no 32-bit form, so it is taken literally and
  // the data runs out.
  const std::vector<Damage> cases = {
      {"truncated in the second record", [](Bytes& b) { b.resize(b.size() - 3); }, plat::CArchiveException::endOfFile},
      {"count larger than the data", [](Bytes& b) { b[0] = 0xFE; b[1] = 0xFF; }, plat::CArchiveException::endOfFile},
      {"unknown class name", [](Bytes& b) { b[8] = 'X'; }, plat::CArchiveException::badClass},
      {"wrong schema", [](Bytes& b) { b[4] = 2; }, plat::CArchiveException::badSchema},
      {"reference to the first record", [](Bytes& b) {
         // Tag 2 without the high bit names an object already read: index 1 went to the class and
         // index 2 to the first record.
         b.resize(41);  // the count and the first record
         b.insert(b.end(), {0x02, 0x00});
       }, plat::CArchiveException::badIndex},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so damage does not add up.
    Bytes bytes = good;
    c.change(bytes);
    DataListDesc back = InfoList();
    try {
      LoadList(bytes, back);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const plat::CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.name;
    }
  }
  // A record of another class than the list's.
  DataListDesc other(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAGDictionary));
  EXPECT_THROW(LoadList(good, other), plat::CArchiveException);
  // The rejected record must not stay behind in the list.
  EXPECT_EQ(other.m_pList->GetCount(), 0u);
}

// A list without a record class ignores the stream, and a default descriptor writes no bytes and
// refuses a record by returning 0.
TEST(DataListDamage, DescriptorWithoutListOrClassReadsNothing) {
  DataListDesc list = InfoList();
  list.Add(Info(1), 0);
  const Bytes bytes = StoreList(list);
  DataListDesc noClass(DataListDesc::kObjectList, nullptr);
  LoadList(bytes, noClass);
  EXPECT_EQ(noClass.m_pList->GetCount(), 0u);
  DataListDesc none;
  EXPECT_EQ(StoreList(none), Bytes{});
  EXPECT_EQ(none.Add(Info(1), 0), 0u);
}

}  // namespace
