/*
 * Checks path splitting, the name index and member access of resource libraries, both as folder
 * trees and as compound files. Each library test writes a small library into a temporary folder,
 * opens it with TLibraryFile or TLibraryCompound and looks members up by path or by id. An id
 * leads through the index to a word, and the kind folder joined with that word names the member.
 * Failures that are shown to the user are caught by a MessageBoxRecorder, which has to exist
 * before the failing call.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/TLibraryCompound.h"
#include "resources/TLibraryFile.h"
#include "resources/TStreamStream.h"
#include "LibraryFixture.h"

namespace {

TEST(LibraryPaths, FileAndFolderParts) {
  struct Case {
    std::wstring in;
    bool strip;
    std::wstring name;
    std::wstring folder;
  };
  // Stripping cuts at the last dot only, so a.b.c gives a.b, and a dot in first place starts the
  // name rather than an extension. A path without a backslash has an empty folder part.
  const std::vector<Case> cases = {
      {L"Sound\\Hello\\Resource.trd", false, L"Resource.trd", L"Sound\\Hello"},
      {L"a.b.c", true, L"a.b", L""},
      {L".hidden", true, L".hidden", L""},
      {L"dir\\x.wav", true, L"x", L"dir"},
      {L"bare", false, L"bare", L""},
  };
  for (const Case& c : cases) {
    // Both functions change their argument in place, so each gets its own copy of the input.
    std::wstring name = c.in, folder = c.in;
    GetFileNamePart(name, c.strip);
    GetFolderPart(folder);
    EXPECT_EQ(name, c.name) << plat::ToUtf8(c.in);
    EXPECT_EQ(folder, c.folder) << plat::ToUtf8(c.in);
  }
  EXPECT_EQ(GetKindFolder(3), L"$Midi");
  EXPECT_EQ(GetKindFolder(9), L"$Movie");
  EXPECT_EQ(GetKindFolder(15), L"");
}

TEST(Library, NameIndexRulesAndRefusedWords) {
  TempFolder dir;
  WriteFolderLibrary(dir.Path(), {{L"ResourceNames.h",
                                   "#define STR_A 10 // Alpha\n#define STR_A 11 // Beta\n#define STR_B 11 // Gamma\n"
                                   "#define STR_EVIL 12 // ..\\..\\etc\n#define STR_ABS 13 // \\etc\n"}});
  // The folder library has its index ready after construction. The compound library further down
  // needs Open and ReadNameIndex first.
  TLibraryFile library(dir.Win(), 1);
  DWORD id = 0;
  EXPECT_TRUE(library.LookupName(L"str_a", id));
  // The later line wins for a name defined twice, so STR_A gives 11. The same holds for an id with
  // two words: 11 was Beta and then became Gamma, while 10 keeps Alpha although STR_A no longer
  // leads to it.
  EXPECT_EQ(id, 11u);
  ASSERT_NE(library.GetWord(11), nullptr);
  EXPECT_EQ(*library.GetWord(11), L"Gamma");
  EXPECT_EQ(*library.GetWord(10), L"Alpha");
  // A word that climbs out with .. or starts with a backslash drops the whole entry, name and word
  // alike. The failed lookup also resets id, which still held 11.
  EXPECT_FALSE(library.LookupName(L"STR_EVIL", id));
  EXPECT_EQ(id, 0u);
  EXPECT_FALSE(library.LookupName(L"STR_ABS", id));
  EXPECT_EQ(library.GetWord(12), nullptr);
}

TEST(Library, NamesMatchInAnyLetterCaseWithAccents) {
  TempFolder dir;
  TLibraryFile library(dir.Win(), 1);
  library.AddName(L"snd_caf\u00e9", L"Caf\u00e9", 7);
  library.AddName(L"STR_\u00c9COLE", L"\u00c9cole", 8);
  struct Case {
    const wchar_t* name;
    DWORD id;
  };
  // Letter case is ignored for accented letters too, but the accent itself counts, so snd_cafe
  // finds nothing.
  for (const Case& c : {Case{L"SND_CAF\u00c9", 7}, Case{L"Snd_Caf\u00e9", 7}, Case{L"str_\u00e9cole", 8},
                        Case{L"STR_\u00c9COLE", 8}, Case{L"snd_cafe", 0}}) {
    // The start value 99 shows that a failed lookup writes 0 rather than leaving the variable
    // alone.
    DWORD id = 99;
    EXPECT_EQ(library.LookupName(c.name, id), c.id != 0) << plat::ToUtf8(c.name);
    EXPECT_EQ(id, c.id) << plat::ToUtf8(c.name);
  }
}

TEST(Library, FolderLibraryOpensMembersAndCounts) {
  TempFolder dir;
  WriteFolderLibrary(dir.Path(), {{L"ResourceNames.h", Defines({{"STR_HELLO", 5, "Hello"}})},
                                  {L"String\\Hello", "hi there"},
                                  {L"Sound\\Hello\\Resource.trd", "x"},
                                  {L"Sound\\Hello\\hello.wav", "y"},
                                  {L"Sound\\.svn\\junk", "z"}});
  TLibraryFile library(dir.Win(), 1);
  // Id 5 has the word Hello, so this opens String\Hello, whose text "hi there" is 8 bytes long. Id
  // 6 below is not in the index and gives null.
  std::unique_ptr<TStream> s(library.OpenResourceStream(L"String", 5, FALSE, L""));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetLength(), 8u);
  EXPECT_EQ(library.OpenResourceStream(L"String", 6, FALSE, L""), nullptr);
  EXPECT_EQ(library.OpenStream(L"..\\outside", TRUE), nullptr);
  EXPECT_EQ(library.CountEntries(L"Sound", 1, nullptr), 2);
  EXPECT_EQ(library.CountEntries(L"Sound", 1, L"HELLO"), 1);  // the upper-case copy; "hello.wav" has the lower-case one
  EXPECT_EQ(library.CountEntries(L"", 2, nullptr), 3);
  std::list<std::wstring> found;
  EXPECT_TRUE(library.ScanFolder(L"Sound", 3, &found, TRUE));
  EXPECT_NE(std::find(found.begin(), found.end(), L"Sound\\Hello\\hello.wav"), found.end());
  // Deleting a member that does not exist counts as success.
  EXPECT_TRUE(library.DeleteStream(L"Sound\\missing", TRUE));
  EXPECT_TRUE(library.MakeFolder(L"Sound", TRUE, FALSE));
  // The last argument makes an existing folder a failure. With FALSE, as in the line above, the
  // existing folder is accepted.
  EXPECT_FALSE(library.MakeFolder(L"Sound", TRUE, TRUE));
  std::unique_ptr<TStream> created(library.CreateStream(L"String\\Hello", TRUE));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetLength(), 0u);  // emptied
}

TEST(Library, FailedRemovalPromptEndsInAQuestionMark) {
  TempFolder dir;
  WriteFolderLibrary(dir.Path(), {{L"Full\\file", "x"}});
  TLibraryFile library(dir.Win(), 1);
  plat::MessageBoxRecorder rec;
  // Cancel ends the retrying, so exactly one prompt is recorded.
  rec.SetAnswer(IDCANCEL);
  EXPECT_FALSE(library.RemoveFolder(L"Full", TRUE));
  ASSERT_EQ(rec.Count(), 1u);
  const std::wstring text = rec.Requests()[0].text;
  EXPECT_EQ(text.substr(0, 7), L"Error: ");
  // The tail is 30 characters: 2 for the line break and 28 for the question. The error text
  // between the two checked parts is left open.
  EXPECT_EQ(text.substr(text.size() - 30), L"\r\nWould you Like to try again?");
  EXPECT_EQ(rec.Requests()[0].flags, MB_ICONQUESTION | MB_OKCANCEL);
}

// Writes a fresh compound library for each test. The file is committed and closed by the time the
// test body opens it.
class CompoundLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteCompoundLibrary(m_dir.Path() / "lib.trl",
                         {{L"ResourceNames.h", Defines({{"STR_HELLO", 5, "Hello"}})},
                          {L"String\\Hello", "hi there"},
                          {L"Root", "r"}});
  }
  std::wstring Path() const { return m_dir.Win("lib.trl"); }
  TempFolder m_dir;
};

TEST_F(CompoundLibrary, OpensIndexesAndSharesAStreamByCloning) {
  TLibraryCompound library(Path(), 1);
  ASSERT_TRUE(library.Open(Path()));
  library.ReadNameIndex();
  DWORD id = 0;
  ASSERT_TRUE(library.LookupName(L"str_hello", id));
  std::unique_ptr<TStream> first(library.OpenResourceStream(L"String", id, FALSE, L""));
  ASSERT_NE(first, nullptr);
  char buf[16] = {};
  // Moves the first stream to position 3, so that the clone's position 0 below shows that the two
  // do not share one.
  EXPECT_EQ(first->Read(buf, 3), 3u);
  std::unique_ptr<TStream> second(library.OpenStream(L"String\\Hello", TRUE));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(static_cast<TStreamStream*>(second.get())->IsClone());
  EXPECT_EQ(second->GetPosition(), 0u);
  // The clone has to stay readable after the stream it was cloned from is gone. It is asked for 16
  // bytes and gives the 8 there are.
  first.reset();
  EXPECT_EQ(second->Read(buf, 16), 8u);
  EXPECT_EQ(std::string(buf, 8), "hi there");
  std::unique_ptr<TStream> root(library.OpenStream(L"Root", TRUE));
  EXPECT_NE(root, nullptr);
  EXPECT_EQ(library.OpenStream(L"\\Root", TRUE), nullptr);  // the backslash stays part of the name
  EXPECT_EQ(library.CountEntries(L"", 0, nullptr), 1);
  EXPECT_THROW(library.Rename(L"a", L"b", TRUE), plat::CNotSupportedException);
}

TEST_F(CompoundLibrary, OpenFailuresAreShown) {
  plat::MessageBoxRecorder rec;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // library tries to open it.
  std::ofstream(m_dir.Path() / "plain.trl") << "plain text";
  TLibraryCompound plain(m_dir.Win("plain.trl"), 1);
  EXPECT_FALSE(plain.Open(m_dir.Win("plain.trl")));
  TLibraryCompound missing(m_dir.Win("missing.trl"), 2);
  EXPECT_FALSE(missing.Open(m_dir.Win("missing.trl")));
  ASSERT_EQ(rec.Count(), 2u);
  EXPECT_EQ(rec.Requests()[0].text, L"\"" + m_dir.Win("plain.trl") + L"\" is not a compound file");
  EXPECT_EQ(rec.Requests()[1].text, L"Failed to open " + m_dir.Win("missing.trl") +
                                        L" (80030002) Indicates the specified file does not exist. ");
}

TEST_F(CompoundLibrary, ReadWriteOpenOfALockedFileFallsBackToReadOnly) {
  std::shared_ptr<plat::IStorage> writer;
  // The writer keeps the file open until the test ends, which is what denies the library write
  // access.
  ASSERT_EQ(plat::StgOpenStorage((m_dir.Path() / "lib.trl").wstring(), 0x10022, writer), S_OK);
  TLibraryCompound library(Path(), 1);
  library.SetOpenFlags(0x42);
  EXPECT_TRUE(library.Open(Path()));
  // The library reports the flags it really opened with: 0x42 was asked for, and the write bit 2
  // is gone.
  EXPECT_EQ(library.GetOpenFlags(), 0x40u);
}

}  // namespace
