// The directory tree of compound files: the order of sibling names, checked by an independent
// structure check of the written file, names in any letter case, and very deep nesting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Text.h"
#include "platform/storage/CompoundDocument.h"
#include "platform/storage/IStorage.h"
#include "platform/storage/StorageTestSupport.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// Structured storage requires child elements to be opened share-exclusive, so both modes carry
// that flag for the root, the storages and the streams alike.
constexpr DWORD kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// What tests/platform/storage/cfb_tree_check.py says of a file: "ok", or the first breach.
std::string TreeCheck(const fs::path& file) {
  // Standard error is merged into the output, so a script that fails to start gives its error text
  // here and cannot be mistaken for "ok\n". The single quotes keep spaces in either path from
  // splitting the argument.
  return storage_test::CommandOutput("/usr/bin/python3 '" + std::string(ORV_SOURCE_DIR) +
                                     "/tests/platform/storage/cfb_tree_check.py' '" + file.string() + "' 2>&1");
}

using CompoundTree = storage_test::ScratchFolder;

// Shorter names sort first, and names of equal length compare by their upper-case form. Among the
// five-unit names that gives Ecole, école, ÉCOLF: E is U+0045, both accented letters fold to
// U+00C9, and the last letter decides between E and F. Without folding, école (U+00E9) would land
// after ÉCOLF.
TEST_F(CompoundTree, SiblingsAreWrittenInTheFormatsOrderOfNames) {
  // Accented capitals and small letters, names of one length and of several, more than one level.
  const std::vector<std::wstring> names = {
      L"\u00e9a", L"\u00c9b", L"\u00dca", L"\u00fcb", L"Ea", L"eb", L"zz", L"\u00e0", L"B", L"\u00c0b",
      L"\u00e9cole", L"Ecole", L"\u00c9COLF", L"abcdef", L"\u00e7a", L"\u00c7b", L"\u00f8", L"\u00d8x", L"\u00f1"};
  const fs::path file = m_dir / "order.cfb";
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(file.wstring(), kWrite | STGM_CREATE, root), S_OK);
    std::shared_ptr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(L"\u00c9tage", kWrite, sub), S_OK);
    // Both levels get the same names, so the order is checked in the root, where the storage
    // itself is one more sibling, and again in a nested tree.
    for (const auto& name : names) {
      std::shared_ptr<IStream> s;
      ASSERT_EQ(root->CreateStream(name, kWrite, s), S_OK);
      ASSERT_EQ(sub->CreateStream(name, kWrite, s), S_OK);
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  // The check runs after the commit and after the block has released the root and the storage, so
  // it reads the finished file.
  EXPECT_EQ(TreeCheck(file), "ok\n");
}

TEST_F(CompoundTree, AccentedNamesOpenInAnyLetterCase) {
  const fs::path file = m_dir / "case.cfb";
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(file.wstring(), kWrite | STGM_CREATE, root), S_OK);
    std::shared_ptr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(L"\u00e9cole", kWrite, sub), S_OK);
    std::shared_ptr<IStream> s;
    ASSERT_EQ(sub->CreateStream(L"\u00e9l\u00e8ve", kWrite, s), S_OK);
    std::shared_ptr<IStorage> again;
    // Names that differ only in case are the same name to their parent, so creating the second
    // must fail and not add a twin that look-ups could never tell apart.
    EXPECT_EQ(root->CreateStorage(L"\u00c9COLE", kWrite, again), STG_E_FILEALREADYEXISTS);
  }
  std::shared_ptr<IStorage> root;
  // Nothing called Commit in the block above: the elements are expected in the file once the
  // objects are released.
  ASSERT_EQ(StgOpenStorage(file.wstring(), kRead, root), S_OK);
  std::shared_ptr<IStorage> sub;
  ASSERT_EQ(root->OpenStorage(L"\u00c9COLE", kRead, sub), S_OK);
  std::shared_ptr<IStream> s;
  EXPECT_EQ(sub->OpenStream(L"\u00c9L\u00c8VE", kRead, s), S_OK);
}

