/*
 * Translates between Windows-style paths and host paths, and compares, splits and matches file
 * names. ToHostPath picks a starting folder from the form of the path, splits and normalises the
 * rest, then walks it one component at a time. The walk tries the exact name first and only then
 * one that differs in case, which FoundNames answers from memory or by reading the folder. That
 * memory is shared by the whole process under a mutex. ToWindowsPath goes the other way using the
 * text and the drive table.
 */
#include "platform/core/PathMap.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/CharClass.h"
#include "platform/core/DriveTable.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

wchar_t FoldCase(wchar_t c) { return ToUpper(c); }

// "." and ".." resolved by name, never above the start.
std::vector<std::wstring> Normalise(const std::vector<std::wstring>& parts) {
  std::vector<std::wstring> out;
  for (const auto& part : parts) {
    if (part == L".") continue;
    if (part == L"..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(part);
  }
  return out;
}

bool Exists(const std::string& hostPath) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still counts as an entry.
  return ::lstat(hostPath.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder stands for the current one, and "/" already ends in the separator.
  return folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
}

// The entry of a folder whose name equals the component without regard to case, read from the
// folder.
bool ScanNoCase(const std::string& folder, std::wstring_view component, std::string& found) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (FileNamesEqual(FromUtf8(name), component)) {
      found = name;
      return true;
    }
  }
  return false;
}

// The names found so, by folder and component in capitals. Paths often come in another case than
// the files' (the resource manager lower-cases its paths), and every open of such a path read the
// same folders again. A remembered name is the answer while an entry of that name still exists
// and equals the component; otherwise the folder is read again. Any thread.
class FoundNames {
 public:
  bool Find(const std::string& folder, std::wstring_view component, std::string& found) {
    const Key key{folder, Capitals(component)};
    {
      std::lock_guard lock(m_mutex);
      if (auto it = m_names.find(key); it != m_names.end()) {
        if (FileNamesEqual(FromUtf8(it->second), component) && Exists(Join(folder, it->second))) {
          found = it->second;
          return true;
        }
        // The entry was removed or renamed since, so the name is forgotten and the folder is read
        // below.
        m_names.erase(it);
      }
    }
    // The folder is read without the mutex, so a slow read does not hold up other threads; two of
    // them may read the same folder and store the same key. A failed search is not remembered, so
    // a file created later is found.
    if (!ScanNoCase(folder, component, found)) return false;
    std::lock_guard lock(m_mutex);
    // The map is emptied as a whole when full; names still in use come back at their next lookup.
    if (m_names.size() >= kMostNames) m_names.clear();
    m_names[key] = found;
    return true;
  }

 private:
  static constexpr std::size_t kMostNames = 4096;
  using Key = std::pair<std::string, std::wstring>;

  static std::wstring Capitals(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldCase(c);
    return out;
  }

  std::mutex m_mutex;
  std::map<Key, std::string> m_names;
};

bool FindNoCase(const std::string& folder, std::wstring_view component, std::string& found) {
  static FoundNames* names = new FoundNames;  // never destroyed: paths are resolved until the end
  return names->Find(folder, component, found);
}

// With a folder "data" under the base, the parts "Data", "new.txt" go like this: "Data" does not
// exist as written, the search finds "data", and the base becomes ".../data". "new.txt" is found
// in neither way, so looking ends and it is appended as given. Later parts are then appended
// without touching the disk, as nothing can exist below a missing entry.
std::string Resolve(std::string base, const std::vector<std::wstring>& parts) {
  bool looking = true;
  for (const auto& part : parts) {
    const std::string exact = ToUtf8(part);
    std::string next = Join(base, exact);
    if (looking && !Exists(next)) {
      std::string found;
      if (FindNoCase(base, part, found)) {
        next = Join(base, found);
      } else {
        looking = false;
      }
    }
    base = std::move(next);
  }
  return base;
}

}  // namespace

