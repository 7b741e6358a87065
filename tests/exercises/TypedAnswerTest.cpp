// The typed and spoken vocabulary answers: type it say it's accepted answers (letter case only),
// see it type it's expected word (notes, endings and full stops left out, contained, case-sensitive)
// and the phrase the recogniser listens for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/TypedAnswer.h"

namespace {

TEST(TypedAnswer, TypeItSayItAcceptsOnlyLetterCaseDifferences) {
  const std::vector<std::wstring> accepted = SplitAcceptedAnswers(L"thank you\nthanks");
  ASSERT_EQ(accepted, (std::vector<std::wstring>{L"thank you", L"thanks"}));
  struct Case {
    const wchar_t* typed;
    bool right;
  };
  const Case cases[] = {
      {L"thank you", true}, {L"Thank You", true},  {L"THANKS", true},     {L"thank  you", false},
      {L"thank you.", false}, {L" thanks", false}, {L"thank", false},     {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptedTypedAnswer(c.typed, accepted), c.right) << c.typed;
  EXPECT_EQ(SplitAcceptedAnswers(L""), std::vector<std::wstring>{});
  EXPECT_EQ(SplitAcceptedAnswers(L"hello\n\nhi\n"), (std::vector<std::wstring>{L"hello", L"hi"}));
}

TEST(TypedAnswer, SeeItTypeItWantsTheWordItself) {
  struct Case {
    const wchar_t* answer;
    const wchar_t* expected;
  };
  const Case expected[] = {
      {L"word (note), -ending", L"word"},
      {L"the street", L"the street"},
      {L"la gare (f.)", L"la gare"},
      {L"Mr. Smith", L"Mr"},
      {L"the bus (unclosed", L"the bus"},
      {L", leading", L", leading"},  // a comma at the first character stays
      {L"(all notes)", L""},
  };
  for (const Case& c : expected) EXPECT_EQ(ExpectedTypedWord(c.answer), c.expected) << c.answer;

  struct Typed {
    const wchar_t* typed;
    bool right;
  };
  const Typed typed[] = {
      {L"word", true},  {L"the word", true}, {L"  word ", true}, {L"wor", false},
      {L"Word", false}, {L"", false},        {L"   ", false},
  };
  for (const Typed& t : typed) EXPECT_EQ(IsRightTypedWord(t.typed, L"word (note), -ending"), t.right) << t.typed;
  EXPECT_FALSE(IsRightTypedWord(L"anything", L"(all notes)")) << "nothing to expect accepts nothing";
}

TEST(TypedAnswer, TheRecogniserListensForTheWordAlone) {
  EXPECT_EQ(SpokenWordPhrase(L"word (note), -ending"), L"word");
  EXPECT_EQ(SpokenWordPhrase(L"the ticket,-s"), L"the ticket");
  EXPECT_EQ(SpokenWordPhrase(L"the  map "), L"the map");
}

}  // namespace
