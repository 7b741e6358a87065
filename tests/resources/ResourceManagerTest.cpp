/*
 * Builds small libraries on disk and looks resources up through TResourceManager, checking which
 * library answers, when an object is shared and what failures return. The fixture gives the same
 * string id to three libraries with different texts, so the text read back tells which one was
 * used. Libraries must be opened or added before the lookups that need them, and each successful
 * GetResource is paired with a ReleaseResource. Failures are expected as null pointers, in some
 * cases with a message box that the recorder captures.
 */
#include <gtest/gtest.h>

#include "platform/core/MessageBoxRecorder.h"
#include "resources/LibraryPaths.h"
#include "resources/ResourceType.h"
#include "resources/TLibrary.h"
#include "resources/ResourceError.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceString.h"
#include "resources/TStreamFile.h"
#include "resources/TStreamMemory.h"
#include "LibraryFixture.h"

namespace {

// Makes the bytes of a control record by saving a real resource to x.trd in the temporary folder
// and reading the file back, so the fixture needs no hand-written copy of the format.
std::string CtrlInfoBytes(const TempFolder& dir, const std::wstring& name, LONG value) {
  TResourceCtrlInfo info;
  info.m_nType = CtrlInfo;
  auto record = std::make_unique<TCtrlInfo>();
  record->m_strName = name;
  record->m_nValue1 = value;
  info.m_listInfo.push_back(std::move(record));
  // Written through the resource's own save path over a file stream.
  TStreamFile s;
  EXPECT_TRUE(s.Open(dir.Win("x.trd"), 0x1042));
  info.SaveToStream(&s);
  // Saving leaves the position behind the written data, so the stream is rewound before the whole
  // length is read.
  s.Seek(0, 0);
  std::string out(s.GetLength(), '\0');
  s.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Googletest builds a new fixture for each test, so no test sees libraries written by another. The
// managers are locals of the test bodies and are gone before m_dir is destroyed.
class ResourceManagerTiers : public ::testing::Test {
 protected:
  // STR_SHARED is in all three libraries, STR_ONLY just in global and CTL_MAIN just in
  // interface.trl. The libraries come in both storage forms, two folders and one compound file, so
  // the lookups cross from one form to the other.
  void SetUp() override {
    WriteFolderLibrary(m_dir.Path() / "screen", {{L"ResourceNames.h", Defines({{"STR_SHARED", 1, "Shared"}})},
                                                 {L"String\\Shared", "screen"}});
    WriteCompoundLibrary(m_dir.Path() / "interface.trl",
                         {{L"ResourceNames.h", Defines({{"STR_SHARED", 1, "Shared"}, {"CTL_MAIN", 2, "Main"}})},
                          {L"String\\Shared", "interface"},
                          {L"CtrlInfo\\Main\\Resource.trd", CtrlInfoBytes(m_dir, L"OK", 42)}});
    WriteFolderLibrary(m_dir.Path() / "global", {{L"ResourceNames.h", Defines({{"STR_SHARED", 1, "Shared"},
                                                                             {"STR_ONLY", 3, "Only"},
                                                                             {"MOV_X", 4, "X"}})},
                                                 {L"String\\Shared", "global"},
                                                 {L"String\\Only", "only global"},
                                                 {L"$Movie\\X\\Resource.trd", "m"}});
  }
  // Returns the string's text, or "(none)" when the lookup fails or gives another resource type.
  // The text is copied by its stored length before the release, because the resource must not be
  // used afterwards.
  std::wstring Text(TResourceManager& m, const wchar_t* name) {
    auto* r = dynamic_cast<TResourceString*>(m.GetResource(String, name, FALSE, 3));
    if (!r) return L"(none)";
    std::wstring text = plat::FromAnsi(std::string(r->m_pText.get(), r->m_dwLength));
    m.ReleaseResource(r);
    return text;
  }
  TempFolder m_dir;
};

TEST_F(ResourceManagerTiers, PrimaryShadowsSecondaryShadowsTheSearchList) {
  TResourceManager manager;
  // The second argument picks the tier: TRUE opens the library as secondary, FALSE further down as
  // primary. AddLibrary puts one on the search list, which is asked last.
  ASSERT_NE(manager.OpenLibrary(m_dir.Win("interface.trl"), TRUE, 0x40, TRUE), nullptr);
  ASSERT_NE(manager.AddLibrary(m_dir.Win("global"), 0x42), nullptr);
  EXPECT_EQ(Text(manager, L"str_shared"), L"interface");
  ASSERT_NE(manager.OpenLibrary(m_dir.Win("screen"), FALSE, 0x40, TRUE), nullptr);
  EXPECT_EQ(Text(manager, L"STR_SHARED"), L"screen");
  // Neither screen nor interface defines STR_ONLY, so the lookup falls through both tiers to the
  // search list.
  EXPECT_EQ(Text(manager, L"STR_ONLY"), L"only global");
  // A path that is not open does more than return FALSE: it also leaves no primary library, so the
  // next lookup gives the secondary's text instead of screen's.
  EXPECT_FALSE(manager.SetCurrentLibrary(m_dir.Win("not-open")));
  EXPECT_EQ(Text(manager, L"STR_SHARED"), L"interface");
  EXPECT_TRUE(manager.SetCurrentLibrary(m_dir.Win("SCREEN")));  // paths match in any case
  EXPECT_EQ(Text(manager, L"STR_SHARED"), L"screen");
}

TEST_F(ResourceManagerTiers, LibrariesOpenOnceAndUnknownKindsGiveNothing) {
  TResourceManager manager;
  EXPECT_EQ(manager.OpenLibrary(L"", FALSE, 0x40, FALSE), nullptr);
  TLibrary* a = manager.OpenLibrary(m_dir.Win("global"), FALSE, 0x40, FALSE);
  // The same folder in another case gives the same library object, and the flags of the later call
  // replace the earlier ones: 0x40 becomes 0x42.
  TLibrary* b = manager.OpenLibrary(m_dir.Win("GLOBAL"), FALSE, 0x42, FALSE);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetOpenFlags(), 0x42u);
  manager.AddLibrary(m_dir.Win("global"), 0x42);
  // MOV_X has both a definition and a stored file, yet a movie request gives null. The next line
  // asks for an existing name under another kind, with the same result.
  EXPECT_EQ(manager.GetResource(Movie, L"MOV_X", FALSE, 3), nullptr);
  EXPECT_EQ(manager.GetResource(SpeechRec, L"STR_ONLY", FALSE, 3), nullptr);
  plat::MessageBoxRecorder rec;
  // With m_bVerbose set, the failed lookup and the failed opening each show one box, hence the
  // count of two. The first text has the name in upper case although it was asked for in lower
  // case.
  manager.m_bVerbose = TRUE;
  EXPECT_EQ(manager.GetResource(String, L"str_missing", FALSE, 3), nullptr);
  EXPECT_EQ(manager.OpenLibrary(m_dir.Win("nothing-here"), FALSE, 0x40, FALSE), nullptr);
  ASSERT_EQ(rec.Count(), 2u);
  EXPECT_EQ(rec.Requests()[0].text, L"ID: STR_MISSING Not Found");
  EXPECT_EQ(rec.Requests()[1].text.substr(0, 22), L"Can't open library: [z");
}

TEST_F(ResourceManagerTiers, SharedAndPrivateCopiesThroughTheCache) {
  TResourceManager manager;
  manager.OpenLibrary(m_dir.Win("interface.trl"), TRUE, 0x40, TRUE);
  TResource* first = manager.GetResource(CtrlInfo, L"CTL_MAIN", FALSE, 2);
  ASSERT_NE(first, nullptr);
  auto* info = dynamic_cast<TResourceCtrlInfo*>(first);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->FindCtrlInfo(L"OK"), nullptr);
  EXPECT_EQ(info->FindCtrlInfo(L"OK")->m_nValue1, 42);
  // A second shared request, even in another case, returns the cached object and raises its use
  // count to 2. Passing TRUE as the third argument gives a separate object instead.
  EXPECT_EQ(manager.GetResource(CtrlInfo, L"ctl_main", FALSE, 2), first);
  EXPECT_EQ(first->m_nUseCount, 2);
  TResource* copy = manager.GetResource(CtrlInfo, L"CTL_MAIN", TRUE, 2);
  EXPECT_NE(copy, first);
  // One release for each GetResource: the private copy once, the shared object twice.
  manager.ReleaseResource(copy);
  manager.ReleaseResource(first);
  manager.ReleaseResource(first);
}

