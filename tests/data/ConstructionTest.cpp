// Initial values, Reset and the deletion of the records an owning list holds.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGPerson.h"
#include "data/CDATAGVerb.h"
#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrProgress.h"
#include "data/CDATAUsrTrack.h"
#include "data/OwningRecordList.h"

namespace {

// Pins the starting state of records, the stored form of older versions and the order in which an
// owning list deletes. The version tests write through an archive into bytes and load those bytes
// into another object, so they cover both directions of Serialize. The deletion test uses a record
// class that writes its number to a log when destroyed.
TEST(InitialValues, ClassesWithNonZeroInitialFields) {
  EXPECT_EQ(CDATAUsrProgress().m_iValueExtra, 5);
  EXPECT_EQ(CDATAGPerson().m_iValue, 1);
  EXPECT_EQ(CDATAGVerb().m_iConjugation, 1);
  const CDATAGCourseItems item;
  EXPECT_EQ(item.m_iItemVersion, 1);
  EXPECT_EQ(item.m_iLevelType, 2);
  EXPECT_EQ(item.m_iLevel, 0);
  const Bytes zero = MakeBlock({L"1", L"", L"", L"", L"0"});
  EXPECT_EQ(CDATAGPerson(zero.data()).m_iValue, 0);  // the text overrides the initial 1
}

TEST(InitialValues, PreferencesAfterConstructionAndAfterReset) {
  CDATAUsrPreferences prefs;
  EXPECT_EQ(prefs.m_iSetting, 5);
  EXPECT_EQ(prefs.m_iOption3, -1);
  EXPECT_EQ(prefs.m_iOption4, 0);
  EXPECT_EQ(prefs.m_iAudioMessages, 1);
  EXPECT_EQ(prefs.m_strUserText, L"Test");
  prefs.m_iSensitivity = 3;
  prefs.m_strKey1 = L"user";
  prefs.Reset();
  // Reset does not return to the constructed state: option 4 goes from 0 to 1 and the user text
  // from "Test" to empty.
  EXPECT_EQ(prefs.m_iOption4, 1);
  EXPECT_EQ(prefs.m_strUserText, L"");
  EXPECT_EQ(prefs.m_iSensitivity, 0);
  EXPECT_TRUE(prefs.m_strKey1.empty());
}

TEST(StoredVersions, PreferencesOfVersionOneAreWrittenBackAsFour) {
  CDATAUsrPreferences old;
  old.m_strUserText = L"Ann";
  old.m_iSensitivity = 2;
  // The fields are streamed by hand because Serialize writes version 4. Their order is the version
  // 1 layout: the version comes first, the user text is the seventh value and the closing 7 lands
  // in m_iOption5.
  const Bytes v1 = Store([&](plat::CArchive& ar) {
    ar << 1 << 5 << old.m_iSensitivity << 0 << 1 << 1 << old.m_strUserText << -1 << 7;
  });
  CDATAUsrPreferences back;
  // Set before loading, so that a field the old layout lacks can be seen to keep its value.
  back.m_strTrackName = L"kept";
  Load(v1, [&](plat::CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.m_iVersion, 1);
  EXPECT_EQ(back.m_strUserText, L"Ann");
  EXPECT_EQ(back.m_iOption5, 7);
  EXPECT_EQ(back.m_strTrackName, L"kept");  // not in version 1
  EXPECT_EQ(back.m_iAcceptanceLevel, 0);

  back.m_rcWindow = {10, 20, 800, 600};
  back.m_strCurrentChapter = L"05";
  const Bytes v4 = Store([&](plat::CArchive& ar) { back.Serialize(ar); });
  // Storing changes the object too: its version goes from 1 to 4, which is why storing is not a
  // read-only step.
  EXPECT_EQ(back.m_iVersion, 4);
  // The version is the first integer in the stream, low byte first, so byte 0 holds the 4.
  EXPECT_EQ(v4[0], 4);
  CDATAUsrPreferences again;
  Load(v4, [&](plat::CArchive& ar) { again.Serialize(ar); });
  EXPECT_EQ(again.m_strTrackName, L"kept");
  EXPECT_EQ(again.m_rcWindow.right, 800);
  EXPECT_EQ(again.m_rcWindow.bottom, 600);
  EXPECT_EQ(again.m_strCurrentChapter, L"05");
  EXPECT_EQ(again.m_iOption3, -1);
}

TEST(StoredVersions, TrackKeepsItsVersionInTheRecord) {
  CDATAUsrTrack track;
  track.m_iVersion = 1;
  Store([&](plat::CArchive& ar) { track.Serialize(ar); });
  // Here too the object itself is changed by the store, from 1 to 2.
  EXPECT_EQ(track.m_iVersion, 2);
}

// A record that notes its deletion.
class CLoggedRecord : public CDATABase {
 public:
  CLoggedRecord(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
  ~CLoggedRecord() override { m_log.push_back(m_id); }

 private:
  // Held by reference, so the vector must outlive the records. The test declares it outside the
  // block that holds the list.
  std::vector<int>& m_log;
  int m_id;
};

TEST(OwningRecordList, DeletesItsRecordsLastFirst) {
  std::vector<int> log;
  {
    OwningRecordList list;
    list.AddTail(std::make_unique<CLoggedRecord>(log, 1));
    // A null entry is accepted. It adds nothing to the log and does not stop the deletion of its
    // neighbours.
    list.AddTail(nullptr);
    list.AddTail(std::make_unique<CLoggedRecord>(log, 2));
    list.AddTail(std::make_unique<CLoggedRecord>(log, 3));
  }
  // The list was destroyed at the end of the block above. Records went in as 1, 2, 3 and are
  // deleted as 3, 2, 1.
  EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
  { OwningRecordList empty; }
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
