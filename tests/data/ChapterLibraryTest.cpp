// A chapter library made from its media list by tools/make-chapter-library.sh: each sound
// spoken (16 kHz, mono, 16 bits), each picture drawn at 8 bits a pixel, all named in the
// library's name index.
#include <fcntl.h>
#include <sys/wait.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/storage/CompoundDocument.h"

namespace fs = std::filesystem;

namespace {

// Runs the library script on a small media list and checks what comes out, byte by byte.
// MakeLibrary starts the script with the builder tool and returns its exit status; Library then
// opens the compound file and walks its storages to a stream, and Le picks header fields out of
// the bytes. One test checks sounds, a picture and the name index of a good list, the other that
// bad lists fail and leave no library. Both need the trlbuild program to be built beforehand.
const std::string kTools = std::string(ORV_COURSE_DATA) + "/../../tools";

// The builder is looked for in the same folder as the program named by ORV_DATABUILD.
std::string Trlbuild() { return (fs::path(ORV_DATABUILD).parent_path() / "trlbuild").string(); }

int MakeLibrary(const std::string& source, const std::string& target) {
  const std::string cmd = "bash '" + kTools + "/make-chapter-library.sh' '" + Trlbuild() + "' '" + source + "' '" +
                          target + "' 2>/dev/null";
  // The status from system() is in wait form: a normal end gives the script's own exit code,
  // anything else gives -1. Both tests thus see an abnormal end as a failure.
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Library {
 public:
  // A file that cannot be opened leaves m_doc null. Check Loaded() before calling Read, which uses
  // m_doc without a test.
  explicit Library(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    plat::CCompoundDocument::Parse(std::make_shared<plat::CCompoundFileSource>(fd), m_doc);
  }
  bool Loaded() const { return m_doc != nullptr; }
  // The bytes of the stream at the path of names; empty when it is missing.
  std::vector<std::uint8_t> Read(std::initializer_list<std::wstring> names) const {
    std::shared_ptr<plat::CCompoundEntry> entry = m_doc->Root();
    for (const std::wstring& name : names) {
      // Once a name is not found, entry stays null for the remaining names and the result is
      // empty.
      entry = entry ? entry->Find(name) : nullptr;
    }
    if (!entry || entry->IsStorage()) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry->size));
    // The buffer is first sized from the entry, then cut to the number of bytes really read, so a
    // short read leaves no zero padding at the end.
    bytes.resize(m_doc->ReadStream(*entry, 0, bytes.data(), bytes.size()));
    return bytes;
  }

 private:
  std::unique_ptr<plat::CCompoundDocument> m_doc;
};

unsigned Le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  unsigned v = 0;
  // Little-endian: the last byte is taken first and shifted up. The bytes 80 3E 00 00 give 0x3E80,
  // which is 16000. Reading past the end throws, because of at().
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
  return v;
}

TEST(ChapterLibrary, HoldsASoundOrPictureForEveryEntryOfItsMediaList) {
  ASSERT_TRUE(fs::exists(Trlbuild())) << "build the trlbuild target first";
  TempFolder dir;
  fs::create_directory(dir.Host("chap01"));
  std::ofstream(dir.Host("chap01/library.txt")) << "# no hand-written resources\n";
  std::ofstream(dir.Host("chap01/media.txt")) << "# kind, name, voice, words\n"
                                                 "Animation\tANI_01_VC01P0001\t-\tthe teacher\n"
                                                 "Sound\tSND_01_VC01S0001\ten-us\tthe teacher\n"
                                                 "Sound\tSND_01_SP01S0001\tfr\tle professeur\n";
  ASSERT_EQ(MakeLibrary(dir.Host("chap01"), dir.Host("Chap01.trl")), 0);
  const Library library(dir.Host("Chap01.trl"));
  ASSERT_TRUE(library.Loaded());

  for (const std::wstring name : {L"SND_01_VC01S0001", L"SND_01_SP01S0001"}) {
    SCOPED_TRACE(plat::ToUtf8(name));
    const std::vector<std::uint8_t> wav = library.Read({L"Sound", name, name + L".wav"});
    // 44 bytes is the size of a plain WAV header. The assertion comes first because the checks
    // below read fixed offsets inside it.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
    EXPECT_EQ(Le(wav, 24, 4), 16000u);
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    // Some speech: more than a tenth of a second of samples.
    EXPECT_GT(wav.size(), 44u + 3200u);
  }
  const std::vector<std::uint8_t> bmp = library.Read({L"Animation", L"ANI_01_VC01P0001", L"ANI_01_VC01P00010000.bmp"});
  // 54 is the 14-byte file header plus the 40-byte info header. Width is at offset 18, height at
  // 22 and bits per pixel at 28.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(std::memcmp(bmp.data(), "BM", 2), 0);
  EXPECT_EQ(Le(bmp, 18, 4), 96u);
  EXPECT_EQ(Le(bmp, 22, 4), 72u);
  EXPECT_EQ(Le(bmp, 28, 2), 8u);

  const std::vector<std::uint8_t> index = library.Read({L"ResourceNames.h"});
  const std::string names(index.begin(), index.end());
  // The space after the name keeps a longer name that begins the same way from matching.
  for (const char* name : {"ANI_01_VC01P0001", "SND_01_VC01S0001", "SND_01_SP01S0001"})
    EXPECT_NE(names.find(std::string("#define ") + name + " "), std::string::npos) << name << "\n" << names;
}

TEST(ChapterLibrary, RefusesABadMediaList) {
  ASSERT_TRUE(fs::exists(Trlbuild())) << "build the trlbuild target first";
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"a name that is no plain word", "Sound\tSND_01/../x\ten-us\tword\n"},
      {"an unknown kind", "Movie\tMOV_01\t-\tword\n"},
      {"an unknown voice", "Sound\tSND_01_VC01S0001\tzz-nowhere\tword\n"},
  };
  for (const auto& [what, line] : cases) {
    SCOPED_TRACE(what);
    // Each case gets a fresh folder, so a library from an earlier case cannot upset the check that
    // none exists.
    TempFolder dir;
    fs::create_directory(dir.Host("chap01"));
    std::ofstream(dir.Host("chap01/library.txt")) << "# none\n";
    std::ofstream(dir.Host("chap01/media.txt")) << line;
    EXPECT_NE(MakeLibrary(dir.Host("chap01"), dir.Host("Chap01.trl")), 0);
    EXPECT_FALSE(fs::exists(dir.Host("Chap01.trl")));
  }
}

}  // namespace
