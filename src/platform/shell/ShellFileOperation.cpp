/*
 * Copies and deletes files and folders, by name or by pattern. Both operations first have Matches
 * turn the source into a list of host paths and then handle the items one by one, going on after a
 * failure and reporting it at the end. Since the list is complete before the first copy, files
 * created by the copying are not picked up as sources.
 */
#include "platform/shell/ShellFileOperation.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/FileFind.h"
#include "platform/core/PathMap.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

bool HasWildcard(std::wstring_view path) {
  const auto slash = path.find_last_of(L"\\/");
  const auto last = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  return last.find_first_of(L"*?") != std::wstring_view::npos;
}

// The host paths of the items a name or pattern stands for ("." and ".." left out).
std::vector<fs::path> Matches(std::wstring_view source) {
  std::vector<fs::path> items;
  if (!HasWildcard(source)) {
    const std::string host = ToHostPath(source);
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts and can
    // be deleted.
    if (!host.empty() && fs::exists(fs::symlink_status(host, error))) items.emplace_back(host);
    return items;
  }
  CFileFind find;
  BOOL more = find.FindFile(source);
  while (more) {
    // Moves on to the item read below; its result tells whether another one follows.
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    const std::string host = ToHostPath(find.GetFilePath());
    if (!host.empty()) items.emplace_back(host);
  }
  return items;
}

bool CopyItem(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // Source and destination are the same file, so there is nothing to replace it with.
  if (fs::equivalent(from, to, error)) return false;
  if (fs::is_directory(from, error)) {
    // A folder copied into itself would never end.
    const fs::path source = fs::weakly_canonical(from, error), target = fs::weakly_canonical(to, error);
    // Compares whole path components: "/a/b" into "/a/b/c" uses up the source and is refused,
    // while "/a/bc" differs at the last component and is allowed.
    const auto [end, rest] = std::mismatch(source.begin(), source.end(), target.begin(), target.end());
    if (end == source.end()) return false;
    fs::create_directories(to, error);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
  }
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), error);
  error.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

BOOL ShellCopy(std::wstring_view from, std::wstring_view to) {
  const auto items = Matches(from);
  const std::string target = ToHostPath(to);
  if (items.empty() || target.empty()) return FALSE;
  std::error_code error;
  // Decided once before the loop, so that folders created during the copy don't change where later
  // items go.
  const bool intoFolder = HasWildcard(from) || fs::is_directory(target, error);
  bool ok = true;
  for (const auto& item : items) {
    const fs::path destination = intoFolder ? fs::path(target) / item.filename() : fs::path(target);
    if (intoFolder) fs::create_directories(target, error);
    // CopyItem stands on the left of && so that it still runs after an earlier item has failed.
    ok = CopyItem(item, destination) && ok;
  }
  return ok ? TRUE : FALSE;
}

BOOL ShellDelete(const std::vector<std::wstring>& paths) {
  bool ok = !paths.empty();
  for (const auto& path : paths) {
    const auto items = Matches(path);
    if (items.empty()) ok = false;
    for (const auto& item : items) {
      std::error_code error;
      // A symbolic link is removed itself; what it points to stays.
      fs::remove_all(item, error);
      if (error) ok = false;
    }
  }
  return ok ? TRUE : FALSE;
}

}  // namespace plat