TEST_F(ResourceManagerTiers, DamagedResourcesGiveNothingInsteadOfAnException) {
  // Cut stops after 6 of the 8 header bytes. Huge has a full header and then a count of
  // 0x7fffffff, or 2147483647, with no records behind it. The explicit string lengths are needed
  // because the data contains zero bytes, at which a plain literal would end.
  WriteFolderLibrary(m_dir.Path() / "broken",
                     {{L"ResourceNames.h", Defines({{"CTL_CUT", 1, "Cut"}, {"CTL_HUGE", 2, "Huge"}})},
                      {L"CtrlInfo\\Cut\\Resource.trd", std::string("\x01\x00\x01\x00\x0e\x00", 6)},
                      {L"CtrlInfo\\Huge\\Resource.trd", std::string("\x01\x00\x01\x00\x0e\x00\x00\x00\xff\xff\xff\x7f", 12)}});
  TResourceManager manager;
  manager.OpenLibrary(m_dir.Win("broken"), FALSE, 0x40, TRUE);
  // Loading such data directly can throw an archive exception; callers of GetResource must get
  // null instead.
  EXPECT_EQ(manager.GetResource(CtrlInfo, L"CTL_CUT", FALSE, 3), nullptr);
  EXPECT_EQ(manager.GetResource(CtrlInfo, L"CTL_HUGE", FALSE, 3), nullptr);
}

