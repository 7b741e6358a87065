// Helpers of the record byte tests: a record stored as an object and compared with expected
// bytes given as hex, one field a line; a record read back from such bytes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RecordTestSupport.h"
#include "data/CDATABase.h"

// The expected bytes of a record, as hex text: the class description, the version word and
// then one line per field.
using Fixture = std::vector<std::string_view>;

inline Bytes FromHex(const Fixture& lines) {
  Bytes out;
  for (std::string_view line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); i += 2)
      out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(line.substr(i, 2)), nullptr, 16)));
  return out;
}

inline std::string ToHex(const Bytes& bytes, std::size_t from, std::size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Fails with the first differing byte and the bytes around it.
inline void ExpectBytes(const Bytes& actual, const Fixture& expectedLines) {
  const Bytes expected = FromHex(expectedLines);
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  if (at == actual.size() && at == expected.size()) return;
  const std::size_t from = at < 8 ? 0 : at - 8;
  ADD_FAILURE() << "bytes differ from offset " << at << " (sizes " << actual.size() << " and "
                << expected.size() << ")\n  written:  ..." << ToHex(actual, from, 24) << "\n  expected: ..."
                << ToHex(expected, from, 24);
}

template <class D>
Bytes StoreObject(const D& rec) {
  return Store([&](plat::CArchive& ar) { ar.WriteObject(&rec); });
}

// The record read as an object of its class from the bytes, which it must use up; null when
// the archive raised an error or another class was made.
template <class D>
std::unique_ptr<D> LoadObject(const Fixture& lines) {
  const Bytes bytes = FromHex(lines);
  plat::CMemoryByteStream stream(bytes);
  std::unique_ptr<plat::CObject> object;
  try {
    plat::CArchive ar(&stream, plat::CArchive::load);
    static const D probe;
    object.reset(ar.ReadObject(probe.GetRuntimeClass()));
    std::uint8_t extra = 0;
    EXPECT_EQ(ar.Read(&extra, 1), 0u) << "bytes left after the record";
    ar.Close();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "reading raised: " << e.what();
    return nullptr;
  }
  return std::unique_ptr<D>(dynamic_cast<D*>(object.release()));
}

// Members of the base that are never stored.
inline void MarkUnstoredMembers(CDATABase& rec) {
  rec.m_strKey1 = L"key one";
  rec.m_strKey2 = L"key two";
  rec.m_iRecordID = 4242;
}

inline void ExpectUnstoredMembersCleared(const CDATABase& rec) {
  EXPECT_TRUE(rec.m_strKey1.empty());
  EXPECT_TRUE(rec.m_strKey2.empty());
  EXPECT_EQ(rec.m_iRecordID, 0);
}
