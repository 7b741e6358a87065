/*
 * Checks how ReadWideLine splits a UTF-16 file into lines and when it gives up. ReadAll writes the
 * text to a file in a temporary home, then reads it through one buffer size until a read fails,
 * keeping the result and content of each attempt. The tests compare those records for ordinary
 * lines, lines at the size limit, end-of-file marks and a buffer with room for one unit.
 */
#include "framework/base/AppPaths.h"

#include <gtest/gtest.h>

#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

using testing_support::TempHome;

struct Read {
  bool result;
  std::u16string line;  // up to the terminator, or the stored units when there is none
};

std::vector<Read> ReadAll(const std::wstring& text, std::size_t bufferSize, std::string tail = {}) {
  TempHome home;
  std::string bytes;
  for (const auto b : plat::ToUtf16LE(text)) bytes.push_back(static_cast<char>(b));
  home.Write("drive_c/f.txt", bytes + tail);
  plat::CStdioFile file(L"C:\\f.txt", plat::CFile::modeRead | plat::CFile::typeBinary);
  std::vector<Read> reads;
  // Ten reads are the upper limit, so a reader that never reports the end cannot hang the test.
  for (int guard = 0; guard < 10; ++guard) {
    // A fresh buffer of # marks for each read shows which units a failed read left alone.
    std::u16string buffer(bufferSize, u'#');
    const bool result = ReadWideLine(file, buffer.data(), bufferSize);
    const auto end = buffer.find(u'\0');
    reads.push_back({result, result ? buffer.substr(0, end) : buffer.substr(0, std::min(end, bufferSize - 1))});
    if (!result) break;
  }
  return reads;
}

// With a buffer of ten, 8 units and a line feed succeed but 9 units fail, although they are
// stored. A carriage return stays in the line, and a last line needs no line feed.
TEST(ReadWideLine, LinesAndLimits) {
  struct Case {
    const wchar_t* text;
    std::vector<bool> results;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {L"12345678\n", {true, false}, {u"12345678", u"########"}},
      {L"123456789\n", {false}, {u"123456789"}},
      {L"ab\r\ncd", {true, true, false}, {u"ab\r", u"cd", u"#########"}},
      {L"", {false}, {u"#########"}},
      {L"\n\n", {true, true, false}, {u"", u"", u"#########"}},
  };
  for (const auto& c : cases) {
    const auto reads = ReadAll(c.text, 10);
    ASSERT_EQ(reads.size(), c.results.size()) << plat::ToUtf8(c.text);
    for (std::size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(reads[i].result, c.results[i]) << plat::ToUtf8(c.text) << " read " << i;
      if (reads[i].result || i + 1 == reads.size()) {
        EXPECT_EQ(reads[i].line.substr(0, c.lines[i].size()), c.lines[i]) << plat::ToUtf8(c.text) << " read " << i;
      }
    }
  }
}

TEST(ReadWideLine, EndOfFileMarkersAndTinyBuffers) {
  // The literal is split because c would otherwise count as another hex digit of \xFF. The length
  // 6 is given since the bytes contain NULs.
  auto reads = ReadAll(L"ab", 10, std::string("\xFF\xFF" "c\x00\n\x00", 6));
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_TRUE(reads[0].result);
  EXPECT_EQ(reads[0].line, u"ab") << "0xFFFF reads as the end of the file";
  EXPECT_EQ(reads[1].line, u"c") << "as with the C run-time, reading goes on after it";
  reads = ReadAll(L"ab", 10, "c");
  EXPECT_EQ(reads[0].line, u"ab") << "a lone last byte is no unit";
  TempHome home;
  home.Write("drive_c/f.txt", std::string("a\0\n\0", 4));
  plat::CStdioFile file(L"C:\\f.txt", plat::CFile::modeRead | plat::CFile::typeBinary);
  char16_t one[1] = {u'#'};
  EXPECT_FALSE(ReadWideLine(file, one, 1));
  EXPECT_EQ(one[0], u'#');
}

}  // namespace
