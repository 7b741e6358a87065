// French conjugation, forms worked out by hand from the grammar of the language.
#include "ConjugationCourse.h"

namespace {

// A course is built from the records and name lists here, and a CConjugator then picks a verb with
// SetVerb and answers questions about that choice. Tenses and persons count from 1, so list item 0
// is tense 1. The 14 names cover tenses 1 to 14; 15 and 16 ask for the present and past participle
// and have no names. The course has to exist before the first conjugator, because constructing
// that one looks up avoir and être and fills tables that later conjugators share.
const std::vector<std::wstring> kTenses = {
    L"Présent",         L"Imparfait",           L"Passé simple",        L"Futur",
    L"Conditionnel",    L"Subjonctif présent",  L"Subjonctif imparfait", L"Passé composé",
    L"Plus-que-parfait", L"Passé antérieur",    L"Futur antérieur",     L"Conditionnel passé",
    L"Subjonctif passé", L"Subjonctif plus-que-parfait"};
const std::vector<std::wstring> kPersons = {L"je", L"tu", L"il/elle", L"nous", L"vous", L"ils/elles"};

// An entry is a tense number, a colon, the forms for persons 1 to 6 and a closing semicolon; 16
// holds a single participle. Tense 2 has no entry, so "avais" comes from the rules, and the
// expected "ayant" does not come from this text either. The final 0 marks the verb irregular,
// without which the entries for the simple tenses would be ignored.
const VerbRecord kAvoir{L"avoir",
                        L"1:ai,as,a,avons,avez,ont;3:eus,eus,eut,eûmes,eûtes,eurent;"
                        L"4:aurai,auras,aura,aurons,aurez,auront;5:aurais,aurais,aurait,aurions,auriez,auraient;"
                        L"6:aie,aies,ait,ayons,ayez,aient;7:eusse,eusses,eût,eussions,eussiez,eussent;16:eu;",
                        L"", 0};
// These forms also serve other verbs: "suis allé" takes item 1 of entry 1 and "fût allé" item 3 of
// entry 7. A change here therefore reaches the compound tenses of aller, entrer and the reflexive
// verbs.
const VerbRecord kEtre{L"être",
                       L"1:suis,es,est,sommes,êtes,sont;2:étais,étais,était,étions,étiez,étaient;"
                       L"3:fus,fus,fut,fûmes,fûtes,furent;4:serai,seras,sera,serons,serez,seront;"
                       L"5:serais,serais,serait,serions,seriez,seraient;6:sois,sois,soit,soyons,soyez,soient;"
                       L"7:fusse,fusses,fût,fussions,fussiez,fussent;16:été;",
                       L"", 0};

// Fields left out take their defaults, and the default flag is regular. aller lists tenses 1, 4, 5
// and 6 only, so the rules supply allais, alla, allasse and allé. s'appeler leaves items 4 and 5
// empty for the same reason: appelons and appelez come from the rule, with a single l. In the
// samples [P] is the person, [S] the reflexive pronoun, [V] the form, and [8: hier] is text for
// tense 8. marcher must stay out of this list, since a test needs a verb without a record.
std::vector<VerbRecord> FrenchVerbs() {
  return {kAvoir,
          kEtre,
          {L"parler", L"", L"[P][V]français[1: tous les jours][2: autrefois][8: hier]."},
          {L"finir", L""},
          {L"vendre", L""},
          {L"aller",
           L"1:vais,vas,va,allons,allez,vont;4:irai,iras,ira,irons,irez,iront;"
           L"5:irais,irais,irait,irions,iriez,iraient;6:aille,ailles,aille,allions,alliez,aillent;",
           L"", 0},
          {L"entrer", L""},
          {L"se laver", L""},
          {L"s'appeler", L"1:appelle,appelles,appelle,,,appellent;", L"[P][S][V]Paul[1: aujourd'hui][2: autrefois]",
           0},
          {L"aimer", L"", L"[P][V]Paris[1: beaucoup]"}};
}

// GoogleTest makes a new fixture object for each test, so the course member is in place before the
// test body builds its first conjugator, and messages from one test do not reach the next.
class FrenchConjugation : public ::testing::Test {
 protected:
  ConjugationCourse m_course{L"French", FrenchVerbs(), kTenses, kPersons};
};

// A row is infinitive, tense, person and expected form. Tenses 8 to 14 use the auxiliary's form
// from seven tenses lower: 10 - 7 = 3 gives "eut parlé", 14 - 7 = 7 gives "eût parlé". finir gains
// -iss- in the plural of tense 1 and in tenses 2, 6 and 15; vendre adds no ending in person 3 of
// tense 1.
TEST_F(FrenchConjugation, RegularVerbsOfTheThreeClasses) {
  ExpectForms({
      {L"parler", 1, 1, L"parle"},           {L"parler", 1, 2, L"parles"},        {L"parler", 1, 3, L"parle"},
      {L"parler", 1, 4, L"parlons"},         {L"parler", 1, 5, L"parlez"},        {L"parler", 1, 6, L"parlent"},
      {L"parler", 2, 1, L"parlais"},         {L"parler", 2, 4, L"parlions"},      {L"parler", 2, 6, L"parlaient"},
      {L"parler", 3, 1, L"parlai"},          {L"parler", 3, 4, L"parlâmes"},      {L"parler", 3, 6, L"parlèrent"},
      {L"parler", 4, 1, L"parlerai"},        {L"parler", 4, 6, L"parleront"},     {L"parler", 5, 3, L"parlerait"},
      {L"parler", 6, 1, L"parle"},           {L"parler", 6, 4, L"parlions"},      {L"parler", 7, 1, L"parlasse"},
      {L"parler", 7, 3, L"parlât"},          {L"parler", 8, 1, L"ai parlé"},      {L"parler", 8, 6, L"ont parlé"},
      {L"parler", 9, 1, L"avais parlé"},     {L"parler", 10, 3, L"eut parlé"},    {L"parler", 11, 4, L"aurons parlé"},
      {L"parler", 12, 5, L"auriez parlé"},   {L"parler", 13, 1, L"aie parlé"},    {L"parler", 14, 3, L"eût parlé"},
      {L"parler", 15, 1, L"parlant"},        {L"parler", 16, 1, L"parlé"},
      {L"finir", 1, 1, L"finis"},            {L"finir", 1, 3, L"finit"},          {L"finir", 1, 4, L"finissons"},
      {L"finir", 1, 6, L"finissent"},        {L"finir", 2, 1, L"finissais"},      {L"finir", 3, 1, L"finis"},
      {L"finir", 3, 4, L"finîmes"},          {L"finir", 4, 1, L"finirai"},        {L"finir", 5, 6, L"finiraient"},
      {L"finir", 6, 1, L"finisse"},          {L"finir", 6, 5, L"finissiez"},      {L"finir", 7, 3, L"finît"},
      {L"finir", 8, 2, L"as fini"},          {L"finir", 15, 1, L"finissant"},     {L"finir", 16, 1, L"fini"},
      {L"vendre", 1, 1, L"vends"},           {L"vendre", 1, 3, L"vend"},          {L"vendre", 1, 4, L"vendons"},
      {L"vendre", 2, 1, L"vendais"},         {L"vendre", 3, 1, L"vendis"},        {L"vendre", 3, 6, L"vendirent"},
      {L"vendre", 4, 1, L"vendrai"},         {L"vendre", 5, 4, L"vendrions"},     {L"vendre", 6, 1, L"vende"},
      {L"vendre", 7, 1, L"vendusse"},        {L"vendre", 8, 1, L"ai vendu"},      {L"vendre", 15, 1, L"vendant"},
      {L"vendre", 16, 1, L"vendu"},
  });
}

// With aller the participle takes its plural s for person 6, "sont allés", but not for person 4.
// être is chosen for aller and entrer by the rules, as neither record mentions an auxiliary. avoir
// and être themselves both use avoir: "ai eu", "ai été".
TEST_F(FrenchConjugation, AuxiliariesAndVerbsWithEtre) {
  ExpectForms({
      {L"avoir", 1, 4, L"avons"},          {L"avoir", 2, 1, L"avais"},           {L"avoir", 6, 1, L"aie"},
      {L"avoir", 8, 1, L"ai eu"},          {L"avoir", 15, 1, L"ayant"},          {L"avoir", 16, 3, L"eu"},
      {L"être", 1, 1, L"suis"},            {L"être", 2, 4, L"étions"},           {L"être", 8, 1, L"ai été"},
      {L"être", 15, 1, L"étant"},          {L"être", 16, 1, L"été"},
      {L"aller", 1, 1, L"vais"},           {L"aller", 1, 4, L"allons"},          {L"aller", 2, 1, L"allais"},
      {L"aller", 3, 3, L"alla"},           {L"aller", 4, 1, L"irai"},            {L"aller", 6, 1, L"aille"},
      {L"aller", 7, 1, L"allasse"},        {L"aller", 8, 1, L"suis allé"},       {L"aller", 8, 4, L"sommes allé"},
      {L"aller", 8, 6, L"sont allés"},     {L"aller", 9, 6, L"étaient allés"},   {L"aller", 11, 1, L"serai allé"},
      {L"aller", 14, 3, L"fût allé"},      {L"aller", 15, 1, L"allant"},         {L"aller", 16, 1, L"allé"},
      // "entrer" takes être in the compound tenses.
      {L"entrer", 1, 1, L"entre"},         {L"entrer", 8, 1, L"suis entré"},     {L"entrer", 8, 3, L"est entré"},
      {L"entrer", 11, 1, L"serai entré"},
  });
}

// The pronoun shortens before a vowel in the word that follows it, be it the verb or the
// auxiliary: "me lave" but "m'appelle", "me suis lavé" but "s'est lavé". nous and vous stay whole.
TEST_F(FrenchConjugation, ReflexiveVerbsTakeTheirPronounAndEtre) {
  ExpectForms({
      {L"se laver", 1, 1, L"me lave"},       {L"se laver", 1, 4, L"nous lavons"},  {L"se laver", 1, 6, L"se lavent"},
      {L"se laver", 2, 2, L"te lavais"},     {L"se laver", 8, 1, L"me suis lavé"}, {L"se laver", 8, 3, L"s'est lavé"},
      {L"se laver", 8, 4, L"nous sommes lavé"},
      {L"s'appeler", 1, 1, L"m'appelle"},    {L"s'appeler", 1, 2, L"t'appelles"},  {L"s'appeler", 1, 4, L"nous appelons"},
      {L"s'appeler", 1, 5, L"vous appelez"}, {L"s'appeler", 1, 6, L"s'appellent"}, {L"s'appeler", 2, 1, L"m'appelais"},
      {L"s'appeler", 8, 1, L"me suis appelé"}, {L"s'appeler", 8, 3, L"s'est appelé"},
  });
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"se laver"), 1);
  // Selection splits a reflexive verb: the conjugator works on the bare "laver", while the record
  // below keeps "se laver", the spelling it is found by.
  EXPECT_EQ(conjugator.GetInfinitive(), L"laver");
  EXPECT_EQ(conjugator.m_bReflexive, 1);
  EXPECT_EQ(conjugator.m_bAuxHave, 0);
  ASSERT_NE(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(conjugator.GetVerb()->m_strInfinitive, L"se laver");
  // GetForm leaves the pronoun out; GetFullForm gives "me lave" for the same tense and person.
  EXPECT_EQ(conjugator.GetForm(1, 1), L"lave");
  EXPECT_EQ(conjugator.GetPastParticiple(), L"lavé");
  EXPECT_EQ(conjugator.GetPresentParticiple(), L"lavant");
}

