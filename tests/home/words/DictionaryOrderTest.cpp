// The dictionary's order and the style marks of its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/home/dictionary/DictionaryOrder.h"
#include "screens/home/dictionary/DictionaryRowMarks.h"

namespace {

// Fixes how single characters fold, how whole words compare once folded, and how a marked row
// splits into styled runs. The word order rests on the fold: "école" equals "ecole" because é
// becomes e. The row cases pass one string both to the splitter and to the function that gives the
// text without marks, so the two have to agree on what counts as a mark.
TEST(DictionaryFold, LettersFoldAsTheTableSays) {
  struct Row {
    unsigned from;
    unsigned last;
    unsigned to;
  };
  // Both ends of a range are included, and a target of 0 means the character plus 32, as in 'A'
  // (65) to 'a' (97).
  const std::vector<Row> table = {
      {'A', 'Z', 0},  // each to its small letter
      {192, 196, 'a'}, {224, 228, 'a'}, {199, 199, 'c'}, {231, 231, 'c'}, {200, 203, 'e'}, {232, 235, 'e'},
      {204, 207, 'i'}, {236, 239, 'i'}, {209, 209, 'n'}, {241, 241, 'n'}, {156, 156, 'o'}, {210, 214, 'o'},
      {242, 246, 'o'}, {217, 220, 'u'}, {249, 252, 'u'}, {223, 223, 's'}};
  for (const Row& row : table)
    for (unsigned v = row.from; v <= row.last; ++v)
      EXPECT_EQ(FoldDictionaryChar(v), row.to ? row.to : v + 32) << v;
  // Characters that have to stay as they are, several just past a folded range: 197 follows 192 to
  // 196, and 221 follows 217 to 220.
  for (unsigned v : {97u, 122u, 48u, 32u, 197u, 198u, 208u, 215u, 216u, 221u, 229u, 255u}) EXPECT_EQ(FoldDictionaryChar(v), v) << v;
  EXPECT_EQ(FoldDictionaryChar(0x100 + 'E'), static_cast<unsigned>('e'));  // low 8 bits
}

// Reduces a result to -1, 0 or 1, so the tests bind the comparison to a sign and not to a size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(DictionaryOrder, WordsCompareFoldedWithTheShorterFirst) {
  struct Row {
    const wchar_t* a;
    const wchar_t* b;
    int sign;
  };
  // An opening ¿ does not count, so "¿" equals the empty word, while a closing mark does: "que?"
  // is longer than "que". ß folds to a single s, so "strase" meets "strasse" with e against s and
  // comes first.
  const std::vector<Row> table = {
      {L"école", L"ecole", 0},      {L"École", L"eleve", -1},    {L"élève", L"escalier", -1},
      {L"Été", L"etage", 1},        {L"¿Qué?", L"que", 1},       {L"¡Hola!", L"hola", 1},
      {L"¿Donde", L"Donde", 0},     {L"chat", L"chatte", -1},    {L"chatte", L"chat", 1},
      {L"CHAT", L"chat", 0},        {L"garçon", L"garcon", 0},   {L"cœur", L"coeur", 1},
      {L"œuf", L"oeuf", 1},         {L"straße", L"strasse", -1}, {L"Ñandú", L"nandu", 0},
      {L"", L"a", -1},              {L"b", L"a", 1},             {L"¿", L"", 0}};
  for (const Row& row : table) {
    EXPECT_EQ(Sign(CompareDictionaryWords(row.a, row.b)), row.sign) << "row " << (&row - table.data());
    // Swapping the words has to flip the sign, which sorting relies on.
    EXPECT_EQ(Sign(CompareDictionaryWords(row.b, row.a)), -row.sign) << "row " << (&row - table.data());
  }
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct MarkCase {
  const char* name;
  std::wstring row;
  std::vector<TDictionaryRun> runs;
  std::wstring text;
};

class DictionaryRowMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DictionaryRowMarks, SplitsIntoStyledRunsAndTheTipDropsTheMarks) {
  const MarkCase& c = GetParam();
  const std::vector<TDictionaryRun> runs = SplitDictionaryRow(c.row);
  // Stops here on a different count, since the loop below indexes both lists.
  ASSERT_EQ(runs.size(), c.runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].m_strText, c.runs[i].m_strText) << i;
    EXPECT_EQ(runs[i].m_bMarked, c.runs[i].m_bMarked) << i;
    EXPECT_EQ(runs[i].m_bBold, c.runs[i].m_bBold) << i;
    EXPECT_EQ(runs[i].m_bItalic, c.runs[i].m_bItalic) << i;
    EXPECT_EQ(runs[i].m_bUnderline, c.runs[i].m_bUnderline) << i;
  }
  EXPECT_EQ(DictionaryRowText(c.row), c.text);
}

// The text before the first mark. The expected lists begin with it even when it is empty, as for a
// row that opens with a mark.
TDictionaryRun Plain(std::wstring text) { return TDictionaryRun{std::move(text), false, false, false, false}; }
// Marked stays true with all three styles off, because "#biu" is still a mark: that tells "house"
// after "#biu" from text no mark precedes.
TDictionaryRun Styled(std::wstring text, bool b, bool i, bool u) { return TDictionaryRun{std::move(text), true, b, i, u}; }

INSTANTIATE_TEST_SUITE_P(
    Rows, DictionaryRowMarks,
    ::testing::Values(
        MarkCase{"AnEntryWithBothPrefixes",
                 L"  #bIula    #Biumaison :#bIuthe #biuhouse",
                 {Plain(L"  "), Styled(L"la    ", false, true, false), Styled(L"maison :", true, false, false),
                  Styled(L"the ", false, true, false), Styled(L"house", false, false, false)},
                 L"  la    maison :the house"},
        MarkCase{"UnderlineAndAnEmptyRunBetweenMarks",
                 L"#BIU#biuword",
                 {Plain(L""), Styled(L"", true, true, true), Styled(L"word", false, false, false)},
                 L"word"},
        MarkCase{"NoMark", L"    Animals", {Plain(L"    Animals")}, L"    Animals"},
        // A course word may end in '#' or hold one near its end: no mark without three letters.
        MarkCase{"AHashAtTheEnd", L"  #BiuC#", {Plain(L"  "), Styled(L"C#", true, false, false)}, L"  C#"},
        MarkCase{"AHashWithTwoLetters", L"#Biuno#1x", {Plain(L""), Styled(L"no#1x", true, false, false)}, L"no#1x"},
        MarkCase{"AHashWithThreeLettersIsAMark", L"ab#Biu", {Plain(L"ab"), Styled(L"", true, false, false)}, L"ab"}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace
