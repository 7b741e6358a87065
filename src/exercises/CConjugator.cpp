// The language-independent part of the conjugation engine: shared state, verb selection,
// the irregular-form lookup, names, pronouns and sample sentences.
#include "exercises/CConjugator.h"

#include <cwctype>
#include <vector>

#include "data/CDATAGPerson.h"
#include "data/CDATAGTense.h"
#include "data/CDATAGVerb.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/NormalizePhrase.h"
#include "exercises/ConjugatorText.h"
#include "framework/base/AppVariables.h"
#include "platform/core/MessageBox.h"

using namespace conjtext;

namespace {

// Code reaches the state through g_pState, never through g_processState directly; that is what
// lets ScopedConjugatorState swap it.
CConjugator::SharedState g_processState;
CConjugator::SharedState* g_pState = &g_processState;

// The records of a global list of plain kind, in list order; none when it is absent.
template <class Record>
std::vector<Record*> GlobalRecords(const wchar_t* listName) {
  // The pointers are borrowed from the store's list and must not outlive its records. Records of
  // another type are left out, so a position in the result counts matching records only.
  std::vector<Record*> out;
  InfoManager* pStore = GetInfoManager();
  if (pStore == nullptr) return out;
  OwningRecordList* pList = pStore->GetGlobalDataManager().GetObjectList(listName);
  if (pList == nullptr) return out;
  for (const auto& record : pList->Records())
    if (auto* pRecord = dynamic_cast<Record*>(record.get())) out.push_back(pRecord);
  return out;
}

void ShowMessage(const std::wstring& text) { plat::MessageBox(nullptr, text, nullptr, MB_OK); }

// English infinitives may be stored and asked for with a leading "to ".
std::wstring_view WithoutTo(std::wstring_view text) {
  return StartsWithNoCase(text, L"to ") ? text.substr(3) : text;
}

bool IsLanguage(const wchar_t* name) { return CConjugator::Shared().m_strLanguage == name; }

}  // namespace

CConjugator::SharedState& CConjugator::Shared() { return *g_pState; }

int CConjugator::GetTenseCount() { return Shared().m_nTenseCount; }

bool CConjugator::StartsWithVowel(std::wstring_view word) { return !word.empty() && IsVowel(word.front()); }

ScopedConjugatorState::ScopedConjugatorState()
    : m_pState(std::make_unique<CConjugator::SharedState>()), m_pPrevious(g_pState) {
  // The initialiser list has already kept the old pointer. Scopes may nest but must end in reverse
  // order, or a pointer to a destroyed state would be put back.
  g_pState = m_pState.get();
}

ScopedConjugatorState::~ScopedConjugatorState() { g_pState = m_pPrevious; }

CConjugator::CConjugator() {
  if (!Shared().m_bInitialised) BuildSharedState();
}

