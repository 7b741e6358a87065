/*
 * Turns the manifest into entries kept in file order. Only the shape of a line is checked here;
 * kinds, words and source files are checked when the entries are written.
 */
#include "LibrarySource.h"

#include <fstream>
#include <sstream>

bool ReadLibrarySource(const std::filesystem::path& folder, LibrarySource& out, std::string& error) {
  const auto manifest = folder / "library.txt";
  std::ifstream in(manifest);
  if (!in) {
    error = "cannot read " + manifest.string();
    return false;
  }
  out.folder = folder;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    LibraryEntry entry;
    std::string source;
    if (!(fields >> entry.kind) || entry.kind[0] == '#') continue;
    if (!(fields >> entry.name >> entry.id >> entry.word >> source)) {
      error = manifest.string() + ":" + std::to_string(number) + ": expected <kind> <NAME> <id> <word> <file>";
      return false;
    }
    entry.source = folder / source;
    // Skipped lines are counted too, so the number matches the one a text editor shows.
    entry.line = number;
    out.entries.push_back(std::move(entry));
  }
  return true;
}
