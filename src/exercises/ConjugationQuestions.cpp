/*
 * Draws random tense and person pairs and turns them into fill-in sentences with one right form
 * and four distractors. GenerateConjugationQuestions sets the verb on the engine and wraps the
 * engine in three callbacks; DrawConjugationQuestions sees only those callbacks. They hold the
 * engine by reference and are used up before the call returns.
 */
#include "exercises/ConjugationQuestions.h"

#include <algorithm>

#include "exercises/CConjugator.h"
#include "platform/core/Random.h"

namespace {

constexpr int kPersons = 6;

}  // namespace

std::vector<std::wstring> DrawConjugationQuestions(const ConjugationForms& forms) {
  std::vector<std::wstring> questions;
  if (forms.m_iTenses <= 0) return questions;  // no tense to draw (an engine without its auxiliary)
  // Both loops spend this one budget, so a verb with fewer than five distinct forms ends the
  // drawing instead of looping for ever.
  int tries = 0;
  while (tries < kConjugationTries && static_cast<int>(questions.size()) < kConjugationQuestions) {
    ++tries;
    // Persons and tenses are numbered from 1: a draw of 11 gives 11 % 6 + 1 = 6.
    const int person = plat::rand() % kPersons + 1;
    const int tense = plat::rand() % forms.m_iTenses + 1;
    const std::wstring right = forms.m_fnForm(tense, person);
    if (right.empty()) continue;
    std::vector<std::wstring> list{right};
    while (tries < kConjugationTries && static_cast<int>(list.size()) < kConjugationForms) {
      ++tries;
      const int otherPerson = plat::rand() % kPersons + 1;
      const int otherTense = plat::rand() % forms.m_iTenses + 1;
      std::wstring other = forms.m_fnForm(otherTense, otherPerson);
      // Forms are compared by their text, since two persons may share one spelling and the right
      // form must not return as a distractor.
      if (!other.empty() && std::find(list.begin(), list.end(), other) == list.end()) list.push_back(std::move(other));
    }
    if (static_cast<int>(list.size()) < kConjugationForms) break;  // the tries ran out
    std::wstring text = forms.m_fnTenseName(tense) + L": " + forms.m_fnPersonName(person) + L" [";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? L";" : L"") + list[i];
    questions.push_back(text + L"]");
  }
  return questions;
}

std::vector<std::wstring> GenerateConjugationQuestions(CConjugator& engine, std::wstring_view infinitive) {
  const std::vector<std::wstring> failed{L"Error to load " + std::wstring(infinitive)};
  // The verb must be set before the callbacks read any form.
  if (!engine.SetVerb(infinitive) || CConjugator::GetTenseCount() <= 0) return failed;
  ConjugationForms forms;
  forms.m_iTenses = CConjugator::GetTenseCount();
  forms.m_fnForm = [&engine](int tense, int person) { return engine.GetFullForm(tense, person); };
  forms.m_fnTenseName = [&engine](int tense) { return engine.GetTenseName(tense); };
  forms.m_fnPersonName = [&engine](int person) { return engine.GetPersonName(person); };
  return DrawConjugationQuestions(forms);
}
