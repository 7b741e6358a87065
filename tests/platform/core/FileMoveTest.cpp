// Moving files with replacement and across file systems, and the free-space query.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/core/DriveTable.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TempHome.h"

namespace {

using testing_support::TempHome;

// Both files live on the same drive, so this covers the plain rename path. The two contents
// differ, which lets one read of b.txt tell whether the move replaced it or left it alone.
TEST(FileMove, ReplacingAnExistingTargetOnlyWhenAsked) {
  TempHome home;
  home.Write("drive_c/a.txt", "new");
  home.Write("drive_c/b.txt", "old");
  EXPECT_FALSE(plat::MoveFileEx(L"C:\\a.txt", L"C:\\b.txt", 0));
  EXPECT_EQ(plat::GetLastFileError(), EEXIST);
  EXPECT_EQ(home.Read("drive_c/b.txt"), "old");
  EXPECT_TRUE(plat::MoveFileEx(L"C:\\a.txt", L"C:\\b.txt", plat::MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(home.Read("drive_c/b.txt"), "new");
  EXPECT_FALSE(home.Exists("drive_c/a.txt"));

  // Each row is run with both flags set, so a failure comes from the paths and not from a
  // permission the caller left out.
  const struct {
    const char* what;
    const wchar_t* from;
    const wchar_t* to;
    int error;
  } failures[] = {
      {"a missing source", L"C:\\gone.txt", L"C:\\c.txt", ENOENT},
      {"a folder as target", L"C:\\b.txt", L"C:\\folder", EISDIR},
      {"a missing target folder", L"C:\\b.txt", L"C:\\nowhere\\c.txt", ENOENT},
  };
  // The folder has to exist before the loop runs. Without it the second row would be an ordinary
  // rename of b.txt to a free name and would succeed.
  std::filesystem::create_directories(home / "drive_c/folder");
  for (const auto& f : failures) {
    EXPECT_FALSE(plat::MoveFileEx(f.from, f.to, plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_COPY_ALLOWED))
        << f.what;
    EXPECT_EQ(plat::GetLastFileError(), f.error) << f.what;
  }
  // b.txt is the source in two of the failing rows, so a failed move must leave its source in
  // place with its content.
  EXPECT_EQ(home.Read("drive_c/b.txt"), "new");
}

TEST(FileMove, AcrossFileSystemsTheFileIsCopiedThenRemoved) {
  TempHome home;
  struct stat a {}, b {};
  // Differing device numbers prove that a rename between the two places cannot work. On one shared
  // file system the move would succeed without a copy and the EXDEV check below would fail, so the
  // test is skipped.
  if (::stat(home.Path().c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system beside " << home.Path();
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/dev/shm/orv-move-XXXXXX";
  const std::string other = ::mkdtemp(pattern);
  plat::DriveTable::Instance().MapDrive(L'M', other);
  home.Write("drive_c/pack.trl", "library bytes");
  home.Write("drive_c/old.trl", "x");
  // A one-byte file already sits at the target, so the move must both replace and copy.
  std::filesystem::copy_file(home / "drive_c/old.trl", other + "/pack.trl");
  // Permission to replace does not imply permission to copy: the rename's EXDEV is reported as it
  // is.
  EXPECT_FALSE(plat::MoveFileEx(L"C:\\pack.trl", L"M:\\pack.trl", plat::MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(plat::GetLastFileError(), EXDEV);
  EXPECT_TRUE(plat::MoveFileEx(L"C:\\pack.trl", L"M:\\pack.trl",
                               plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_COPY_ALLOWED));
  EXPECT_FALSE(home.Exists("drive_c/pack.trl"));
  std::ifstream in(other + "/pack.trl");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "library bytes");
  // No pack.trl.part may be left beside the target once the move has succeeded.
  EXPECT_FALSE(std::filesystem::exists(other + "/pack.trl.part"));
  std::filesystem::remove_all(other);
}

TEST(DiskFreeSpace, TheDrivesFileSystemOrTheTestHook) {
  TempHome home;
  DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  ASSERT_TRUE(plat::GetDiskFreeSpace(L"C:\\", &sectors, &bytes, &freeClusters, &total));
  // Sectors per cluster times bytes per sector is the cluster size, the unit in which the free and
  // total counts are given.
  EXPECT_GT(sectors * bytes, 0u);
  EXPECT_GT(total, 0u);
  EXPECT_LE(freeClusters, total);
  EXPECT_FALSE(plat::GetDiskFreeSpace(L"Q:\\", &sectors, &bytes, &freeClusters, &total));

  // The hook answers in free bytes for a root path, here 3 << 20 = 3145728, and an empty optional
  // makes the query fail for that root.
  plat::SetDiskFreeSpaceHook([](std::wstring_view root) -> std::optional<ULONGLONG> {
    if (root == L"D:\\") return std::nullopt;
    return ULONGLONG{3} << 20;
  });
  ASSERT_TRUE(plat::GetDiskFreeSpace(L"C:\\", &sectors, &bytes, &freeClusters, nullptr));
  // Widening the first factor makes the whole product 64-bit. The hook's byte count must come back
  // exactly, with nothing lost to rounding into clusters.
  EXPECT_EQ(ULONGLONG{sectors} * bytes * freeClusters, ULONGLONG{3} << 20);
  EXPECT_FALSE(plat::GetDiskFreeSpace(L"D:\\", &sectors, &bytes, &freeClusters, &total));
  // The hook is set through a free function and would outlive this test, so it is cleared for
  // those that follow.
  plat::SetDiskFreeSpaceHook({});
}

}  // namespace
