// German conjugation, forms worked out by hand from the grammar of the language.
#include "ConjugationCourse.h"

namespace {

// German verbs go through SetVerb, which settles whether the infinitive is acceptable, whether its
// prefix separates and whether haben or sein is the auxiliary. The rows of expected forms then
// check the outcome by tense and person, both counted from 1, with 15 and 16 for the participles
// beyond the 14 names. Records can override the rules with forms or with flags, and verbs without
// a record rest on the rules alone. The first conjugator built after a course fills the shared
// auxiliary tables, so the course comes first.
const std::vector<std::wstring> kTenses = {
    L"Präsens",          L"Präteritum",          L"Perfekt",          L"Plusquamperfekt", L"Futur I",
    L"Futur II",         L"Konjunktiv I",        L"Konjunktiv II",    L"Konjunktiv I Perfekt",
    L"Konjunktiv II Plusquamperfekt", L"Konjunktiv I Futur I", L"Konjunktiv I Futur II",
    L"Konditional I",    L"Konditional II"};
const std::vector<std::wstring> kPersons = {L"ich", L"du", L"er/sie/es", L"wir", L"ihr", L"sie"};

// Only tenses 1, 2 and 8 are listed; the rules give tense 7 and the participle "gehabt". Other
// verbs' compound tenses use both kinds: "habest gemacht" rests on a form made by rule, "hätte
// gemacht" on item 1 of entry 8.
const VerbRecord kHaben{L"haben",
                        L"1:habe,hast,hat,haben,habt,haben;2:hatte,hattest,hatte,hatten,hattet,hatten;"
                        L"8:hätte,hättest,hätte,hätten,hättet,hätten;",
                        L"", 0};
// Entry 7 is needed because "sei" has no ending in persons 1 and 3, and 16 because "gewesen"
// cannot be built from the infinitive.
const VerbRecord kSein{L"sein",
                       L"1:bin,bist,ist,sind,seid,sind;2:war,warst,war,waren,wart,waren;"
                       L"7:sei,seiest,sei,seien,seiet,seien;8:wäre,wärest,wäre,wären,wäret,wären;16:gewesen;",
                       L"", 0};

// A record with just an infinitive is regular and adds nothing to the rules. Entry 99 holds flags,
// not forms: "sein" picks that auxiliary, and "unsepara" keeps the prefix on the verb. Spaces
// around a flag, as in umarmen, do not matter. Flags and participles are read for regular verbs
// too, which is why übersetzen needs no 0 at its end.
std::vector<VerbRecord> GermanVerbs() {
  return {kHaben,
          kSein,
          {L"machen"},
          {L"arbeiten"},
          {L"wandern"},
          {L"sammeln"},
          {L"aufmachen"},
          {L"zwischenlanden", L"99:sein;"},
          {L"studieren"},
          {L"bezahlen"},
          {L"übersetzen", L"99:unsepara;16:übersetzt;"},
          {L"umarmen", L"99: unsepara ;"},
          {L"tun",
           L"1:tue,tust,tut,tun,tut,tun;2:tat,tatest,tat,taten,tatet,taten;8:täte,tätest,täte,täten,tätet,täten;"
           L"16:getan;",
           L"", 0}};
}

// As a member, the course is complete before the test body runs, and each test gets its own.
class GermanConjugation : public ::testing::Test {
 protected:
  ConjugationCourse m_course{L"German", GermanVerbs(), kTenses, kPersons};
};

// Tenses 3, 4, 9 and 10 join tenses 1, 2, 7 and 8 of the auxiliary to the participle, so 9 with
// person 2 is "habest gemacht". Tenses 5, 11 and 13 put a form of werden before the infinitive; 6,
// 12 and 14 put it before the participle and the auxiliary's infinitive, as in "wird gemacht
// haben".
TEST_F(GermanConjugation, WeakVerbsInEveryTense) {
  // The other verbs each cover a spelling rule. arbeiten puts an e between its t and the ending;
  // wandern and sammeln end in a bare n, so person 4 adds no e; studieren and bezahlen form the
  // participle without "ge". wandern takes sein although its record has no flag, so the rules
  // decide that.
  ExpectForms({
      {L"machen", 1, 1, L"mache"},              {L"machen", 1, 2, L"machst"},            {L"machen", 1, 3, L"macht"},
      {L"machen", 1, 4, L"machen"},             {L"machen", 1, 5, L"macht"},             {L"machen", 1, 6, L"machen"},
      {L"machen", 2, 1, L"machte"},             {L"machen", 2, 2, L"machtest"},          {L"machen", 2, 5, L"machtet"},
      {L"machen", 3, 1, L"habe gemacht"},       {L"machen", 3, 3, L"hat gemacht"},       {L"machen", 4, 4, L"hatten gemacht"},
      {L"machen", 5, 1, L"werde machen"},       {L"machen", 5, 2, L"wirst machen"},      {L"machen", 6, 3, L"wird gemacht haben"},
      {L"machen", 7, 1, L"mache"},              {L"machen", 7, 2, L"machest"},           {L"machen", 8, 1, L"machte"},
      {L"machen", 9, 2, L"habest gemacht"},     {L"machen", 10, 1, L"hätte gemacht"},    {L"machen", 11, 2, L"werdest machen"},
      {L"machen", 12, 1, L"werde gemacht haben"}, {L"machen", 13, 4, L"würden machen"},  {L"machen", 14, 1, L"würde gemacht haben"},
      {L"machen", 15, 1, L"machend"},           {L"machen", 16, 1, L"gemacht"},
      {L"arbeiten", 1, 1, L"arbeite"},          {L"arbeiten", 1, 2, L"arbeitest"},       {L"arbeiten", 1, 3, L"arbeitet"},
      {L"arbeiten", 1, 5, L"arbeitet"},         {L"arbeiten", 2, 1, L"arbeitete"},       {L"arbeiten", 2, 4, L"arbeiteten"},
      {L"arbeiten", 3, 1, L"habe gearbeitet"},  {L"arbeiten", 8, 2, L"arbeitetest"},     {L"arbeiten", 16, 1, L"gearbeitet"},
      {L"wandern", 1, 1, L"wandere"},           {L"wandern", 1, 2, L"wanderst"},         {L"wandern", 1, 4, L"wandern"},
      {L"wandern", 1, 6, L"wandern"},           {L"wandern", 2, 1, L"wanderte"},         {L"wandern", 3, 1, L"bin gewandert"},
      {L"wandern", 4, 3, L"war gewandert"},     {L"wandern", 6, 1, L"werde gewandert sein"}, {L"wandern", 10, 1, L"wäre gewandert"},
      {L"wandern", 15, 1, L"wandernd"},         {L"wandern", 16, 1, L"gewandert"},
      {L"sammeln", 1, 2, L"sammelst"},          {L"sammeln", 1, 3, L"sammelt"},          {L"sammeln", 1, 4, L"sammeln"},
      {L"sammeln", 1, 6, L"sammeln"},           {L"sammeln", 2, 1, L"sammelte"},         {L"sammeln", 3, 1, L"habe gesammelt"},
      {L"sammeln", 16, 1, L"gesammelt"},
      {L"studieren", 1, 1, L"studiere"},        {L"studieren", 2, 3, L"studierte"},      {L"studieren", 3, 1, L"habe studiert"},
      {L"studieren", 16, 1, L"studiert"},
      {L"bezahlen", 1, 3, L"bezahlt"},          {L"bezahlen", 3, 1, L"habe bezahlt"},    {L"bezahlen", 16, 1, L"bezahlt"},
  });
}

// A separated prefix stands behind the verb in the simple tenses 1, 2, 7 and 8, but stays in front
// in the infinitive and present participle. In the past participle "ge" goes between prefix and
// stem: auf + ge + macht. umarmen and umbauen begin with the same "um", and the flag in the record
// of umarmen is what keeps it on.
TEST_F(GermanConjugation, PrefixesSeparateOrStay) {
  ExpectForms({
      {L"aufmachen", 1, 1, L"mache auf"},          {L"aufmachen", 1, 3, L"macht auf"},
      {L"aufmachen", 2, 4, L"machten auf"},        {L"aufmachen", 7, 1, L"mache auf"},
      {L"aufmachen", 8, 2, L"machtest auf"},       {L"aufmachen", 3, 1, L"habe aufgemacht"},
      {L"aufmachen", 5, 1, L"werde aufmachen"},    {L"aufmachen", 14, 1, L"würde aufgemacht haben"},
      {L"aufmachen", 15, 1, L"aufmachend"},        {L"aufmachen", 16, 1, L"aufgemacht"},
      {L"zwischenlanden", 1, 1, L"lande zwischen"}, {L"zwischenlanden", 1, 3, L"landet zwischen"},
      {L"zwischenlanden", 2, 1, L"landete zwischen"}, {L"zwischenlanden", 3, 1, L"bin zwischengelandet"},
      {L"zwischenlanden", 16, 1, L"zwischengelandet"},
      {L"übersetzen", 1, 1, L"übersetze"},         {L"übersetzen", 1, 4, L"übersetzen"},
      {L"übersetzen", 2, 1, L"übersetzte"},        {L"übersetzen", 3, 1, L"habe übersetzt"},
      {L"übersetzen", 16, 1, L"übersetzt"},
      {L"umarmen", 1, 1, L"umarme"},               {L"umarmen", 2, 3, L"umarmte"},
      // The rules put "ge" before a kept "um"; course data gives "umarmt".
      {L"umarmen", 16, 1, L"geumarmt"},
      {L"umbauen", 1, 1, L"baue um"},              {L"umbauen", 2, 3, L"baute um"},
      {L"umbauen", 16, 1, L"umgebaut"},
  });
  CConjugator conjugator;
  ASSERT_EQ(conjugator.SetVerb(L"übersetzen"), 1);
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 0);
  ASSERT_EQ(conjugator.SetVerb(L"aufmachen"), 1);
  // Zero means that the prefix stays on the verb. Other values are not its length: "auf" gives 3,
  // but "zwischen", with eight letters, gives 22.
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 3);
  ASSERT_EQ(conjugator.SetVerb(L"zwischenlanden"), 1);
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 22);
  EXPECT_EQ(conjugator.m_bAuxHave, 0);
  // This verb is not in the course, so the prefix is recognised from the infinitive alone.
  ASSERT_EQ(conjugator.SetVerb(L"umbauen"), 1);
  EXPECT_EQ(conjugator.m_nSeparablePrefix, 27);
  EXPECT_EQ(conjugator.GetVerb(), nullptr);
}

