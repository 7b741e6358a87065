// The irregular-forms text of a verb and its sample template, whatever they hold.
#include "ConjugationCourse.h"

namespace {

// Small courses with awkward irregular-forms texts and sample templates check how these two are
// read, more than the grammar. For a verb flagged irregular, a complete entry for the tense wins
// over the rule, and otherwise the rule's form comes back, so a wrong reading shows up as a
// different word. Participles are numbered right after the tenses: 13 and 14 in English, which has
// 12, but 15 and 16 in French and German, which have 14.
const std::vector<std::wstring> kPersons = {L"I", L"you", L"he", L"we", L"you", L"they"};
const std::vector<std::wstring> kFrenchPersons = {L"je", L"tu", L"il", L"nous", L"vous", L"ils"};

// One item is enough where the persons do not differ: "2:had;" serves all six. The second "had",
// under 14, is the participle.
const VerbRecord kHave{L"to have", L"1:have,have,has,have,have,have;2:had;14:had;", L"", 0};
const VerbRecord kBe{L"to be", L"1:am,are,is,are,are,are;2:was,were,was,were,were,were;14:been;", L"", 0};
// These records share names with those of the French tests but hold less; the anonymous namespaces
// keep them apart.
const VerbRecord kAvoir{L"avoir", L"1:ai,as,a,avons,avez,ont;16:eu;", L"", 0};
const VerbRecord kEtre{L"être", L"1:suis,es,est,sommes,êtes,sont;16:été;", L"", 0};

// The rows hold bare pointers, so their texts must outlive them, as string literals do.
struct LookupRow {
  const wchar_t* irregular;
  int tense;
  int person;
  const wchar_t* expected;
};

// English "walk", flagged irregular: the rules give walk / walks, walked, walking, walked.
TEST(IrregularForms, EntriesAreReadByKeyAndItemsCountCyclically) {
  // The item is (person - 1) % count: for "a,b", person 3 gives 2 % 2 = 0, so a, and person 6
  // gives 5 % 2 = 1, so b. Empty items keep their place, so "c" in "1:a,, c;" is still item 3. Of
  // two entries with the same key the first is used.
  const std::vector<LookupRow> rows = {
      {L"1:a,b;", 1, 1, L"a"},
      {L"1:a,b;", 1, 2, L"b"},
      {L"1:a,b;", 1, 3, L"a"},
      {L"1:a,b;", 1, 6, L"b"},
      {L"1:one;", 1, 5, L"one"},
      {L"1: spaced , out ;", 1, 2, L"out"},
      // An empty item takes the rule.
      {L"1:a,,c;", 1, 2, L"walk"},
      {L"1:a,, c;", 1, 3, L"c"},
      {L"1:;", 1, 3, L"walks"},
      // Without ";" the entry does not count.
      {L"1:a,b,c", 1, 1, L"walk"},
      {L"2:went", 2, 1, L"walked"},
      // Keys count only at the start or after ";", so longer keys and items never pass for them.
      {L"11:x;1:y;", 1, 1, L"y"},
      {L"12:x;2:y;", 2, 4, L"y"},
      {L"99:x; 9:y;", 9, 1, L"y"},
      {L"99:x;", 9, 1, L"walk"},
      {L"11:x;", 1, 1, L"walk"},
      {L"2:a1:b;1:c;", 1, 1, L"c"},
      {L"2:a1:b;", 1, 1, L"walk"},
      {L"2:x;1:y;2:z;", 2, 1, L"x"},
      // Empty keys, lone separators and junk are no entries.
      {L":;;,;1:", 1, 1, L"walk"},
      {L";;;", 2, 1, L"walked"},
      {L"", 13, 1, L"walking"},
      {L"13:strolling;", 13, 1, L"strolling"},
      {L"14:x,y;", 14, 1, L"x"},
      {L"-1:x;", 1, 1, L"walk"},
  };
  // The text is part of the course's record, so each row needs a new course and a conjugator built
  // after it.
  for (const auto& row : rows) {
    ConjugationCourse course(L"English", {kHave, kBe, {L"walk", row.irregular, L"", 0}}, {}, kPersons);
    CConjugator conjugator;
    ASSERT_EQ(conjugator.SetVerb(L"walk"), 1);
    EXPECT_EQ(conjugator.GetForm(row.tense, row.person), row.expected)
        << plat::ToUtf8(row.irregular) << " tense " << row.tense << " person " << row.person;
  }
}

// Flag 1 turns off entries 1 and 2 but not 13 and 14. "has w" shows how far that reaches: tense 3
// joins the form of "have" to the participle from the text, so one entry changes the compound
// tenses of a regular verb.
TEST(IrregularForms, RegularVerbsIgnoreTheTextExceptForParticiples) {
  ConjugationCourse course(L"English", {kHave, kBe, {L"walk", L"1:x;2:y;13:z;14:w;", L"", 1}}, {}, kPersons);
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"walk"), 1);
  EXPECT_EQ(conjugator.GetForm(1, 3), L"walks");
  EXPECT_EQ(conjugator.GetForm(2, 1), L"walked");
  EXPECT_EQ(conjugator.GetForm(13, 1), L"z");
  EXPECT_EQ(conjugator.GetForm(14, 1), L"w");
  EXPECT_EQ(conjugator.GetForm(3, 3), L"has w");
}