// Two kinds of unknown input are told apart. A verb missing from the course but with a usable
// ending is accepted silently; a word without one returns 0 and posts a message.
TEST_F(FrenchConjugation, AVerbWithoutRecordIsConjugatedByRuleAndABadOneIsRejected) {
  CConjugator conjugator;
  // Clearing after the conjugator is built leaves only what SetVerb reports for the checks below.
  m_course.ClearMessages();
  ASSERT_EQ(conjugator.SetVerb(L"marcher"), 1);
  EXPECT_EQ(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(conjugator.GetFullForm(1, 6), L"marchent");
  EXPECT_EQ(conjugator.GetFullForm(8, 1), L"ai marché");
  EXPECT_EQ(conjugator.GetPastParticiple(), L"marché");
  EXPECT_EQ(conjugator.GetPresentParticiple(), L"marchant");
  // The template lives in the record, so a verb without one gives an empty sentence.
  EXPECT_EQ(conjugator.ExpandSample(1, 1), L"");
  EXPECT_TRUE(m_course.Messages().empty());

  EXPECT_EQ(conjugator.SetVerb(L"march"), 0);
  EXPECT_EQ(m_course.Messages(), std::vector<std::wstring>{L"march:wrong infinitive!"});
  // A failed call does not keep the earlier choice: marcher was selected just before, yet forms,
  // participles and even tense names are empty now. A caller that ignores the 0 gets empty text,
  // not marcher's forms.
  EXPECT_EQ(conjugator.m_nRegular, 0);
  EXPECT_EQ(conjugator.GetForm(1, 1), L"");
  EXPECT_EQ(conjugator.GetPastParticiple(), L"");
  EXPECT_EQ(conjugator.GetTenseName(1), L"");
}

TEST_F(FrenchConjugation, SelectionIgnoresCaseAndTakesTheRecordsFlag) {
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"PARLER"), 1);
  ASSERT_NE(conjugator.GetVerb(), nullptr);
  EXPECT_EQ(conjugator.GetVerb()->m_strInfinitive, L"parler");
  EXPECT_EQ(conjugator.m_nRegular, 1);
  EXPECT_EQ(conjugator.m_nVerbClass, 1);
  ASSERT_EQ(conjugator.SetVerb(L"Se laver"), 1);
  EXPECT_EQ(conjugator.m_bReflexive, 1);
  EXPECT_EQ(conjugator.GetFullForm(1, 1), L"me lave");
  // Going from a reflexive verb to aller and then to finir on one object checks that the flags are
  // set anew: m_bAgreePlural goes from 1 back to 0, and m_bAuxHave ends at 1.
  ASSERT_EQ(conjugator.SetVerb(L"aller"), 1);
  EXPECT_EQ(conjugator.m_nRegular, 0);
  EXPECT_EQ(conjugator.m_bAgreePlural, 1);
  ASSERT_EQ(conjugator.SetVerb(L"finir"), 1);
  EXPECT_EQ(conjugator.m_nVerbClass, 2);
  EXPECT_EQ(conjugator.m_bAgreePlural, 0);
  EXPECT_EQ(conjugator.m_bAuxHave, 1);
}

