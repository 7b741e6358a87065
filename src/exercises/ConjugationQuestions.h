// The questions of the conjugation practice: up to five sentences in the fill-in bracket form,
// "<tense>: <person> [<right form>;<four other forms>]", drawn on plat::rand (person first, then
// tense; not seeded here). A tense and person without a form is never asked; every draw counts as
// a try, and after 200 tries in all no further question is made (the one being built is dropped).
// A verb the engine rejects, or an engine without tenses, gives the one sentence "Error to load "
// and the infinitive, without a blank.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CConjugator;

struct ConjugationForms {
  int m_iTenses = 0;
  std::function<std::wstring(int tense, int person)> m_fnForm;
  std::function<std::wstring(int tense)> m_fnTenseName;
  std::function<std::wstring(int person)> m_fnPersonName;
};

inline constexpr int kConjugationQuestions = 5;
inline constexpr int kConjugationForms = 5;
inline constexpr int kConjugationTries = 200;

// The sentences from a source of forms; empty when nothing could be drawn.
std::vector<std::wstring> DrawConjugationQuestions(const ConjugationForms& forms);
// The sentences for a verb of the engine.
std::vector<std::wstring> GenerateConjugationQuestions(CConjugator& engine, std::wstring_view infinitive);
