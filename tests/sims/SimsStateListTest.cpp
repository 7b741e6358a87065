// The remembered run: recording names, restart, recording and cutting, playback to the end
// of the run and on into live turns, and the recordings deleted with the list.
#include "sims/SimsStateList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"

namespace {

using testing_support::TempHome;
namespace fs = std::filesystem;

class StateList : public testing::Test {
 protected:
  // A recording for turn i, as the queue would have written it.
  void Touch(int i) { std::ofstream(HostFile(i)) << "RIFF"; }
  bool Exists(int i) const { return fs::exists(HostFile(i)); }
  // The name is built here without the list's help, so that a wrong RecordingPathAt shows up. For
  // turn 7, "sim7.wav" has 8 characters and gets two spaces at index 3; "sim123.wav" already has
  // 10 and gets none.
  std::string HostFile(int i) const {
    std::string name = "sim" + std::to_string(i) + ".wav";
    while (name.size() < 10) name.insert(3, " ");
    return m_home / name;
  }
  // A live turn: the answer code, its mode and the index chosen.
  void Live(SimsStateList& list, const wchar_t* action, std::int32_t index, std::int32_t mode = 900) {
    SimsSRCode code;
    SimsSRCode::SetText(code.Action, action);
    // The index goes into key 1, and key 10 is a fixed 7 that a later test looks for. The count
    // and score derive from EntryCount before the call: the second turn of a run gets 20 and 2.
    std::int32_t keys[kSimsKeyCount] = {index, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    list.Record(keys, code, mode, index, list.EntryCount() * 10, static_cast<std::uint32_t>(list.EntryCount()));
  }
  // A run of five entries: "restart" and four spoken turns, each with its recording.
  void FiveEntries(SimsStateList& list) {
    list.Restart();
    for (int i = 1; i <= 4; ++i) {
      Touch(i);
      Live(list, (L"a" + std::to_wstring(i)).c_str(), i - 1);
    }
  }

  TempHome m_home;
  // Initialised from m_home, so it has to stay declared after it.
  const std::wstring m_strFolder = plat::ToWindowsPath(m_home.Path());
};

TEST_F(StateList, RecordingNamesPadTheTurnToThreeCharacters) {
  SimsStateList list(m_strFolder);
  const struct {
    int turn;
    const wchar_t* name;
  } cases[] = {{1, L"sim  1.wav"}, {7, L"sim  7.wav"}, {12, L"sim 12.wav"}, {123, L"sim123.wav"}};
  for (const auto& c : cases) EXPECT_EQ(list.RecordingPathAt(c.turn), m_strFolder + L"\\" + c.name) << c.turn;
  SimsStateList trailing(m_strFolder + L"\\");
  EXPECT_EQ(trailing.RecordingPathAt(5), m_strFolder + L"\\sim  5.wav") << "one separator only";
}

TEST_F(StateList, RestartLeavesOneRestartEntryAndDeletesTheOldRecordings) {
  SimsStateList list(m_strFolder);
  EXPECT_EQ(list.EntryCount(), 20) << "a new list holds twenty empty entries";
  FiveEntries(list);
  // Turn 5 has a recording but no entry yet, as when a run is broken off in the middle of a turn.
  // Restart must reach one turn beyond the entries to delete it.
  Touch(5);
  list.Restart();
  EXPECT_EQ(list.EntryCount(), 1);
  EXPECT_EQ(list.m_sPosition, 1);
  EXPECT_EQ(list.m_iPlayBack, 0);
  EXPECT_STREQ(list.EntryAt(0).code.Action, L"restart");
  EXPECT_EQ(list.EntryAt(0).answerMode, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Exists(i)) << i;
}

TEST_F(StateList, PlaybackReplaysTheRememberedTurnsThenGoesLive) {
  SimsStateList list(m_strFolder);
  FiveEntries(list);
  list.SetTexts(L"Bye.", L"Au revoir.");
  // SetTexts writes to the entry just before the position: with the position at 5, that is entry
  // 4.
  EXPECT_EQ(list.EntryAt(4).texts[0], L"Bye.") << "the line after the last turn";
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  for (int turn = 1; turn <= 4; ++turn) {
    ASSERT_EQ(list.GetPlayBackMode(), 1) << turn;
    EXPECT_EQ(list.GetAnswerMode(), 900);
    EXPECT_EQ(list.RecordingPath(), list.RecordingPathAt(turn));
    list.SetTexts(L"changed", L"changed");
    SimsSRCode fake;
    SimsSRCode::SetText(fake.Action, L"Fake Action");
    std::int32_t index = -1;
    // During playback Record works in reverse: it overwrites the caller's code and index with the
    // remembered ones and moves on one entry. The keys may then be null.
    list.Record(nullptr, fake, 900, index, 0, 0);
    EXPECT_EQ(fake.Action, L"a" + std::to_wstring(turn));
    EXPECT_EQ(index, turn - 1);
  }
  // The position has reached 5, the number of entries, so nothing is left to replay. The next Live
  // call appends entry 5 and cuts nothing, which is why all four recordings survive.
  EXPECT_EQ(list.GetPlayBackMode(), 0) << "playback ends after the last remembered turn";
  EXPECT_EQ(list.EntryAt(4).texts[0], L"Bye.") << "playback keeps the remembered texts";
  Live(list, L"live", 2);
  EXPECT_EQ(list.EntryCount(), 6);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Exists(i)) << i;
}

TEST_F(StateList, ALiveAnswerAfterAPartialPlaybackCutsTheRun) {
  SimsStateList list(m_strFolder);
  FiveEntries(list);
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  for (int turn = 1; turn <= 2; ++turn) {
    SimsSRCode code;
    std::int32_t index = -1;
    list.Record(nullptr, code, 900, index, 0, 0);
  }
  list.m_iPlayBack = 0;  // the screen ends the playback at position 3
  ASSERT_EQ(list.m_sPosition, 3);
  Touch(5);  // the turn in progress after the end of the old run
  // The live answer replaces entry 3 and drops entry 4, so entries 0 to 3 remain. Recordings after
  // turn 3 belong to the abandoned run and go, including the one for turn 5 that has no entry.
  Live(list, L"new third", 1, 901);
  EXPECT_EQ(list.EntryCount(), 4);
  EXPECT_EQ(list.m_sPosition, 4);
  EXPECT_STREQ(list.EntryAt(3).code.Action, L"new third");
  EXPECT_EQ(list.EntryAt(3).answerMode, 901);
  EXPECT_EQ(list.EntryAt(3).keys[9], 7);
  EXPECT_TRUE(Exists(1));
  EXPECT_TRUE(Exists(2));
  EXPECT_TRUE(Exists(3)) << "the recording of the turn being answered stays";
  EXPECT_FALSE(Exists(4));
  EXPECT_FALSE(Exists(5));
}

TEST_F(StateList, NextEntryStepsThroughTheRunAndOutsideIsInvalid) {
  SimsStateList list(m_strFolder);
  FiveEntries(list);
  list.m_sPosition = 2;
  std::int32_t keys[kSimsKeyCount] = {};
  SimsSRCode code;
  std::int32_t count = 0;
  std::uint32_t score = 0;
  list.NextEntry(keys, code, count, score);
  EXPECT_STREQ(code.Action, L"a2");
  EXPECT_EQ(keys[0], 1);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(score, 2);
  EXPECT_EQ(list.m_sPosition, 3);
  // Valid positions run from 0 to one less than the entry count. With five entries, 5 is the first
  // invalid one, although it is also where a finished run stands.
  list.m_sPosition = 5;
  EXPECT_THROW(list.GetAnswerMode(), plat::CInvalidArgException);
  EXPECT_THROW(list.NextEntry(keys, code, count, score), plat::CInvalidArgException);
  list.m_sPosition = -1;
  EXPECT_THROW(list.GetAnswerIndex(), plat::CInvalidArgException);
}

TEST_F(StateList, DeleteRecordingReportsWhetherAFileWent) {
  SimsStateList list(m_strFolder);
  list.Restart();
  // After Restart the position is 1, so the call concerns turn 1. The result tells whether a file
  // was removed, not whether the call succeeded.
  EXPECT_EQ(list.DeleteRecording(), 0) << "a missing recording is no error";
  Touch(1);
  EXPECT_EQ(list.DeleteRecording(), 1);
  EXPECT_FALSE(Exists(1));
}

TEST_F(StateList, TheListTakesItsRecordingsWithIt) {
  {
    SimsStateList list(m_strFolder);
    FiveEntries(list);
    Touch(5);
  }
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Exists(i)) << i;
}

}  // namespace
