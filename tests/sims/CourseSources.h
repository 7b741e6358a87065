// What a chapter's simulation text sources (course/data/chapterNN) say of its states, read on
// their own so that a run from the built chapter file can be checked against them.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace coursesources {

// The tab-separated fields of a source file's records (comments and blank lines skipped).
inline std::vector<std::vector<std::string>> SourceRecords(const std::string& folder, const std::string& file) {
  std::ifstream in(folder + "/" + file);
  std::vector<std::vector<std::string>> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

// A state as the sources give it: its movie, background and the takes of its utterance group.
struct SourceState {
  std::string movie;
  int background = 0;
  std::set<std::pair<int, int>> takes;  // start, duration (1/600 s)
};

// sim: the simulation whose states are read (0: every one, for a folder of one simulation).
inline std::map<int, SourceState> ReadSourceStates(const std::string& folder, int sim = 0) {
  std::map<int, SourceState> states;
  std::map<int, int> groupOf;
  auto other = [sim](const std::vector<std::string>& f) { return sim != 0 && std::atoi(f[0].c_str()) != sim; };
  for (const auto& f : SourceRecords(folder, "State.txt")) {
    if (f.size() < 25 || other(f)) continue;
    const int id = std::atoi(f[2].c_str());
    groupOf[id] = std::atoi(f[3].c_str());
    states[id].background = std::atoi(f[9].c_str());
    states[id].movie = f[24];
  }
  for (const auto& f : SourceRecords(folder, "Utter.txt")) {
    if (f.size() < 6 || other(f)) continue;
    const int group = std::atoi(f[2].c_str());
    for (auto& [id, state] : states)
      if (groupOf[id] == group) state.takes.emplace(std::atoi(f[4].c_str()), std::atoi(f[5].c_str()));
  }
  return states;
}

}  // namespace coursesources