TEST_F(FrenchConjugation, NamesAndPronouns) {
  CConjugator conjugator;
  // The count is static and comes from the shared data, so it is available before a verb is
  // selected.
  EXPECT_EQ(CConjugator::GetTenseCount(), 14);
  ASSERT_EQ(conjugator.SetVerb(L"marcher"), 1);
  EXPECT_EQ(conjugator.GetTenseName(1), L"Présent");
  EXPECT_EQ(conjugator.GetTenseName(14), L"Subjonctif plus-que-parfait");
  EXPECT_EQ(conjugator.GetTenseName(0), L"");
  // Tense 15 still has a form, the present participle, so an empty name does not mean that there
  // is no form.
  EXPECT_EQ(conjugator.GetTenseName(15), L"");
  EXPECT_EQ(conjugator.GetPersonName(1), L"je");
  EXPECT_EQ(conjugator.GetPersonName(6), L"ils/elles");
  EXPECT_EQ(conjugator.GetPersonName(7), L"");
  EXPECT_EQ(conjugator.GetPersonName(0), L"");
  const std::vector<std::wstring> pronouns = {L"me", L"te", L"se", L"nous", L"vous", L"se"};
  // marcher is not reflexive and still gets the pronouns, so a non-empty result does not tell
  // whether the verb needs one; m_bReflexive does.
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(conjugator.GetReflexivePronoun(p), pronouns[static_cast<std::size_t>(p - 1)]);
  EXPECT_EQ(conjugator.GetReflexivePronoun(0), L"");
  EXPECT_EQ(conjugator.GetReflexivePronoun(7), L"");
  EXPECT_EQ(conjugator.GetForm(1, 0), L"");
  EXPECT_EQ(conjugator.GetForm(1, 7), L"");
  // A bad person empties the whole compound form; "marché" is not returned alone.
  EXPECT_EQ(conjugator.GetFullForm(8, 7), L"");
  // A tense that the rules do not define gives the infinitive.
  EXPECT_EQ(conjugator.GetForm(20, 1), L"marcher");
  EXPECT_EQ(conjugator.GetForm(0, 1), L"marcher");
}

