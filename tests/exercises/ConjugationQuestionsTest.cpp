// The conjugation practice's questions: on the sample course's verbs every question names a tense
// and a person and offers five distinct forms, the first the engine's form for them; made-up form
// sources show the 200 tries, forms never asked where there is none, and an engine without tenses;
// a rejected verb gives the "Error to load" sentence.
#include <set>

#include "ConjugationCourse.h"
#include "data/StoreTestSupport.h"
#include "exercises/ConjugationQuestions.h"
#include "exercises/FillInText.h"
#include "platform/core/Random.h"

namespace {

struct CourseEngine {
  CourseEngine() {
    const std::string cmd = std::string("'") + ORV_DATABUILD + "' global '" + ORV_COURSE_DATA + "/global' '" +
                            dir.Host("global.orv") + "' >/dev/null 2>&1";
    built = std::system(cmd.c_str()) == 0;
    app.GetAppVariables()->ParseFile(plat::ToWindowsPath(ORV_SOURCE_DIR) + L"\\course\\interface.orv");
    store.Get().SetGlobalFilePath(dir.Path("global.orv"));
    loaded = store.Get().GetGlobalDataManager().LoadAll() == 1;
  }
  TempFolder dir;
  bool built = false;
  bool loaded = false;
  TestApp app;
  plat::MessageBoxRecorder boxes;
  ScopedInfoManager store{MakeStore()};
  ScopedConjugatorState state;
};

TEST(ConjugationQuestions, CourseVerbsGiveFiveDistinctFormsTheFirstRight) {
  CourseEngine course;
  ASSERT_TRUE(course.built);
  ASSERT_TRUE(course.loaded);
  CConjugator engine;
  for (const wchar_t* verb : {L"to be", L"to have", L"to work", L"to play"}) {
    for (unsigned seed : {1u, 2u, 77u}) {
      plat::srand(seed);
      const std::vector<std::wstring> questions = GenerateConjugationQuestions(engine, verb);
      ASSERT_EQ(questions.size(), 5u) << plat::ToUtf8(verb) << " seed " << seed;
      for (const std::wstring& text : questions) {
        SCOPED_TRACE(plat::ToUtf8(text));
        const auto parts = ParseFillInSentence(text);
        ASSERT_EQ(parts.size(), 2u);
        ASSERT_TRUE(parts[1].m_bBlank);
        const std::vector<std::wstring> forms = FillInChoices(parts[1].m_strText);
        ASSERT_EQ(forms.size(), 5u);
        EXPECT_EQ(std::set<std::wstring>(forms.begin(), forms.end()).size(), 5u) << "distinct forms";
        // The named tense and person: the first form is the engine's for them.
        const std::wstring head = parts[0].m_strText;
        bool named = false;
        for (int tense = 1; tense <= CConjugator::GetTenseCount() && !named; ++tense) {
          for (int person = 1; person <= 6 && !named; ++person) {
            if (head != engine.GetTenseName(tense) + L": " + engine.GetPersonName(person) + L" ") continue;
            named = forms[0] == engine.GetFullForm(tense, person);
          }
        }
        EXPECT_TRUE(named) << "the right form comes first";
      }
    }
  }
  EXPECT_EQ(course.boxes.Count(), 0u);
  // English takes any infinitive but an empty one, which the engine rejects with its message.
  EXPECT_EQ(GenerateConjugationQuestions(engine, L""), std::vector<std::wstring>{L"Error to load "});
  EXPECT_EQ(course.boxes.Count(), 1u);
}

TEST(ConjugationQuestions, TheTriesAreBoundedAndEmptyFormsAreNeverAsked) {
  int calls = 0;
  ConjugationForms four;  // only four distinct forms: no question can be made
  four.m_iTenses = 3;
  four.m_fnForm = [&calls](int, int person) {
    ++calls;
    return L"f" + std::to_wstring(person % 4);
  };
  four.m_fnTenseName = [](int tense) { return L"T" + std::to_wstring(tense); };
  four.m_fnPersonName = [](int person) { return L"P" + std::to_wstring(person); };
  plat::srand(5);
  EXPECT_TRUE(DrawConjugationQuestions(four).empty());
  EXPECT_EQ(calls, 200) << "every draw is a try, 200 in all";

  ConjugationForms gaps = four;  // person 1 has no form in any tense
  gaps.m_fnForm = [](int tense, int person) {
    return person == 1 ? std::wstring() : L"f" + std::to_wstring(tense) + L"." + std::to_wstring(person);
  };
  for (unsigned seed = 1; seed <= 20; ++seed) {
    plat::srand(seed);
    const auto questions = DrawConjugationQuestions(gaps);
    EXPECT_EQ(questions.size(), 5u);
    for (const std::wstring& text : questions) EXPECT_EQ(text.find(L"P1 "), std::wstring::npos) << plat::ToUtf8(text);
  }

  ConjugationForms none = gaps;
  none.m_iTenses = 0;  // an engine without its auxiliary verb
  EXPECT_TRUE(DrawConjugationQuestions(none).empty());
}

}  // namespace
