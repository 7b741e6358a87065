#include "app/download/StatusReport.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace {

size_t DropBody(char*, size_t size, size_t count, void*) { return size * count; }

long FetchStatus(const std::string& url) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return 0;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Accept: text/*");
  headers = curl_slist_append(headers, "User-Agent: ORV Client");
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, kStatusReportTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, kStatusReportTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &DropBody);
  long status = 0;
  if (curl_easy_perform(curl.get()) == CURLE_OK) curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  return status;
}

}  // namespace

std::string PercentEncode(const std::string& utf8) {
  std::string out;
  for (unsigned char c : utf8) {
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
  for (char c : server)
    if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@' || c == '?' || c == '#') return false;
  const std::string url = "http://" + server + path;
  if (FetchStatus(url) == 200) return true;
  return FetchStatus(url) == 200;
}
