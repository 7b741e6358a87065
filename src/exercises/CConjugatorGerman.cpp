// German rules of the conjugation engine: the choice of "haben" or "sein", separable and
// inseparable prefixes, the weak endings and the compound tenses on their auxiliaries.
#include <array>

#include "exercises/CConjugator.h"
#include "exercises/ConjugatorText.h"

using namespace conjtext;

namespace {

using Row = std::array<const wchar_t*, 6>;

constexpr Row kPresent = {L"e", L"st", L"t", L"en", L"t", L"en"};
constexpr Row kPast = {L"te", L"test", L"te", L"ten", L"tet", L"ten"};
constexpr Row kSubjunctiveOne = {L"e", L"est", L"e", L"en", L"et", L"en"};
constexpr Row kSubjunctiveTwo = {L"te", L"test", L"te", L"ten", L"tet", L"ten"};
constexpr Row kFuture = {L"werde", L"wirst", L"wird", L"werden", L"werdet", L"werden"};
constexpr Row kSubjunctiveFuture = {L"werde", L"werdest", L"werde", L"werden", L"werdet", L"werden"};
constexpr Row kConditional = {L"w\u00FCrde", L"w\u00FCrdest", L"w\u00FCrde", L"w\u00FCrden", L"w\u00FCrdet",
                              L"w\u00FCrden"};

// Verbs that take "sein" in the compound tenses.
constexpr std::array<const wchar_t*, 22> kWithSein = {
    L"aufstehen", L"begegnen", L"bleiben", L"fahren",    L"fallen", L"fliegen", L"fliehen", L"folgen",
    L"gehen",     L"geschehen", L"kommen", L"laufen",    L"reisen", L"schreiten", L"schwimmen", L"sein",
    L"springen",  L"steigen",  L"sterben", L"wandern",   L"weichen", L"werden"};
constexpr std::array<const wchar_t*, 8> kInseparable = {L"be", L"emp", L"ent", L"er", L"ge", L"ver", L"zer",
                                                        L"mi\u00DF"};
// In this order: the 1-based position is the verb's separable-prefix number. The first prefix
// that begins the infinitive is taken, so a prefix stands before any shorter one that begins
// it ("vorbei" before "vor", "hinter" before "hin").
constexpr std::array<const wchar_t*, 31> kSeparable = {
    L"ab",    L"an",       L"auf",    L"aus",   L"bei",     L"ein",   L"empor",   L"entgegen",
    L"fort",  L"her",      L"hinter", L"mit",   L"nach",    L"nieder", L"vorbei", L"vor",
    L"weg",   L"weiter",   L"zusammen", L"zur\u00FCck", L"zu", L"zwischen", L"wahr", L"durch",
    L"hin",   L"\u00FCber", L"um",   L"unter", L"voll",    L"wider", L"wieder"};

// Stems with these last letters take a linking "e" before the endings that start with "st" or "t":
// "arbeit" gives "arbeitest" and "arbeitete".
bool EndsInDOrT(const std::wstring& stem) { return EndsWith(stem, L"d") || EndsWith(stem, L"t"); }

// The form without the prefix's letters at its start.
std::wstring WithoutPrefix(const std::wstring& form, const std::wstring& prefix) {
  // Capping the start at the form's length makes a form no longer than the prefix come out empty,
  // where substr would throw beyond the end. The letters cut off are not compared with the prefix.
  return form.substr(prefix.size() < form.size() ? prefix.size() : form.size());
}

}  // namespace

void CConjugator::ClassifyGerman() {
  std::wstring flags;
  // The verb's flag text is looked up like an irregular form, under kFlagsTense. "unsepara" in it
  // switches off the prefix search below, and "sein" picks that auxiliary.
  LookupIrregular(kFlagsTense, 1, flags);
  m_nSeparablePrefix = 0;
  if (flags.find(L"unsepara") == std::wstring::npos) {
    for (std::size_t i = 0; i < kSeparable.size(); ++i)
      if (StartsWith(m_strInfinitive, kSeparable[i])) {
        // Stored 1-based so that 0 can mean no prefix: "aufstehen" matches "auf" at index 2 and
        // stores 3.
        m_nSeparablePrefix = static_cast<int>(i) + 1;
        break;
      }
  }
  bool bSein = flags.find(L"sein") != std::wstring::npos;
  // The list is compared with the whole infinitive, so a prefixed verb such as "ankommen" needs
  // the "sein" flag to be counted here.
  for (const wchar_t* verb : kWithSein)
    if (EqualsNoCase(m_strInfinitive, verb)) bSein = true;
  m_bAuxHave = bSein ? 0 : 1;
}

std::wstring CConjugator::GermanStem() const {
  // "machen" loses "n" and then "e" to leave "mach", whereas "wandern" loses only the "n" and
  // leaves "wander".
  std::wstring stem = Minus(m_strInfinitive, 1);
  if (EndsWith(stem, L"e")) stem.pop_back();
  return stem;
}

