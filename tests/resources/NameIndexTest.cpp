/*
 * Feeds small in-memory texts to the scanner of "#define NAME id // word" lines and compares what
 * it reports, in order, with the expected triples. ScanText turns the scanner's callbacks into a
 * vector that the table cases can compare whole. The last test checks which words are refused
 * because they could lead out of the library's folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/NameIndex.h"

namespace {

struct Found {
  std::wstring name, word;
  int id;
  bool operator==(const Found&) const = default;
};

std::vector<Found> ScanText(const std::string& text) {
  std::vector<Found> out;
  NameIndex::Scan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                  [&](const std::wstring& n, const std::wstring& w, std::int32_t id) { out.push_back({n, w, id}); });
  return out;
}

TEST(NameIndex, ScansDefinitionsByItsRules) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Found> expected;
  };
  // The id is read as decimal up to the first other character, so 12ab gives 12 and 0x10 gives 0.
  // In the missing-comment case X searches on to the slash on Y's line and takes W, which uses up
  // Y's definition.
  const std::vector<Case> cases = {
      {"well-formed lines", "#define ANI_A 10 // Alpha\n#define SND_B 11 // Beta\n",
       {{L"ANI_A", L"Alpha", 10}, {L"SND_B", L"Beta", 11}}},
      {"hexadecimal id is 0", "#define X 0x10 // Hex\n", {{L"X", L"Hex", 0}}},
      {"no comment at the end", "#define X 5", {{L"X", L"", 5}}},
      {"missing comment takes the next slash", "#define X 5\n#define Y 6 // W\n", {{L"X", L"W", 5}}},
      {"a # in a comment starts a definition", "#define X 5 // W #define Y 6 // V", {{L"X", L"W", 5}, {L"Y", L"V", 6}}},
      {"tabs and CR line ends", "#define\tX\t7\t//\tWord\r\n", {{L"X", L"Word", 7}}},
      {"id with trailing letters", "#define X 12ab // W", {{L"X", L"W", 12}}},
      {"nothing after the hash", "#", {{L"", L"", 0}}},
      {"no definitions", "// only a comment\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScanText(c.text), c.expected);
  }
}

TEST(NameIndex, LongTokensAreCut) {
  const std::string longName(1000, 'N');
  const auto found = ScanText("#define " + longName + " 1 // W");
  // Exactly one entry shows that the cut-off part of the name is not taken for another definition.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name.size(), NameIndex::kMaxToken);
  EXPECT_EQ(found[0].word, L"W");
}

TEST(NameIndex, WordsOutsideTheLibraryAreUnsafe) {
  EXPECT_TRUE(NameIndex::IsSafeWord(L"Hello"));
  EXPECT_TRUE(NameIndex::IsSafeWord(L""));
  EXPECT_TRUE(NameIndex::IsSafeWord(L"a.b"));
  // Parent steps, leading separators of both kinds and drive prefixes are refused, while the
  // single dot of a.b passes.
  for (const wchar_t* bad : {L"..", L"..\\x", L"a\\..\\b", L"\\etc", L"/etc", L"C:\\x", L"c:x"}) {
    EXPECT_FALSE(NameIndex::IsSafeWord(bad)) << bad;
  }
}

}  // namespace
