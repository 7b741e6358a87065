// The Basic simulation's texts: resource names, the responses a state offers with their
// sounds, and the matching of recognised texts against them.
#include "sims/BasicSimsText.h"

#include <gtest/gtest.h>

namespace {

// Kinds 0 and 2 use only the number, kind 1 builds a sound name from chapter, suffix and language
// prefix, and an unknown kind gives an empty name. The suffix is padded with blanks to three and
// two places, and GetResID turns each blank into a zero: "  1_ 2" ends as 001_02, and "ab c" as
// ab0c.
TEST(BasicSimsText, ResourceNames) {
  EXPECT_EQ(GetResID(0, 3, L"", L"E"), L"ANI_BSIM_AO_3");
  EXPECT_EQ(GetResID(2, 12, L"", L"E"), L"ANI_BSIM_BCK_12");
  EXPECT_EQ(GetResID(1, 1, L"  1_ 2", L"E"), L"SND_BSIM_EBSIM_01_001_02");
  EXPECT_EQ(GetResID(1, 11, L"ab c", L"US"), L"SND_BSIM_USBSIM_11_ab0c");
  EXPECT_EQ(GetResID(7, 1, L"x", L"E"), L"");
  EXPECT_EQ(ResponseSoundSuffix(L"1", 3), L"  1_ 3");
  EXPECT_EQ(ResponseSoundSuffix(L"1234", 12), L"1234_12");
}

// One set of fields with the expected responses; key9 is a bit mask that goes in and comes back
// changed. Bits count fields from 1 while slots count from 0, so slot 1 belongs to bit 2.
struct HintCase {
  const char* name;
  std::wstring fields[6];
  std::int32_t key9In;
  int count;
  std::wstring texts[3];
  std::wstring sounds[3];
  int slots[3];
  std::int32_t key9Out;
};

TEST(BasicSimsText, ResponsesOfAState) {
  const std::wstring s1 = L"SND_BSIM_EBSIM_01_007_01", s2 = L"SND_BSIM_EBSIM_01_007_02",
                     s3 = L"SND_BSIM_EBSIM_01_007_03", s4 = L"SND_BSIM_EBSIM_01_007_04",
                     s6 = L"SND_BSIM_EBSIM_01_007_06";
  // A lone field is split at the two characters backslash and n, into three parts at most. With
  // several fields, empty ones are skipped and set their bit: fields 2 and 4 empty give bits 2 and
  // 4, and "Six" is left out because three are already found. An ampersand is doubled, as Windows
  // controls take a single one for a shortcut mark.
  const HintCase cases[] = {
      {"one field split in three", {L"Yes\\nNo\\n Maybe"}, 0, 3, {L"Yes", L"No", L"Maybe"}, {s1, s2, s3}, {0, 1, 2}, 0},
      {"the third keeps the rest", {L"A\\nB\\nC\\nD"}, 0, 3, {L"A", L"B", L"C\\nD"}, {s1, s2, s3}, {0, 1, 2}, 0},
      {"one response", {L"Tom & Ann"}, 0, 1, {L"Tom && Ann"}, {s1}, {0}, 0},
      {"nothing", {}, 0, 0, {}, {}, {}, 0},
      {"own sound after ##", {L"Hi##greet 1\\nBye##"}, 0, 2, {L"Hi", L"Bye"},
       {L"SND_BSIM_EBSIM_01_greet01", L"SND_BSIM_EBSIM_01_"}, {0, 1}, 0},
      {"empty fields set their bits", {L"One", L"", L"Three", L"", L"Five", L"Six"}, 0, 3,
       {L"One", L"Three", L"Five"}, {s1, s3, L"SND_BSIM_EBSIM_01_007_05"}, {0, 2, 4}, (1 << 2) | (1 << 4)},
      {"answers given are not offered", {L"One", L"Two", L"Three", L"Four", L"", L"Last"}, (1 << 1) | (1 << 3), 3,
       {L"Two", L"Four", L"Last"}, {s2, s4, s6}, {1, 3, 5}, (1 << 1) | (1 << 3) | (1 << 5)},
  };
  for (const HintCase& c : cases) {
    // BuildResponses changes the mask in place, so each case works on a copy.
    std::int32_t key9 = c.key9In;
    const BasicResponses r = BuildResponses(c.fields, key9, L"7", 1, L"E");
    // Stops the test on a wrong count, before the loop compares entries that were not filled.
    ASSERT_EQ(r.count, c.count) << c.name;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(r.texts[i], c.texts[i]) << c.name << " " << i;
      EXPECT_EQ(r.sounds[i], c.sounds[i]) << c.name << " " << i;
      EXPECT_EQ(r.slots[i], c.slots[i]) << c.name << " " << i;
    }
    EXPECT_EQ(key9, c.key9Out) << c.name;
  }
}

// Case, punctuation and trailing blanks do not count. A part in brackets may be left out, and the
// words before it are enough alone: "hello" matches "Hello (my friend) how are you", but "very"
// does not match "(very) good", where nothing stands before the bracket. An unclosed or reversed
// bracket marks no optional part. No match gives -1.
TEST(BasicSimsText, MatchingRecognisedTexts) {
  const struct {
    std::wstring responses[3];
    const wchar_t* heard;
    int expected;
  } cases[] = {
      {{L"Hello", L"I'm fine (thanks)"}, L"I'm fine", 1},
      {{L"Hello", L"I'm fine (thanks)"}, L"i'm fine  ", 1},
      {{L"Good morning, sir."}, L"good morning sir", 0},
      {{L"Hello (my friend) how are you"}, L"hello", 0},
      {{L"Hello (my friend) how are you"}, L"hello how are you", 0},
      {{L"Hi (there)"}, L"hi", 0},
      {{L"(very) good"}, L"very", -1},
      {{L"(very) good"}, L"good", 0},
      {{L"No (ok)"}, L"no", 0},
      {{L"Yes", L"No"}, L"maybe", -1},
      {{L"Half (open"}, L"half", -1},
      {{L"Half (open"}, L"Half (open", 0},
      {{L"A) b (c"}, L"ab", -1},
  };
  for (const auto& c : cases) {
    // The responses end at the first empty one, or at three.
    int count = 0;
    while (count < 3 && !c.responses[count].empty()) ++count;
    EXPECT_EQ(MatchResponse(c.responses, count, c.heard), c.expected) << std::string(c.heard, c.heard + wcslen(c.heard));
  }
}

}  // namespace

namespace {

// A clicked answer's jump from the state's key list: blanks at the left go, 'j' and 'J' are the
// same, the '-' marks a label; a missing or blank item gives no jump.
TEST(BasicSimsText, JumpKeysOfClickedAnswers) {
  struct Case {
    const wchar_t* list;
    int item;
    const wchar_t* key;
  };
  // Items count from 0, and an empty one keeps its place: in "5,,7" item 1 is empty and gives no
  // jump, and 7 would be item 2. An index past the end or below zero gives an empty key as well.
  const Case cases[] = {
      {L"5", 0, L"J-5"},        {L" j5", 0, L"J-5"},      {L"J5", 0, L"J-5"},   {L"", 0, L""},
      {L"5,6", 2, L""},         {L"5, 6,j7", 1, L"J-6"},  {L"5, 6,j7", 2, L"J-7"}, {L"5,,7", 1, L""},
      {L"5,6", -1, L""},        {L"  ", 0, L""},          {L"12,30", 1, L"J-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << testing::PrintToString(std::wstring(c.list)) << "\" item " << c.item);
    EXPECT_EQ(JumpKeyOfItem(c.list, c.item), c.key);
  }
}

}  // namespace