TEST_F(FrenchConjugation, SamplesElideBeforeAVowel) {
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"parler"), 1);
  // [P] gives "je", [V] "parle", and the bracket for tense 1 its text, while those for 2 and 8
  // vanish. The space before "français" is added, as the template has none. Tense 4 below has no
  // bracket, so the full stop follows "français" directly.
  EXPECT_EQ(conjugator.ExpandSample(1, 1), L"je parle français tous les jours.");
  EXPECT_EQ(conjugator.ExpandSample(2, 4), L"nous parlions français autrefois.");
  EXPECT_EQ(conjugator.ExpandSample(8, 3), L"il/elle a parlé français hier.");
  EXPECT_EQ(conjugator.ExpandSample(4, 2), L"tu parleras français.");
  ASSERT_EQ(conjugator.SetVerb(L"aimer"), 1);
  EXPECT_EQ(conjugator.ExpandSample(1, 1), L"j'aime Paris beaucoup");
  EXPECT_EQ(conjugator.ExpandSample(1, 2), L"tu aimes Paris beaucoup");
  ASSERT_EQ(conjugator.SetVerb(L"s'appeler"), 1);
  // Elision looks at the next word only. [S] stands between person and verb here, so "je" stays
  // whole before "m'appelle", whereas "j'aime" above loses its e.
  EXPECT_EQ(conjugator.ExpandSample(1, 1), L"je m'appelle Paul aujourd'hui");
  EXPECT_EQ(conjugator.ExpandSample(1, 3), L"il/elle s'appelle Paul aujourd'hui");
  EXPECT_EQ(conjugator.ExpandSample(1, 4), L"nous nous appelons Paul aujourd'hui");
  EXPECT_EQ(conjugator.ExpandSample(2, 6), L"ils/elles s'appelaient Paul autrefois");
}

