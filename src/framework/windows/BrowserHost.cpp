/*
 * Holds one replaceable query in a function-local static, built on first use, and answers null
 * while it is empty.
 */
#include "framework/windows/BrowserHost.h"

namespace {

BrowserHostQuery& Query() {
  static BrowserHostQuery query;
  return query;
}

}  // namespace

TCanvas* GetBrowserHostCanvas() { return Query() ? Query()() : nullptr; }

void SetBrowserHostQuery(BrowserHostQuery query) { Query() = std::move(query); }
