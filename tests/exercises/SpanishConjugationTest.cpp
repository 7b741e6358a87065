// Spanish conjugation, forms worked out by hand from the grammar of the language.
#include "ConjugationCourse.h"

namespace {

// Checks conjugated forms against a course built from a handful of verbs, the tense names here and
// the person names below. A row gives infinitive, tense, person and expected form, with tenses and
// persons counted from 1 in the order of these two lists; 15 and 16 stand past the list for the
// present and past participle. Most rows go through ExpectForms, while details such as pronouns,
// rejected infinitives and shared tables are asked of a CConjugator directly. A course has to
// exist before a conjugator is constructed.
const std::vector<std::wstring> kTenses = {
    L"Presente",           L"Imperfecto",          L"Pretérito",          L"Futuro",
    L"Condicional",        L"Presente de subjuntivo", L"Imperfecto de subjuntivo", L"Pretérito perfecto",
    L"Pluscuamperfecto",   L"Pretérito anterior",  L"Futuro perfecto",    L"Condicional perfecto",
    L"Perfecto de subjuntivo", L"Pluscuamperfecto de subjuntivo"};
// The order sets the person numbers: 1 is yo, 4 is nosotros, 6 is ellos/ellas. The six
// comma-separated forms in a verb record follow the same order.
const std::vector<std::wstring> kPersons = {L"yo", L"tú", L"él/ella", L"nosotros", L"vosotros", L"ellos/ellas"};

// Each group is a tense number, a colon and six forms, closed by a semicolon. Tense 2 has no
// group, so había comes from the regular rule. The compound tenses lean on this record: tense t
// takes haber in tense t - 7 plus the past participle, so 8 uses he, 10 uses hubo and 14 uses
// hubieran.
const VerbRecord kHaber{L"haber",
                        L"1:he,has,ha,hemos,habéis,han;3:hube,hubiste,hubo,hubimos,hubisteis,hubieron;"
                        L"4:habré,habrás,habrá,habremos,habréis,habrán;"
                        L"5:habría,habrías,habría,habríamos,habríais,habrían;6:haya,hayas,haya,hayamos,hayáis,hayan;"
                        L"7:hubiera,hubieras,hubiera,hubiéramos,hubierais,hubieran;",
                        L"", 0};

// A record with an infinitive alone is conjugated by rule. The two empty places in tense 1 of
// tener leave persons 4 and 5 to the rule as well, giving tenemos and tenéis between the irregular
// forms.
std::vector<VerbRecord> SpanishVerbs() {
  return {kHaber,
          {L"hablar"},
          {L"comer"},
          {L"vivir"},
          {L"tener",
           L"1:tengo,tienes,tiene,,,tienen;3:tuve,tuviste,tuvo,tuvimos,tuvisteis,tuvieron;"
           L"4:tendré,tendrás,tendrá,tendremos,tendréis,tendrán;",
           L"", 0},
          {L"lavarse"}};
}

class SpanishConjugation : public ::testing::Test {
 protected:
  // Built anew for each test and alive until after its body, so conjugators local to a test never
  // outlive their course.
  ConjugationCourse m_course{L"Spanish", SpanishVerbs(), kTenses, kPersons};
};

TEST_F(SpanishConjugation, RegularVerbsOfTheThreeClasses) {
  ExpectForms({
      {L"hablar", 1, 1, L"hablo"},          {L"hablar", 1, 2, L"hablas"},         {L"hablar", 1, 3, L"habla"},
      {L"hablar", 1, 4, L"hablamos"},       {L"hablar", 1, 5, L"habláis"},        {L"hablar", 1, 6, L"hablan"},
      {L"hablar", 2, 1, L"hablaba"},        {L"hablar", 2, 4, L"hablábamos"},     {L"hablar", 3, 1, L"hablé"},
      {L"hablar", 3, 3, L"habló"},          {L"hablar", 3, 6, L"hablaron"},       {L"hablar", 4, 1, L"hablaré"},
      {L"hablar", 4, 6, L"hablarán"},       {L"hablar", 5, 4, L"hablaríamos"},    {L"hablar", 6, 1, L"hable"},
      {L"hablar", 6, 5, L"habléis"},        {L"hablar", 7, 1, L"hablara"},        {L"hablar", 7, 6, L"hablaran"},
      {L"hablar", 8, 1, L"he hablado"},     {L"hablar", 8, 6, L"han hablado"},    {L"hablar", 9, 1, L"había hablado"},
      {L"hablar", 10, 3, L"hubo hablado"},  {L"hablar", 11, 4, L"habremos hablado"}, {L"hablar", 12, 1, L"habría hablado"},
      {L"hablar", 13, 2, L"hayas hablado"}, {L"hablar", 14, 6, L"hubieran hablado"}, {L"hablar", 15, 1, L"hablando"},
      {L"hablar", 16, 1, L"hablado"},
      {L"comer", 1, 1, L"como"},            {L"comer", 1, 5, L"coméis"},          {L"comer", 2, 1, L"comía"},
      {L"comer", 2, 4, L"comíamos"},        {L"comer", 3, 1, L"comí"},            {L"comer", 3, 3, L"comió"},
      {L"comer", 3, 6, L"comieron"},        {L"comer", 4, 2, L"comerás"},         {L"comer", 5, 1, L"comería"},
      {L"comer", 6, 1, L"coma"},            {L"comer", 6, 4, L"comamos"},         {L"comer", 7, 1, L"comiera"},
      {L"comer", 8, 1, L"he comido"},       {L"comer", 15, 1, L"comiendo"},       {L"comer", 16, 1, L"comido"},
      {L"vivir", 1, 1, L"vivo"},            {L"vivir", 1, 4, L"vivimos"},         {L"vivir", 1, 5, L"vivís"},
      {L"vivir", 2, 6, L"vivían"},          {L"vivir", 3, 3, L"vivió"},           {L"vivir", 3, 6, L"vivieron"},
      {L"vivir", 4, 1, L"viviré"},          {L"vivir", 6, 3, L"viva"},            {L"vivir", 7, 3, L"viviera"},
      {L"vivir", 8, 3, L"ha vivido"},       {L"vivir", 15, 1, L"viviendo"},       {L"vivir", 16, 1, L"vivido"},
  });
}

// The record of tener has no group for tenses 6 and 7, yet tenga must follow tengo and tuviera
// must follow tuvieron, where the regular stem would give tena and teniera. Haber also serves as
// its own auxiliary, as in he habido.
TEST_F(SpanishConjugation, IrregularFormsCarryIntoTheSubjunctives) {
  ExpectForms({
      {L"tener", 1, 1, L"tengo"},     {L"tener", 1, 2, L"tienes"},     {L"tener", 1, 4, L"tenemos"},
      {L"tener", 1, 5, L"tenéis"},    {L"tener", 1, 6, L"tienen"},     {L"tener", 2, 1, L"tenía"},
      {L"tener", 3, 1, L"tuve"},      {L"tener", 4, 1, L"tendré"},     {L"tener", 6, 1, L"tenga"},
      {L"tener", 6, 4, L"tengamos"},  {L"tener", 7, 1, L"tuviera"},    {L"tener", 7, 5, L"tuvierais"},
      {L"tener", 8, 1, L"he tenido"}, {L"tener", 15, 1, L"teniendo"},  {L"tener", 16, 1, L"tenido"},
      {L"haber", 1, 3, L"ha"},        {L"haber", 2, 1, L"había"},      {L"haber", 7, 4, L"hubiéramos"},
      {L"haber", 15, 1, L"habiendo"}, {L"haber", 16, 1, L"habido"},    {L"haber", 8, 1, L"he habido"},
  });
}

// In compound tenses the pronoun stands before the auxiliary, not before the participle: me he
// lavado.
TEST_F(SpanishConjugation, ReflexiveVerbsPutThePronounFirst) {
  ExpectForms({
      {L"lavarse", 1, 1, L"me lavo"},      {L"lavarse", 1, 2, L"te lavas"},      {L"lavarse", 1, 3, L"se lava"},
      {L"lavarse", 1, 4, L"nos lavamos"},  {L"lavarse", 1, 5, L"os laváis"},     {L"lavarse", 1, 6, L"se lavan"},
      {L"lavarse", 3, 1, L"me lavé"},      {L"lavarse", 8, 1, L"me he lavado"},  {L"lavarse", 8, 3, L"se ha lavado"},
      {L"lavarse", 14, 4, L"nos hubiéramos lavado"},
  });
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"lavarse"), 1);
  EXPECT_NE(conjugator.GetVerb(), nullptr);
  // The conjugator keeps the verb without its reflexive ending, and GetForm leaves the pronoun
  // out; it is asked for separately.
  EXPECT_EQ(conjugator.GetInfinitive(), L"lavar");
  EXPECT_EQ(conjugator.GetForm(1, 1), L"lavo");
  EXPECT_EQ(conjugator.GetPresentParticiple(), L"lavando");
  EXPECT_EQ(conjugator.GetPastParticiple(), L"lavado");
  const std::vector<std::wstring> pronouns = {L"me", L"te", L"se", L"nos", L"os", L"se"};
  // Persons count from 1 and the vector from 0, hence p - 1. Persons 3 and 6 share se.
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(conjugator.GetReflexivePronoun(p), pronouns[static_cast<std::size_t>(p - 1)]);
}