// "hinter" begins the infinitive before "hin" does: without a flag the rules separate the
// whole "hinter" (ich lege hinter, hintergelegt), never "hin" (terlege hin, hingeterlegt);
// "hin" alone still separates, as "vorbei" does before "vor".
TEST_F(GermanConjugation, TheLongerOfTwoPrefixesIsTaken) {
  // These three verbs have no record, so no flag can hold the prefix on. Adding a record with
  // 99:unsepara; for one of them would change its rows.
  ExpectForms({
      {L"hinterlegen", 1, 1, L"lege hinter"},       {L"hinterlegen", 1, 3, L"legt hinter"},
      {L"hinterlegen", 1, 4, L"legen hinter"},      {L"hinterlegen", 2, 1, L"legte hinter"},
      {L"hinterlegen", 8, 2, L"legtest hinter"},    {L"hinterlegen", 3, 1, L"habe hintergelegt"},
      {L"hinterlegen", 5, 1, L"werde hinterlegen"}, {L"hinterlegen", 15, 1, L"hinterlegend"},
      {L"hinterlegen", 16, 1, L"hintergelegt"},
      {L"hinlegen", 1, 1, L"lege hin"},             {L"hinlegen", 16, 1, L"hingelegt"},
      {L"vorbeikommen", 1, 1, L"komme vorbei"},
  });
}

