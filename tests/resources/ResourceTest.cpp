#include <gtest/gtest.h>

#include <vector>

#include "resources/ResourceError.h"
#include "resources/ResourceMessages.h"
#include "resources/TResource.h"
#include "resources/TStreamFile.h"
#include "TempFolder.h"

namespace {

struct MessageRecorder {
  std::vector<std::pair<std::wstring, UINT>> shown;
  ResourceMessages::Handler previous;
  MessageRecorder() {
    previous = ResourceMessages::SetHandler([this](const std::wstring& t, UINT f) {
      shown.emplace_back(t, f);
      return ResourceMessages::kAnswerOk;
    });
  }
  ~MessageRecorder() { ResourceMessages::SetHandler(previous); }
};

TEST(ResourceError, HasTheSixteenTexts) {
  const std::vector<std::wstring> texts = {
      L"NoCacheMgr", L"IDNotFound", L"AlreadyCached", L"LowResources", L"Invalid TAF Header", L"No Library",
      L"No Stream", L"No Frames in TRD file", L"To Many Frames in TRD file", L"Frames Dont Match",
      L"Invalid DIB Header", L"Invalid Compression", L"Invalid BitDepth", L"Invalid DIB Size (Invalid RLE file)",
      L"Invalid RLE Data", L"Wrong Resource Type in TRD"};
  for (int code = 1; code <= 16; ++code) EXPECT_EQ(ResourceErrorText(code), texts[code - 1]) << code;
  EXPECT_EQ(ResourceErrorText(0), L"");
  EXPECT_EQ(ResourceErrorText(17), L"");
}

TEST(Resource, ReportShowsTheFormattedMessage) {
  MessageRecorder rec;
  TResource r(nullptr, 1, nullptr, 42);
  r.Report(0, TRUE);
  EXPECT_TRUE(rec.shown.empty());
  r.Report(7, FALSE);
  EXPECT_TRUE(rec.shown.empty());
  r.Report(7, TRUE);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].first, L"No Stream -- For ResID: [42] ResName: [**] from Libary: [**]");
  EXPECT_EQ(rec.shown[0].second, ResourceMessages::kIconError);
  r.Report(99, TRUE);
  EXPECT_EQ(rec.shown[1].first, L" -- For ResID: [42] ResName: [**] from Libary: [**]");
}

TEST(Resource, UseCountNeverGoesBelowZero) {
  TResource r;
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
