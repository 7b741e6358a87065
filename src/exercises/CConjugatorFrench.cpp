// French rules of the conjugation engine: the auxiliary choice, the ending tables of the
// three classes ("er", "ir", "re") and the elision of sample sentences.
#include <array>

#include "exercises/CConjugator.h"
#include "exercises/ConjugatorText.h"

using namespace conjtext;

namespace {

using Row = std::array<const wchar_t*, 6>;

// Rows follow the verb class less one, columns the person less one. Each row's fourth ending
// closes in "ons", because GetFormFrench cuts exactly three letters from that form to find the
// stem of the imperfect and of the present participle.
constexpr std::array<Row, 3> kPresent = {{{L"e", L"es", L"e", L"ons", L"ez", L"ent"},
                                          {L"is", L"is", L"it", L"issons", L"issez", L"issent"},
                                          {L"s", L"s", L"", L"ons", L"ez", L"ent"}}};
constexpr Row kImperfect = {L"ais", L"ais", L"ait", L"ions", L"iez", L"aient"};
constexpr std::array<Row, 2> kSimplePast = {{{L"ai", L"as", L"a", L"\u00E2mes", L"\u00E2tes", L"\u00E8rent"},
                                             {L"is", L"is", L"it", L"\u00EEmes", L"\u00EEtes", L"irent"}}};
constexpr Row kFuture = {L"ai", L"as", L"a", L"ons", L"ez", L"ont"};
constexpr Row kConditional = {L"ais", L"ais", L"ait", L"ions", L"iez", L"aient"};
constexpr Row kSubjunctive = {L"e", L"es", L"e", L"ions", L"iez", L"ent"};
constexpr std::array<Row, 3> kImperfectSubjunctive = {
    {{L"asse", L"asses", L"\u00E2t", L"assions", L"assiez", L"assent"},
     {L"isse", L"isses", L"\u00EEt", L"issions", L"issiez", L"issent"},
     {L"usse", L"usses", L"\u00FBt", L"ussions", L"ussiez", L"ussent"}}};

// Verbs whose compound forms of the third person plural end in "s".
constexpr std::array<const wchar_t*, 10> kAgreement = {L"aller",  L"arriver", L"descendre", L"monter", L"partir",
                                                       L"passer", L"rentrer", L"rester",    L"sortir", L"venir"};
// Verbs conjugated with "être" in the compound tenses.
constexpr std::array<const wchar_t*, 17> kWithEtre = {
    L"aller",  L"arriver", L"descendre", L"devenir",   L"entrer",  L"monter", L"mourir", L"na\u00EEtre", L"partir",
    L"passer", L"rentrer", L"rester",    L"retourner", L"revenir", L"sortir", L"tomber", L"venir"};

template <std::size_t N>
bool InList(const std::array<const wchar_t*, N>& list, const std::wstring& word) {
  for (const wchar_t* entry : list)
    if (EqualsNoCase(word, entry)) return true;
  return false;
}

}  // namespace

void CConjugator::ClassifyFrench() {
  m_bAgreePlural = InList(kAgreement, m_strInfinitive) ? 1 : 0;
  m_bAuxHave = 0;
  // Reflexive verbs leave with the flag at 0 whatever the list says, so their compound forms never
  // ask for "avoir".
  if (m_bReflexive || InList(kWithEtre, m_strInfinitive)) return;
  m_bAuxHave = 1;
}