// tun ends in n without an e, and its record has no entry 7 or 15, so "tuest" and "tuend" show
// that the rules find the stem "tu". sein is its own auxiliary, both in "bin gewesen" and in
// "werde gewesen sein", while haben uses haben.
TEST_F(GermanConjugation, AuxiliariesAndIrregularVerbs) {
  ExpectForms({
      {L"haben", 1, 2, L"hast"},          {L"haben", 2, 1, L"hatte"},         {L"haben", 3, 1, L"habe gehabt"},
      {L"haben", 7, 3, L"habe"},          {L"haben", 8, 1, L"hätte"},         {L"haben", 15, 1, L"habend"},
      {L"haben", 16, 1, L"gehabt"},
      {L"sein", 1, 1, L"bin"},            {L"sein", 1, 4, L"sind"},           {L"sein", 2, 2, L"warst"},
      {L"sein", 3, 1, L"bin gewesen"},    {L"sein", 6, 1, L"werde gewesen sein"}, {L"sein", 7, 4, L"seien"},
      {L"sein", 15, 1, L"seiend"},        {L"sein", 16, 1, L"gewesen"},
      {L"tun", 1, 1, L"tue"},             {L"tun", 1, 3, L"tut"},             {L"tun", 2, 1, L"tat"},
      {L"tun", 3, 1, L"habe getan"},      {L"tun", 5, 1, L"werde tun"},       {L"tun", 7, 2, L"tuest"},
      {L"tun", 8, 1, L"täte"},            {L"tun", 10, 3, L"hätte getan"},    {L"tun", 15, 1, L"tuend"},
      {L"tun", 16, 1, L"getan"},
  });
}