std::string ToHostPath(std::wstring_view path) {
  if (path.empty()) return {};
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') return {};  // UNC
  std::string root;
  std::wstring_view rest = path;
  if (path.size() >= 2 && path[1] == L':') {
    const auto hostRoot = DriveTable::Instance().HostRoot(path[0]);
    if (!hostRoot) return {};
    root = *hostRoot;
    rest = path.substr(2);
  } else if (path[0] == L'/') {
    root = "/";
  } else if (path[0] == L'\\') {
    const auto hostRoot = DriveTable::Instance().HostRoot(L'C');
    if (!hostRoot) return {};
    root = *hostRoot;
  }
  const auto parts = Normalise(SplitPathComponents(rest));
  std::string host = Resolve(root, parts);
  // A relative path that reduces to nothing, such as "a\..", means the current folder.
  if (host.empty()) host = root.empty() ? "." : root;
  return host;
}

std::wstring ToWindowsPath(std::string_view hostPath) {
  std::wstring wide = FromUtf8(hostPath);
  if (wide.empty() || wide[0] != L'/') {
    for (auto& c : wide) {
      if (c == L'/') c = L'\\';
    }
    return wide;
  }
  wchar_t bestLetter = 0;
  std::size_t bestLength = 0;
  for (const auto& [letter, root] : DriveTable::Instance().Drives()) {
    const std::wstring wroot = FromUtf8(root);
    const bool isRoot = wroot == L"/";
    // The root must end at a component boundary. With the root "/home/u/c", the path "/home/u/c/f"
    // is under it, but "/home/u/cd" is not, because the character after the root is "d".
    const bool under = isRoot || (wide.compare(0, wroot.size(), wroot) == 0 &&
                                  (wide.size() == wroot.size() || wide[wroot.size()] == L'/'));
    // Length 0 for "/" keeps the path's leading slash in the rest and lets any longer root win.
    const std::size_t length = isRoot ? 0 : wroot.size();
    if (under && (bestLetter == 0 || length > bestLength)) {
      bestLetter = letter;
      bestLength = length;
    }
  }
  if (bestLetter == 0) return {};
  std::wstring rest = wide.substr(bestLength);
  for (auto& c : rest) {
    if (c == L'/') c = L'\\';
  }
  // The path of the drive's own folder leaves an empty rest, which becomes "C:\" rather than "C:".
  if (rest.empty() || rest[0] != L'\\') rest.insert(rest.begin(), L'\\');
  return std::wstring{bestLetter, L':'} + rest;
}

bool JoinRelativePath(std::wstring_view folder, std::wstring_view name, std::wstring& out) {
  if (name.empty() || IsSeparator(name[0])) return false;
  if (name.find(L':') != std::wstring_view::npos) return false;
  for (const auto& part : SplitPathComponents(name)) {
    // Only a whole component counts, so a name such as "a..b" is accepted.
    if (part == L"..") return false;
  }
  std::wstring joined(folder);
  if (!joined.empty() && !IsSeparator(joined.back())) joined.push_back(L'\\');
  joined.append(name);
  out = std::move(joined);
  return true;
}

std::vector<std::wstring> SplitPathComponents(std::wstring_view path, std::wstring_view separators) {
  std::vector<std::wstring> parts;
  std::wstring current;
  for (wchar_t c : path) {
    if (separators.find(c) != std::wstring_view::npos) {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before it is used again.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool FileNamesEqual(std::wstring_view a, std::wstring_view b) { return CompareNoCase(a, b) == 0; }

bool MatchesFilePattern(std::wstring_view pattern, std::wstring_view name) {
  if (pattern == L"*.*" || pattern == L"*") return true;
  // Iterative glob with one back-tracking point for the last "*".
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = n;
    } else if (star != std::wstring_view::npos) {
      // The last "*" takes one more character and the match resumes after it. For "*ab" and "aab",
      // the first try matches "a" and fails at the second "a"; mark goes to 1, and "ab" then
      // matches to the end.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace plat
