/*
 * Checks the base behaviour that resources share: error texts, the message box built from them,
 * the use count and the header at the start of a stored record. Boxes go to a recorder, so their
 * number and wording can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/ResourceError.h"
#include "platform/core/MessageBoxRecorder.h"
#include "resources/TResource.h"
#include "resources/TStreamFile.h"
#include "TempFolder.h"

namespace {

TEST(ResourceError, HasTheSixteenTexts) {
  const std::vector<std::wstring> texts = {
      L"NoCacheMgr", L"IDNotFound", L"AlreadyCached", L"LowResources", L"Invalid TAF Header", L"No Library",
      L"No Stream", L"No Frames in TRD file", L"To Many Frames in TRD file", L"Frames Dont Match",
      L"Invalid DIB Header", L"Invalid Compression", L"Invalid BitDepth", L"Invalid DIB Size (Invalid RLE file)",
      L"Invalid RLE Data", L"Wrong Resource Type in TRD"};
  // Codes start at 1 and the vector at 0, so code 7 is compared with texts[6], "No Stream". Codes
  // on either side of the range give an empty text.
  for (int code = 1; code <= 16; ++code) EXPECT_EQ(ResourceErrorText(code), texts[code - 1]) << code;
  EXPECT_EQ(ResourceErrorText(0), L"");
  EXPECT_EQ(ResourceErrorText(17), L"");
}

TEST(Resource, ReportShowsTheFormattedMessage) {
  plat::MessageBoxRecorder rec;
  TResource r(nullptr, 1, nullptr, 42);
  // A box needs both a nonzero code and TRUE as the second argument.
  r.Report(0, TRUE);
  EXPECT_EQ(rec.Count(), 0u);
  r.Report(7, FALSE);
  EXPECT_EQ(rec.Count(), 0u);
  r.Report(7, TRUE);
  ASSERT_EQ(rec.Count(), 1u);
  // The resource was made with null pointers, and the name and library appear as ** in their
  // place.
  EXPECT_EQ(rec.Requests()[0].text, L"No Stream -- For ResID: [42] ResName: [**] from Libary: [**]");
  EXPECT_EQ(rec.Requests()[0].flags, MB_ICONERROR);
  // An unknown code is still reported, with nothing before the dashes.
  r.Report(99, TRUE);
  EXPECT_EQ(rec.Requests()[1].text, L" -- For ResID: [42] ResName: [**] from Libary: [**]");
}

TEST(Resource, UseCountNeverGoesBelowZero) {
  TResource r;
  // A release at zero is ignored; otherwise the two uses and one release below would end at 0, not
  // 1.
  r.CountUse(FALSE);
  EXPECT_EQ(r.m_nUseCount, 0);
  r.CountUse(TRUE);
  r.CountUse(TRUE);
  r.CountUse(FALSE);
  EXPECT_EQ(r.m_nUseCount, 1);
  EXPECT_EQ(r.m_dwCost, 56u);
  EXPECT_EQ(r.m_nCacheClass, 3);
}

TEST(Resource, HeaderRoundTripsAsEightBytes) {
  TempFolder dir;
  TStreamFile s;
  ASSERT_TRUE(s.Open(dir.Win("Resource.trd"), 0x1000 | 0x0002));
  TResource r(nullptr, 13, nullptr, 1);
  plat::CArchive* ar = r.WriteHeader(1, &s);
  ASSERT_NE(ar, nullptr);
  // The archive is closed before the length is checked. The 8 bytes are two 16-bit fields and one
  // 32-bit type. ReadHeader then finds them without a seek by the test.
  s.CloseArchive();
  EXPECT_EQ(s.GetLength(), 8u);
  TResourceHeader header;
  ASSERT_NE(r.ReadHeader(header, &s), nullptr);
  s.CloseArchive();
  EXPECT_EQ(header.m_wVersion, 1);
  EXPECT_EQ(header.m_wFlags, 1);
  EXPECT_EQ(header.m_dwType, 13u);
  EXPECT_EQ(r.WriteHeader(1, nullptr), nullptr);
  EXPECT_EQ(r.ReadHeader(header, nullptr), nullptr);
}

}  // namespace