// The key "16:" ends in "6:", so a plain search for "6:" would stop there and give "vu" for tense
// 6. The first row expects item 4 of the real entry; the second has no such entry and gets the
// rule's "chante".
TEST(IrregularForms, FrenchKeysOfLongerTensesAreNotTakenForShorterOnes) {
  const std::vector<LookupRow> rows = {
      {L"16:vu;6:voie,voies,voie,voyions,voyiez,voient;", 6, 4, L"voyions"},
      {L"16:vu;", 6, 1, L"chante"},
      {L"16:vu;", 16, 1, L"vu"},
      {L"11:x;1:vois,vois,voit,voyons,voyez,voient;", 1, 3, L"voit"},
  };
  for (const auto& row : rows) {
    ConjugationCourse course(L"French", {kAvoir, kEtre, {L"chanter", row.irregular, L"", 0}}, {}, kFrenchPersons);
    CConjugator conjugator;
    ASSERT_EQ(conjugator.SetVerb(L"chanter"), 1);
    EXPECT_EQ(conjugator.GetForm(row.tense, row.person), row.expected) << plat::ToUtf8(row.irregular);
  }
}

// The two flags act apart: "unsepara" keeps the prefix and leaves haben in place. An unknown word
// such as "xyz" has no effect, so abholen separates by rule. The English persons do no harm, since
// forms do not contain them.
TEST(IrregularForms, TheGermanFlagsEntry) {
  const std::vector<VerbRecord> verbs = {
      {L"haben", L"1:habe,hast,hat,haben,habt,haben;", L"", 0},
      {L"sein", L"1:bin,bist,ist,sind,seid,sind;16:gewesen;", L"", 0},
      {L"reiten", L"99:sein;"},
      {L"anfangen", L"99:unsepara;"},
      {L"landen", L"9:x;99:sein;"},
      {L"abholen", L"99:xyz;"},
  };
  ConjugationCourse course(L"German", verbs, {}, kPersons);
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"reiten"), 1);
  EXPECT_EQ(conjugator.m_bAuxHave, 0);
  // Only the auxiliary and its space are compared, so this holds whatever participle the rules
  // give.
  EXPECT_EQ(conjugator.GetForm(3, 1).substr(0, 4), L"bin ");
  ASSERT_EQ(conjugator.SetVerb(L"anfangen"), 1);
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 0);
  EXPECT_EQ(conjugator.m_bAuxHave, 1);
  ASSERT_EQ(conjugator.SetVerb(L"landen"), 1);
  // The flags are found behind another entry, so 99 need not come first.
  EXPECT_EQ(conjugator.m_bAuxHave, 0);
  EXPECT_EQ(conjugator.GetForm(3, 3), L"ist gelandet");
  ASSERT_EQ(conjugator.SetVerb(L"abholen"), 1);
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 1);
  EXPECT_EQ(conjugator.m_bAuxHave, 1);
  EXPECT_EQ(conjugator.GetForm(1, 1), L"hole ab");
  EXPECT_EQ(conjugator.GetForm(16, 1), L"abgeholt");
}

