/*
 * Writes trees of storages and streams into compound files, reads them back and compares them as
 * maps from path to contents. WriteTree and ReadTree walk the levels and leave each stream to
 * WriteStream and ReadStream. Two outside tools, olefile and gsf, check the format in one
 * direction each. The later tests change raw bytes of a small generated file and open it from
 * memory, expecting the exact contents or an error code. Elements and files are opened exclusively
 * in many places, so handles sit in inner scopes or are reset before the same thing is opened
 * again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/core/Text.h"
#include "platform/storage/IStorage.h"
#include "platform/storage/StorageTestSupport.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr DWORD kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

using CompoundFile = storage_test::ScratchFolder;

// The generator's sequence is fixed by the C++ standard, so the same size and seed give the same
// bytes and a test can recreate its expected contents. A shorter pattern is the beginning of a
// longer one with the same seed.
Bytes Pattern(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(gen());
  return b;
}

// Returns void because the fatal assertions need it; they leave only this function, and the caller
// goes on. The stream handle goes at the end, which frees the name for the next exclusive open.
void WriteStream(IStorage& storage, const std::wstring& name, const Bytes& data) {
  std::shared_ptr<IStream> s;
  ASSERT_EQ(storage.CreateStream(name, kWrite | STGM_CREATE, s), S_OK);
  ULONG written = 0;
  ASSERT_EQ(s->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK);
  ASSERT_EQ(written, data.size());
}

Bytes ReadStream(IStorage& storage, const std::wstring& name) {
  std::shared_ptr<IStream> s;
  // DE AD stands for a stream that did not open. A fatal assertion is impossible in a function
  // returning a value, and one test compares with this answer to show that a stream is absent.
  if (storage.OpenStream(name, kRead, s) != S_OK) return {0xDE, 0xAD};
  STATSTG st;
  s->Stat(st, false);
  Bytes b(static_cast<std::size_t>(st.cbSize));
  ULONG read = 0;
  s->Read(b.data(), static_cast<ULONG>(b.size()), &read);
  // Cut to what was really read, so a short read shows up as a difference in size.
  b.resize(read);
  return b;
}

// name (with "/" between levels) -> contents
using Tree = std::map<std::string, Bytes>;

Tree SampleTree() {
  Tree t;
  // Around the format's two limits: mini sectors have 64 bytes, and streams below 4096 bytes live
  // in the mini stream while larger ones get sectors of their own. Size 0 needs no sector at all.
  const std::size_t sizes[] = {0, 1, 63, 64, 65, 4095, 4096, 4097, 100000};
  for (std::size_t i = 0; i < std::size(sizes); ++i) t["s" + std::to_string(sizes[i])] = Pattern(sizes[i], unsigned(i));
  t["Animation/Hello/Resource.trd"] = Pattern(700, 40);
  t["Animation/Hello/Hello.wav"] = Pattern(20000, 41);
  t["Animation/World/Resource.trd"] = Pattern(12, 42);
  // Forty siblings of 10 to 49 bytes give one storage a directory with many entries.
  for (int i = 0; i < 40; ++i) t["String/Word" + std::to_string(i)] = Pattern(10 + i, 100u + unsigned(i));
  return t;
}

void WriteTree(IStorage& root, const Tree& tree) {
  // Keeps each storage on the way open until the whole tree is written. Streams that share a
  // folder reuse its handle, as a second exclusive open of the same storage would be refused.
  std::map<std::string, std::shared_ptr<IStorage>> open;
  for (const auto& [name, data] : tree) {
    IStorage* at = &root;
    std::string path;
    std::stringstream parts(name);
    std::vector<std::string> comps;
    for (std::string c; std::getline(parts, c, '/');) comps.push_back(c);
    // Stops before the last component, which names the stream. For a name without "/" the body
    // never runs and the stream goes into the root.
    for (std::size_t i = 0; i + 1 < comps.size(); ++i) {
      path += "/" + comps[i];
      // A reference into the map: it stays valid when later insertions add entries, and the calls
      // below fill the handle in place.
      auto& st = open[path];
      // Opening is tried first and creating follows only if that fails, so storages already in the
      // file are kept.
      if (!st && at->OpenStorage(FromUtf8(comps[i]), kWrite, st) != S_OK) {
        ASSERT_EQ(at->CreateStorage(FromUtf8(comps[i]), kWrite, st), S_OK);
      }
      at = st.get();
    }
    WriteStream(*at, FromUtf8(comps.back()), data);
  }
}

// Adds to out without clearing it. The prefix is empty or ends in "/", so "Animation/" and "Hello"
// join directly. A storage without streams leaves no trace in the result.
void ReadTree(IStorage& storage, const std::string& prefix, Tree& out) {
  std::vector<STATSTG> elements;
  ASSERT_EQ(storage.EnumElements(elements), S_OK);
  for (const STATSTG& e : elements) {
    const std::string name = prefix + ToUtf8(e.pwcsName);
    if (e.type == STGTY_STORAGE) {
      std::shared_ptr<IStorage> sub;
      ASSERT_EQ(storage.OpenStorage(e.pwcsName, kRead, sub), S_OK);
      ReadTree(*sub, name + "/", out);
    } else {
      out[name] = ReadStream(storage, e.pwcsName);
    }
  }
}

// What python3-olefile reads from a file: "path size md5" lines.
std::string OlefileListing(const fs::path& file) {
  // Error output is merged into the listing, so a missing Python module appears in the failed
  // comparison instead of as an empty text.
  const std::string cmd =
      "/usr/bin/python3 -c \"import olefile,hashlib,sys\n"
      "o=olefile.OleFileIO(sys.argv[1])\n"
      "for p in sorted(o.listdir(streams=True, storages=False)):\n"
      "  d=o.openstream(p).read()\n"
      "  print('/'.join(p), len(d), hashlib.md5(d).hexdigest())\" '" + file.string() + "' 2>&1";
  return storage_test::CommandOutput(cmd);
}

std::string Md5(const Bytes& b) {
  const fs::path tmp = fs::temp_directory_path() / ("orv-md5-" + std::to_string(::getpid()));
  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before md5sum opens it.
  std::ofstream(tmp, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  std::string out;
  if (FILE* p = ::popen(("md5sum '" + tmp.string() + "'").c_str(), "r")) {
    char buf[128];
    // The digest is the first 32 characters of the line, so it does not matter if a long path is
    // cut off by the buffer.
    if (std::fgets(buf, sizeof buf, p)) out = std::string(buf).substr(0, 32);
    ::pclose(p);
  }
  fs::remove(tmp);
  return out;
}

TEST_F(CompoundFile, WrittenFileReadsBackWithEveryStream) {
  const Tree tree = SampleTree();
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(File("a.cfb"), kWrite | STGM_CREATE, root), S_OK);
    WriteTree(*root, tree);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(StgIsStorageFile(File("a.cfb")), S_OK);
  std::shared_ptr<IStorage> root;
  // STGM_READ is zero, so these flags without an access mode mean reading.
  ASSERT_EQ(StgOpenStorage(File("a.cfb"), STGM_TRANSACTED | STGM_SHARE_DENY_WRITE, root), S_OK);
  Tree read;
  ReadTree(*root, "", read);
  EXPECT_EQ(read, tree);
}

TEST_F(CompoundFile, WritesOverTheEndAndPastItKeepEveryByte) {
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(File("w.cfb"), kWrite | STGM_CREATE, root), S_OK);
  std::shared_ptr<IStream> s;
  ASSERT_EQ(root->CreateStream(L"s", kWrite | STGM_CREATE, s), S_OK);
  // The lengths and seeds differ, so bytes that land at the wrong offset or come from the wrong
  // write do not match.
  const Bytes first = Pattern(10, 1), gapped = Pattern(5, 2), across = Pattern(6, 3), inside = Pattern(3, 4);
  const auto write = [&](ULONG at, const Bytes& data) {
    ASSERT_EQ(s->Seek(at, STREAM_SEEK_SET, nullptr), S_OK);
    ULONG written = 0;
    ASSERT_EQ(s->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK);
    ASSERT_EQ(written, data.size());
  };
  write(0, first);    // 0..9
  write(20, gapped);  // 10..19 stay zeros, 20..24
  write(22, across);  // over the last three bytes and three past them: 22..27
  write(1, inside);   // inside the first bytes, the size unchanged
  // Starting from zeros covers the gap at 10..19. The copies follow the order of the writes,
  // because the third overwrites 22..24 of the second.
  Bytes expected(28, 0);
  std::copy(first.begin(), first.end(), expected.begin());
  std::copy(gapped.begin(), gapped.end(), expected.begin() + 20);
  std::copy(across.begin(), across.end(), expected.begin() + 22);
  std::copy(inside.begin(), inside.end(), expected.begin() + 1);
  // Releases the exclusive hold; otherwise ReadStream could not open the stream and would return
  // its marker.
  s.reset();
  EXPECT_EQ(ReadStream(*root, L"s"), expected);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // The first check read through the open storage. Letting the root go makes the second one read
  // the file from disk.
  root.reset();
  ASSERT_EQ(StgOpenStorage(File("w.cfb"), kRead, root), S_OK);
  EXPECT_EQ(ReadStream(*root, L"s"), expected);
}

TEST_F(CompoundFile, PythonOlefileReadsOurFiles) {
  Tree tree = SampleTree();
  // 8 MiB fill 16384 sectors of 512 bytes. A FAT sector holds 128 entries, so at least 128 FAT
  // sectors are needed, while the header has room for 109.
  tree["Big/eight-megabytes"] = Pattern(8u << 20, 7);  // more than 109 FAT sectors: DIFAT sectors
  for (int i = 0; i < 300; ++i) tree["Many/n" + std::to_string(i)] = Pattern(5, unsigned(i));
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(File("b.cfb"), kWrite | STGM_CREATE, root), S_OK);
    WriteTree(*root, tree);
  }  // a direct-mode file is written when its last handle goes
  std::string expected;
  // Must match the format of the Python print line by line: path, size and digest with single
  // spaces.
  for (const auto& [name, data] : tree) expected += name + " " + std::to_string(data.size()) + " " + Md5(data) + "\n";
  // olefile sorts by its own listing; compare as sorted line sets
  auto lines = [](const std::string& s) {
    std::vector<std::string> v;
    std::stringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(lines(OlefileListing(m_dir / "b.cfb")), lines(expected));
}

TEST_F(CompoundFile, ReadsAFileWrittenByGsf) {
  const fs::path src = m_dir / "src";
  fs::create_directories(src / "Sound" / "Hello");
  const Bytes a = Pattern(11, 1), big = Pattern(10000, 2), small = Pattern(1, 3);
  auto put = [](const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  };
  put(src / "ResourceNames.h", a);
  put(src / "Sound" / "Hello" / "Resource.trd", small);
  put(src / "Sound" / "Hello" / "Hello.wav", big);
  // The command runs inside the source folder so that the stored names are relative to it.
  const std::string cmd = "cd '" + src.string() + "' && gsf createole '" + (m_dir / "gsf.ole").string() +
                          "' ResourceNames.h Sound >/dev/null 2>&1";
  // The exit status is nonzero both when the tool is missing and when it fails.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "gsf (libgsf-bin) is needed";
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(File("gsf.ole"), STGM_TRANSACTED | STGM_SHARE_DENY_WRITE, root), S_OK);
  Tree read;
  ReadTree(*root, "", read);
  EXPECT_EQ(read, (Tree{{"ResourceNames.h", a}, {"Sound/Hello/Resource.trd", small}, {"Sound/Hello/Hello.wav", big}}));
}

TEST_F(CompoundFile, TransactedChangesAppearOnlyOnCommitAndLeaveNoTemporaryFile) {
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(File("t.cfb"), kWrite | STGM_CREATE, root), S_OK);
    // No commit is needed here: in direct mode the release of the handles writes the file.
    WriteStream(*root, L"Info", Pattern(10, 1));
  }
  const DWORD transactedWrite = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(File("t.cfb"), transactedWrite, root), S_OK);
    // No commit follows, so this stream has to vanish together with the storage.
    WriteStream(*root, L"Lost", Pattern(10, 2));
  }
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(File("t.cfb"), transactedWrite, root), S_OK);
    EXPECT_EQ(ReadStream(*root, L"Lost"), (Bytes{0xDE, 0xAD}));
    WriteStream(*root, L"Kept", Pattern(5000, 3));
    // A removal and an addition go into the same commit, so the reopened file must show both.
    ASSERT_EQ(root->DestroyElement(L"Info"), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // Reading on after the commit still works.
    EXPECT_EQ(ReadStream(*root, L"Kept"), Pattern(5000, 3));
  }
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(File("t.cfb"), STGM_TRANSACTED | STGM_SHARE_DENY_WRITE, root), S_OK);
  Tree read;
  ReadTree(*root, "", read);
  EXPECT_EQ(read, (Tree{{"Kept", Pattern(5000, 3)}}));
  // Counts what is in the test's folder. The file itself is the single entry expected; anything
  // left behind by a commit would make it two.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_dir)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(CompoundFile, AFileOpenForWritingIsLockedAgainstDenyWriteOpens) {
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(File("l.cfb"), kWrite | STGM_CREATE, root), S_OK);
  }
  std::shared_ptr<IStorage> writer;
  // In the platform's STGM flags 0x10022 means transacted, read-write and deny-write. The writer
  // stays open for all the checks below.
  ASSERT_EQ(StgOpenStorage(File("l.cfb"), 0x10022, writer), S_OK);
  std::shared_ptr<IStorage> other;
  EXPECT_EQ(StgOpenStorage(File("l.cfb"), 0x10022, other), STG_E_LOCKVIOLATION);
  // 0x10020 only reads, but it still demands that nobody else writes, which the open writer
  // contradicts.
  EXPECT_EQ(StgOpenStorage(File("l.cfb"), 0x10020, other), STG_E_LOCKVIOLATION);
  // 0x10040 denies others nothing, so it can live beside the writer.
  EXPECT_EQ(StgOpenStorage(File("l.cfb"), 0x10040, other), S_OK);
}

TEST_F(CompoundFile, ElementsAreOpenedExclusivelyAndSharedByCloning) {
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(File("e.cfb"), kWrite | STGM_CREATE, root), S_OK);
  WriteStream(*root, L"S", Bytes{1, 2, 3});
  std::shared_ptr<IStream> first, second, clone;
  ASSERT_EQ(root->OpenStream(L"s", kRead, first), S_OK);  // names match without regard to case
  // Refused because first still holds the element, although the two names differ in case.
  EXPECT_EQ(root->OpenStream(L"S", kRead, second), STG_E_ACCESSDENIED);
  ASSERT_EQ(first->Clone(clone), S_OK);
  // The clone lives on and must still read from the start, but it does not keep the element
  // reserved: the open further down succeeds while the clone exists.
  first.reset();
  BYTE b[3] = {};
  ULONG read = 0;
  EXPECT_EQ(clone->Read(b, 3, &read), S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(root->OpenStream(L"S", kRead, second), S_OK);
  EXPECT_EQ(root->OpenStream(L"missing", kRead, second), STG_E_FILENOTFOUND);
  // Without STGM_CREATE an existing stream is not replaced.
  EXPECT_EQ(root->CreateStream(L"S", kWrite, second), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->CreateStream(L"a\\b", kWrite, second), STG_E_INVALIDNAME);
  // A name may have at most 31 characters, so 32 is one too many.
  EXPECT_EQ(root->CreateStream(std::wstring(32, L'x'), kWrite, second), STG_E_INVALIDNAME);
}

TEST_F(CompoundFile, OpeningReportsThePlatformsCodes) {
  std::ofstream(m_dir / "plain.txt") << "not a compound file at all";
  std::shared_ptr<IStorage> root;
  // S_FALSE counts as success for SUCCEEDED, so the exact code is compared.
  EXPECT_EQ(StgIsStorageFile(File("plain.txt")), S_FALSE);
  EXPECT_EQ(StgIsStorageFile(File("missing")), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgOpenStorage(File("missing"), 0x10020, root), STG_E_FILENOTFOUND);
  // The file is there but is no compound file, and the platform reports that with this code rather
  // than with a format error.
  EXPECT_EQ(StgOpenStorage(File("plain.txt"), 0x10020, root), STG_E_FILEALREADYEXISTS);
  // The trailing space belongs to the expected text.
  EXPECT_EQ(StorageErrorText(STG_E_FILENOTFOUND), L"Indicates the specified file does not exist. ");
  EXPECT_EQ(StorageErrorText(STG_E_LOCKVIOLATION), StorageErrorText(STG_E_SHAREVIOLATION));
  EXPECT_EQ(StorageErrorText(S_OK), L"");
}

// The damage and chain tests depend on the layout this gives: 100 bytes go to the mini stream, and
// the 5000 bytes of "large" take ten sectors of 512, numbers 0 to 9. Other sizes or names would
// shift the sectors and offsets used there.
Bytes SmallFile() {
  const fs::path p = fs::temp_directory_path() / ("orv-cfb-small-" + std::to_string(::getpid()));
  {
    std::shared_ptr<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(p.wstring(), kWrite | STGM_CREATE, root), S_OK);
    WriteStream(*root, L"small", Pattern(100, 1));
    WriteStream(*root, L"large", Pattern(5000, 2));
  }
  // Read only after the scope above has ended, because releasing the root is what writes the file.
  std::ifstream in(p, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(p);
  return b;
}

TEST(CompoundFileDamage, DamagedFilesGiveErrorsNotCrashes) {
  const Bytes good = SmallFile();
  // Overwrites bytes in a copy, so each case differs from the good file in one place. The offset
  // plus the number of bytes must stay inside the file.
  auto patched = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    Bytes b = good;
    std::size_t i = at;
    for (auto v : bytes) b[i++] = v;
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The patched offsets are header fields, stored low byte first: 0x1C byte order, 0x1E sector
  // size as a power of two, 0x2C number of FAT sectors, 0x30 first directory sector, 0x3C first
  // mini FAT sector and 0x4C the first entry of the FAT sector list. The directory case, for
  // example, points to sector 0x1000, about 2 MB into a file of a few kilobytes.
  const std::vector<Case> cases = {
      {"header only", Bytes(good.begin(), good.begin() + 512)},
      {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"bad byte order", patched(0x1C, {0x00, 0x00})},
      {"odd sector size", patched(0x1E, {10, 0})},
      {"huge FAT count", patched(0x2C, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"directory beyond the file", patched(0x30, {0x00, 0x10, 0x00, 0x00})},
      {"FAT sector beyond the file", patched(0x4C, {0x00, 0x00, 0x01, 0x00})},
      {"mini FAT beyond the file", patched(0x3C, {0x00, 0x00, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<IStorage> root;
    const HRESULT hr = StgOpenStorageOnBytes(c.bytes, root);
    // Both outcomes are allowed, as some damage may go unnoticed on opening.
    if (SUCCEEDED(hr)) {
      // Whatever opened must read within its bounds.
      Tree read;
      ReadTree(*root, "", read);
    } else {
      EXPECT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == STG_E_INVALIDHEADER) << std::hex << hr;
    }
  }
  std::shared_ptr<IStorage> root;
  // The loop accepts either error code; these two cases pin down which one belongs to which
  // damage.
  EXPECT_EQ(StgOpenStorageOnBytes(Bytes(good.begin(), good.begin() + 512), root), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(StgOpenStorageOnBytes(patched(0x1C, {0, 0}), root), STG_E_INVALIDHEADER);
}

TEST(CompoundFileDamage, ACyclicChainIsRejected) {
  Bytes b = SmallFile();
  // The FAT is the last sector (no DIFAT): make the large stream's first sector point to itself.
  const DWORD fatSector = b[0x4C] | (b[0x4D] << 8);
  // The header fills the first 512 bytes, so sector n starts at (n + 1) * 512.
  const std::size_t fatAt = (fatSector + 1) * 512;
  // Entry 0 of the FAT holds the sector after sector 0. Setting it to 0 gives a chain without an
  // end, which has to be noticed on opening.
  b[fatAt + 0] = 0;
  b[fatAt + 1] = b[fatAt + 2] = b[fatAt + 3] = 0;
  std::shared_ptr<IStorage> root;
  EXPECT_EQ(StgOpenStorageOnBytes(b, root), STG_E_DOCFILECORRUPT);
}

// A file whose one large stream has its sectors out of order: the stream of 5000 bytes is
// written to sectors 0-9, then the contents of sectors 2 and 7 are swapped and the chain
// becomes 0 1 7 3 4 5 6 2 8 9, so the same bytes read back through five runs.
struct Scattered {
  Bytes file;
  std::size_t fatAt = 0;    // the FAT sector's offset
  std::size_t sizeAt = 0;   // the large stream's size field
  // Makes sector "to" the successor of sector "from" by writing a four-byte entry, low byte first.
  // The range is not checked: with one FAT sector, "from" must be below 128.
  void Link(DWORD from, DWORD to) {
    for (int k = 0; k < 4; ++k) file[fatAt + 4 * from + k] = static_cast<std::uint8_t>(to >> (8 * k));
  }
};

Scattered ScatteredFile() {
  Scattered s;
  s.file = SmallFile();
  const DWORD fatSector = s.file[0x4C] | (s.file[0x4D] << 8);
  s.fatAt = (fatSector + 1) * 512;
  auto sector = [&](int n) { return s.file.begin() + (n + 1) * 512; };
  // Contents and links have to change together: the swap moves the data, and the four links lead
  // the chain to where it went. Before, the chain ran 1 2 3 and 6 7 8; now it runs 1 7 3 and 6 2
  // 8.
  std::swap_ranges(sector(2), sector(3), sector(7));
  s.Link(1, 7);
  s.Link(7, 3);
  s.Link(6, 2);
  s.Link(2, 8);
  // The stream's name as 16-bit units with its terminating zero, as it stands at the start of the
  // directory entry.
  const Bytes name = {'l', 0, 'a', 0, 'r', 0, 'g', 0, 'e', 0, 0, 0};
  const auto entry = std::search(s.file.begin(), s.file.end(), name.begin(), name.end());
  // The size field lies 120 bytes into the 128-byte directory entry.
  s.sizeAt = static_cast<std::size_t>(entry - s.file.begin()) + 120;
  return s;
}

TEST(CompoundFileChains, AScatteredChainReadsInItsOrder) {
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnBytes(ScatteredFile().file, root), S_OK);
  EXPECT_EQ(ReadStream(*root, L"large"), Pattern(5000, 2));
  EXPECT_EQ(ReadStream(*root, L"small"), Pattern(100, 1));
  // Reads that start and end inside the runs and across their ends.
  std::shared_ptr<IStream> s;
  ASSERT_EQ(root->OpenStream(L"large", kRead, s), S_OK);
  const Bytes whole = Pattern(5000, 2);
  // The runs end at stream offsets 1024, 1536, 3584 and 4096. So 1020 + 10 crosses one end, and
  // 3580 + 1000 crosses two and passes through the whole single-sector run between them. The last
  // pair asks for 50 bytes where one is left.
  for (const auto& [at, count] : std::vector<std::pair<ULONG, ULONG>>{
           {0, 1}, {1000, 100}, {1020, 10}, {1500, 600}, {3580, 1000}, {4090, 900}, {4999, 50}}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(s->Seek(at, STREAM_SEEK_SET, nullptr), S_OK);
    Bytes part(count);
    ULONG read = 0;
    ASSERT_EQ(s->Read(part.data(), count, &read), S_OK);
    // A read at the end is shortened and still returns S_OK; for 4999 and 50 the result is 1 byte.
    const ULONG expected = std::min<ULONG>(count, 5000 - at);
    ASSERT_EQ(read, expected);
    part.resize(read);
    EXPECT_EQ(part, Bytes(whole.begin() + at, whole.begin() + at + expected));
  }
}

TEST(CompoundFileChains, AChainLongerThanItsStreamIsReadToTheStreamsSize) {
  Scattered s = ScatteredFile();
  // 4200 bytes end inside the last run (sectors 8 and 9): the rest of the chain is only walked.
  s.file[s.sizeAt] = 4200 & 0xFF;
  // The size was 0x1388 and becomes 0x1068, so two bytes are enough. It must stay at 4096 or more,
  // since a smaller stream would be looked up in the mini stream.
  s.file[s.sizeAt + 1] = 4200 >> 8;
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnBytes(s.file, root), S_OK);
  const Bytes whole = Pattern(5000, 2);
  EXPECT_EQ(ReadStream(*root, L"large"), Bytes(whole.begin(), whole.begin() + 4200));
}

TEST(CompoundFileChains, BrokenChainsAreRejected) {
  struct Case {
    const char* what;
    DWORD from, to;
  };
  // All start from the chain 0 1 7 3 4 5 6 2 8 9. Ending it after sector 4 leaves five sectors,
  // 2560 bytes, for a stream of 5000. In the format 0xFFFFFFFE ends a chain and 0xFFFFFFFF marks a
  // free sector.
  const Case cases[] = {
      {"a run leads back into itself", 9, 3},
      {"the last run leads back to the first sector", 9, 0},
      {"a run ends early", 4, 0xFFFFFFFE},
      {"a run leads past the file", 9, 4000},
      {"a run leads to a free sector", 5, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that the broken links do not add up.
    Scattered s = ScatteredFile();
    s.Link(c.from, c.to);
    std::shared_ptr<IStorage> root;
    // The error must already come from opening, before any stream is read.
    EXPECT_EQ(StgOpenStorageOnBytes(s.file, root), STG_E_DOCFILECORRUPT);
  }
}

}  // namespace

namespace {

// Inputs the fuzzer found, kept so that they stay harmless.
TEST(CompoundFileDamage, FuzzerFindingsOpenSafely) {
  for (const char* name : {"duplicate-storage-name.cfb"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/storage/" + name, std::ios::binary);
    // Without this check a missing data file would give empty bytes, and the test would pass
    // without testing anything.
    ASSERT_TRUE(in) << name;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<IStorage> root;
    // A refusal is as good as a success here; what matters is that opening and then reading the
    // whole tree come to an end.
    if (SUCCEEDED(StgOpenStorageOnBytes(bytes, root))) {
      Tree read;
      ReadTree(*root, "", read);
    }
  }
}

}  // namespace