TEST_F(GermanConjugation, InfinitivesAreCheckedByTheirEnding) {
  CConjugator conjugator;
  m_course.ClearMessages();
  // The ending decides: "machst" and "tu" are refused although they are real forms of machen and
  // tun. Messages add up in call order, and the same object can be used afterwards, as kaufen
  // shows.
  EXPECT_EQ(conjugator.SetVerb(L"machst"), 0);
  EXPECT_EQ(conjugator.SetVerb(L"tu"), 0);
  EXPECT_EQ(m_course.Messages(), (std::vector<std::wstring>{L"machst:wrong infinitive!", L"tu:wrong infinitive!"}));
  EXPECT_EQ(conjugator.SetVerb(L"kaufen"), 1);
  EXPECT_EQ(conjugator.GetFullForm(3, 1), L"habe gekauft");
  // Person 1 gives "me" in a French course, but a German one has no pronoun to offer here.
  EXPECT_EQ(conjugator.GetReflexivePronoun(1), L"");
}

// Each new course makes the next conjugator look up the auxiliaries again; otherwise the failures
// of the first two would carry over into the third. The braces end one course before the next is
// built.
TEST(GermanFirstConstruction, HabenAndSeinAreBothRequired) {
  {
    ConjugationCourse course(L"German", {kSein}, kTenses, kPersons);
    CConjugator first;
    EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'haben' not found!"});
  }
  {
    ConjugationCourse course(L"German", {kHaben}, kTenses, kPersons);
    CConjugator first;
    CConjugator second;
    // Two conjugators give one message, as the failed lookup is not repeated within a course.
    // haben was found, yet without sein the tense count stays 0.
    EXPECT_EQ(course.Messages(), std::vector<std::wstring>{L"'sein' not found!"});
    EXPECT_EQ(CConjugator::GetTenseCount(), 0);
  }
  ConjugationCourse course(L"German", {kHaben, kSein}, kTenses, kPersons);
  CConjugator first;
  EXPECT_TRUE(course.Messages().empty());
  EXPECT_EQ(CConjugator::Shared().m_aHaveForms[7 * 6 + 5], L"hätten");
  EXPECT_EQ(CConjugator::Shared().m_aBeForms[6 * 6 + 1], L"seiest");
}

}  // namespace
