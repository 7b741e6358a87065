// The drive table: which host folder each Windows drive letter stands for.
//
// The system drive C: is the system root (see SpecialFolders.h) unless it is mapped
// explicitly; Z: is the host's root "/", so any host path has a Windows form. Other
// letters are unmapped until a caller maps them, for example to the mount point of a
// course disk. Safe to use from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

// What a drive is: a fixed folder, or a course disk (an optical volume or a disk folder).
enum class DriveKind { Fixed, Optical };

class DriveTable {
 public:
  static DriveTable& Instance();

  // Maps a drive letter (either case) to a host folder; an empty folder removes the mapping.
  void MapDrive(wchar_t letter, std::string hostRoot, DriveKind kind = DriveKind::Fixed);
  // The kind of a drive (Fixed for the defaults and for unmapped letters).
  DriveKind Kind(wchar_t letter) const;
  // The host folder of a drive (the system root is created if missing), or nothing for an
  // unmapped drive.
  std::optional<std::string> HostRoot(wchar_t letter) const;
  // Every mapped drive (upper-case letter -> host folder), the defaults included; creates nothing.
  std::map<wchar_t, std::string> Drives() const;
  // Back to the defaults (C: the system root, Z: the host root).
  void Reset();

 private:
  DriveTable() = default;
  std::optional<std::string> Root(wchar_t letter, bool create) const;

  mutable std::mutex m_mutex;
  std::map<wchar_t, std::string> m_mapDrives;  // explicit mappings; "" marks a removed default
  std::map<wchar_t, DriveKind> m_mapKinds;
};

}  // namespace plat