void CConjugator::BuildSharedState() {
  SharedState& state = Shared();
  // Set before anything can fail, so a missing auxiliary is not looked for, or reported, again by
  // later constructions.
  state.m_bInitialised = true;
  // Has to be stored before the first IsLanguage call below, which compares against it.
  state.m_strLanguage = ToUpper(GetAppString(L"Language"));

  const bool bFrench = IsLanguage(L"FRENCH");
  const bool bSpanish = IsLanguage(L"SPANISH");
  const bool bGerman = IsLanguage(L"GERMAN");
  const bool bEnglish = IsLanguage(L"ENGLISH");
  if (!bFrench && !bSpanish && !bGerman && !bEnglish) return;

  for (CDATAGVerb* pVerb : GlobalRecords<CDATAGVerb>(L"Verbs")) {
    const std::wstring& name = pVerb->m_strInfinitive;
    if (bFrench) {
      if (EqualsNoCase(name, L"avoir")) state.m_pHaveVerb = pVerb;
      if (EqualsNoCase(name, L"\u00EAtre")) state.m_pBeVerb = pVerb;
    } else if (bSpanish) {
      if (EqualsNoCase(name, L"haber")) state.m_pHaveVerb = pVerb;
    } else if (bGerman) {
      if (EqualsNoCase(name, L"haben")) state.m_pHaveVerb = pVerb;
      if (EqualsNoCase(name, L"sein")) state.m_pBeVerb = pVerb;
    } else {
      if (EqualsNoCase(name, L"to have") || EqualsNoCase(name, L"have")) state.m_pHaveVerb = pVerb;
      if (EqualsNoCase(name, L"to be") || EqualsNoCase(name, L"be")) state.m_pBeVerb = pVerb;
    }
  }

  // What differs between the languages when the auxiliary tables are built. nSimpleTenses times 6
  // must stay within kAuxiliaryForms: German, the largest, needs 8 * 6 = 48 of 50 entries.
  struct Auxiliaries {
    const wchar_t* have;
    const wchar_t* haveMessage;
    const wchar_t* be;  // null: the language needs no be-auxiliary
    const wchar_t* beMessage;
    int nTenseCount;
    int nSimpleTenses;
  };
  Auxiliaries aux{};
  if (bFrench) aux = {L"avoir", L"'Avoir' not found!", L"\u00EAtre", L"'\u00EAtre' not found!", 14, 7};
  if (bSpanish) aux = {L"haber", L"'haber' not found!", nullptr, nullptr, 14, 7};
  if (bGerman) aux = {L"haben", L"'haben' not found!", L"sein", L"'sein' not found!", 14, 8};
  if (bEnglish) aux = {L"to have", L"'to have' not found!", L"to be", L"'to be' not found!", 12, 2};

  if (state.m_pHaveVerb == nullptr) {
    ShowMessage(aux.haveMessage);
    return;
  }
  if (aux.be != nullptr && state.m_pBeVerb == nullptr) {
    ShowMessage(aux.beMessage);
    return;
  }
  // Needed before the tables are filled: SetVerb takes the participles from tenses N + 1 and N +
  // 2, and with N still 0 it would store forms of tenses 1 and 2 instead.
  state.m_nTenseCount = aux.nTenseCount;

  // The tables are filled through the language's generator, not through GetForm.
  auto generate = [&](int nTense, int nPerson) {
    if (bFrench) return GetFormFrench(nTense, nPerson);
    if (bSpanish) return GetFormSpanish(nTense, nPerson);
    if (bGerman) return GetFormGerman(nTense, nPerson);
    return GetFormEnglish(nTense, nPerson);
  };
  // Runs the auxiliary through SetVerb like any other verb, which changes this object's own
  // selection. Tense 2, person 3 lands at (2 - 1) * 6 + 2 = 8, the place AuxiliaryForm reads.
  auto fill = [&](const wchar_t* infinitive, std::array<std::wstring, kAuxiliaryForms>& table) {
    SetVerb(infinitive);
    for (int t = 1; t <= aux.nSimpleTenses; ++t)
      for (int p = 1; p <= 6; ++p) table[static_cast<std::size_t>((t - 1) * 6 + (p - 1))] = generate(t, p);
  };
  fill(aux.have, state.m_aHaveForms);
  if (aux.be != nullptr) fill(aux.be, state.m_aBeForms);
}

