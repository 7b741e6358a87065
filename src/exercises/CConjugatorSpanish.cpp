// Spanish rules of the conjugation engine: the ending tables of the "ar", "er" and "ir"
// verbs, the compound tenses on "haber", the gerund and the past participle.
#include <array>

#include "exercises/CConjugator.h"
#include "exercises/ConjugatorText.h"

using namespace conjtext;

namespace {

using Row = std::array<const wchar_t*, 6>;

// Rows stand for classes 1 to 3. The last two differ only for persons 4 and 5, which is why this
// table needs three rows where others make do with two.
constexpr std::array<Row, 3> kPresent = {{{L"o", L"as", L"a", L"amos", L"\u00E1is", L"an"},
                                          {L"o", L"es", L"e", L"emos", L"\u00E9is", L"en"},
                                          {L"o", L"es", L"e", L"imos", L"\u00EDs", L"en"}}};
constexpr std::array<Row, 2> kImperfect = {{{L"aba", L"abas", L"aba", L"\u00E1bamos", L"abais", L"aban"},
                                            {L"\u00EDa", L"\u00EDas", L"\u00EDa", L"\u00EDamos", L"\u00EDais",
                                             L"\u00EDan"}}};
constexpr std::array<Row, 2> kPreterite = {{{L"\u00E9", L"aste", L"\u00F3", L"amos", L"asteis", L"aron"},
                                            {L"\u00ED", L"iste", L"i\u00F3", L"imos", L"isteis", L"ieron"}}};
constexpr Row kFuture = {L"\u00E9", L"\u00E1s", L"\u00E1", L"emos", L"\u00E9is", L"\u00E1n"};
constexpr Row kConditional = {L"\u00EDa", L"\u00EDas", L"\u00EDa", L"\u00EDamos", L"\u00EDais", L"\u00EDan"};
constexpr std::array<Row, 2> kSubjunctive = {{{L"e", L"es", L"e", L"emos", L"\u00E9is", L"en"},
                                              {L"a", L"as", L"a", L"amos", L"\u00E1is", L"an"}}};
constexpr Row kImperfectSubjunctive = {L"ra", L"ras", L"ra", L"ramos", L"rais", L"ran"};

}  // namespace

std::wstring CConjugator::GetFormSpanish(int nTense, int nPerson) {
  const auto p = static_cast<std::size_t>(nPerson - 1);
  // Every class but 1 takes the second row, so "er" and "ir" verbs share their endings in the
  // two-row tables.
  const std::size_t row = m_nVerbClass == 1 ? 0 : 1;
  const std::wstring stem = Minus(m_strInfinitive, 2);
  std::wstring form;
  if (nTense == 15) {
    // Both participles are looked up under person 1, since they do not vary with nPerson.
    if (LookupIrregular(15, 1, form)) return form;
    return stem + (m_nVerbClass == 1 ? L"ando" : L"iendo");
  }
  if (nTense == 16) {
    if (LookupIrregular(16, 1, form)) return form;
    return stem + (m_nVerbClass == 1 ? L"ado" : L"ido");
  }
  // The flag is fixed at true, so no verb chooses its auxiliary here. Tenses 8 to 14 map to the
  // auxiliary's tenses 1 to 7, and m_strPastParticiple must already be filled.
  if (nTense >= 8 && nTense <= 14) return AuxiliaryForm(true, nTense - 7, nPerson) + L" " + m_strPastParticiple;
  if (nTense >= 1 && nTense <= 7 && LookupWhenIrregular(nTense, nPerson, form)) return form;

  switch (nTense) {
    case 1:
      // Another class number would index outside the three rows, so the infinitive is the
      // fallback.
      if (m_nVerbClass < 1 || m_nVerbClass > 3) return m_strInfinitive;
      return stem + kPresent[static_cast<std::size_t>(m_nVerbClass - 1)][p];
    case 2:
      return stem + kImperfect[row][p];
    case 3:
      return stem + kPreterite[row][p];
    case 4:
      return m_strInfinitive + kFuture[p];
    case 5:
      return m_strInfinitive + kConditional[p];
    case 6:
      // Built on the first person of the present less its last letter, so a change in that form
      // carries over: "hablo" gives "hable", and "tengo" would give "tenga".
      return Minus(GetForm(1, 1), 1) + kSubjunctive[row][p];
    case 7:
      // Both preterite rows end in "ron" for person 6, which is what the cut of three relies on:
      // "hablaron" gives "habla" and "hablara", "comieron" gives "comiera".
      return Minus(GetForm(3, 6), 3) + kImperfectSubjunctive[p];
    default:
      return m_strInfinitive;
  }
}
