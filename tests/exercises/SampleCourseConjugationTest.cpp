// The sample course's verbs, as the built global file gives them through the engine,
// against the table of forms and sentences checked by hand.
#include <fstream>
#include <sstream>

#include "ConjugationCourse.h"
#include "data/StoreTestSupport.h"

namespace {

struct Expected {
  std::string infinitive;
  int tense = 0;
  int person = 0;
  std::string form;
  std::string sample;
};

// Reads tab-separated lines of infinitive, tense, person, form and an optional sentence, passing
// over empty lines and those starting with #. A tense or person that isn't a number makes stoi
// throw.
std::vector<Expected> ReadTable() {
  std::vector<Expected> rows;
  std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/conjugation/us-english.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // Short lines are dropped silently here; the row count checked in the test is what reveals
    // them.
    if (fields.size() < 4) continue;
    rows.push_back({fields[0], std::stoi(fields[1]), std::stoi(fields[2]), fields[3],
                    fields.size() > 4 ? fields[4] : std::string()});
  }
  return rows;
}

TEST(SampleCourseConjugation, EveryVerbGivesTheCheckedFormsAndSentences) {
  TempFolder dir;
  // The quotes keep paths with spaces whole. The tool's output is thrown away, so its exit status
  // is the only sign of failure.
  const std::string cmd = std::string("'") + ORV_DATABUILD + "' global '" + ORV_COURSE_DATA + "/global' '" +
                          dir.Host("global.orv") + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  TestApp app;
  ASSERT_TRUE(app.GetAppVariables()->ParseFile(plat::ToWindowsPath(ORV_SOURCE_DIR) + L"\\course\\interface.orv"));
  ASSERT_EQ(GetAppString(L"Language"), L"English");
  plat::MessageBoxRecorder boxes;
  ScopedInfoManager store(MakeStore());
  // The path has to be set before LoadAll, which loads the file just built.
  store.Get().SetGlobalFilePath(dir.Path("global.orv"));
  ASSERT_EQ(store.Get().GetGlobalDataManager().LoadAll(), 1);
  ScopedConjugatorState state;

  const std::vector<Expected> rows = ReadTable();
  // 13 verbs with 12 tenses of 6 persons and 2 further forms each: 13 * 74 = 962 rows. A lost line
  // fails here rather than going unchecked.
  ASSERT_EQ(rows.size(), 13u * (12u * 6u + 2u));
  CConjugator conjugator;
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(CConjugator::GetTenseCount(), 12);
  std::string selected;
  for (const auto& row : rows) {
    // The verb is selected again only when the infinitive changes, so one selection serves a run
    // of rows.
    if (row.infinitive != selected) {
      ASSERT_EQ(conjugator.SetVerb(plat::FromUtf8(row.infinitive)), 1) << row.infinitive;
      ASSERT_NE(conjugator.GetVerb(), nullptr) << row.infinitive;
      selected = row.infinitive;
    }
    EXPECT_EQ(plat::ToUtf8(conjugator.GetFullForm(row.tense, row.person)), row.form)
        << row.infinitive << " tense " << row.tense << " person " << row.person;
    // The forms numbered above 12 are checked without a sentence.
    if (row.tense <= 12) {
      EXPECT_EQ(plat::ToUtf8(conjugator.ExpandSample(row.tense, row.person)), row.sample)
          << row.infinitive << " tense " << row.tense << " person " << row.person;
    }
  }
  // Still no message box after all the rows, so no lookup raised an error on the way.
  EXPECT_EQ(boxes.Count(), 0u);
  ASSERT_EQ(conjugator.SetVerb(L"to work"), 1);
  EXPECT_EQ(conjugator.GetTenseName(3), L"Present Perfect");
  EXPECT_EQ(conjugator.GetPersonName(3), L"he/she/it");
}

}  // namespace