int CConjugator::SetVerb(std::wstring_view infinitive) {
  // Everything from the previous verb is cleared first. m_strInfinitive is filled again only after
  // the checks, so a rejected verb leaves it empty and GetForm returns nothing.
  m_strInfinitive.clear();
  m_pVerb = nullptr;
  m_nRegular = 1;
  m_bReflexive = 0;
  m_nSeparablePrefix = 0;
  m_bAgreePlural = 0;
  m_strPresentParticiple.clear();
  m_strPastParticiple.clear();

  std::wstring text(infinitive);
  NormalizePhrase(text);
  const bool bEnglish = IsLanguage(L"ENGLISH");
  if (bEnglish) text = std::wstring(WithoutTo(text));

  // The lookup comes before the reflexive part is cut off, so that part takes part in the
  // comparison. The first matching record wins.
  for (CDATAGVerb* pVerb : GlobalRecords<CDATAGVerb>(L"Verbs")) {
    const std::wstring_view name = bEnglish ? WithoutTo(pVerb->m_strInfinitive) : pVerb->m_strInfinitive;
    if (EqualsNoCase(name, text)) {
      m_pVerb = pVerb;
      break;
    }
  }

  const bool bFrench = IsLanguage(L"FRENCH");
  const bool bSpanish = IsLanguage(L"SPANISH");
  const bool bGerman = IsLanguage(L"GERMAN");
  // "lavarse" becomes "lavar" and is marked reflexive. "se" alone becomes empty here and is
  // rejected below.
  if (bSpanish && EndsWithNoCase(text, L"se")) {
    text.resize(text.size() - 2);
    m_bReflexive = 1;
  }
  if (bFrench && (StartsWithNoCase(text, L"se ") || StartsWithNoCase(text, L"s'"))) {
    // Two characters fit both spellings: "s'appeler" leaves "appeler", and "se laver" leaves "
    // laver", whose blank Trim removes.
    text = Trim(std::wstring_view(text).substr(2));
    m_bReflexive = 1;
  }

  // Endings are checked only for a verb without a record, because the rules then have nothing else
  // to go by. English has no such check.
  bool bFits = true;
  if (m_pVerb == nullptr) {
    if (bFrench) bFits = EndsWithNoCase(text, L"er") || EndsWithNoCase(text, L"ir") || EndsWithNoCase(text, L"re");
    if (bSpanish) bFits = EndsWithNoCase(text, L"er") || EndsWithNoCase(text, L"ir") || EndsWithNoCase(text, L"ar");
    if (bGerman) bFits = EndsWithNoCase(text, L"en") || EndsWithNoCase(text, L"rn") || EndsWithNoCase(text, L"ln");
  }
  // An empty text selects nothing, whatever the language or the records say.
  if (text.empty()) bFits = false;
  if (!bFits) {
    ShowMessage(std::wstring(infinitive) + L":wrong infinitive!");
    m_pVerb = nullptr;
    m_nRegular = 0;
    m_bReflexive = 0;
    return 0;
  }
  // Without a record the value stays 1, which makes LookupWhenIrregular pass straight on to the
  // rules.
  if (m_pVerb != nullptr) m_nRegular = m_pVerb->m_iConjugation;

  m_strInfinitive = text;
  // The numbers depend on the language: "er" is class 1 in French but class 2 in Spanish. A
  // recorded verb with some other ending keeps class 0.
  m_nVerbClass = 0;
  if (bFrench) {
    if (EndsWithNoCase(text, L"er")) m_nVerbClass = 1;
    if (EndsWithNoCase(text, L"ir")) m_nVerbClass = 2;
    if (EndsWithNoCase(text, L"re")) m_nVerbClass = 3;
    ClassifyFrench();
  } else if (bSpanish) {
    if (EndsWithNoCase(text, L"ar")) m_nVerbClass = 1;
    if (EndsWithNoCase(text, L"er")) m_nVerbClass = 2;
    if (EndsWithNoCase(text, L"ir")) m_nVerbClass = 3;
  } else if (bGerman) {
    ClassifyGerman();
  }

  // The participles come last because their forms may depend on the infinitive, the class and the
  // regular mark set above. They are stored since compound tenses are built from them; in English,
  // N = 12 makes them tenses 13 and 14.
  const int n = GetTenseCount();
  m_strPresentParticiple = GetForm(n + 1, 1);
  m_strPastParticiple = GetForm(n + 2, 1);
  return 1;
}

std::wstring CConjugator::GetForm(int nTense, int nPerson) {
  if (m_strInfinitive.empty() || nPerson < 1 || nPerson > 6) return {};
  if (IsLanguage(L"FRENCH")) return GetFormFrench(nTense, nPerson);
  if (IsLanguage(L"SPANISH")) return GetFormSpanish(nTense, nPerson);
  if (IsLanguage(L"GERMAN")) return GetFormGerman(nTense, nPerson);
  if (IsLanguage(L"ENGLISH")) return GetFormEnglish(nTense, nPerson);
  return {};
}

