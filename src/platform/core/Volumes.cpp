/*
 * Keeps the drive table in step with the disks found on the host and answers drive queries from
 * that table. RescanVolumes compares a new FindCourseDisks list with the letters it gave out
 * earlier, drops those that no longer hold, maps new disks and reports the changes after releasing
 * its lock. GetLogicalDrives rescans first; GetDriveTypeW and GetVolumeInformationW read the table
 * as it stands, so they know a new disk only after a rescan.
 */
#include "platform/core/Volumes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/DriveTable.h"
#include "platform/core/SpecialFolders.h"

namespace plat {
namespace {

constexpr std::size_t kMaxLabel = 99;
constexpr char kLabelFile[] = ".volume-label";

// The mutex guards all the other fields. disks records which letters RescanVolumes assigned
// itself, so that it leaves drives mapped by others alone.
struct Sources {
  std::mutex mutex;
  std::string mounts;
  std::string labels;
  VolumeChangeSink sink;
  std::map<wchar_t, std::string> disks;  // the letters given to course disks, and their roots
};

Sources& State() {
  static Sources sources;
  return sources;
}

// Decodes the octal escapes of the mount table (\040 for a space).
std::string UnescapeMount(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A first digit of at most 3 keeps the value within one byte (\377 is 255). An incomplete
    // escape is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
        field[i + 3] >= '0' && field[i + 3] <= '7') {
      // \040 gives 0 * 64 + 4 * 8 + 0 = 32, a space.
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// Decodes the \xNN escapes of udev's label link names.
std::string UnescapeLabel(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      // Both digits were checked above, so stoi cannot throw; \x20 gives 32.
      out.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

// UTF-8 with every byte that begins no valid sequence replaced by U+FFFD.
std::wstring DecodeUtf8(const std::string& text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length; 0 marks a byte that cannot begin a sequence.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values beyond Unicode and surrogates. With length 0 valid is already
    // false, so the table is not consulted.
    valid = valid && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? static_cast<wchar_t>(code) : L'\xFFFD');
    // After a bad byte decoding moves on by one, so the bytes behind it get their own chance to
    // start a sequence.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::wstring CutLabel(const std::string& utf8) {
  std::string text = utf8;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::wstring label = DecodeUtf8(text);
  // The limit counts decoded characters, not bytes, and line ends are already gone.
  if (label.size() > kMaxLabel) label.resize(kMaxLabel);
  return label;
}

// The label of an optical device, from the label links that point to it.
std::wstring OpticalLabel(const std::string& device, const std::string& labelFolder) {
  std::error_code ec;
  // Both sides are resolved to their real paths, because the label entries are links and the mount
  // table may itself name a link.
  const auto target = std::filesystem::canonical(device, ec);
  if (ec) return {};
  for (std::filesystem::directory_iterator it(labelFolder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so that a dangling link skips only itself instead of ending the loop.
    std::error_code linkError;
    const auto linked = std::filesystem::canonical(it->path(), linkError);
    if (!linkError && linked == target) return CutLabel(UnescapeLabel(it->path().filename().string()));
  }
  return {};
}

}  // namespace

std::wstring ReadVolumeLabel(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // 99 characters of at most 4 bytes need 396 bytes. This bounds the read for a large file, and a
  // sequence cut at the buffer's end lies past the 99th character.
  std::string bytes(kMaxLabel * 4, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A shorter file sets the stream's fail state, but gcount still tells how many bytes arrived.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return CutLabel(bytes);
}

std::vector<CourseDisk> FindCourseDisks() {
  std::string mountsFile;
  std::string labelFolder;
  {
    // Held only to copy the two settings; the slow file reads run unlocked.
    std::lock_guard lock(State().mutex);
    mountsFile = State().mounts.empty() ? "/proc/self/mounts" : State().mounts;
    labelFolder = State().labels.empty() ? "/dev/disk/by-label" : State().labels;
  }
  std::vector<CourseDisk> optical;
  std::ifstream mounts(mountsFile);
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string device;
    std::string point;
    std::string type;
    if (!(fields >> device >> point >> type)) continue;
    if (type != "iso9660" && type != "udf") continue;
    optical.push_back(CourseDisk{UnescapeMount(point), OpticalLabel(UnescapeMount(device), labelFolder)});
  }
  // Each group is sorted on its own before joining, so optical volumes get letters ahead of
  // folders.
  std::sort(optical.begin(), optical.end(),
            [](const CourseDisk& a, const CourseDisk& b) { return a.m_strRoot < b.m_strRoot; });
  std::vector<CourseDisk> folders;
  std::error_code ec;
  const std::string media = GetSpecialFolderHostPath(SpecialFolder::Media, false);
  for (std::filesystem::directory_iterator it(media, ec), end; !ec && it != end; it.increment(ec)) {
    // A folder that cannot be examined is skipped without disturbing ec, which controls the loop.
    std::error_code fileError;
    const auto labelPath = it->path() / kLabelFile;
    if (!std::filesystem::is_regular_file(labelPath, fileError)) continue;
    folders.push_back(CourseDisk{it->path().string(), ReadVolumeLabel(labelPath.string())});
  }
  std::sort(folders.begin(), folders.end(),
            [](const CourseDisk& a, const CourseDisk& b) { return a.m_strRoot < b.m_strRoot; });
  optical.insert(optical.end(), folders.begin(), folders.end());
  return optical;
}

void RescanVolumes() {
  // Must come before the lock below: FindCourseDisks takes the same mutex, which is not recursive.
  const std::vector<CourseDisk> present = FindCourseDisks();
  DriveTable& table = DriveTable::Instance();
  std::vector<std::pair<WPARAM, DWORD>> changes;
  VolumeChangeSink sink;
  {
    std::lock_guard lock(State().mutex);
    auto& disks = State().disks;
    for (auto it = disks.begin(); it != disks.end();) {
      const bool stays = std::any_of(present.begin(), present.end(),
                                     [&](const CourseDisk& d) { return d.m_strRoot == it->second; });
      const auto mapped = table.HostRoot(it->first);
      // A letter is kept only if the disk is present and the table still maps that letter to it.
      // If the letter was remapped, the disk loses it and may get another below.
      if (stays && mapped && *mapped == it->second) {
        ++it;
        continue;
      }
      // The table is changed only while it still holds this disk's root, so a mapping made by
      // someone else survives.
      if (mapped && *mapped == it->second) table.MapDrive(it->first, std::string());
      // The mask has one bit per letter from A: E: gives 1 << 4 = 0x10.
      changes.emplace_back(DBT_DEVICEREMOVECOMPLETE, 1u << (it->first - L'A'));
      it = disks.erase(it);
    }
    // Taken after the removals, so letters freed above can be given out again in the same scan.
    const auto drives = table.Drives();
    for (const CourseDisk& disk : present) {
      const bool known = std::any_of(disks.begin(), disks.end(),
                                     [&](const auto& entry) { return entry.second == disk.m_strRoot; });
      if (known) continue;
      for (wchar_t letter = L'D'; letter <= L'Y'; ++letter) {
        // The snapshot does not show letters assigned in this loop, so disks is checked as well.
        // With D to Y all taken, the disk gets no letter or event and is tried again at the next
        // rescan.
        if (drives.count(letter) || disks.count(letter)) continue;
        table.MapDrive(letter, disk.m_strRoot, DriveKind::Optical);
        disks[letter] = disk.m_strRoot;
        changes.emplace_back(DBT_DEVICEARRIVAL, 1u << (letter - L'A'));
        break;
      }
    }
    sink = State().sink;
  }
  // Called without the lock, so the sink may query the drives itself. Removals come before
  // arrivals, which matters when one letter is reused.
  if (sink) {
    for (const auto& [event, mask] : changes) sink(event, mask);
  }
}

void SetVolumeChangeSink(VolumeChangeSink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void SetVolumeSources(std::string mountsFile, std::string labelFolder) {
  std::lock_guard lock(State().mutex);
  State().mounts = std::move(mountsFile);
  State().labels = std::move(labelFolder);
}

DWORD GetLogicalDrives() {
  RescanVolumes();
  DWORD mask = 0;
  for (const auto& [letter, root] : DriveTable::Instance().Drives()) mask |= 1u << (letter - L'A');
  return mask;
}

namespace {

// The drive letter of a root path "X:\" (or "X:"), or 0.
wchar_t RootLetter(const wchar_t* root) {
  // Tested in this order so that a one-character string is not read past its terminator. Text
  // after the colon is ignored.
  if (root == nullptr || root[0] == 0 || root[1] != L':') return 0;
  const wchar_t c = root[0];
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
  return c >= L'A' && c <= L'Z' ? c : 0;
}

}  // namespace

UINT GetDriveTypeW(const wchar_t* root) {
  const wchar_t letter = RootLetter(root);
  if (letter == 0) return DRIVE_NO_ROOT_DIR;
  const auto drives = DriveTable::Instance().Drives();
  if (!drives.count(letter)) return DRIVE_NO_ROOT_DIR;
  return DriveTable::Instance().Kind(letter) == DriveKind::Optical ? DRIVE_CDROM : DRIVE_FIXED;
}

// Outputs are written only after the drive is found and its folder exists, so a FALSE return
// leaves them untouched. Each output pointer may be null.
BOOL GetVolumeInformationW(const wchar_t* root, wchar_t* name, DWORD nameSize, DWORD* serial, DWORD* maxComponent,
                           DWORD* flags, wchar_t* fileSystem, DWORD fileSystemSize) {
  const wchar_t letter = RootLetter(root);
  if (letter == 0) return FALSE;
  const auto drives = DriveTable::Instance().Drives();
  const auto it = drives.find(letter);
  if (it == drives.end()) return FALSE;
  std::error_code ec;
  if (!std::filesystem::is_directory(it->second, ec)) return FALSE;
  std::wstring label;
  std::wstring system = L"ext4";
  if (DriveTable::Instance().Kind(letter) == DriveKind::Optical) {
    system = L"CDFS";
    const auto labelPath = std::filesystem::path(it->second) / kLabelFile;
    if (std::filesystem::is_regular_file(labelPath, ec)) {
      label = ReadVolumeLabel(labelPath.string());
    } else {
      // Without a label file the label comes from a fresh scan, matched by root; if the disk has
      // gone, it stays empty.
      for (const CourseDisk& disk : FindCourseDisks()) {
        if (disk.m_strRoot == it->second) label = disk.m_strLabel;
      }
    }
  }
  if (name != nullptr && nameSize > 0) {
    // Leaves room for the terminator: size 5 turns "COURSE" into "COUR". The test for size 0 above
    // keeps the subtraction from wrapping round.
    const std::size_t n = std::min<std::size_t>(label.size(), nameSize - 1);
    std::copy_n(label.begin(), n, name);
    name[n] = 0;
  }
  if (serial) *serial = 0;
  if (maxComponent) *maxComponent = 255;
  if (flags) *flags = 0;
  if (fileSystem != nullptr && fileSystemSize > 0) {
    const std::size_t n = std::min<std::size_t>(system.size(), fileSystemSize - 1);
    std::copy_n(system.begin(), n, fileSystem);
    fileSystem[n] = 0;
  }
  return TRUE;
}

}  // namespace plat