// The templates run from well formed to broken. "to work" is stored with its "to" but selected as
// "work", so the lookup has to match the two.
class Samples : public ::testing::Test {
 protected:
  ConjugationCourse m_course{L"English",
                             {kHave,
                              kBe,
                              {L"to work", L"", L"[P][V]hard[1: every day][2: yesterday][3: today][5: tomorrow]."},
                              {L"walk", L"", L"[p][v] home  [2:late]  [4:"},
                              {L"talk", L"", L"[P][V][1:now[2:then]] ok"},
                              {L"rest", L"", L"[3:x][P][V][3:y]"},
                              {L"jump", L"", L"[P][V]"},
                              {L"sing", L"", L"[[P]][V][S]a[x"}},
                             {},
                             {L"[V]I", L"you", L"he [P]", L"we", L"you", L"they"}};
};

TEST_F(Samples, MarkersAndTenseBrackets) {
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"work"), 1);
  // [P] gives "you", [V] "work", and the bracket for tense 1 its text; the other three vanish. The
  // space before "hard" is added.
  EXPECT_EQ(conjugator.ExpandSample(1, 2), L"you work hard every day.");
  EXPECT_EQ(conjugator.ExpandSample(2, 4), L"we worked hard yesterday.");
  EXPECT_EQ(conjugator.ExpandSample(3, 6), L"they have worked hard today.");
  EXPECT_EQ(conjugator.ExpandSample(5, 2), L"you will work hard tomorrow.");
  EXPECT_EQ(conjugator.ExpandSample(7, 2), L"you would work hard.");
  // A name holding a marker is not expanded again.
  EXPECT_EQ(conjugator.ExpandSample(1, 1), L"I work hard every day.");
  // The [P] inside the name "he [P]" is dropped, not printed, and a single space remains.
  EXPECT_EQ(conjugator.ExpandSample(1, 3), L"he works hard every day.");
  // Persons outside 1 to 6 have no name and no form.
  EXPECT_EQ(conjugator.ExpandSample(1, 7), L"hard every day.");
  // This course has no tense list: no names, though the tenses are there.
  EXPECT_EQ(CConjugator::GetTenseCount(), 12);
  EXPECT_EQ(conjugator.GetTenseName(1), L"");
}

TEST_F(Samples, MalformedTemplates) {
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"walk"), 1);
  // Lower-case markers, double spaces, a bracket that never closes.
  EXPECT_EQ(conjugator.ExpandSample(2, 2), L"you walked home late [4:");
  // Tense 4 matches "[4:", but without a closing bracket it is plain text, so it stays whatever
  // the tense.
  EXPECT_EQ(conjugator.ExpandSample(4, 2), L"you had walked home [4:");
  ASSERT_EQ(conjugator.SetVerb(L"talk"), 1);
  // The inner bracket belongs to the outer one: tense 1 shows "now" without "[2:then]", and tense
  // 2 drops the whole, "then" included.
  EXPECT_EQ(conjugator.ExpandSample(1, 2), L"you talk now ok");
  EXPECT_EQ(conjugator.ExpandSample(2, 2), L"you talked ok");
  ASSERT_EQ(conjugator.SetVerb(L"rest"), 1);
  // Both brackets are for tense 3, but only the first is used, so "y" is missing. A bracket adds
  // no space of its own, hence "xyou".
  EXPECT_EQ(conjugator.ExpandSample(3, 2), L"xyou have rested");
  ASSERT_EQ(conjugator.SetVerb(L"sing"), 1);
  // "[[P]]" vanishes whole, so no "you" appears. [S] is empty in English, and the unclosed "[x"
  // stays as text.
  EXPECT_EQ(conjugator.ExpandSample(1, 2), L"sing a[x");
}

}  // namespace
