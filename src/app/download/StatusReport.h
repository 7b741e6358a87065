// The download status report to the lesson server: one HTTP GET of
// "/Tuvora/downloading.asp?ClientID=..&SignInName=..&LessonPath=..&Status=n" with the texts
// percent-encoded, no redirects followed, each attempt bounded at 5 seconds, sent once more when
// the first answer is not 200. Statuses: 1 download started, 2 lessons imported, 3 import failed.
#pragma once

#include <string>

inline constexpr long kStatusReportTimeoutMs = 5000;

std::string PercentEncode(const std::string& utf8);
std::string BuildStatusReportPath(const std::string& clientId, const std::string& signInName,
                                  const std::string& lessonPath, int status);
// server is a host name, optionally with ":port" (80 by default). True when an answer was 200.
bool SendStatusReport(const std::string& server, const std::string& path);
