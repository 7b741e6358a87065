// One HTTP GET into a file, over libcurl. The proxies come from the environment (http_proxy,
// https_proxy, no_proxy). Every wait is bounded: the connection, the whole request and the
// body's size. The body goes into a temporary file beside the target, which replaces the
// target only after a complete body with the status 200, so a failed fetch keeps the old
// file.
#pragma once

#include <cstddef>
#include <string>

constexpr int kHttpOk = 0;
constexpr int kHttpBadUrl = 1;
constexpr int kHttpTransportFailed = 2;  // no connection, unknown host, time-out, body too large
constexpr int kHttpTargetNotCreatable = 4;

constexpr long kHttpConnectTimeoutMs = 10'000;
constexpr long kHttpRequestTimeoutMs = 60'000;
constexpr std::size_t kHttpBodyLimit = 4u << 20;

// 0 when the body is in the file; 1 for a URL that is not http or https with a host; 2 for
// a transport failure; 4 when the file cannot be written or put in place; the status when
// the server answered anything but 200 (a 204, a redirect without a Location, 400 or above). The extra headers are "Name: value" lines separated by
// CR LF; they replace the client's own of the same name.
int HttpDownloadToFile(const std::wstring& url, const std::wstring& file, const std::wstring& headers);
