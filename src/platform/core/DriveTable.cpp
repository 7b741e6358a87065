/*
 * Resolves drive letters to host folders in two layers: explicit mappings under a lock, then
 * built-in defaults for C and Z. Letters are folded to upper case before each lookup. Using a
 * drive may create the system root, while listing the drives does not.
 */
#include "platform/core/DriveTable.h"

#include "platform/core/SpecialFolders.h"

namespace plat {
namespace {

wchar_t DriveKey(wchar_t letter) {
  if (letter >= L'a' && letter <= L'z') return static_cast<wchar_t>(letter - L'a' + L'A');
  return letter;
}

bool IsDriveLetter(wchar_t key) { return key >= L'A' && key <= L'Z'; }

// The system root is created when a path on C: is used, not when paths are only named.
std::optional<std::string> DefaultRoot(wchar_t key, bool create) {
  if (key == L'C') return GetSpecialFolderHostPath(SpecialFolder::SystemDrive, create);
  if (key == L'Z') return std::string("/");
  return std::nullopt;
}

}  // namespace

DriveTable& DriveTable::Instance() {
  static DriveTable table;
  return table;
}

// Anything but a letter is ignored. Trailing slashes go, so "/mnt/cd/" is stored as "/mnt/cd", but
// "/" itself stays.
void DriveTable::MapDrive(wchar_t letter, std::string hostRoot, DriveKind kind) {
  const wchar_t key = DriveKey(letter);
  if (!IsDriveLetter(key)) return;
  while (hostRoot.size() > 1 && hostRoot.back() == '/') hostRoot.pop_back();
  std::lock_guard lock(m_mutex);
  m_mapKinds[key] = hostRoot.empty() ? DriveKind::Fixed : kind;
  // An empty root is stored, not erased, because a missing entry would bring the default of C or Z
  // back.
  m_mapDrives[key] = std::move(hostRoot);
}

DriveKind DriveTable::Kind(wchar_t letter) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_mapKinds.find(DriveKey(letter));
  return it != m_mapKinds.end() ? it->second : DriveKind::Fixed;
}

std::optional<std::string> DriveTable::HostRoot(wchar_t letter) const { return Root(letter, true); }

std::optional<std::string> DriveTable::Root(wchar_t letter, bool create) const {
  const wchar_t key = DriveKey(letter);
  if (!IsDriveLetter(key)) return std::nullopt;
  {
    std::lock_guard lock(m_mutex);
    const auto it = m_mapDrives.find(key);
    if (it != m_mapDrives.end()) {
      if (it->second.empty()) return std::nullopt;
      return it->second;
    }
  }
  // Reached with the lock released, so creating a folder does not hold up other threads.
  return DefaultRoot(key, create);
}

std::map<wchar_t, std::string> DriveTable::Drives() const {
  std::map<wchar_t, std::string> drives;
  for (wchar_t key = L'A'; key <= L'Z'; ++key) {
    // Root takes the lock for each letter, so this loop must not hold it; a mapping changed
    // meanwhile may show up in part of the result.
    if (auto root = Root(key, false)) drives[key] = *root;
  }
  return drives;
}

void DriveTable::Reset() {
  std::lock_guard lock(m_mutex);
  m_mapDrives.clear();
  m_mapKinds.clear();
}

}  // namespace plat
