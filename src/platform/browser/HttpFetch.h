// One blocking http or https GET through libcurl, for worker threads: only those two schemes
// (redirects included, at most the limit's number, followed inside the fetch), TLS peer and host
// always verified, connect and whole-fetch time-outs, the body cut off past a size, and a flag
// that stops the transfer early.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace plat {

struct HttpResult {
  bool ok = false;        // a response arrived whole (any status)
  long status = 0;
  std::string contentType;
  std::string body;
  std::string finalAddress;  // after redirects
  std::string error;         // why it failed
};

HttpResult HttpGet(const std::string& address, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline,
                   const std::atomic<bool>& cancelled);

}  // namespace plat
