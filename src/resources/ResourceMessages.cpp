/*
 * Passes each message to one replaceable handler, or picks a default answer.
 */
#include "resources/ResourceMessages.h"

#include <utility>

namespace ResourceMessages {
namespace {

Handler& CurrentHandler() {
  static Handler handler;
  return handler;
}

}  // namespace

Handler SetHandler(Handler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

int Show(const std::wstring& text, UINT flags) {
  const Handler& handler = CurrentHandler();
  if (handler) return handler(text, flags);
  // The low four bits hold the button choice: 0x21 masks to 1, so Cancel.
  return (flags & 0x0F) == kOkCancel ? kAnswerCancel : kAnswerOk;
}

}  // namespace ResourceMessages