std::wstring CConjugator::GetFullForm(int nTense, int nPerson) {
  std::wstring form = GetForm(nTense, nPerson);
  if (!m_bReflexive || form.empty()) return form;
  const std::wstring pronoun = GetReflexivePronoun(nPerson);
  if (IsLanguage(L"SPANISH")) return pronoun + L" " + form;
  if (!IsLanguage(L"FRENCH")) return form;
  // Only "me", "te" and "se" have two letters ending in a vowel, so "me" + "appelle" gives
  // "m'appelle" while "nous" and "vous" stay whole.
  if (pronoun.size() == 2 && IsVowel(pronoun[1]) && StartsWithVowel(form))
    return pronoun.substr(0, 1) + L"'" + form;
  return pronoun + L" " + form;
}

std::wstring CConjugator::GetPresentParticiple() { return GetForm(GetTenseCount() + 1, 1); }

std::wstring CConjugator::GetPastParticiple() { return GetForm(GetTenseCount() + 2, 1); }

std::wstring CConjugator::GetTenseName(int nTense) const {
  if (m_strInfinitive.empty() || nTense < 1 || nTense > GetTenseCount()) return {};
  const std::vector<CDATAGTense*> tenses = GlobalRecords<CDATAGTense>(L"Tenses");
  // The course's list may be shorter than N; a tense without a record gets an empty name.
  if (static_cast<std::size_t>(nTense) > tenses.size()) return {};
  return tenses[static_cast<std::size_t>(nTense - 1)]->m_strName;
}

std::wstring CConjugator::GetPersonName(int nPerson) const {
  if (nPerson < 1) return {};
  const std::vector<CDATAGPerson*> persons = GlobalRecords<CDATAGPerson>(L"Persons");
  if (static_cast<std::size_t>(nPerson) > persons.size()) return {};
  return persons[static_cast<std::size_t>(nPerson - 1)]->m_strText;
}

std::wstring CConjugator::GetReflexivePronoun(int nPerson) const {
  static constexpr std::array<const wchar_t*, 6> kSpanish = {L"me", L"te", L"se", L"nos", L"os", L"se"};
  static constexpr std::array<const wchar_t*, 6> kFrench = {L"me", L"te", L"se", L"nous", L"vous", L"se"};
  if (nPerson < 1 || nPerson > 6) return {};
  const auto index = static_cast<std::size_t>(nPerson - 1);
  if (IsLanguage(L"SPANISH")) return kSpanish[index];
  if (IsLanguage(L"FRENCH")) return kFrench[index];
  return {};
}

// Finds the entry of the tense, splits it at the commas and picks the person's item. With
// "13:a,b;3:x,y,z;" and tense 3, the "3:" inside "13:" is passed over, the one after ";" counts,
// and person 5 gets item (5 - 1) % 3 = 1, which is "y". On failure form is left untouched, so the
// caller can go on with the rules.
bool CConjugator::LookupIrregular(int nTense, int nPerson, std::wstring& form) const {
  if (m_pVerb == nullptr) return false;
  const std::wstring& text = m_pVerb->m_strText2;
  const std::wstring key = std::to_wstring(nTense) + L":";
  // A key counts at the start of the text or after a ";" (blanks between allowed), so
  // that "16:" or "99:" never pass for the key of tense 6 or 9.
  std::size_t at = text.find(key);
  for (; at != std::wstring::npos; at = text.find(key, at + 1)) {
    std::size_t before = at;
    while (before > 0 && std::iswspace(static_cast<wint_t>(text[before - 1]))) --before;
    if (before == 0 || text[before - 1] == L';') break;
  }
  if (at == std::wstring::npos) return false;
  const std::size_t from = at + key.size();
  const std::size_t end = text.find(L';', from);
  // An entry without its closing ";" is ignored, even at the end of the text.
  if (end == std::wstring::npos || nPerson < 1) return false;

  std::vector<std::wstring_view> items;
  const std::wstring_view entry = std::wstring_view(text).substr(from, end - from);
  // Pushes at least one item, even for an empty entry, so the modulo below never divides by zero.
  for (std::size_t start = 0;;) {
    const std::size_t comma = entry.find(L',', start);
    items.push_back(entry.substr(start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start));
    if (comma == std::wstring_view::npos) break;
    start = comma + 1;
  }
  std::wstring item = Trim(items[static_cast<std::size_t>(nPerson - 1) % items.size()]);
  // An empty item means no irregular form for this person: the rules supply it, while other items
  // of the entry still apply.
  if (item.empty()) return false;
  form = std::move(item);
  return true;
}

