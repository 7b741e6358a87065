/*
 * Checks the memory stream and the file stream through their public calls. The memory tests follow
 * how capacity, length and position move together, how the buffer is lent out, and how the stream
 * is saved and loaded through an archive. The file tests work in a fresh temporary folder and
 * separate the opens that return false from those that throw. Where a test looks at stored bytes,
 * it closes the archive or file first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/storage/MemoryByteStream.h"
#include "resources/TStreamFile.h"
#include "resources/TStreamMemory.h"
#include "TempFolder.h"

namespace {

// The numbers in the table below stand in this order, so {64, 4, 4} means capacity 64, length 4
// and position 4.
struct MemoryState {
  DWORD capacity, length, position;
};

TEST(StreamMemory, GrowsAndMovesAsDocumented) {
  struct Case {
    const char* what;
    DWORD growth;
    std::function<void(TStreamMemory&)> run;
    MemoryState expected;
  };
  const BYTE six[6] = {1, 2, 3, 4, 5, 6};
  // In the first row the second write covers offsets 1 to 3, so the length is 4 and not 6. In the
  // second, 6 bytes with a step of 4 need two steps, which makes the capacity 8. Origin 0 counts
  // from the start and 2 from the end, so -1 from the end of 6 bytes gives position 5.
  const std::vector<Case> cases = {
      {"write 3, seek 1, write 3", 64,
       [&](TStreamMemory& s) { s.Write(six, 3); s.Seek(1, 0); s.Write(six, 3); }, {64, 4, 4}},
      {"write across a step", 4, [&](TStreamMemory& s) { s.Write(six, 6); }, {8, 6, 6}},
      {"seek from the end by -1", 16, [&](TStreamMemory& s) { s.Write(six, 6); s.Seek(static_cast<LONG>(0xFFFFFFFF), 2); }, {16, 6, 5}},
      {"seek beyond the end stops at it", 16, [&](TStreamMemory& s) { s.Write(six, 6); s.Seek(5, 2); }, {16, 6, 6}},
      {"an unknown origin changes nothing", 16, [&](TStreamMemory& s) { s.Write(six, 6); EXPECT_EQ(s.Seek(0, 7), 0xFFFFFFFFu); }, {16, 6, 6}},
      {"set length pulls the position back", 16, [&](TStreamMemory& s) { s.Write(six, 6); s.SetLength(2); }, {16, 2, 2}},
      {"growth step 0 writes nothing beyond the block", 0, [&](TStreamMemory& s) { EXPECT_EQ(s.Write(six, 6), 0u); }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new stream, so no state carries over from the row before.
    TStreamMemory s(c.growth);
    c.run(s);
    EXPECT_EQ(s.GetCapacity(), c.expected.capacity);
    EXPECT_EQ(s.GetLength(), c.expected.length);
    EXPECT_EQ(s.GetPosition(), c.expected.position);
  }
}

TEST(StreamMemory, ReadIsCutAtTheEnd) {
  TStreamMemory s(64);
  const BYTE six[6] = {1, 2, 3, 4, 5, 6};
  s.Write(six, 6);
  // From offset 4 only the bytes 5 and 6 are left, so a request for 10 returns 2.
  s.Seek(4, 0);
  BYTE out[10] = {};
  EXPECT_EQ(s.Read(out, 10), 2u);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(s.GetPosition(), 6u);
  // Reading at the end gives 0 bytes and does not throw.
  EXPECT_EQ(s.Read(out, 10), 0u);
}

TEST(StreamMemory, BufferPointerCommands) {
  TStreamMemory s(16);
  BYTE* start = nullptr;
  BYTE* end = nullptr;
  EXPECT_EQ(s.GetBufferPointer(TStream::bufferCheck, 0, nullptr, nullptr), 1u);
  // The call lends out room for 5 bytes to be filled through the pointers.
  EXPECT_EQ(s.GetBufferPointer(TStream::bufferWrite, 5, &start, &end), 5u);
  std::fill(start, end, BYTE{9});
  // The commit names the number of bytes filled in, and the length is checked only after it.
  s.GetBufferPointer(TStream::bufferCommit, 5, nullptr, nullptr);
  EXPECT_EQ(s.GetLength(), 5u);
  s.Seek(0, 0);
  // The largest DWORD asks for more than there is, so the call returns the 5 bytes up to the end.
  // It also moves the position past them, as a read does.
  EXPECT_EQ(s.GetBufferPointer(TStream::bufferRead, 0xFFFFFFFF, &start, &end), 5u);
  EXPECT_EQ(*start, 9);
  EXPECT_EQ(s.GetPosition(), 5u);
  // A file stream answers the same check with 0, so callers can ask before they rely on direct
  // buffer access.
  TStreamFile file;
  EXPECT_EQ(file.GetBufferPointer(TStream::bufferCheck, 0, nullptr, nullptr), 0u);
}

TEST(StreamMemory, UnsupportedOperationsThrow) {
  TStreamMemory s;
  EXPECT_THROW(s.GetArchive(TRUE), plat::CNotSupportedException);
  EXPECT_THROW(s.LockRange(0, 1), plat::CNotSupportedException);
  EXPECT_THROW(s.Remove(L"x"), plat::CNotSupportedException);
}

TEST(StreamMemory, SerializedFormRoundTrips) {
  TStreamMemory s(32);
  s.Open(L"C:\\a.bin", 0);
  s.Write("hello", 5);
  plat::CMemoryByteStream bytes;
  {
    // The archive buffers its output, so it is destroyed with this block before the size is
    // checked. The name's 8 characters take 16 bytes after a 4-byte prefix, and the whole record
    // comes to 46 bytes.
    plat::CArchive ar(&bytes, plat::CArchive::store);
    s.Serialize(ar);
  }
  // mode 1, name, owned, position, capacity, length, growth, 5 bytes
  EXPECT_EQ(bytes.Bytes().size(), 1u + 4 + 16 + 4 + 16 + 5);
  bytes.Seek(0, 0);
  TStreamMemory t;
  plat::CArchive ar(&bytes, plat::CArchive::load);
  t.Serialize(ar);
  EXPECT_EQ(t.GetFileName(), L"C:\\a.bin");
  EXPECT_EQ(t.GetLength(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(t.GetBuffer()), 5), "hello");
}

TEST(StreamMemory, SerializedLengthBeyondTheDataIsAnError) {
  plat::CMemoryByteStream bytes;
  {
    plat::CArchive ar(&bytes, plat::CArchive::store);
    // The fields follow the order of the saved form: mode, name, owned, position, capacity, length
    // and growth. Capacity and length claim 0x7FFFFFFF bytes, but no data follows, so loading has
    // to end in an archive exception.
    ar << BYTE{1} << std::wstring(L"x") << DWORD{1} << DWORD{0} << DWORD{0x7FFFFFFF} << DWORD{0x7FFFFFFF} << DWORD{16};
  }
  bytes.Seek(0, 0);
  TStreamMemory t;
  plat::CArchive ar(&bytes, plat::CArchive::load);
  EXPECT_THROW(t.Serialize(ar), plat::CArchiveException);
}

TEST(StreamFile, OpeningAMissingFileGivesFalseEvenAfterAnOpenFile) {
  TempFolder dir;
  { std::ofstream(dir.Path() / "there.bin") << "abc"; }
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("there.bin"), 0));
  EXPECT_EQ(s.GetLength(), 3u);
  // The failed open also lets go of the file opened before: the length drops from 3 to 0.
  EXPECT_FALSE(s.Open(dir.Win("missing.bin"), 0));
  EXPECT_EQ(s.GetLength(), 0u);
  EXPECT_FALSE(s.Open(dir.Win(), 0));  // a folder
}

TEST(StreamFile, CreateMakesTheFileAndNamesItsFullPath) {
  TempFolder dir;
  TStreamFile s;
  // The folder is new, so the open can only succeed by creating the file.
  ASSERT_TRUE(s.Open(dir.Win("new.bin"), 0x1000 | 0x0002));
  EXPECT_EQ(s.GetFileName(), dir.Win("new.bin"));
  EXPECT_EQ(s.Write("xyz", 3), 3u);
  // Closed first, so that the size on disk includes the bytes just written.
  s.Close();
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "new.bin"), 3u);
}

TEST(StreamFile, NamesAreMatchedWithoutRegardToCase) {
  TempFolder dir;
  std::filesystem::create_directories(dir.Path() / "Sound" / "Hello");
  { std::ofstream(dir.Path() / "Sound" / "Hello" / "Resource.trd") << "x"; }
  TStreamFile s;
  // Both folders and the file name differ in case from what is on disk, so each part of the path
  // has to be matched.
  EXPECT_TRUE(s.Open(dir.Win("SOUND\\hello\\resource.TRD"), 0));
}

TEST(StreamFile, AnExistingFileThatCannotBeOpenedThrows) {
  // Permission bits do not stop root, so the open below would succeed and the test would fail for
  // no good reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every file";
  TempFolder dir;
  const auto path = dir.Path() / "locked.bin";
  { std::ofstream(path) << "x"; }
  // The file exists but cannot be read, which must throw, unlike a missing file, which gives
  // false. The temporary folder can still be removed, because deleting depends on the folder's
  // permissions.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  TStreamFile s;
  EXPECT_THROW(s.Open(dir.Win("locked.bin"), 0), plat::CFileException);
}

TEST(StreamFile, ArchiveWritesAndReadsThroughTheFile) {
  TempFolder dir;
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("a.trd"), 0x1000 | 0x0002));
  plat::CArchive* ar = s.GetArchive(FALSE);
  *ar << DWORD{7} << std::wstring(L"abc");
  // Closing the archive sends its buffered bytes to the file. The length is then 4 for the number
  // plus 10 for the text, a 4-byte prefix and three 2-byte characters.
  s.CloseArchive();
  EXPECT_EQ(s.GetLength(), 4u + 10);
  // Writing left the position at the end, so the stream is rewound before loading.
  s.Seek(0, 0);
  ar = s.GetArchive(TRUE);
  DWORD v = 0;
  std::wstring text;
  *ar >> v >> text;
  s.CloseArchive();
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(text, L"abc");
  EXPECT_EQ(s.GetPosition(), 14u);
}

}  // namespace
