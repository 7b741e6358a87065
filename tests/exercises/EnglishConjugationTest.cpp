// English conjugation, forms worked out by hand from the grammar of the language.
#include "ConjugationCourse.h"

namespace {

// Regular and irregular English verbs, the search for a verb by name and the handling of missing
// data are checked here. A ConjugationCourse puts up a language, verb records, tense names and
// person names and collects the messages given. A CConjugator is not handed the course, yet works
// from its data, so the course has to be built first. SetVerb then selects a verb, and the form,
// name and sample calls answer for that selection. Tense count and auxiliary forms are read
// through the class itself, not through one object.
const std::vector<std::wstring> kTenses = {
    L"Present",     L"Past",           L"Present Perfect",     L"Past Perfect",
    L"Future",      L"Future Perfect", L"Conditional",         L"Conditional Perfect",
    L"Present Subjunctive", L"Past Subjunctive", L"Perfect Subjunctive", L"Pluperfect Subjunctive"};
// Persons are numbered from 1 in this order, so 3 is "he/she/it" and 5 is the plural "you".
const std::vector<std::wstring> kPersons = {L"I", L"you", L"he/she/it", L"we", L"you", L"they"};

// Each block is a tense number, a colon, the forms and a semicolon. Tense 1 lists six forms, one
// per person; a single form, as in "2:had;", serves all persons. Numbers 13 and 14 are the present
// and past participle.
const VerbRecord kHave{L"to have", L"1:have,have,has,have,have,have;2:had;13:having;14:had;", L"", 0};
// Tense 10 needs its own entry. Where it is missing the past form is expected, as "went" for "go",
// and here that would give "was" for the first person.
const VerbRecord kBe{L"to be", L"1:am,are,is,are,are,are;2:was,were,was,were,were,were;10:were;14:been;", L"", 0};

// Some names carry "to " and some do not, because the search has to cope with both. Empty or
// omitted irregular forms leave a verb to the rules.
std::vector<VerbRecord> EnglishVerbs() {
  return {kHave,
          kBe,
          {L"to work", L"", L"[P][V]hard[1: every day][2: yesterday][5: tomorrow]."},
          {L"study", L"14:studied;"},
          {L"play"},
          {L"plan"},
          {L"travel"},
          {L"to go", L"2:went;14:gone;", L"", 0},
          {L"watch"},
          {L"die"}};
}

// The test framework makes a new fixture for each test, so each starts with its own course.
class EnglishConjugation : public ::testing::Test {
 protected:
  ConjugationCourse m_course{L"English", EnglishVerbs(), kTenses, kPersons};
};

TEST_F(EnglishConjugation, RegularVerbsInEveryTense) {
  // A row is verb, tense, person and expected form. The verbs cover the spelling rules: "studies"
  // against "plays", the doubled consonant in "planned" and "travelled", "watches" with -es, and
  // "dying" from "die". In the subjunctive the third person has no ending: tense 9 gives "work"
  // and tense 11 "have worked", where tense 3 gives "has worked".
  ExpectForms({
      {L"work", 1, 1, L"work"},               {L"work", 1, 3, L"works"},             {L"work", 1, 6, L"work"},
      {L"work", 2, 1, L"worked"},             {L"work", 2, 3, L"worked"},            {L"work", 3, 1, L"have worked"},
      {L"work", 3, 3, L"has worked"},         {L"work", 4, 2, L"had worked"},        {L"work", 5, 1, L"will work"},
      {L"work", 6, 4, L"will have worked"},   {L"work", 7, 3, L"would work"},        {L"work", 8, 1, L"would have worked"},
      {L"work", 9, 3, L"work"},               {L"work", 10, 6, L"worked"},           {L"work", 11, 3, L"have worked"},
      {L"work", 12, 5, L"had worked"},        {L"work", 13, 1, L"working"},          {L"work", 14, 1, L"worked"},
      {L"study", 1, 3, L"studies"},           {L"study", 1, 4, L"study"},            {L"study", 2, 1, L"studied"},
      {L"study", 3, 3, L"has studied"},       {L"study", 13, 1, L"studying"},        {L"study", 14, 1, L"studied"},
      {L"play", 1, 3, L"plays"},              {L"play", 2, 1, L"played"},            {L"play", 13, 1, L"playing"},
      {L"play", 14, 1, L"played"},            {L"play", 4, 6, L"had played"},
      {L"plan", 1, 3, L"plans"},              {L"plan", 2, 1, L"planned"},           {L"plan", 13, 1, L"planning"},
      {L"plan", 14, 1, L"planned"},           {L"plan", 6, 1, L"will have planned"},
      {L"travel", 1, 3, L"travels"},          {L"travel", 2, 1, L"travelled"},       {L"travel", 13, 1, L"travelling"},
      {L"travel", 14, 1, L"travelled"},
      {L"watch", 1, 3, L"watches"},           {L"watch", 2, 1, L"watched"},          {L"watch", 13, 1, L"watching"},
      {L"watch", 14, 1, L"watched"},          {L"watch", 3, 1, L"have watched"},
      {L"die", 1, 3, L"dies"},                {L"die", 2, 1, L"died"},               {L"die", 13, 1, L"dying"},
      {L"die", 14, 1, L"died"},               {L"die", 7, 1, L"would die"},
  });
}

TEST_F(EnglishConjugation, IrregularVerbsTakeTheirFormsFromTheCourse) {
  // Stored and ruled forms mix within one verb: "go" stores tenses 2 and 14, while "goes" and
  // "going" come by rule. Compound tenses join an auxiliary to the stored participle, as in "had
  // gone".
  ExpectForms({
      {L"go", 1, 1, L"go"},              {L"go", 1, 3, L"goes"},            {L"go", 2, 1, L"went"},
      {L"go", 2, 6, L"went"},            {L"go", 3, 3, L"has gone"},        {L"go", 8, 1, L"would have gone"},
      {L"go", 10, 2, L"went"},           {L"go", 12, 1, L"had gone"},       {L"go", 13, 1, L"going"},
      {L"go", 14, 1, L"gone"},
      {L"be", 1, 1, L"am"},              {L"be", 1, 2, L"are"},             {L"be", 1, 3, L"is"},
      {L"be", 2, 1, L"was"},             {L"be", 2, 2, L"were"},            {L"be", 3, 1, L"have been"},
      {L"be", 3, 3, L"has been"},        {L"be", 4, 1, L"had been"},        {L"be", 5, 1, L"will be"},
      {L"be", 6, 1, L"will have been"},  {L"be", 7, 1, L"would be"},        {L"be", 8, 1, L"would have been"},
      {L"be", 9, 3, L"be"},              {L"be", 10, 1, L"were"},           {L"be", 10, 3, L"were"},
      {L"be", 11, 1, L"have been"},      {L"be", 12, 1, L"had been"},       {L"be", 13, 1, L"being"},
      {L"be", 14, 1, L"been"},
      {L"have", 1, 3, L"has"},           {L"have", 2, 1, L"had"},           {L"have", 3, 3, L"has had"},
      {L"have", 4, 1, L"had had"},       {L"have", 13, 1, L"having"},       {L"have", 14, 1, L"had"},
  });
}

TEST_F(EnglishConjugation, ToAndCaseFindTheSameRecord) {
  CConjugator conjugator;
  // The message checks further down compare the whole list, so it has to be empty from here on.
  m_course.ClearMessages();
  for (const wchar_t* name : {L"to be", L"be", L"To Be", L"  to   be "}) {
    ASSERT_EQ(conjugator.SetVerb(name), 1) << plat::ToUtf8(name);
    ASSERT_NE(conjugator.GetVerb(), nullptr) << plat::ToUtf8(name);
    EXPECT_EQ(conjugator.GetVerb()->m_strInfinitive, L"to be");
    EXPECT_EQ(conjugator.m_nRegular, 0);
    EXPECT_EQ(conjugator.GetForm(1, 3), L"is");
  }
  // The record keeps its stored name "to work", while GetInfinitive gives the name without "to ".
  ASSERT_EQ(conjugator.SetVerb(L"work"), 1);
  EXPECT_EQ(conjugator.GetVerb()->m_strInfinitive, L"to work");
  EXPECT_EQ(conjugator.GetInfinitive(), L"work");
  // English infinitives are not checked: a verb the course does not hold goes by rule.
  ASSERT_EQ(conjugator.SetVerb(L"to jump"), 1);
  // A null record is no failure here: SetVerb returned 1, and callers must test the pointer before
  // using it.
  EXPECT_EQ(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(conjugator.GetFullForm(1, 3), L"jumps");
  EXPECT_TRUE(m_course.Messages().empty());
  EXPECT_EQ(conjugator.GetReflexivePronoun(1), L"");
  // Nothing left after normalisation selects nothing.
  EXPECT_EQ(conjugator.SetVerb(L"(none)"), 0);
  EXPECT_EQ(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(m_course.Messages(), std::vector<std::wstring>{L"(none):wrong infinitive!"});
  // After the failed selection the same object must be able to take a verb again.
  ASSERT_EQ(conjugator.SetVerb(L"to jump"), 1);
  EXPECT_EQ(CConjugator::GetTenseCount(), 12);
  // Tense names are numbered from 1. Number 13 has no name, although GetForm accepts it for the
  // participle.
  EXPECT_EQ(conjugator.GetTenseName(12), L"Pluperfect Subjunctive");
  EXPECT_EQ(conjugator.GetTenseName(13), L"");
  EXPECT_EQ(conjugator.GetPresentParticiple(), L"jumping");
  EXPECT_EQ(conjugator.GetPastParticiple(), L"jumped");
}

TEST(EnglishFirstConstruction, HaveAndBeAreBothRequired) {
  {
    // Two conjugators are made but one message is expected, so the missing verb is reported once
    // and not per object.
    ConjugationCourse course(L"English", {kBe}, kTenses, kPersons);
    CConjugator first;
    CConjugator second;
    EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'to have' not found!"});
    EXPECT_EQ(CConjugator::GetTenseCount(), 0);
  }
  {
    ConjugationCourse course(L"English", {kHave}, kTenses, kPersons);
    CConjugator first;
    EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'to be' not found!"});
  }
  // The auxiliaries may be stored without "to ".
  ConjugationCourse course(L"English", {{L"have", kHave.irregular, L"", 0}, {L"be", kBe.irregular, L"", 0}}, kTenses,
                           kPersons);
  CConjugator first;
  EXPECT_TRUE(course.Messages().empty());
  EXPECT_EQ(CConjugator::GetTenseCount(), 12);
  EXPECT_EQ(CConjugator::Shared().m_aHaveForms[2], L"has");
  // The present forms fill indices 0 to 5 and the past forms follow from 6, so 6 + 3 is the fourth
  // past form, "were".
  EXPECT_EQ(CConjugator::Shared().m_aBeForms[6 + 3], L"were");
}

TEST(UnknownLanguage, GivesEmptyFormsAndNoMessage) {
  for (const wchar_t* language : {L"Italian", L""}) {
    ConjugationCourse course(language, EnglishVerbs(), kTenses, kPersons);
    CConjugator conjugator;
    EXPECT_EQ(CConjugator::GetTenseCount(), 0);
    // Selecting a verb succeeds even where the language has no rules; what comes back empty are
    // the forms.
    EXPECT_EQ(conjugator.SetVerb(L"to work"), 1);
    EXPECT_EQ(conjugator.GetFullForm(1, 3), L"");
    EXPECT_EQ(conjugator.GetPastParticiple(), L"");
    EXPECT_EQ(conjugator.GetReflexivePronoun(1), L"");
    // [P] becomes "I", [V] the empty form, and of the numbered parts the one for tense 1 stays,
    // while those for 2 and 5 go.
    EXPECT_EQ(conjugator.ExpandSample(1, 1), L"I hard every day.");
    EXPECT_TRUE(course.Messages().empty());
  }
  // A null language name and empty lists must be accepted as well.
  ConjugationCourse course(nullptr, {}, {}, {});
  CConjugator conjugator;
  EXPECT_EQ(conjugator.SetVerb(L"x"), 1);
  EXPECT_EQ(conjugator.GetForm(1, 1), L"");
  EXPECT_TRUE(course.Messages().empty());
}

}  // namespace