bool CConjugator::LookupWhenIrregular(int nTense, int nPerson, std::wstring& form) const {
  // Only the value 1 counts as regular and keeps the record's text from being read. Callers that
  // want an entry even for a regular verb use LookupIrregular directly.
  return m_nRegular != 1 && LookupIrregular(nTense, nPerson, form);
}

std::wstring CConjugator::AuxiliaryForm(bool bHave, int nTense, int nPerson) {
  if (nTense < 1 || nPerson < 1 || nPerson > 6) return {};
  const int index = (nTense - 1) * 6 + (nPerson - 1);
  // The table ends inside tense 9: person 2 has index 49, person 3 would have 50. Entries that
  // were not filled are empty strings.
  if (index >= kAuxiliaryForms) return {};
  const SharedState& state = Shared();
  return (bHave ? state.m_aHaveForms : state.m_aBeForms)[static_cast<std::size_t>(index)];
}

// Fills the template in steps that depend on their order. For tense 1 with "je" and "mange",
// "[P][V]du pain.[1: Maintenant.][2: Hier.]" becomes "je mange du pain.[1: Maintenant.][2:
// Hier.]", then the bracket of tense 1 is opened, the other one removed, and "je mange du pain.
// Maintenant." remains.
std::wstring CConjugator::ExpandSample(int nTense, int nPerson) {
  if (m_pVerb == nullptr) return {};
  // Each value carries a trailing blank because markers may stand directly side by side; surplus
  // blanks are removed at the end.
  const std::wstring strPerson = GetPersonName(nPerson) + L" ";
  const std::wstring strVerb = GetForm(nTense, nPerson) + L" ";
  const std::wstring strPronoun = GetReflexivePronoun(nPerson) + L" ";

  // One pass over the template: what a marker is replaced by is never looked at again.
  const std::wstring& source = m_pVerb->m_strText3;
  std::wstring text;
  text.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // Only a single letter between brackets is a marker, so "[1:" passes through. Replacing
    // markers first also means that the "]" of one inside a tense bracket is not taken for that
    // bracket's end.
    if (source[i] == L'[' && i + 2 < source.size() && source[i + 2] == L']') {
      const wchar_t letter = source[i + 1];
      const std::wstring* pValue = nullptr;
      if (letter == L'P' || letter == L'p') pValue = &strPerson;
      if (letter == L'V' || letter == L'v') pValue = &strVerb;
      if (letter == L'S' || letter == L's') pValue = &strPronoun;
      if (pValue != nullptr) {
        text += *pValue;
        i += 2;
        continue;
      }
    }
    text += source[i];
  }

  // This tense's bracket keeps its inner text.
  const std::wstring marker = L"[" + std::to_wstring(nTense) + L":";
  // The "[" and ":" keep tense 1 from matching "[11:". Only the first bracket of the tense is
  // opened; a second one is removed with the rest.
  const std::size_t open = text.find(marker);
  if (open != std::wstring::npos) {
    const std::size_t close = text.find(L']', open + marker.size());
    if (close != std::wstring::npos) {
      const std::wstring inner = text.substr(open + marker.size(), close - open - marker.size());
      text.replace(open, close + 1 - open, inner);
    }
  }
  // The brackets of other tenses go; each removal shortens the text.
  for (;;) {
    const std::size_t from = text.find(L'[');
    if (from == std::wstring::npos) break;
    const std::size_t to = text.find(L']', from);
    // An opening bracket that is never closed stays in the text; without this exit the loop would
    // find it forever.
    if (to == std::wstring::npos) break;
    text.erase(from, to + 1 - from);
  }
  for (std::size_t at; (at = text.find(L"  ")) != std::wstring::npos;) text.erase(at, 1);
  text = Trim(text);

  // Runs last, when words that were separated by brackets or double blanks have become neighbours.
  if (IsLanguage(L"FRENCH")) text = ApplyFrenchElision(std::move(text), nPerson, strVerb);
  return text;
}
