#include "data/DataMessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/core/Text.h"

namespace {

DataMessageHandler& Handler() {
  static DataMessageHandler handler;
  return handler;
}

// Until the platform's message box service is linked in, the text goes to standard error.
void ShowStandardBox(const std::wstring& text) {
  std::fprintf(stderr, "%s\n", plat::ToUtf8(text).c_str());
}

}  // namespace

void ShowDataMessage(const std::wstring& text) {
  if (Handler())
    Handler()(text);
  else
    ShowStandardBox(text);
}

DataMessageHandler SetDataMessageHandler(DataMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}
