// The first-attempt rule of the exercise dialogs' results, against a stored result given by hand.
#include <gtest/gtest.h>

#include <optional>

#include "exercises/ExerciseAttempts.h"

namespace {

// ExerciseAttempts decides whether a result is worth storing, and these tests give it results
// together with a look-up that plays the score store. Record asks the look-up for the stored
// counts and returns the result to be written, or an empty optional. The object remembers the
// attempts made since the last Restart, so a test of the percentages alone needs a new object for
// each case.
struct Stored {
  bool exists = false;
  int correct = 0;
  int total = 0;
};

// The stored counts are captured by value, but the two asked pointers must stay valid until Record
// has run. The key is noted before the existence check, so it is seen even when nothing is found.
ExerciseAttempts::StoredLookup LookupOf(Stored stored, int* askedKind = nullptr, int* askedItem = nullptr) {
  return [stored, askedKind, askedItem](int kind, int, int item, int* correct, int* total) {
    if (askedKind) *askedKind = kind;
    if (askedItem) *askedItem = item;
    if (!stored.exists) return false;
    *correct = stored.correct;
    *total = stored.total;
    return true;
  };
}

struct Case {
  const char* name;
  Stored stored;
  int correct;
  int total;
  bool stores;
};

TEST(ExerciseAttempts, AFirstAttemptIsStoredOnlyWhenItBeatsTheStoredPercentage) {
  const Case cases[] = {
      {"nothing stored, any result", {false, 0, 0}, 0, 5, true},
      {"better", {true, 2, 5}, 3, 5, true},
      {"equal percentage (2/4 against 3/6)", {true, 3, 6}, 2, 4, false},
      {"worse", {true, 4, 5}, 3, 5, false},
      {"stored total 0 counts as none", {true, 0, 0}, 0, 3, true},
      {"a total of 0 stores nothing", {false, 0, 0}, 0, 0, false},
      // 2/3 is 66.67 %, rounded up to 67; 67/100 is 67: equal, not stored.
      {"rounding: 2/3 against 67/100", {true, 67, 100}, 2, 3, false},
      // 1/6 is 16.67 -> 17 and 16/100 is 16: better.
      {"rounding: 1/6 against 16/100", {true, 16, 100}, 1, 6, true},
  };
  for (const Case& c : cases) {
    ExerciseAttempts attempts;
    const auto out = attempts.Record(ExerciseResult{8, 13, c.correct, 0, c.total}, 0, 0, LookupOf(c.stored));
    EXPECT_EQ(out.has_value(), c.stores) << c.name;
    if (out) {
      EXPECT_EQ(out->m_iCorrect, c.correct) << c.name;
      EXPECT_EQ(out->m_iTotal, c.total) << c.name;
    }
  }
}

TEST(ExerciseAttempts, OnlyTheFirstAttemptAfterAShowOrHideCounts) {
  ExerciseAttempts attempts;
  // With nothing stored, a refusal can come only from the attempt count and not from the
  // percentage.
  const auto none = LookupOf({});
  EXPECT_TRUE(attempts.Record({8, 30, 1, 0, 4}, 0, 0, none));
  EXPECT_FALSE(attempts.Record({8, 30, 4, 0, 4}, 0, 0, none)) << "a better second attempt changes nothing";
  EXPECT_EQ(attempts.GetLastCorrect(), 4);
  // Restart returns the number of attempts it clears: two here, then none.
  EXPECT_EQ(attempts.Restart(), 2);
  EXPECT_EQ(attempts.Restart(), 0);
  EXPECT_TRUE(attempts.Record({8, 30, 4, 0, 4}, 0, 0, none)) << "after the next show it counts again";
}

TEST(ExerciseAttempts, GrammarModesFileUnderKind7AndTheLargerItemNumber) {
  // Bits 0x08 and 0x20, alone or together, turn kind 8 into 7. Of the item numbers 5 and 2 the 5
  // is filed, of 0 and 3 the 3.
  struct ModeCase {
    int flags;
    int item;
    int hostItem;
    int kind;
    int storedItem;
  } cases[] = {
      {0x02, 0, 3, 8, 3}, {0x08, 0, 0, 7, 0}, {0x20, 5, 2, 7, 5}, {0x01, 1, 0, 8, 1}, {0x28, 0, 1, 7, 1},
  };
  for (const ModeCase& c : cases) {
    ExerciseAttempts attempts;
    int askedKind = -1;
    int askedItem = -1;
    const auto out = attempts.Record({8, 13, 1, c.item, 2}, c.hostItem, c.flags, LookupOf({}, &askedKind, &askedItem));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->m_iKind, c.kind) << "flags " << c.flags;
    EXPECT_EQ(out->m_iItem, c.storedItem) << "flags " << c.flags;
    EXPECT_EQ(askedKind, c.kind) << "the look-up uses the same key";
    EXPECT_EQ(askedItem, c.storedItem);
  }
}

TEST(ExerciseAttempts, PercentageRoundsHalfUpOnlyAboveHalf) {
  EXPECT_EQ(ExerciseAttempts::Percentage(1, 8), 12);  // 12.5: the fraction is not above 0.5
  EXPECT_EQ(ExerciseAttempts::Percentage(1, 3), 33);
  EXPECT_EQ(ExerciseAttempts::Percentage(2, 3), 67);
  EXPECT_EQ(ExerciseAttempts::Percentage(5, 5), 100);
  // A total of 0 has no percentage; -1 keeps it apart from a real 0 percent.
  EXPECT_EQ(ExerciseAttempts::Percentage(0, 0), -1);
}

}  // namespace