TEST_F(CompoundTree, NamesBeyondTheBasicPlaneCountTwoUnits) {
  // A character beyond U+FFFF is two UTF-16 units: it sorts among the two-unit names, by its
  // high surrogate, and counts twice against the 31-unit limit.
  const std::wstring smile = L"\U0001F600", letter = L"\U00010400";
  // The two-unit names belong in the order zz, letter, smile: U+005A after folding, then the high
  // surrogates U+D801 and U+D83D. The single-unit x goes before them all, and the three-unit names
  // follow.
  const std::vector<std::wstring> names = {smile, L"zz", L"a" + smile, smile + L"b", L"abc",
                                           L"x", letter, letter + smile, L"\u00e9" + letter, L"B" + letter};
  const fs::path file = m_dir / "planes.cfb";
  {
    std::shared_ptr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(file.wstring(), kWrite | STGM_CREATE, root), S_OK);
    for (const auto& name : names) {
      std::shared_ptr<IStream> s;
      ASSERT_EQ(root->CreateStream(name, kWrite, s), S_OK);
    }
    std::shared_ptr<IStream> s;
    // With the 32-bit wchar_t of Linux, smile[0] is the whole character. Sixteen x and eight of
    // these make 16 + 8 * 2 = 32 units, one too many, though the string holds only 24 elements;
    // fifteen x make exactly 31 and pass.
    EXPECT_EQ(root->CreateStream(std::wstring(16, L'x') + std::wstring(8, smile[0]), kWrite, s), STG_E_INVALIDNAME);
    EXPECT_EQ(root->CreateStream(std::wstring(15, L'x') + std::wstring(8, smile[0]), kWrite, s), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(TreeCheck(file), "ok\n");
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(file.wstring(), kRead, root), S_OK);
  for (const auto& name : {L"A" + smile, smile + L"B", L"\u00c9" + letter, L"b" + letter, smile}) {
    std::shared_ptr<IStream> s;
    EXPECT_EQ(root->OpenStream(name, kRead, s), S_OK) << ToUtf8(name);
  }
  std::shared_ptr<IStream> s;
  // The name shares its first character with two stored names, but only a match of the full name
  // may open a stream.
  EXPECT_EQ(root->OpenStream(letter + L"x", kRead, s), STG_E_FILENOTFOUND);
}

TEST(CompoundTreeDepth, ADeepChainOfStoragesIsReadAndFreed) {
  // One chain of nested storages, written, read back and freed: no recursion on the depth.
  constexpr int kLevels = 20'000;
  std::vector<std::uint8_t> bytes;
  {
    CCompoundDocument doc;
    CCompoundEntry* at = doc.Root().get();
    for (int i = 0; i < kLevels; ++i) {
      auto child = std::make_shared<CCompoundEntry>();
      child->type = STGTY_STORAGE;
      child->name = L"d";
      // The raw pointer is taken before the move empties child. It stays valid because the parent
      // now owns the entry.
      CCompoundEntry* next = child.get();
      at->AddChild(std::move(child));
      at = next;
    }
    ASSERT_EQ(doc.Write([&](const void* p, std::size_t n) {
      bytes.insert(bytes.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
      return true;
    }), S_OK);
  }
  std::shared_ptr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnBytes(std::move(bytes), root), S_OK);
  std::shared_ptr<IStorage> first;
  ASSERT_EQ(root->OpenStorage(L"D", kRead, first), S_OK);
  first.reset();
  // Dropping the last reference to the root lets go of all 20,000 levels that were read.
  root.reset();

  // Far deeper in memory alone.
  auto top = std::make_shared<CCompoundEntry>();
  CCompoundEntry* at = top.get();
  for (int i = 0; i < 300'000; ++i) {
    auto child = std::make_shared<CCompoundEntry>();
    child->name = L"d";
    CCompoundEntry* next = child.get();
    at->children.push_back(std::move(child));
    at = next;
  }
  // Freeing the top must unlink the chain step by step. If each entry's destructor ran inside its
  // parent's, 300,000 nested calls could exhaust the stack.
  top.reset();
}

TEST(CompoundTreeDepth, AnElementStillHeldKeepsItsChildrenWhenTheTreeGoes) {
  auto top = std::make_shared<CCompoundEntry>();
  auto held = std::make_shared<CCompoundEntry>();
  auto below = std::make_shared<CCompoundEntry>();
  below->name = L"below";
  held->children.push_back(below);
  top->children.push_back(held);
  // Here held has a second owner, so taking the tree apart may empty only entries that nobody else
  // holds; clearing the children of held would leave its owner with a changed element.
  top.reset();
  ASSERT_EQ(held->children.size(), 1u);
  EXPECT_EQ(held->children[0], below);
}

}  // namespace