TEST_F(SpanishConjugation, InfinitivesAreCheckedByTheirEnding) {
  CConjugator conjugator;
  // Drops whatever was reported earlier, so the comparison below sees just the messages of this
  // test.
  m_course.ClearMessages();
  // A verb outside the course's list is still accepted if its ending fits. GetVerb is then null,
  // and the forms follow the regular rule.
  ASSERT_EQ(conjugator.SetVerb(L"cantar"), 1);
  EXPECT_EQ(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(conjugator.GetFullForm(1, 3), L"canta");
  ASSERT_EQ(conjugator.SetVerb(L"ducharse"), 1);
  EXPECT_EQ(conjugator.GetFullForm(1, 1), L"me ducho");
  // None of these three is an infinitive: hablo has the wrong ending, se is a reflexive ending
  // with no verb before it, and a is too short. Each returns 0 and adds one message.
  EXPECT_EQ(conjugator.SetVerb(L"hablo"), 0);
  EXPECT_EQ(conjugator.SetVerb(L"se"), 0);
  EXPECT_EQ(conjugator.SetVerb(L"a"), 0);
  EXPECT_EQ(m_course.Messages(),
            (std::vector<std::wstring>{L"hablo:wrong infinitive!", L"se:wrong infinitive!", L"a:wrong infinitive!"}));
  // A rejected infinitive leaves no verb set, so the forms of ducharse are not given any more.
  EXPECT_EQ(conjugator.GetFullForm(1, 1), L"");
  EXPECT_EQ(CConjugator::GetTenseCount(), 14);
}

// A plain TEST, because the fixture would already have built a full course. The inner block ends
// the course without haber before the next one starts.
TEST(SpanishFirstConstruction, OnlyHaberIsRequired) {
  {
    ConjugationCourse course(L"Spanish", {{L"hablar"}}, kTenses, kPersons);
    CConjugator first;
    CConjugator second;
    // Two conjugators were constructed but one message is expected, so the failed load is reported
    // once per course.
    EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'haber' not found!"});
    EXPECT_EQ(CConjugator::GetTenseCount(), 0);
  }
  // The language name is in lower case here and must still be recognised.
  ConjugationCourse course(L"spanish", {kHaber}, kTenses, kPersons);
  CConjugator first;
  EXPECT_TRUE(course.Messages().empty());
  EXPECT_EQ(CConjugator::GetTenseCount(), 14);
  // The table is flat and counted from 0, six persons to a tense: 2 * 6 + 2 = 14 is the third
  // tense, third person.
  EXPECT_EQ(CConjugator::Shared().m_aHaveForms[2 * 6 + 2], L"hubo");
}

}  // namespace