std::wstring CConjugator::GermanPrefix() const {
  if (m_nSeparablePrefix < 1 || m_nSeparablePrefix > static_cast<int>(kSeparable.size())) return {};
  return kSeparable[static_cast<std::size_t>(m_nSeparablePrefix - 1)];
}

// Participles are settled first, then a stored irregular form wins over the rules, then the switch
// builds the rest. Compound tenses return from inside the switch; the simple ones, 1, 2, 7 and 8,
// break out of it so that the prefix step at the end reaches them. nPerson must be 1 to 6, as it
// indexes the ending tables unchecked.
std::wstring CConjugator::GetFormGerman(int nTense, int nPerson) {
  const auto p = static_cast<std::size_t>(nPerson - 1);
  const std::wstring stem = GermanStem();
  const std::wstring prefix = GermanPrefix();
  std::wstring form;
  if (nTense == 15) {
    if (LookupIrregular(15, 1, form)) return form;
    if (EqualsNoCase(m_strInfinitive, L"sein")) return L"seiend";
    if (EqualsNoCase(m_strInfinitive, L"tun")) return L"tuend";
    return m_strInfinitive + L"d";
  }
  if (nTense == 16) {
    if (LookupIrregular(16, 1, form)) return form;
    form = stem + (EndsInDOrT(stem) ? L"et" : L"t");
    // Verbs in "ieren" take no "ge" even with a prefix, so this test comes before the prefix one:
    // "ausprobieren" gives "ausprobiert".
    if (EndsWith(m_strInfinitive, L"ieren")) return form;
    // This must precede the inseparable list, because "entgegen" also begins with "ent":
    // "entgegenstellen" has to reach "entgegengestellt". In the same way "aufmachen" runs through
    // "aufmacht" to "aufgemacht".
    if (!prefix.empty()) return prefix + L"ge" + WithoutPrefix(form, prefix);
    for (const wchar_t* inseparable : kInseparable)
      if (StartsWith(form, inseparable)) return form;
    return L"ge" + form;
  }
  // A form found here is returned as looked up; the prefix step at the end is not applied to it.
  if (LookupWhenIrregular(nTense, nPerson, form)) return form;

  const std::wstring auxInfinitive = m_bAuxHave == 1 ? L" haben" : L" sein";
  const bool bHave = m_bAuxHave == 1;
  switch (nTense) {
    case 1: {
      std::wstring ending = kPresent[p];
      if (EndsInDOrT(stem) && (ending == L"st" || ending == L"t")) ending = L"e" + ending;
      // An "rn" or "ln" infinitive keeps its last letter in the stem: wir wandern, wir sammeln.
      if (!EndsWith(m_strInfinitive, L"en") && (nPerson == 4 || nPerson == 6) &&
          (EndsWith(stem, L"r") || EndsWith(stem, L"l")))
        ending = L"n";
      // The stem still carries the prefix at this point: "aufmachen" gives "aufmache", which the
      // last step turns into "mache auf".
      form = stem + ending;
      break;
    }
    case 2:
      form = stem + (EndsInDOrT(stem) ? L"e" : L"") + kPast[p];
      break;
    case 7:
      form = stem + kSubjunctiveOne[p];
      break;
    case 8:
      form = stem + (EndsInDOrT(stem) ? L"e" : L"") + kSubjunctiveTwo[p];
      break;
    // Compound tenses 3, 4, 9 and 10 are built on the auxiliary's simple tenses 1, 2, 7 and 8, the
    // numbers this switch uses for them.
    case 3:
      return AuxiliaryForm(bHave, 1, nPerson) + L" " + m_strPastParticiple;
    case 4:
      return AuxiliaryForm(bHave, 2, nPerson) + L" " + m_strPastParticiple;
    case 9:
      return AuxiliaryForm(bHave, 7, nPerson) + L" " + m_strPastParticiple;
    case 10:
      return AuxiliaryForm(bHave, 8, nPerson) + L" " + m_strPastParticiple;
    case 5:
      return std::wstring(kFuture[p]) + L" " + m_strInfinitive;
    case 6:
      // auxInfinitive brings its own leading space, so the parts join as in "werde gemacht haben".
      return std::wstring(kFuture[p]) + L" " + m_strPastParticiple + auxInfinitive;
    case 11:
      return std::wstring(kSubjunctiveFuture[p]) + L" " + m_strInfinitive;
    case 12:
      return std::wstring(kSubjunctiveFuture[p]) + L" " + m_strPastParticiple + auxInfinitive;
    case 13:
      return std::wstring(kConditional[p]) + L" " + m_strInfinitive;
    case 14:
      return std::wstring(kConditional[p]) + L" " + m_strPastParticiple + auxInfinitive;
    default:
      return m_strInfinitive;
  }
  // The simple tenses of a separable verb put the prefix at the end.
  if (!prefix.empty()) form = WithoutPrefix(form, prefix) + L" " + prefix;
  return form;
}
