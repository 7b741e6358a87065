/*
 * Reports a download's status over HTTP and judges the attempt by the response code alone.
 * BuildStatusReportPath puts the escaped texts into the path, and SendStatusReport checks the
 * server name, joins the two and calls FetchStatus up to twice. libcurl is reached through a table
 * of functions; without that table the report simply fails.
 */
#include "app/download/StatusReport.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "platform/browser/CurlLibrary.h"

namespace {

// libcurl takes any return other than the full byte count as a write error, so the whole body is
// claimed as consumed.
size_t DropBody(char*, size_t size, size_t count, void*) { return size * count; }

long FetchStatus(const std::string& url) {
  const plat::CurlFunctions* api = plat::Curl();
  if (api == nullptr) return 0;
  std::unique_ptr<CURL, decltype(api->curl_easy_cleanup)> curl(api->curl_easy_init(), api->curl_easy_cleanup);
  if (!curl) return 0;
  curl_slist* headers = nullptr;
  headers = api->curl_slist_append(headers, "Accept: text/*");
  headers = api->curl_slist_append(headers, "User-Agent: ORV Client");
  api->curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  api->curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
  api->curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its time-outs, which matters in a program with several
  // threads.
  api->curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  api->curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, kStatusReportTimeoutMs);
  api->curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, kStatusReportTimeoutMs);
  api->curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http");
  api->curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &DropBody);
  long status = 0;
  // A failed transfer leaves the status at 0, which the caller treats like any answer other than
  // 200.
  if (api->curl_easy_perform(curl.get()) == CURLE_OK) api->curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // libcurl does not copy the header list, so it may be freed only after the transfer.
  api->curl_slist_free_all(headers);
  return status;
}

}  // namespace

std::string PercentEncode(const std::string& utf8) {
  std::string out;
  for (unsigned char c : utf8) {
    // isalnum needs a non-negative value, hence the unsigned byte. A space becomes "%20", and the
    // two UTF-8 bytes C3 A9 become "%C3%A9".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string BuildStatusReportPath(const std::string& clientId, const std::string& signInName,
                                  const std::string& lessonPath, int status) {
  return "/Tuvora/downloading.asp?ClientID=" + PercentEncode(clientId) + "&SignInName=" + PercentEncode(signInName) +
         "&LessonPath=" + PercentEncode(lessonPath) + "&Status=" + std::to_string(status);
}

bool SendStatusReport(const std::string& server, const std::string& path) {
  if (server.empty()) return false;
  // These characters would end the host part or turn it into user data: in "a@b" the host would be
  // "b". A colon passes, so "host:8080" works.
  for (char c : server)
    if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@' || c == '?' || c == '#') return false;
  const std::string url = "http://" + server + path;
  if (FetchStatus(url) == 200) return true;
  return FetchStatus(url) == 200;
}