std::wstring CConjugator::GetFormFrench(int nTense, int nPerson) {
  // nPerson must be 1 to 6, since it indexes six-column tables without a check; 0 would wrap round
  // to a huge index.
  const auto p = static_cast<std::size_t>(nPerson - 1);
  const int nClass = m_nVerbClass;
  if (nTense == 15) {
    if (EqualsNoCase(m_strInfinitive, L"avoir")) return L"ayant";
    if (EqualsNoCase(m_strInfinitive, L"savoir")) return L"sachant";
    if (EqualsNoCase(m_strInfinitive, L"\u00EAtre")) return L"\u00E9tant";
    // Other participles come from the "nous" form of the present: "parlons" loses "ons" and
    // becomes "parlant", "finissons" becomes "finissant".
    return Minus(GetFormFrench(1, 4), 3) + L"ant";
  }
  if (nTense >= 8 && nTense <= 14) {
    // Compound tenses 8 to 14 reuse the auxiliary's simple tenses 1 to 7, so tense 11 asks for
    // tense 4. m_strPastParticiple must be filled beforehand.
    std::wstring form = AuxiliaryForm(m_bAuxHave == 1, nTense - 7, nPerson) + L" " + m_strPastParticiple;
    if (m_bAgreePlural && nPerson == 6) form += L"s";
    return form;
  }
  std::wstring form;
  if (((nTense >= 1 && nTense <= 7) || nTense == 16) && LookupWhenIrregular(nTense, nPerson, form)) return form;

  const std::wstring stem = Minus(m_strInfinitive, 2);
  // A class 3 verb loses only its final "e" here: "vendre" gives "vendr" and then "vendrai", while
  // "parler" stays whole for "parlerai".
  const std::wstring futureStem = nClass == 3 ? Minus(m_strInfinitive, 1) : m_strInfinitive;
  switch (nTense) {
    case 1:
      if (nClass < 1 || nClass > 3) return m_strInfinitive;
      return stem + kPresent[static_cast<std::size_t>(nClass - 1)][p];
    case 2:
      // Built on the present form, irregular ones included, and not on the bare stem: "finissons"
      // gives "finiss" and then "finissais", which the stem "fin" could not.
      return Minus(GetFormFrench(1, 4), 3) + kImperfect[p];
    case 3:
      return stem + kSimplePast[nClass == 1 ? 0 : 1][p];
    case 4:
      return futureStem + kFuture[p];
    case 5:
      return futureStem + kConditional[p];
    case 6:
      // The stored present participle must be ready before this tense is asked for: "finissant"
      // less "ant" takes "e" to give "finisse".
      return Minus(m_strPresentParticiple, 3) + kSubjunctive[p];
    case 7:
      return stem + kImperfectSubjunctive[nClass == 1 ? 0 : nClass == 2 ? 1 : 2][p];
    case 16:
      if (nClass == 1) return stem + L"\u00E9";
      if (nClass == 2) return stem + L"i";
      if (nClass == 3) return stem + L"u";
      return stem;
    default:
      return m_strInfinitive;
  }
}

std::wstring CConjugator::ApplyFrenchElision(std::wstring text, int nPerson, const std::wstring& strVerb) const {
  if (nPerson == 1) {
    const std::size_t at = text.find(L"je ");
    // "je " counts only at the start or after a space, so the end of a longer word is left alone.
    // "je aime" becomes "j'aime".
    if (at != std::wstring::npos && (at == 0 || text[at - 1] == L' ') &&
        StartsWithVowel(std::wstring_view(text).substr(at + 3)))
      text.replace(at, 3, L"j'");
  }
  const bool bPerson = nPerson == 1 || nPerson == 2 || nPerson == 3 || nPerson == 6;
  if (m_bReflexive && bPerson && StartsWithVowel(strVerb)) {
    // The search uses the verb without its last letter, so a text form that differs only there
    // still matches. In "je me appelle" the letters "appell" are found at 6, the pronoun starts at
    // 3, and the result is "je m'appelle".
    const std::wstring form = strVerb.substr(0, strVerb.size() - 1);
    const std::size_t at = text.find(form);
    // The pronoun is the two-letter word just before the form, as in "me appelle".
    if (at != std::wstring::npos && at >= 3 && text[at - 1] == L' ' && (at == 3 || text[at - 4] == L' ') &&
        IsVowel(text[at - 2]))
      text.replace(at - 3, 3, std::wstring(1, text[at - 3]) + L"'");
  }
  return text;
}