TEST_F(ResourceManagerTiers, AnAnimationWithoutItsRecordIsMadeAndReportsNoStream) {
  WriteFolderLibrary(m_dir.Path() / "art", {{L"ResourceNames.h", Defines({{"ANI_GONE", 1, "Gone"}, {"SND_GONE", 2, "Gone"}})},
                                            {L"Animation\\Gone\\Gone0000.bmp", "x"}});
  TResourceManager manager;
  manager.OpenLibrary(m_dir.Win("art"), FALSE, 0x40, TRUE);
  // ANI_GONE has a name entry and a bitmap but no Resource.trd. For these three kinds the object
  // is made all the same, with a null stream, and the failure shows up in Load, which returns 0
  // and sets NoStream.
  for (const int type : {Animation, BackDrop, Cursor}) {
    SCOPED_TRACE(type);
    auto* animation = dynamic_cast<TResourceAnimation*>(manager.GetResource(type, L"ANI_GONE", FALSE, 3));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->m_pStream, nullptr);
    EXPECT_EQ(animation->Load(1, 1, 1), 0);
    EXPECT_EQ(animation->m_nError, NoStream);
    manager.ReleaseResource(animation);
  }
  EXPECT_EQ(manager.GetResource(Sound, L"SND_GONE", FALSE, 3), nullptr) << "a sound without its record is not made";
}

TEST(ResourceManager, ACorruptCompoundLibraryOpensToNothing) {
  TempFolder dir;
  {
    // The inner scope closes the file before OpenLibrary reads it. Only the eight signature bytes
    // are proper; the 600 bytes after them are filler.
    std::ofstream out(dir.Path() / "bad.trl", std::ios::binary);
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    out.write(reinterpret_cast<const char*>(sig), 8);
    out << std::string(600, '\x01');
  }
  plat::MessageBoxRecorder rec;
  TResourceManager manager;
  EXPECT_EQ(manager.OpenLibrary(dir.Win("bad.trl"), FALSE, 0x40, TRUE), nullptr);
  EXPECT_EQ(manager.GetResource(String, L"X", FALSE, 3), nullptr);
  // The single box comes from the failed opening, as the lookup that follows adds none. This test
  // does not set m_bVerbose.
  ASSERT_EQ(rec.Count(), 1u);
  EXPECT_EQ(rec.Requests()[0].text.substr(0, 15), L"Failed to open ");
}

}  // namespace
