/*
 * Decides whether a path named in a database's settings stays inside the course folder. Both sides
 * are made absolute with links followed before they are compared, so a link or ".." is judged by
 * where it ends.
 */
#include "platform/speech/AsrDatabasePaths.h"

#include <system_error>

namespace plat {

namespace {

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return error ? std::filesystem::path() : out;
}

// Compares whole components: against "/course", "/course/a" gives "a" and is inside, while
// "/course2" gives "../course2" and is not. An empty path, Resolved's sign of failure, is never
// inside.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty()) return false;
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path AsrCourseFolder(const std::string& databaseFolder) {
  return Resolved(databaseFolder).parent_path().parent_path();
}

bool AsrPathInsideCourse(const std::filesystem::path& course, const std::filesystem::path& databaseRoot,
                         const std::string& setting, const std::string& value, std::filesystem::path& out,
                         std::string& error) {
  const std::filesystem::path named(value);
  out = value.find('\0') == std::string::npos ? Resolved(named.is_absolute() ? named : databaseRoot / named)
                                                : std::filesystem::path();
  if (IsInside(out, course)) return true;
  error = setting + " '" + value + "' leaves the course folder " + course.string();
  return false;
}

}  // namespace plat
