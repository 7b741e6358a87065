// The fill-in sentences' brackets: runs and blanks, the right answer, the offered choices, the
// answer check, and the choices' random order on a seeded plat::rand against orders worked out
// by hand from the generator's sequence.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "exercises/FillInText.h"
#include "platform/core/Random.h"

namespace {

// A sentence's parts written as text, blanks in braces: "Il {va;vont;allons} au cinéma."
std::wstring Shape(const std::vector<FillInPart>& parts) {
  std::wstring out;
  for (const FillInPart& part : parts) out += part.m_bBlank ? L"{" + part.m_strText + L"}" : part.m_strText;
  return out;
}

TEST(FillInText, SentencesSplitIntoRunsAndBlanks) {
  struct Case {
    const wchar_t* text;
    const wchar_t* shape;
    std::size_t parts;
  };
  const Case cases[] = {
      {L"Il [va;vont;allons] au cinéma.", L"Il {va;vont;allons} au cinéma.", 3},
      {L"I [am;is;are] a student.", L"I {am;is;are} a student.", 3},
      {L"[ am ] here", L"{am} here", 2},
      {L"I [am] [a] student", L"I {am} {a} student", 5},
      {L"I [am here", L"I [am here", 1},        // unclosed: text
      {L"a ] b [c]", L"a ] b {c}", 2},           // a lone "]": text
      {L"[a [b] c]", L"[a {b} c]", 3},           // no nesting
      {L"", L"", 0},
  };
  for (const Case& c : cases) {
    const auto parts = ParseFillInSentence(c.text);
    EXPECT_EQ(Shape(parts), c.shape) << c.text;
    EXPECT_EQ(parts.size(), c.parts) << c.text;
  }
}

TEST(FillInText, TheFirstAlternativeIsRightAndTheOthersAreOffered) {
  struct Case {
    const wchar_t* bracket;
    const wchar_t* right;
    std::vector<std::wstring> choices;
  };
  const Case cases[] = {
      {L"va;vont;allons", L"va", {L"va", L"vont", L"allons"}},
      {L"va ; vont ;allons", L"va ", {L"va ", L"vont", L"allons"}},
      {L"am", L"am", {L"am"}},                       // no ";": the whole text, offered alone
      {L";a;b", L";a;b", {L"", L"a", L"b"}},          // begins with ";": the whole text is right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillInRightAnswer(c.bracket), c.right) << c.bracket;
    EXPECT_EQ(FillInChoices(c.bracket), c.choices) << c.bracket;
  }
  struct Answer {
    const wchar_t* entry;
    const wchar_t* bracket;
    bool right;
  };
  const Answer answers[] = {
      {L"va", L"va;vont;allons", true},     {L"  VA ", L"va;vont;allons", true},
      {L"vont", L"va;vont;allons", false},  {L"", L"va;vont;allons", false},
      {L"v a", L"va;vont;allons", false},   {L"Am", L"am", true},
      {L"am", L"am;is", true},              {L"a", L";a;b", false},
      {L"ÉTÉ", L"été;hiver", true},
  };
  for (const Answer& a : answers) EXPECT_EQ(IsRightFillInAnswer(a.entry, a.bracket), a.right) << a.entry;
}

TEST(FillInText, ChoiceOrdersFollowTheSeededGenerator) {
  // Seed 1: 41 % 4 = 1 picks 1; 18467 * 2 / 32767 = 1 picks 2; 6334 / 32767 = 0 picks 0.
  // Seed 4: 51 % 4 = 3 picks nothing; 17945 % 4 = 1 picks 1; 27159 * 2 / 32767 = 1 picks 2; then 0.
  // Seed 12345: 7584 % 4 = 0 picks 0; 19164 * 2 / 32767 = 1 picks 2; then 1.
  struct Case {
    unsigned seed;
    std::vector<int> order;
  };
  const Case cases[] = {{1, {1, 2, 0}}, {4, {1, 2, 0}}, {12345, {0, 2, 1}}};
  for (const Case& c : cases) {
    plat::srand(c.seed);
    EXPECT_EQ(FillInChoiceOrder(3), c.order) << c.seed;
  }
  plat::srand(1);
  EXPECT_EQ(FillInChoiceOrder(1), std::vector<int>{0}) << "41 % 2 = 1 picks nothing, then one is left";
  EXPECT_TRUE(FillInChoiceOrder(0).empty());
  for (unsigned seed = 1; seed < 200; ++seed) {
    plat::srand(seed);
    std::vector<int> order = FillInChoiceOrder(5);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << "every choice once, seed " << seed;
  }
}

}  // namespace
