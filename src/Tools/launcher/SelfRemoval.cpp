/*
 * Collects paths in one list for the whole process while the script runs, and deletes them in the
 * order of recording when the run ends.
 */
#include "Tools/launcher/SelfRemoval.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/PathMap.h"

namespace {

struct Removal {
  std::string hostPath;
  bool removeFolder = false;
};

std::vector<Removal>& Recorded() {
  static std::vector<Removal> s_removals;
  return s_removals;
}

}  // namespace

void RecordRemovalAtEnd(std::string_view path, bool removeFolder) {
  const std::string host = plat::ToHostPath(ToWideText(path));
  if (host.empty()) return;
  // Made absolute now, because the current directory may be a different one when the list is
  // carried out.
  Recorded().push_back({std::filesystem::absolute(host).lexically_normal().string(), removeFolder});
  LauncherTrace(std::string(path) + " is deleted when the launcher ends");
}

void CarryOutRemovals() {
  for (const auto& removal : Recorded()) {
    std::error_code ec;
    const std::filesystem::path file(removal.hostPath);
    // symlink_status looks at the link itself, so a link is removed and its target stays.
    // Directories are left alone.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)) ||
        std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
      std::filesystem::remove(file, ec);
    }
    // is_empty must run before ec is tested, since it resets the code left by the steps above.
    if (removal.removeFolder && std::filesystem::is_empty(file.parent_path(), ec) && !ec) {
      std::filesystem::remove(file.parent_path(), ec);
    }
  }
  Recorded().clear();
}
