/*
 * Turns a learner's text source into a user data file in two phases. The first parses each entry
 * and collects the results in a preferences object and two vectors, so a bad line ends the build
 * before the output is touched. The second removes the old output, gives an InfoManager the path
 * and replays the collected entries through its UserDataManager, with the preferences stored last.
 */
#include "LearnerSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "ListSource.h"
#include "data/CDATAUsrPreferences.h"
#include "data/InfoManager.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace fs = std::filesystem;

namespace {

// True only when stoi uses up the whole text: "12a" stops after 2 of 3 characters and is refused.
// Empty text and numbers outside int are refused too.
bool Number(const std::wstring& text, int* value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    *value = std::stoi(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size();
}

struct Result {
  std::wstring chapter;
  int numbers[5] = {};  // kind, type, item, score, total
  std::wstring date;
};

}  // namespace

int BuildLearner(const std::string& source, const std::string& output) {
  std::ifstream in(source);
  if (!in) {
    std::fprintf(stderr, "%s:0: cannot be read\n", source.c_str());
    return 1;
  }
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  preferences->m_strUserText = plat::FromUtf8(fs::path(output).stem().string());
  std::vector<std::pair<int, std::wstring>> own;
  std::vector<Result> results;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::wstring> f;
    const auto fail = [&](const char* reason) {
      std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), number, reason);
      return 1;
    };
    if (!SplitSourceLine(line, f) || f.empty()) return fail("unknown escape");
    const std::wstring& entry = f[0];
    if (entry == L"track" && f.size() == 2) {
      preferences->m_strTrackName = f[1];
    } else if (entry == L"acceptance" && f.size() == 2) {
      if (!Number(f[1], &preferences->m_iAcceptanceLevel) || preferences->m_iAcceptanceLevel < 0 ||
          preferences->m_iAcceptanceLevel > 100)
        return fail("the acceptance level is a percentage");
    } else if (entry == L"chapter" && f.size() == 2) {
      preferences->m_strCurrentChapter = f[1];
    } else if (entry == L"own" && f.size() == 3) {
      int id = 0;
      if (!Number(f[1], &id) || id <= 0) return fail("a lesson id is a number from 1");
      own.emplace_back(id, f[2]);
    } else if (entry == L"result" && f.size() == 8) {
      Result result;
      result.chapter = f[1];
      // f[0] is the entry word and f[1] the chapter, so the five numbers are f[2] to f[6] and the
      // date is f[7].
      for (int i = 0; i < 5; ++i)
        if (!Number(f[2 + i], &result.numbers[i])) return fail("kind, type, item, score and total are numbers");
      if (result.numbers[3] < 0 || result.numbers[3] > 100) return fail("a score is 0 to 100");
      result.date = f[7];
      results.push_back(std::move(result));
    } else {
      return fail("unknown entry or wrong number of fields");
    }
  }

  std::error_code ec;
  // This must come before the store gets the path, so that it does not find the entries of an
  // earlier build. A missing file is no error.
  fs::remove(output, ec);
  InfoManager store;
  store.SetUserFile(plat::ToWindowsPath(fs::absolute(output).string()));
  UserDataManager& user = store.GetUserDataManager();
  for (const auto& [id, name] : own) user.MarkTrack(0, static_cast<DWORD>(id), 0, name, FALSE);
  // The arguments are not in source order: the score, numbers[3], and the date go before the item,
  // numbers[2], and the total comes last.
  for (const Result& r : results)
    user.AddProgress(r.chapter, 0, r.numbers[0], r.numbers[1], r.numbers[3], r.date, r.numbers[2], FALSE,
                     r.numbers[4]);
  // Changes still unsaved count as a failed write just as a false return does.
  if (!user.StorePreferences(std::move(preferences)) || user.HasUnsavedChanges()) {
    std::fprintf(stderr, "%s:0: the file could not be written\n", output.c_str());
    fs::remove(output, ec);
    return 1;
  }
  return 0;
}
