#include "app/lessons/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "framework/base/Trace.h"
#include "platform/browser/CurlLibrary.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace {

// Shared between the transfer and WriteBody; tooLarge records that the callback stopped because of
// the limit and not because of the disk.
struct BodySink {
  std::FILE* file = nullptr;
  std::size_t written = 0;
  bool tooLarge = false;
};

// Called by libcurl for each piece of the body. Returning fewer bytes than were handed over makes
// libcurl end the transfer with CURLE_WRITE_ERROR.
size_t WriteBody(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<BodySink*>(context);
  const std::size_t bytes = size * count;
  // Checked before writing, so the file never grows past the limit: a body of exactly 4194304
  // bytes passes, one byte more stops the transfer.
  if (sink->written + bytes > kHttpBodyLimit) {
    sink->tooLarge = true;
    return 0;
  }
  if (std::fwrite(data, 1, bytes, sink->file) != bytes) return 0;
  sink->written += bytes;
  return bytes;
}

bool IsHttpUrl(const plat::CurlFunctions& api, const std::string& url) {
  std::unique_ptr<CURLU, decltype(api.curl_url_cleanup)> parsed(api.curl_url(), api.curl_url_cleanup);
  // With flags 0 libcurl does not guess a scheme, so an address without one is refused here.
  if (!parsed || api.curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  const bool ok = api.curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                  api.curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host &&
                  (std::string(scheme) == "http" || std::string(scheme) == "https");
  // curl_url_get hands out allocated strings that the caller frees; one that was not fetched is
  // still null, which curl_free accepts.
  api.curl_free(scheme);
  api.curl_free(host);
  return ok;
}

// The header lines, split at CR LF; empty lines are dropped.
curl_slist* HeaderList(const plat::CurlFunctions& api, const std::string& headers) {
  curl_slist* list = nullptr;
  std::size_t start = 0;
  while (start <= headers.size()) {
    std::size_t end = headers.find("\r\n", start);
    if (end == std::string::npos) end = headers.size();
    if (end > start) list = api.curl_slist_append(list, headers.substr(start, end - start).c_str());
    // Steps over CR LF. For "A: 1\r\nB: 2" the start goes 0, 6, 12, and 12 is past the size 10,
    // which ends the loop.
    start = end + 2;
  }
  return list;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int HttpDownloadToFile(const std::wstring& url, const std::wstring& file, const std::wstring& headers) {
  std::string reason;
  const plat::CurlFunctions* api = plat::Curl(&reason);
  if (api == nullptr) {
    Trace(L"HttpDownloadToFile: %s\n", plat::FromUtf8(reason));
    return kHttpTransportFailed;
  }
  const std::string address = plat::ToUtf8(url);
  if (!IsHttpUrl(*api, address)) return kHttpBadUrl;
  const std::wstring partial = file + L".download";
  const std::string hostPartial = plat::ToHostPath(partial);
  if (hostPartial.empty() || plat::ToHostPath(file).empty()) return kHttpTargetNotCreatable;
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(hostPartial.c_str(), "wb"));
  if (!out) return kHttpTargetNotCreatable;

  std::unique_ptr<CURL, decltype(api->curl_easy_cleanup)> curl(api->curl_easy_init(), api->curl_easy_cleanup);
  // libcurl keeps only the pointer to this list, so it has to live until the transfer is over.
  std::unique_ptr<curl_slist, decltype(api->curl_slist_free_all)> headerList(
      HeaderList(*api, plat::ToUtf8(headers)), api->curl_slist_free_all);
  BodySink sink{out.get()};
  CURLcode result = CURLE_FAILED_INIT;
  long status = 0;
  if (curl) {
    api->curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    api->curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headerList.get());
    api->curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a server cannot lead the fetch to another
    // protocol.
    api->curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    api->curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    api->curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    api->curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, kHttpConnectTimeoutMs);
    api->curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, kHttpRequestTimeoutMs);
    // Ends the transfer early when the server announces a larger size; WriteBody enforces the same
    // limit when no size is announced.
    api->curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpBodyLimit));
    api->curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &WriteBody);
    api->curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    result = api->curl_easy_perform(curl.get());
    api->curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  }
  // Taken from the unique_ptr because FileCloser drops the result of fclose, and a failed flush of
  // buffered data shows up only there.
  const bool closed = std::fclose(out.release()) == 0;
  int code = kHttpOk;
  if (result == CURLE_OK && status != 200) {
    // Only a complete answer "200" replaces the file: a 204 has no catalogue, and a redirect
    // that could not be followed carries its own page.
    code = status > 0 ? static_cast<int>(status) : kHttpTransportFailed;
  } else if (status > 399) {
    // The server's status wins over the transfer error: a 404 whose page exceeds the limit gives
    // 404, while a 200 that is too large gives kHttpTransportFailed.
    code = static_cast<int>(status);
  } else if (result == CURLE_WRITE_ERROR && !sink.tooLarge) {
    code = kHttpTargetNotCreatable;
  } else if (result != CURLE_OK) {
    code = kHttpTransportFailed;
  } else if (!closed) {
    code = kHttpTargetNotCreatable;
  }
  if (code != kHttpOk) {
    Trace(L"HttpDownloadToFile: %s gave %d (%s)\n", url, code, plat::FromUtf8(api->curl_easy_strerror(result)));
    plat::DeleteFile(partial);
    return code;
  }
  // The target is first touched here, so each earlier return leaves the old file as it was.
  if (!plat::MoveFileEx(partial, file, plat::MOVEFILE_REPLACE_EXISTING)) {
    plat::DeleteFile(partial);
    return kHttpTargetNotCreatable;
  }
  return kHttpOk;
}
