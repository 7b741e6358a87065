// The verb conjugation engine: one verb at a time, in the course's language (the variable
// "Language": French, Spanish, German or English), every form by tense and person.
//
// Forms come from the language's rules and ending tables, overridden form by form by the
// irregular-forms text that the course stores with each verb ("t:item,item,...;" entries,
// items counted cyclically). Tenses run 1 to N (GetTenseCount), N + 1 is the present
// participle (the Spanish gerund), N + 2 the past participle; German also reads the
// flags entry 99. Persons are 1 to 6; any other person gives an empty form.
//
// The shared state (language, N, the auxiliary verbs and their simple forms) is built by
// the first construction in the process and only read afterwards. A missing auxiliary is
// reported once and leaves N at 0. Tests put a fresh state in place with
// ScopedConjugatorState, so that their next construction is a first one again.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/RuntimeClass.h"

class CDATAGVerb;

class CConjugator : public plat::CObject {
 public:
  static constexpr int kAuxiliaryForms = 50;
  // The German pseudo-tense whose first item holds the verb's flags.
  static constexpr int kFlagsTense = 99;

  // What every object reads: built by the first construction, never rebuilt.
  struct SharedState {
    bool m_bInitialised = false;
    std::wstring m_strLanguage;  // upper case
    int m_nTenseCount = 0;
    CDATAGVerb* m_pHaveVerb = nullptr;
    CDATAGVerb* m_pBeVerb = nullptr;
    // Form of tense t, person p at (t - 1) * 6 + (p - 1).
    std::array<std::wstring, kAuxiliaryForms> m_aHaveForms;
    std::array<std::wstring, kAuxiliaryForms> m_aBeForms;
  };

  CConjugator();
  CConjugator(const CConjugator&) = delete;
  CConjugator& operator=(const CConjugator&) = delete;
  ~CConjugator() override = default;

  // Selects the verb; 1 on success, 0 when the infinitive is rejected (after the message
  // "<argument>:wrong infinitive!"), which leaves no verb selected. Without a course record
  // French, Spanish and German infinitives must end as infinitives do; a text that is empty
  // once normalised is always rejected.
  int SetVerb(std::wstring_view infinitive);

  // The bare form; empty when no verb is selected, the language has no rules or the person
  // is outside 1 to 6.
  std::wstring GetForm(int nTense, int nPerson);
  // The form with the reflexive pronoun in front (French and Spanish reflexive verbs).
  std::wstring GetFullForm(int nTense, int nPerson);
  std::wstring GetPresentParticiple();
  std::wstring GetPastParticiple();
  // Names from the course's "Tenses" and "Persons" lists, in list order from 1.
  std::wstring GetTenseName(int nTense) const;
  std::wstring GetPersonName(int nPerson) const;
  std::wstring GetReflexivePronoun(int nPerson) const;
  // The verb's sample sentence for that tense and person; empty without a course record.
  std::wstring ExpandSample(int nTense, int nPerson);

  // N: the number of finite tenses (14, or 12 in English; 0 while an auxiliary is missing).
  static int GetTenseCount();
  static SharedState& Shared();
  // True when the first letter is a lower-case vowel (accented ones included, and "y").
  static bool StartsWithVowel(std::wstring_view word);

  // The selected verb's course record; null when it has none or no verb is selected.
  CDATAGVerb* GetVerb() const { return m_pVerb; }
  const std::wstring& GetInfinitive() const { return m_strInfinitive; }

  CDATAGVerb* m_pVerb = nullptr;
  std::wstring m_strInfinitive;
  int m_nRegular = 0;
  int m_nVerbClass = 0;
  std::wstring m_strPresentParticiple;
  std::wstring m_strPastParticiple;
  int m_bAuxHave = 0;
  int m_bReflexive = 0;
  int m_nSeparablePrefix = 0;
  int m_bAgreePlural = 0;

 private:
  void BuildSharedState();
  // The item of the irregular-forms text for that tense and person; false when there is none.
  bool LookupIrregular(int nTense, int nPerson, std::wstring& form) const;
  // The form from the selected verb's record or, failing that, from the rules.
  bool LookupWhenIrregular(int nTense, int nPerson, std::wstring& form) const;
  // Entry of an auxiliary table; empty outside the table.
  static std::wstring AuxiliaryForm(bool bHave, int nTense, int nPerson);

  void ClassifyFrench();
  void ClassifyGerman();
  std::wstring GetFormFrench(int nTense, int nPerson);
  std::wstring GetFormSpanish(int nTense, int nPerson);
  std::wstring GetFormGerman(int nTense, int nPerson);
  std::wstring GetFormEnglish(int nTense, int nPerson);
  std::wstring GermanStem() const;
  std::wstring GermanPrefix() const;
  std::wstring ApplyFrenchElision(std::wstring text, int nPerson, const std::wstring& strVerb) const;
};

// Puts a fresh shared state in place of the process's one while it lives, so that the next
// construction is a first one; the previous state comes back at destruction.
class ScopedConjugatorState {
 public:
  ScopedConjugatorState();
  ScopedConjugatorState(const ScopedConjugatorState&) = delete;
  ScopedConjugatorState& operator=(const ScopedConjugatorState&) = delete;
  ~ScopedConjugatorState();

 private:
  std::unique_ptr<CConjugator::SharedState> m_pState;
  CConjugator::SharedState* m_pPrevious = nullptr;
};
