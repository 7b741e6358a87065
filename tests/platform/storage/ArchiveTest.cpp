/*
 * Checks the archive format from both sides: objects, counts, strings and numbers are stored into
 * memory, compared with literal bytes or lengths, and loaded again by a second archive. Store runs
 * a writing lambda on a storing archive and hands back the bytes, which then feed a
 * CMemoryByteStream and a loading CArchive. Two small serializable classes supply the objects. A
 * newly read object belongs to the test, which puts it in a unique_ptr, while a repeated reference
 * gives the same pointer again and must not be owned twice. Hand-made bytes cover damaged input
 * and the cause each kind must raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/storage/Archive.h"
#include "platform/storage/MemoryByteStream.h"

using namespace plat;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record shaped like the course data's info record: version word, id, two texts, a value.
class CDATAInfo : public CObject {
  DECLARE_SERIAL(CDATAInfo)
 public:
  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  int m_iValue = 0;
  // The stream carries no field names, so both branches must keep the same order and widths. The
  // literal 1 is an int and takes four bytes; on loading it is read only to step over it. With
  // empty texts the fields take 4 + 4 + 4 + 4 + 4 = 20 bytes, a size that later offsets build on.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << 1 << m_iID << m_strText << m_strText2 << m_iValue;
    } else {
      int version = 0;
      ar >> version >> m_iID >> m_strText >> m_strText2 >> m_iValue;
    }
  }
};
IMPLEMENT_SERIAL(CDATAInfo, CObject, 1)

// Holds a reference to another object, to exercise repeated-object tags.
class CTestLink : public CObject {
  DECLARE_SERIAL(CTestLink)
 public:
  // Not owned: nothing here deletes it, so after loading the test has to take the pointer over.
  CObject* m_pOther = nullptr;
  UINT m_nSchemaSeen = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_pOther;
    } else {
      // Asked while this object's own Serialize runs, since the schema is no longer reported once
      // ReadObject has returned.
      m_nSchemaSeen = ar.GetObjectSchema();
      ar >> m_pOther;
    }
  }
};
// Schema 2 differs from the 1 of CDATAInfo, so a test can tell which class a reported schema
// belongs to.
IMPLEMENT_SERIAL(CTestLink, CObject, 2)

template <class F>
Bytes Store(F write) {
  CMemoryByteStream stream;
  {
    CArchive ar(&stream, CArchive::store);
    write(ar);
    // The archive buffers its output, so it is closed before the stream's bytes are taken.
    ar.Close();
  }
  return stream.Bytes();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Archive, InfoListIsTheDocumentedFortyOneBytes) {
  CDATAInfo info;
  info.m_iID = 7;
  info.m_strText = L"ab";
  const Bytes bytes = Store([&](CArchive& ar) {
    ar.WriteCount(1);
    ar.WriteObject(&info);
  });
  // In order: count 1, new-class tag FF FF, schema 1, name length 9, the name in single bytes,
  // version 1, id 7, then "ab" as marker FF FE FF, length 2 and two 16-bit units, the empty text
  // as marker and length 0, and the value 0. That is 2 + 2 + 2 + 2 + 9 + 4 + 4 + 8 + 4 + 4 = 41
  // bytes.
  const Bytes expected = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 0x43, 0x44, 0x41, 0x54, 0x41,
                          0x49, 0x6E, 0x66, 0x6F, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFF,
                          0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00,
                          0x00, 0x00};
  EXPECT_EQ(bytes, expected);

  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  EXPECT_EQ(ar.ReadCount(), 1u);
  std::unique_ptr<CObject> obj(ar.ReadObject(RUNTIME_CLASS(CDATAInfo)));
  auto* read = dynamic_cast<CDATAInfo*>(obj.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_iID, 7);
  EXPECT_EQ(read->m_strText, L"ab");
  EXPECT_EQ(read->m_strText2, L"");
  // Nothing may be left over, which shows that loading consumed exactly what storing produced.
  EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(Archive, CountsAndStringLengthsUseTheirEscapes) {
  struct Case {
    const char* what;
    std::function<void(CArchive&)> write;
    // Just the leading bytes are compared; totalSize accounts for the characters behind them.
    Bytes prefix;
    std::size_t totalSize;
  };
  // A count fits one word up to 65534; 65535 is the escape itself, so it already needs the word FF
  // FF and four more bytes. A string length follows the marker FF FE FF in one byte up to 254,
  // then as FF and a word, then as FF, FF FF and four bytes. The last step comes at 65534 because
  // the word 0xFFFE is part of the marker. Lengths count 16-bit units, so U+1F600 has length 2:
  // D83D, DE00.
  const std::vector<Case> cases = {
      {"empty list", [](CArchive& ar) { ar.WriteCount(0); }, {0x00, 0x00}, 2},
      {"count 65534", [](CArchive& ar) { ar.WriteCount(65534); }, {0xFE, 0xFF}, 2},
      {"count 65535", [](CArchive& ar) { ar.WriteCount(65535); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, 6},
      {"count 70000", [](CArchive& ar) { ar.WriteCount(70000); }, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}, 6},
      {"empty string", [](CArchive& ar) { ar << std::wstring(); }, {0xFF, 0xFE, 0xFF, 0x00}, 4},
      {"3 characters", [](CArchive& ar) { ar << std::wstring(L"abc"); }, {0xFF, 0xFE, 0xFF, 0x03, 'a', 0}, 10},
      {"254 characters", [](CArchive& ar) { ar << std::wstring(254, L'x'); }, {0xFF, 0xFE, 0xFF, 0xFE}, 4 + 508},
      {"255 characters", [](CArchive& ar) { ar << std::wstring(255, L'x'); }, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}, 6 + 510},
      {"300 characters", [](CArchive& ar) { ar << std::wstring(300, L'x'); }, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, 6 + 600},
      {"65534 characters", [](CArchive& ar) { ar << std::wstring(65534, L'x'); },
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, 10 + 2 * 65534},
      {"a character outside the BMP is a surrogate pair", [](CArchive& ar) { ar << std::wstring(L"\U0001F600"); },
       {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = Store(c.write);
    // Fatal on purpose: the slice below would run past the end if fewer bytes than the prefix had
    // been written.
    ASSERT_EQ(bytes.size(), c.totalSize);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
  }
}

TEST(Archive, StringsAndNumbersRoundTrip) {
  // The lengths 0, 255 and 70000 reach the byte, word and four-byte forms of the string length.
  const std::wstring texts[] = {L"", L"abc", std::wstring(255, L'q'), std::wstring(70000, L'z'), L"\u00e9\U0001F600"};
  const Bytes bytes = Store([&](CArchive& ar) {
    for (const auto& t : texts) ar << t;
    // The casts choose the stored width. The variables that load these values must have the same
    // types in the same order.
    ar << static_cast<BYTE>(0xAB) << static_cast<SHORT>(-2) << static_cast<DWORD>(0xDEADBEEF)
       << static_cast<LONGLONG>(-5) << 1.5f << 2.25 << true << L'\u20ac';
  });
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  for (const auto& t : texts) EXPECT_EQ(ar.ReadString(), t);
  BYTE b = 0; SHORT s = 0; DWORD d = 0; LONGLONG q = 0; float f = 0; double g = 0; bool flag = false; wchar_t c = 0;
  ar >> b >> s >> d >> q >> f >> g >> flag >> c;
  EXPECT_EQ(b, 0xAB); EXPECT_EQ(s, -2); EXPECT_EQ(d, 0xDEADBEEFu); EXPECT_EQ(q, -5);
  EXPECT_EQ(f, 1.5f); EXPECT_EQ(g, 2.25); EXPECT_TRUE(flag); EXPECT_EQ(c, L'\u20ac');
}

TEST(Archive, ShortStringsAcrossTheBufferEndsKeepTheirBytes) {
  // With a buffer of 128 bytes, 400 strings of 1 to 12 characters meet every place of a
  // buffer end: in the length, between the characters and just after them.
  std::vector<std::wstring> texts;
  Bytes expected;
  // Twelve strings take 12 * 4 + 2 * 78 = 204 bytes, no multiple of 128, so the buffer ends keep
  // moving through the strings from round to round.
  for (int i = 0; i < 400; ++i) {
    std::wstring text(static_cast<std::size_t>(1 + i % 12), static_cast<wchar_t>(L'a' + i % 26));
    text.back() = static_cast<wchar_t>(0x100 + i);  // a unit whose high byte is not 0
    // Every length here is at most 12, so the one-byte form of the length is enough.
    expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(text.size())});
    for (wchar_t c : text) expected.insert(expected.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)});
    texts.push_back(std::move(text));
  }
  CMemoryByteStream stream;
  {
    CArchive ar(&stream, CArchive::store, 128);
    for (const auto& t : texts) ar << t;
    ar.Close();
  }
  EXPECT_EQ(stream.Bytes(), expected);
  CMemoryByteStream in(stream.Bytes());
  CArchive ar(&in, CArchive::load, 128);
  for (const auto& t : texts) EXPECT_EQ(ar.ReadString(), t);
}

TEST(Archive, EightBitStringsAreAcceptedWhenRead) {
  // Without the marker FF FE FF a length announces one byte per character: first the length byte
  // 3, then the escape FF with the word 3. The byte E9 must become the single character U+00E9.
  const Bytes forms[] = {
      {0x03, 'a', 'b', 0xE9},
      {0xFF, 0x03, 0x00, 'a', 'b', 0xE9},
  };
  for (const Bytes& form : forms) {
    CMemoryByteStream in(form);
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(ar.ReadString(), L"ab\u00e9");
  }
}

TEST(Archive, SecondObjectOfAClassUsesTheKnownClassTag) {
  CDATAInfo a, b;
  const Bytes bytes = Store([&](CArchive& ar) {
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(&a);
    ar.WriteObject(nullptr);
  });
  const std::size_t objectSize = 4 + 4 + 4 + 4 + 4;
  // Tag, schema and name length take two bytes each and the name nine, so the second object starts
  // at 6 + 9 + 20 = 35.
  const std::size_t second = 2 + 2 + 2 + 9 + objectSize;
  // The word 0x8001: the high bit marks a class, and 1 is the index that CDATAInfo took when its
  // name was written.
  EXPECT_EQ(bytes[second], 0x01);
  EXPECT_EQ(bytes[second + 1], 0x80);
  // The first object took index 2, after its class.
  EXPECT_EQ(bytes[second + 2 + objectSize], 0x02);
  EXPECT_EQ(bytes[second + 3 + objectSize], 0x00);
  // The repeated object and the null pointer cost one word each, giving 35 + 22 + 4 = 61 bytes.
  EXPECT_EQ(bytes.size(), second + 2 + objectSize + 2 + 2);

  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  std::unique_ptr<CObject> ra(ar.ReadObject(nullptr));
  std::unique_ptr<CObject> rb(ar.ReadObject(nullptr));
  // A reference yields the object already read, so the raw pointer is compared; a second
  // unique_ptr would delete it twice.
  EXPECT_EQ(ar.ReadObject(nullptr), ra.get());
  EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
  EXPECT_NE(ra.get(), rb.get());
}

TEST(Archive, BigIndicesGoBehindTheEscape) {
  // Sized once and never grown, because a repeated object is recognized by its address.
  std::vector<CDATAInfo> many(0x8000);
  const Bytes bytes = Store([&](CArchive& ar) {
    for (const auto& r : many) ar.WriteObject(&r);
    ar.WriteObject(&many.back());  // index 0x8001
  });
  const Bytes tail(bytes.end() - 6, bytes.end());
  // The class has index 1 and the objects 2 to 0x8001. As the high bit of the tag word means a
  // class, this index goes behind the escape 0x7FFF as four bytes.
  EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}));

  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  std::vector<std::unique_ptr<CObject>> read;
  for (std::size_t i = 0; i < many.size(); ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CDATAInfo)));
  EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
}

TEST(Archive, BigClassIndexUsesTheClassEscape) {
  // 0x7FFE objects of one class push the second class to index 0x8000.
  std::vector<CDATAInfo> many(0x7FFE);
  // The class has index 1 and the objects 2 to 0x7FFF. Storing l1 puts CTestLink at 0x8000 with
  // its full name, so l2 is the first to refer back to that class.
  CTestLink l1, l2;
  const Bytes bytes = Store([&](CArchive& ar) {
    for (const auto& r : many) ar.WriteObject(&r);
    ar.WriteObject(&l1);
    ar.WriteObject(&l2);
  });
  // l2: class tag 0x7FFF then 0x80000000 | 0x8000, then its null link.
  const Bytes tail(bytes.end() - 8, bytes.end());
  EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00}));
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  std::vector<std::unique_ptr<CObject>> read;
  for (std::size_t i = 0; i < many.size() + 2; ++i) read.emplace_back(ar.ReadObject(nullptr));
  EXPECT_NE(dynamic_cast<CTestLink*>(read.back().get()), nullptr);
}

TEST(Archive, ObjectReferencesInsideObjectsResolve) {
  CDATAInfo target;
  CTestLink link;
  link.m_pOther = &target;
  const Bytes bytes = Store([&](CArchive& ar) {
    // Storing the link stores the target inside it, so the next call finds the target known and
    // writes just a reference.
    ar.WriteObject(&link);
    ar.WriteObject(&target);
  });
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  std::unique_ptr<CObject> readLink(ar.ReadObject(RUNTIME_CLASS(CTestLink)));
  // The static_cast relies on ReadObject having been asked for CTestLink, since another class
  // would have thrown.
  auto* l = static_cast<CTestLink*>(readLink.get());
  std::unique_ptr<CObject> readTarget(l->m_pOther);
  EXPECT_EQ(ar.ReadObject(nullptr), readTarget.get());
}

TEST(Archive, SchemaOfTheObjectBeingReadIsReported) {
  CTestLink link;
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&link); });
  EXPECT_EQ(bytes[2], 0x02);  // schema 2 of CTestLink
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  std::unique_ptr<CObject> o(ar.ReadObject(nullptr));
  EXPECT_EQ(static_cast<CTestLink*>(o.get())->m_nSchemaSeen, 2u);
  // Outside the reading of an object no schema is in force, which is reported as the largest UINT.
  EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
}

TEST(Archive, BadDataRaisesArchiveExceptions) {
  // Builds what precedes the fields of a first object: FF FF, schema, name length and name, low
  // bytes first. For "CDATAInfo" that makes 15 bytes.
  auto withName = [](std::string name, WORD schema) {
    Bytes b(6 + name.size());
    b[0] = b[1] = 0xFF;
    b[2] = static_cast<BYTE>(schema);
    b[3] = static_cast<BYTE>(schema >> 8);
    b[4] = static_cast<BYTE>(name.size());
    b[5] = static_cast<BYTE>(name.size() >> 8);
    for (std::size_t i = 0; i < name.size(); ++i) b[6 + i] = static_cast<BYTE>(name[i]);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    CArchiveException::Cause cause;
  };
  // Each row breaks one thing and leaves what comes before it valid. In the truncated fields, for
  // example, two of the version's four bytes are there; the long string claims 0x7FFFFFFF
  // characters with no data behind the length.
  const std::vector<Case> cases = {
      {"empty input", {}, CArchiveException::endOfFile},
      {"truncated tag", {0xFF}, CArchiveException::endOfFile},
      {"unknown class", withName("CNoSuchClass", 1), CArchiveException::badClass},
      {"wrong schema", withName("CDATAInfo", 3), CArchiveException::badSchema},
      {"class not creatable", withName("CObject", 0xFFFF), CArchiveException::badClass},
      {"class name too long", withName(std::string(64, 'C'), 1), CArchiveException::badClass},
      {"class name past the end", {0xFF, 0xFF, 0x01, 0x00, 0x20, 0x00, 'C'}, CArchiveException::endOfFile},
      {"reference to nothing", {0x05, 0x00}, CArchiveException::badIndex},
      {"class index to nothing", {0x01, 0x80}, CArchiveException::badIndex},
      {"big reference to nothing", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
      {"truncated fields", Concat({withName("CDATAInfo", 1), {0x01, 0x00}}), CArchiveException::endOfFile},
      {"string longer than the data", Concat({withName("CDATAInfo", 1), {1, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
       CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMemoryByteStream in(c.bytes);
    CArchive ar(&in, CArchive::load);
    try {
      std::unique_ptr<CObject> o(ar.ReadObject(nullptr));
      // Reached only if ReadObject returned. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
  }
}

TEST(Archive, WrongRequestedClassIsBadClass) {
  CDATAInfo info;
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&info); });
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  // The same bytes load when CDATAInfo or no class is requested, so the mismatch alone causes the
  // throw.
  EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CTestLink)), CArchiveException);
}

TEST(Archive, CountsAreCheckedAgainstTheRemainingBytes) {
  // The escape FF FF and the count 0x7FFFFFFF, with four bytes behind them: even at one byte an
  // element they cannot hold that many.
  const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
  CMemoryByteStream in(bytes);
  CArchive ar(&in, CArchive::load);
  EXPECT_THROW(ar.ReadCount(1), CArchiveException);
}

TEST(Archive, ClosingALoadingArchiveLeavesTheStreamAfterItsLastByte) {
  const Bytes bytes = Store([](CArchive& ar) { ar << 1 << 2 << 3; });
  CMemoryByteStream in(bytes);
  {
    CArchive ar(&in, CArchive::load);
    int v = 0;
    ar >> v;
    // The stream holds 12 bytes and one int was taken. Closing has to give back whatever was
    // buffered beyond it, so that the next archive starts at offset 4 and reads the 2.
    ar.Close();
  }
  EXPECT_EQ(in.GetPosition(), 4u);
  CArchive ar(&in, CArchive::load);
  int v = 0;
  ar >> v;
  EXPECT_EQ(v, 2);
}

TEST(Archive, ReadingAStoringArchiveIsRefused) {
  CMemoryByteStream s;
  CArchive ar(&s, CArchive::store);
  int v = 0;
  EXPECT_THROW(ar >> v, CArchiveException);
}

}  // namespace
