/*
 * Checks the report's path encoding, then sends reports to a local server that answers with listed
 * statuses, comparing the result and the recorded requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/download/StatusReport.h"
#include "download/RecordingHttpServer.h"

namespace {

using downloadtest::RecordingHttpServer;

TEST(StatusReport, PathEncodesItsTexts) {
  EXPECT_EQ(BuildStatusReportPath("0f1e-2d", "Anne Marie&Co", "a/b c#=.sh", 1),
            "/Tuvora/downloading.asp?ClientID=0f1e-2d&SignInName=Anne%20Marie%26Co&LessonPath=a%2Fb%20c%23%3D.sh&Status=1");
  EXPECT_EQ(PercentEncode("\xc3\xa9t\xc3\xa9"), "%C3%A9t%C3%A9");
}

TEST(StatusReport, AnswersAndRetries) {
  struct Case {
    std::vector<int> statuses;
    bool expected;
    size_t requests;
  };
  // Only a 200 counts as success, and one failure is retried once. The 302 rows carry a Location
  // of /elsewhere; following it would break the path check below.
  const Case cases[] = {{{200}, true, 1}, {{500, 200}, true, 2}, {{302, 302}, false, 2}, {{404, 500}, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statuses.front());
    RecordingHttpServer server(c.statuses);
    const std::string path = BuildStatusReportPath("id", "user", "a/f.sh", 2);
    EXPECT_EQ(SendStatusReport(server.Server(), path), c.expected);
    // Joins the server, whose extra 300 ms wait would also record a third request.
    const auto& requests = server.Requests();
    ASSERT_EQ(requests.size(), c.requests);
    for (const auto& request : requests) {
      EXPECT_EQ(request.rfind("GET " + path + " HTTP/1.1\r\n", 0), 0u) << request;
      EXPECT_NE(request.find("\r\nAccept: text/*\r\n"), std::string::npos);
      EXPECT_NE(request.find("\r\nUser-Agent: ORV Client\r\n"), std::string::npos);
    }
  }
}

TEST(StatusReport, UnreachableOrMalformedServersFail) {
  // The .invalid ending is reserved and never resolves; the last name fails because it carries a
  // path and a query.
  EXPECT_FALSE(SendStatusReport("lessons.invalid", "/x"));
  EXPECT_FALSE(SendStatusReport("", "/x"));
  EXPECT_FALSE(SendStatusReport("evil.example/x?", "/x"));
}

}  // namespace
