/*
 * Feeds animation data to TResourceAnimation and its LZW and RLE8 decoders, and checks the pixels,
 * header words and error codes that come out. The first tests hand bytes straight to one frame
 * reader or decoder, built in memory or taken from picture files. The fixture tests write a whole
 * folder library to disk and go through Load or LoadFromStream, so that the record, the choice of
 * file format and the frame reading run together. A return value and m_nError are separate
 * results: some bad files set an error and still load, which is why the tests compare both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "SoundFixtures.h"
#include "TafEncoders.h"
#include "TempFolder.h"
#include "platform/core/MessageBoxRecorder.h"
#include "resources/LzwDecoder.h"
#include "resources/ResourceError.h"
#include "resources/ResourceType.h"
#include "resources/Rle8Decoder.h"
#include "resources/TLibraryFile.h"
#include "resources/TResourceAnimation.h"
#include "resources/TStreamFile.h"

// Realizing frames creates device contexts, whose default font makes fontconfig build its
// process-wide caches; those live until the process ends and are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using plat::PALETTEENTRY;
using plat::RGBQUAD;

// A picture that cannot be opened gives an empty vector rather than a failure here, so a missing
// data folder shows up later, as a frame reader that refuses its input.
std::vector<std::uint8_t> ReadPicture(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/animation/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> v(size);
  // The values stay within 0 to 15, since the remainder is at most 250 and 250 / 16 is 15.
  // Neighbours differ by 7 before the division, so a value usually repeats for two or three bytes:
  // seed 1 starts 0, 0, 0, 1, 1, 2. That gives the run-length and LZW encoders something to
  // shorten while rows still differ from each other.
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251 / 16);
  return v;
}

// An animation with the given frame count, read from bytes by one of the frame readers.
struct Loose {
  explicit Loose(DWORD frames, int type = Animation) : animation(nullptr, nullptr, type, 5) {
    // Word 0 is the frame count that the record would normally supply. It has to be set before a
    // reader runs, because the TAF reader compares it with the count in the file.
    animation.GetHeader().m_adwWords[0] = frames;
  }
  TResourceAnimation animation;
};

// The stream lives only for this call, so whatever a test looks at afterwards must already be held
// by the animation. TAF rows are left in file order unless a test asks for the flip, while ReadBmp
// flips by default.
int ReadTaf(Loose& loose, const std::vector<std::uint8_t>& bytes, int flip = 0, int decode = 1) {
  std::unique_ptr<TStream> stream(MakeMemoryStream(bytes));
  return loose.animation.ReadTafFile(stream.get(), flip, decode);
}

int ReadBmp(Loose& loose, const std::vector<std::uint8_t>& bytes, int flip = 1, int decode = 1) {
  std::unique_ptr<TStream> stream(MakeMemoryStream(bytes));
  return loose.animation.ReadBmpFrame(0, stream.get(), flip, decode);
}

TEST(AnimationTaf, RawRleAndLzwFramesDecodeToTheSamePixels) {
  // A row of 13 pixels is padded to a multiple of four bytes, giving 16, so the frame holds 16 * 9
  // = 144 bytes. The encoders get the padded rows too, which lets the three results be compared
  // with the same vector, padding included.
  const int width = 13, rowBytes = 16, height = 9;
  const auto pixels = Pattern(static_cast<std::size_t>(rowBytes * height), 3);
  Loose loose(3);
  ASSERT_EQ(ReadTaf(loose, taf::TafFile({{width, height, 0, pixels},
                                         {width, height, 1, taf::Rle8Encode(pixels, rowBytes, height)},
                                         {width, height, 33, taf::LzwEncode(pixels)}})),
            1);
  EXPECT_EQ(loose.animation.m_nError, 0);
  auto& frames = *loose.animation.GetFrames();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].m_bits, pixels);
    EXPECT_EQ(frames[i].m_nRowBytes, rowBytes);
    // The two packed frames must also report themselves as uncompressed with the full size of 144,
    // or a later user of the header would try to unpack plain pixels.
    EXPECT_EQ(frames[i].Header()->biCompression, 0u);
    EXPECT_EQ(frames[i].Header()->biSizeImage, pixels.size());
  }
  const DWORD* words = loose.animation.GetHeader().m_adwWords;
  // Word 9 holds the padded row of 16, not the width of 13.
  EXPECT_EQ(words[9], 16u);
  EXPECT_EQ(words[10], 9u);
  EXPECT_EQ(words[11], 8u);
  EXPECT_EQ(loose.animation.GetColourCount(), 256);
  // Colours take four bytes each, so this is the second byte of colour 7, expected to be 248.
  EXPECT_EQ(loose.animation.GetColours()[4 * 7 + 1], 255 - 7);
}

TEST(AnimationTaf, FlipReversesTheRows) {
  const auto pixels = Pattern(4 * 3, 1);
  Loose loose(1);
  ASSERT_EQ(ReadTaf(loose, taf::TafFile({{4, 3, 0, pixels}}), 1), 1);
  const auto& bits = (*loose.animation.GetFrames())[0].m_bits;
  // With rows of four bytes the source rows start at 0, 4 and 8. The first row out must be the one
  // from 8, which is 3, 4, 4, 4, and the last must be the one from 0, which is 0, 0, 0, 1. The
  // middle row stays in place and is not compared.
  EXPECT_TRUE(std::equal(bits.begin(), bits.begin() + 4, pixels.begin() + 8));
  EXPECT_TRUE(std::equal(bits.begin() + 8, bits.end(), pixels.begin()));
}

TEST(AnimationTaf, ErrorsOfTheFileAndItsFrames) {
  const auto pixels = Pattern(16, 0);
  // A run of two 5s, then the escape 0, 2, which in RLE8 moves the position by the next two bytes,
  // here one right and one row on.
  std::vector<std::uint8_t> jump = {2, 5, 0, 2, 1, 1};
  // Two runs of 255 pixels ask for 510 in a frame of 16.
  std::vector<std::uint8_t> pastTheEnd = {255, 1, 255, 1, 0, 1};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int error;
  };
  // The cases differ from a good one-frame file in one respect where possible, so that the code
  // names the check that caught it. The huge frame carries the jump data on purpose: expecting
  // InvalidDIBSize instead of InvalidRLEData proves that the size is judged before the data is
  // decoded. Its 100000 * 100000 bytes do not fit in 32 bits, so a product taken in that width
  // would come out wrong.
  const std::vector<Case> cases = {
      {"wrong magic", taf::TafFile({{4, 4, 0, pixels}}, 0x1234), InvalidTAFHeader},
      {"shorter than its header", std::vector<std::uint8_t>(100, 0x4A), InvalidTAFHeader},
      {"frame count differs", taf::TafFile({{4, 4, 0, pixels}}, 0x434A, 2), FramesDontMatch},
      {"a position jump", taf::TafFile({{4, 4, 1, jump}}), InvalidRLEData},
      {"a run past the frame", taf::TafFile({{4, 4, 1, pastTheEnd}}), InvalidRLEData},
      {"an LZW string past the frame", taf::TafFile({{4, 4, 33, taf::LzwEncode(Pattern(40, 2))}}), InvalidRLEData},
      {"data size beyond the file",
       [&] {
         auto f = taf::TafFile({{4, 4, 0, pixels}});
         // Dropping three bytes from the end leaves the headers intact but makes the stated data
         // size reach past the end of the stream.
         f.resize(f.size() - 3);
         return f;
       }(),
       InvalidDIBSize},
      {"raw data smaller than the frame", taf::TafFile({{4, 4, 0, Pattern(15, 0)}}), InvalidDIBSize},
      {"a huge frame", taf::TafFile({{100000, 100000, 1, jump}}), InvalidDIBSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loose loose(1);
    // The return value is ignored, since a TAF file with errors may still count as loaded; the
    // error code is what this test is about.
    ReadTaf(loose, c.file);
    EXPECT_EQ(loose.animation.m_nError, c.error);
  }
  // An RLE8 frame with a jump keeps its data as stored.
  Loose loose(1);
  ReadTaf(loose, taf::TafFile({{4, 4, 1, jump}}));
  const AnimationFrame& frame = (*loose.animation.GetFrames())[0];
  EXPECT_EQ(frame.m_bits, jump);
  // The stored bytes and the compression field must stay in agreement: if the field were cleared
  // to 0, the six bytes would be taken for raw pixels.
  EXPECT_EQ(frame.Header()->biCompression, 1u);
}

TEST(AnimationLzw, CodeWidthGrowsWithTheDictionary) {
  struct Case {
    const char* what;
    std::size_t size;
  };
  // Below 254 entries the codes stay 9 bits; past them they grow to 10; random-like data
  // of 200000 bytes fills the dictionary to its 15-bit limit.
  for (const Case& c : {Case{"9 bits", 200}, Case{"10 bits", 1500}, Case{"15 bits", 200000}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> data(c.size);
    unsigned x = 99;
    for (auto& b : data) {
      x = x * 1103515245u + 12345u;
      // The byte comes from bits 20 to 27 because the low bits of such a generator repeat after
      // short periods, and repeats would let the encoder use fewer dictionary entries.
      b = static_cast<std::uint8_t>(x >> 20);
    }
    const auto coded = taf::LzwEncode(data);
    std::vector<BYTE> out;
    EXPECT_TRUE(LzwDecoder::Decode(coded.data(), coded.size(), data.size(), out));
    EXPECT_EQ(out, data);
  }
  // A stream without the clear code makes its first entry with the previous code -1, which
  // decodes as the byte 255.
  const auto coded = taf::PackCodes({65, 258, 257}, 9);
  std::vector<BYTE> out;
  EXPECT_TRUE(LzwDecoder::Decode(coded.data(), coded.size(), 64, out));
  EXPECT_EQ(out, (std::vector<BYTE>{65, 255, 65}));
  // Data that runs out ends the stream as the end code does.
  const auto cut = taf::PackCodes({256, 70, 71}, 9);
  EXPECT_TRUE(LzwDecoder::Decode(cut.data(), cut.size(), 64, out));
  EXPECT_EQ(out, (std::vector<BYTE>{70, 71}));
}

TEST(AnimationRle8, RunsLiteralsAndRowEnds) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    bool ok;
    std::vector<std::uint8_t> pixels;  // 2 rows of 4
  };
  // With rows of four, the first case writes 7, 7, 7, and the row end leaves the fourth pixel at 0
  // before two 9s open the second row. In the second case the literal block has three bytes, so
  // one padding byte follows it and must be skipped; otherwise the run of one 5 would be read out
  // of step. Pixels that no code reaches stay 0, also when the data simply stops.
  const std::vector<Case> cases = {
      {"runs and a row end", {3, 7, 0, 0, 2, 9, 0, 1}, true, {7, 7, 7, 0, 9, 9, 0, 0}},
      {"a literal block padded to even", {0, 3, 1, 2, 3, 0, 1, 5, 0, 1}, true, {1, 2, 3, 5, 0, 0, 0, 0}},
      {"data that ends without an end", {2, 4}, true, {4, 4, 0, 0, 0, 0, 0, 0}},
      {"a run past the last row", {0, 0, 0, 0, 1, 1}, false, {}},
      {"a literal block past the frame", {0, 0, 5, 1, 0, 4, 1, 2, 3, 4}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> out;
    EXPECT_EQ(Rle8Decoder::Decode(c.data.data(), c.data.size(), 4, 2, out), c.ok);
    // Only the return value counts for refused data; what the output vector then holds is not part
    // of the contract tested here.
    if (c.ok) {
      EXPECT_EQ(out, c.pixels);
    }
  }
}

TEST(AnimationBmp, FramesOfEightAndTwentyFourBits) {
  {
    Loose loose(1);
    ASSERT_EQ(ReadBmp(loose, ReadPicture("frame8-a.bmp")), 1);
    const AnimationFrame& frame = (*loose.animation.GetFrames())[0];
    EXPECT_EQ(frame.m_nWidth, 6);
    EXPECT_EQ(frame.m_nHeight, 20);
    // A width of 6 is padded to 8, and 8 * 20 rows give the 160 bytes.
    EXPECT_EQ(frame.m_nRowBytes, 8);
    EXPECT_EQ(frame.m_bits.size(), 160u);
    EXPECT_EQ(loose.animation.GetHeader().m_adwWords[11], 8u);
    EXPECT_EQ(loose.animation.GetColourCount(), 256);
  }
  {
    // Run-length frames decode to the rows the plain writer would give.
    Loose loose(1);
    ASSERT_EQ(ReadBmp(loose, ReadPicture("frame8-rle.bmp")), 1);
    const AnimationFrame& frame = (*loose.animation.GetFrames())[0];
    EXPECT_EQ(frame.Header()->biCompression, 0u);
    EXPECT_EQ(frame.m_bits.size(), 12u * 20);
    EXPECT_EQ(loose.animation.m_nError, 0);
  }
  {
    // A 24-bit bitmap brings no colours of its own here, so the frame's colour table has to come
    // from the shared palette. That palette belongs to the class, not to one animation, and is set
    // before the frame is read. Entry 3 is given three different values so that a mix-up of
    // channels would show.
    std::vector<RGBQUAD> shared(256);
    shared[3] = RGBQUAD{1, 2, 3, 0};
    TResourceAnimation::SetSharedPalette(shared);
    Loose loose(1);
    ASSERT_EQ(ReadBmp(loose, ReadPicture("frame24.bmp")), 1);
    const AnimationFrame& frame = (*loose.animation.GetFrames())[0];
    EXPECT_EQ(frame.m_bits.size(), 48u);
    EXPECT_EQ(loose.animation.GetHeader().m_adwWords[11], 24u);
    EXPECT_EQ(frame.Info()->bmiColors[3], (RGBQUAD{1, 2, 3, 0}));
  }
}

TEST(AnimationBmp, HeaderErrors) {
  const auto good = ReadPicture("frame8-a.bmp");
  // Changes one little-endian field in a copy and leaves the good picture alone for the next case.
  // For example, patch(info + 14, 16, 2) writes 16 and 0 at offsets 28 and 29, the bit count.
  auto patch = [&](std::size_t offset, std::uint32_t value, int bytes) {
    auto b = good;
    for (int i = 0; i < bytes; ++i) b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
  };
  // The bitmap file header takes 14 bytes, so the info header starts here and its fields are
  // counted from this offset. Together with the 40 bytes of the info header, the colour table
  // starts at 54 and its 256 entries end at 1078. A cut at 30 therefore falls inside the headers
  // and a cut at 300 inside the colours.
  const std::size_t info = 14;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int error;
  };
  const std::vector<Case> cases = {
      {"no BM", patch(0, 0x4141, 2), InvalidDIBHeader},
      {"cut inside the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), InvalidDIBHeader},
      {"compression 3", patch(info + 16, 3, 4), InvalidCompression},
      {"info header of 108 bytes", patch(info, 108, 4), InvalidDIBSize},
      {"16 bits", patch(info + 14, 16, 2), InvalidBitDepth},
      {"two planes", patch(info + 12, 2, 2), InvalidBitDepth},
      {"compression 1 with image size 0", patch(info + 16, 1, 4), InvalidDIBSize},
      {"an image size beyond the file", patch(info + 20, 100000, 4), InvalidDIBSize},
      {"an image size smaller than the rows", patch(info + 20, 20, 4), InvalidDIBSize},
      {"more than 256 colours", patch(info + 32, 300, 4), InvalidDIBSize},
      {"a colour table cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 300), InvalidDIBSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = c.file;
    // This case needs a second field changed, and patch sets one at a time, so the image size is
    // cleared here.
    if (std::string(c.what) == "compression 1 with image size 0") {
      for (int i = 0; i < 4; ++i) file[info + 20 + i] = 0;
    }
    Loose loose(1);
    EXPECT_EQ(ReadBmp(loose, file), 0);
    EXPECT_EQ(loose.animation.m_nError, c.error);
  }
}

TEST(AnimationPalette, BlackWhiteAndRepeatsAreMovedAside) {
  Loose loose(1);
  std::vector<std::uint8_t> bmp = ReadPicture("frame8-a.bmp");
  // Colour table: every entry a distinct grey, then black at 5, 100 and 150, white at 200.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(i == 0 ? 1 : i);
    std::uint8_t* e = bmp.data() + 54 + 4 * i;
    // The file stores blue, green, red. Flipping one bit of red keeps these entries away from pure
    // black and white, even at 64 and 255, and makes a swap of channels visible: entry 7 must come
    // back with red first, as 71, 7, 7.
    e[0] = v, e[1] = v, e[2] = static_cast<std::uint8_t>(v ^ 0x40), e[3] = 0;
  }
  for (int i : {5, 100, 150}) std::memset(bmp.data() + 54 + 4 * i, 0, 4);
  std::memset(bmp.data() + 54 + 4 * 200, 255, 3);
  ASSERT_EQ(ReadBmp(loose, bmp), 1);
  // The palette is built from the colours the frame brought, so this has to follow the read.
  loose.animation.BuildPalette();
  ASSERT_NE(loose.animation.GetPalette(), nullptr);
  PALETTEENTRY entries[256];
  ASSERT_EQ(loose.animation.GetPalette()->GetPaletteEntries(0, 256, entries), 256u);
  // The first black keeps its place as true black, while the later ones at 100 and 150 each get a
  // different substitute. White is replaced even though it occurs once.
  EXPECT_EQ(entries[5], (PALETTEENTRY{0, 0, 0, 0}));
  EXPECT_EQ(entries[100], (PALETTEENTRY{4, 0, 1, 0}));
  EXPECT_EQ(entries[150], (PALETTEENTRY{255, 0, 254, 0}));
  EXPECT_EQ(entries[200], (PALETTEENTRY{255, 251, 240, 0}));
  EXPECT_EQ(entries[7], (PALETTEENTRY{7 ^ 0x40, 7, 7, 0}));
}

// A folder library holding one animation: its record and the given frame files.
class AnimationLibrary : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const auto path = m_dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Type and folder are separate arguments so that a test can place a record of one kind in the
  // folder of another. The assertions inside return from this helper only, not from the test that
  // called it.
  void WriteRecord(DWORD frames, int type = Animation, const wchar_t* kind = L"Animation") {
    const std::string narrowKind(kind, kind + std::wcslen(kind));
    Write("ResourceNames.h", {});
    // Ties the id 5, which Open asks for, to the name Test, which is both the folder name and the
    // start of the frame file names.
    std::ofstream(m_dir.Path() / "ResourceNames.h") << "#define ANI_TEST 5 // Test\n";
    std::filesystem::create_directories(m_dir.Path() / narrowKind / "Test");
    TStreamFile file;
    ASSERT_TRUE(file.Open(m_dir.Win(narrowKind + "/Test/Resource.trd"), 0x1000 | 0x0002));
    TResourceAnimation record;
    record.m_nType = type;
    record.GetHeader().m_adwWords[0] = frames;
    ASSERT_TRUE(record.SaveToStream(&file));
  }
  std::unique_ptr<TResourceAnimation> Open(int type = Animation, const wchar_t* kind = L"Animation") {
    // A fresh library is made on each call, which destroys the previous one. The animation is
    // given only a bare pointer to it, so an earlier animation should be gone before Open is
    // called again; the tests keep each one in its own scope for that reason.
    m_library = std::make_unique<TLibraryFile>(m_dir.Win(), 1);
    TStream* record = m_library->OpenResourceStream(kind, 5, FALSE, L"Resource.trd");
    return std::make_unique<TResourceAnimation>(record, m_library.get(), type, 5);
  }

  // Declared before the library so that the library is destroyed first, while its folder still
  // exists.
  TempFolder m_dir;
  std::unique_ptr<TLibraryFile> m_library;
};

// The files pile up: the BMPs stay when the JPEGs are added, and both stay when the TAF file
// arrives. The bit depth tells which was chosen, going from 8-bit BMP to 24-bit JPEG and back to 8
// with the TAF, whose pixels are then compared as well.
TEST_F(AnimationLibrary, TafIsTriedFirstThenJpegThenBmp) {
  WriteRecord(2);
  Write("Animation/Test/Test0000.bmp", ReadPicture("frame8-a.bmp"));
  Write("Animation/Test/Test0001.bmp", ReadPicture("frame8-b.bmp"));
  {
    auto animation = Open();
    EXPECT_EQ(animation->Load(1, 1, 1), 1);
    EXPECT_EQ(animation->m_nError, 0);
    EXPECT_EQ((*animation->GetFrames())[1].m_nWidth, 7);
    EXPECT_EQ(animation->GetHeader().m_adwWords[9], 8u);
    // The first frame is 20 high, so the header does not simply keep the size of frame 0.
    EXPECT_EQ(animation->GetHeader().m_adwWords[10], 24u);
    // The default sequence was written with the record.
    EXPECT_EQ(animation->GetCurrentSequenceName(), L"StandStill");
    ASSERT_NE(animation->FindSequence(L""), nullptr);
    EXPECT_EQ(animation->FindSequence(L"")->m_frames.size(), 2u);
    EXPECT_EQ(animation->FindSequence(L"")->m_frames[1].m_nFrame, 1);
    EXPECT_EQ(animation->SelectSequence(L"Missing"), 0);
    animation->RealizeFrames(nullptr, 1);
    EXPECT_NE((*animation->GetFrames())[0].m_pBitmap, nullptr);
    // Realizing moves a frame from bytes to a bitmap, so m_bits can be read only before this step.
    EXPECT_TRUE((*animation->GetFrames())[0].m_bits.empty());
  }
  Write("Animation/Test/Test0000.jpg", ReadPicture("frame-a.jpg"));
  Write("Animation/Test/Test0001.jpg", ReadPicture("frame-b.jpg"));
  {
    auto animation = Open();
    EXPECT_EQ(animation->Load(1, 1, 1), 1);
    EXPECT_EQ(animation->GetHeader().m_adwWords[11], 24u);
    EXPECT_EQ((*animation->GetFrames())[0].m_nWidth, 8);
    EXPECT_EQ((*animation->GetFrames())[0].m_bits.size(), 24u * 6);
  }
  const auto pixels = Pattern(8 * 2, 5);
  Write("Animation/Test/Test.taf", taf::TafFile({{8, 2, 0, pixels}, {8, 2, 33, taf::LzwEncode(pixels)}}));
  {
    auto animation = Open();
    EXPECT_EQ(animation->Load(0, 1, 1), 1);
    EXPECT_EQ(animation->GetHeader().m_adwWords[11], 8u);
    EXPECT_EQ((*animation->GetFrames())[1].m_bits, pixels);
  }
}

TEST_F(AnimationLibrary, LoadErrors) {
  struct Case {
    const char* what;
    DWORD frames;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    int result, error;
  };
  // A missing JPEG or BMP frame makes Load fail, but a bad TAF file returns 1 with the error set,
  // so a caller that looks only at the result would miss it.
  const std::vector<Case> cases = {
      {"no frames in the record", 0, {}, 0, NoFrames},
      {"fewer JPEG files than frames",
       3,
       {{"Test0000.jpg", ReadPicture("frame-a.jpg")}, {"Test0001.jpg", ReadPicture("frame-b.jpg")}},
       0,
       TooManyFrames},
      {"fewer BMP files than frames", 3, {{"Test0000.bmp", ReadPicture("frame8-a.bmp")}}, 0, TooManyFrames},
      {"a taf file of the wrong count still loads",
       2,
       {{"Test.taf", taf::TafFile({{4, 1, 0, Pattern(4, 0)}})}},
       1,
       FramesDontMatch},
      {"a taf file with a wrong magic",
       1,
       {{"Test.taf", taf::TafFile({{4, 1, 0, Pattern(4, 0)}}, 7)}},
       1,
       InvalidTAFHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the previous case would otherwise still be there, and a leftover TAF would be
    // preferred to the pictures of the next case.
    std::filesystem::remove_all(m_dir.Path() / "Animation");
    WriteRecord(c.frames);
    for (const auto& [name, bytes] : c.files) Write("Animation/Test/" + name, bytes);
    auto animation = Open();
    EXPECT_EQ(animation->Load(1, 1, 1), c.result);
    EXPECT_EQ(animation->m_nError, c.error);
    if (c.result == 1 && animation->GetFrames()) {
      // A TAF that was refused may leave frame objects behind, but without pixels.
      for (const AnimationFrame& frame : *animation->GetFrames()) EXPECT_TRUE(frame.m_bits.empty());
    }
  }
}

TEST_F(AnimationLibrary, ARecordCutShortIsAnErrorNotAnException) {
  WriteRecord(2);
  const auto record = m_dir.Path() / "Animation/Test/Resource.trd";
  // Guarantees that the first resize really cuts the record. The sizes then go down, because
  // making a file longer would pad it with zeros instead of cutting it.
  ASSERT_GT(std::filesystem::file_size(record), 20u);
  for (const std::uintmax_t size : {std::uintmax_t{20}, std::uintmax_t{9}, std::uintmax_t{3}}) {
    SCOPED_TRACE(size);
    std::filesystem::resize_file(record, size);
    auto animation = Open();
    // Starts at a value Load is not expected to return, so an exception in the first load cannot
    // pass for a result of 0.
    int loaded = -1;
    EXPECT_NO_THROW(loaded = animation->Load(1, 1, 1));
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(animation->m_nError, NoFrames);
    EXPECT_EQ(animation->GetFrames(), nullptr);
    EXPECT_NO_THROW(loaded = animation->Load(1, 1, 1)) << "a second load tries again";
    EXPECT_EQ(loaded, 0);
  }
}

TEST(AnimationLoad, WithoutStreamOrLibrary) {
  struct Case {
    bool stream, library;
    int error;
  };
  // With both missing, the error is NoLibrary, so the library is checked before the stream.
  for (const Case& c : {Case{false, false, NoLibrary}, Case{false, true, NoStream}, Case{true, false, NoLibrary}}) {
    TempFolder dir;
    TLibraryFile library(dir.Win(), 1);
    TResourceAnimation animation(c.stream ? MakeMemoryStream({1, 2, 3}) : nullptr, c.library ? &library : nullptr,
                                 Animation, 5);
    EXPECT_EQ(animation.Load(1, 1, 1), 0);
    EXPECT_EQ(animation.m_nError, c.error);
  }
}

TEST_F(AnimationLibrary, DefaultSequencesByKindAndTheKindCheck) {
  struct Case {
    int type;
    const wchar_t* kind;
    const wchar_t* name;
    std::size_t entries;
  };
  // From the same four frames, a backdrop and a cursor get a sequence of one entry, and an
  // animation gets one entry per frame.
  for (const Case& c : {Case{BackDrop, L"BackDrop", L"BackDrop", 1}, Case{Cursor, L"Cursor", L"HotSpot", 1},
                        Case{Animation, L"Animation", L"StandStill", 4}}) {
    SCOPED_TRACE(c.type);
    WriteRecord(4, c.type, c.kind);
    auto animation = Open(c.type, c.kind);
    // Reads the record alone; no frame files were written, so Load would have nothing to read the
    // frames from.
    ASSERT_TRUE(animation->LoadFromStream(animation->m_pStream));
    EXPECT_EQ(animation->GetHeader().m_strCurrentSequence, c.name);
    ASSERT_EQ(animation->GetHeader().m_sequences.size(), 1u);
    EXPECT_EQ(animation->GetHeader().m_sequences[0].m_frames.size(), c.entries);
    EXPECT_EQ(animation->GetHeader().m_sequences[0].m_frames[0].m_nFrame, 0);
  }
  // A record of another kind is refused with error 16, shown at once.
  plat::MessageBoxRecorder boxes;
  WriteRecord(4, Animation, L"Cursor");
  auto animation = Open(Cursor, L"Cursor");
  EXPECT_FALSE(animation->LoadFromStream(animation->m_pStream));
  EXPECT_EQ(animation->m_nError, WrongResourceType);
  EXPECT_EQ(boxes.Count(), 1u);
}

}  // namespace
