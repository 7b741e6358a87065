// English rules of the conjugation engine: the third person singular, the regular past and
// participles, and the tenses made with "have", "will" and "would".
#include "exercises/CConjugator.h"
#include "exercises/ConjugatorText.h"

using namespace conjtext;

namespace {

// Last letter not a vowel after a vowel: the rules write it twice before an ending.
std::wstring WithDoubledLast(std::wstring word) {
  const std::size_t n = word.size();
  // "stop" becomes "stopp", ready for "stopped"; "help" stays as it is because "l" is no vowel.
  if (n >= 2 && !IsVowel(word[n - 1]) && IsVowel(word[n - 2])) word += word[n - 1];
  return word;
}

bool EndsInConsonantY(const std::wstring& word) {
  const std::size_t n = word.size();
  // True for "carry", false for "play", whose "y" follows a vowel and is kept before an ending.
  return n >= 2 && word[n - 1] == L'y' && !IsVowel(word[n - 2]);
}

}  // namespace

std::wstring CConjugator::GetFormEnglish(int nTense, int nPerson) {
  std::wstring form;
  if (nTense == 13) {
    // Both participles ask LookupIrregular directly, so an entry for them counts even when the
    // verb is marked regular.
    if (LookupIrregular(13, 1, form)) return form;
    form = WithDoubledLast(m_strInfinitive);
    // "lie" turns into "ly" and so gives "lying".
    if (EndsWith(form, L"ie")) form.replace(form.size() - 2, 2, L"y");
    return form + L"ing";
  }
  if (nTense == 14) {
    if (LookupIrregular(14, 1, form)) return form;
    form = m_strInfinitive;
    if (EndsWith(form, L"n") || EndsWith(form, L"l")) form += form.back();
    return form + (EndsWith(form, L"e") ? L"d" : L"ed");
  }
  if (LookupWhenIrregular(nTense, nPerson, form)) return form;

  switch (nTense) {
    case 1:
      form = m_strInfinitive;
      if (nPerson != 3) return form;
      if (EndsInConsonantY(form)) return form.substr(0, form.size() - 1) + L"ies";
      if (EndsWith(form, L"o") || EndsWith(form, L"s") || EndsWith(form, L"z") || EndsWith(form, L"h"))
        return form + L"es";
      return form + L"s";
    case 2:
      // Doubling comes first and leaves "carry" and "like" alone, so the checks below still see
      // their endings: "carried", "liked", but "stopped".
      form = WithDoubledLast(m_strInfinitive);
      if (EndsWith(form, L"e")) return form + L"d";
      if (EndsInConsonantY(form)) return form.substr(0, form.size() - 1) + L"ied";
      return form + L"ed";
    case 3:
      // Reads the participle that SetVerb stored and the table of "have". Tenses 3 and 4 need only
      // its tenses 1 and 2, which is why English fills just two.
      return AuxiliaryForm(true, 1, nPerson) + L" " + m_strPastParticiple;
    case 4:
      return AuxiliaryForm(true, 2, nPerson) + L" " + m_strPastParticiple;
    case 5:
      return L"will " + m_strInfinitive;
    case 6:
      return L"will have " + m_strPastParticiple;
    case 7:
      return L"would " + m_strInfinitive;
    case 8:
      return L"would have " + m_strPastParticiple;
    case 9:
      return m_strInfinitive;
    case 10:
      // Goes through the whole method again, so an irregular entry for tense 2 is used here too,
      // with person 1 for everyone.
      return GetFormEnglish(2, 1);
    case 11:
      return L"have " + m_strPastParticiple;
    case 12:
      return L"had " + m_strPastParticiple;
    default:
      // A tense number outside 1 to 14 ends here and gives the bare infinitive, not an empty form.
      return m_strInfinitive;
  }
}