// A missing auxiliary does not stop construction or selection: SetVerb still returns 1, but the
// tense count is 0 and the names are empty. The second conjugator does not repeat the message.
// This test and those after it do without the fixture because they control the course's lists and
// watch the first construction.
TEST(FrenchFirstConstruction, MissingAvoirIsReportedOnceAndLeavesNoTenses) {
  ConjugationCourse course(L"French", {kEtre, {L"parler", L""}}, kTenses, kPersons);
  CConjugator first;
  EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'Avoir' not found!"});
  EXPECT_EQ(CConjugator::GetTenseCount(), 0);
  CConjugator second;
  ASSERT_EQ(second.SetVerb(L"parler"), 1);
  EXPECT_EQ(second.GetTenseName(1), L"");
  EXPECT_EQ(course.Messages().size(), 1u);
}

TEST(FrenchFirstConstruction, MissingEtreIsReportedAfterAvoirIsFound) {
  ConjugationCourse course(L"French", {kAvoir}, kTenses, kPersons);
  CConjugator first;
  EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'être' not found!"});
  EXPECT_EQ(CConjugator::GetTenseCount(), 0);
}

TEST(FrenchFirstConstruction, NoListsAtAllShowTheMessageOnce) {
  ConjugationCourse course(L"French", {}, {}, {});
  CConjugator first;
  CConjugator second;
  // Both auxiliaries are missing, but only avoir is reported: it is looked up first, and the
  // lookup stops there.
  EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'Avoir' not found!"});
  ASSERT_EQ(second.SetVerb(L"parler"), 1);
  EXPECT_EQ(second.GetPersonName(1), L"");
}

TEST(FrenchFirstConstruction, TheConstructingObjectKeepsTheLastAuxiliary) {
  ConjugationCourse course(L"French", FrenchVerbs(), kTenses, kPersons);
  CConjugator first;
  EXPECT_TRUE(course.Messages().empty());
  // The first conjugator fills the tables by selecting avoir and then être on itself, so être
  // remains its verb until SetVerb is called. The second finds the tables filled and starts
  // without a verb.
  EXPECT_EQ(first.GetInfinitive(), L"être");
  EXPECT_EQ(CConjugator::Shared().m_aHaveForms[0], L"ai");
  // The tables are flat, six persons to a tense: the index is (tense - 1) * 6 + (person - 1). 6 *
  // 6 + 5 = 41 is tense 7, person 6, the last item of entry 7 in kEtre.
  EXPECT_EQ(CConjugator::Shared().m_aBeForms[6 * 6 + 5], L"fussent");
  CConjugator second;
  EXPECT_EQ(second.GetInfinitive(), L"");
}

}  // namespace
