/*
 * Runs one GET on the calling thread and gathers the outcome in an HttpResult. The scheme, the
 * time left and the cancel flag are checked before libcurl is asked for, so a refused call does
 * not load it. While curl_easy_perform runs, OnData collects the body and OnProgress watches the
 * flag, both through the Transfer on HttpGet's stack.
 */
#include "platform/browser/HttpFetch.h"

#include <algorithm>
#include <memory>

#include "platform/browser/BrowserLimits.h"
#include "platform/browser/CurlLibrary.h"
#include "platform/browser/PageAddress.h"

namespace plat {

namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Taking fewer bytes than offered makes curl stop with an error. With a maximum of 100 and 90
  // held, 20 more are refused, while 10 more just fit.
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancelled->load() ? 1 : 0;
}

}  // namespace

HttpResult HttpGet(const std::string& address, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline,
                   const std::atomic<bool>& cancelled) {
  HttpResult result;
  if (!IsHttpAddress(address)) {
    result.error = "not an http or https address";
    return result;
  }
  const long remaining = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
  // Time left of 0 must not get past here, because curl reads a time-out of 0 as something other
  // than "at once".
  if (remaining <= 0 || cancelled.load()) {
    result.error = "no time left";
    return result;
  }
  const CurlFunctions* api = Curl(&result.error);
  if (api == nullptr) return result;
  std::unique_ptr<CURL, decltype(api->curl_easy_cleanup)> curl(api->curl_easy_init(), api->curl_easy_cleanup);
  if (!curl) {
    result.error = "no transfer handle";
    return result;
  }
  const BrowserLimits& limits = GetBrowserLimits();
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancelled = &cancelled;
  CURL* h = curl.get();
  api->curl_easy_setopt(h, CURLOPT_URL, address.c_str());
  api->curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  api->curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  api->curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  // Each time-out is the smaller of its limit and the time left: with the default limits and 12000
  // ms left, connecting may take 10000 and the whole fetch 12000.
  api->curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(limits.connectTimeoutMs, remaining));
  api->curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::min(limits.fetchTimeoutMs, remaining));
  api->curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  api->curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time-outs, which do not suit a program with several
  // threads.
  api->curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  api->curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  // This refuses a body whose announced size is too big; OnData catches one that announces none.
  api->curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  api->curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  api->curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // Without this curl would not call OnProgress, and setting the flag would not stop a running
  // transfer.
  api->curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  api->curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  api->curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  api->curl_easy_setopt(h, CURLOPT_USERAGENT, "Orvalis");
  const CURLcode code = api->curl_easy_perform(h);
  // Status, type and final address are read even after a failed transfer. The two strings belong
  // to the handle, so they are copied before it is freed.
  api->curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
  char* type = nullptr;
  if (api->curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
  char* final = nullptr;
  if (api->curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final) result.finalAddress = final;
  if (code != CURLE_OK) {
    result.error = transfer.tooLarge ? "too large" : api->curl_easy_strerror(code);
    return result;
  }
  result.ok = true;
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace plat
