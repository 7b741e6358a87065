/*
 * Sends message-box requests to a replaceable presenter kept behind a mutex. With none installed,
 * the request goes to standard error and its default button is the answer.
 */
#include "platform/core/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Text.h"

namespace plat {
namespace {

std::mutex& PresenterMutex() {
  static std::mutex mutex;
  return mutex;
}

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}

}  // namespace

std::vector<int> MessageBoxRequest::Buttons() const {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    // MB_OK and unknown types both give a single OK button, so the list is never empty and front()
    // in DefaultButton is valid.
    default: return {IDOK};
  }
}

int MessageBoxRequest::DefaultButton() const {
  const std::vector<int> buttons = Buttons();
  // The masked bits shifted down are a zero-based index: MB_DEFBUTTON2 (0x100) gives 1.
  const std::size_t index = (flags & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  std::lock_guard lock(PresenterMutex());
  MessageBoxPresenter previous = std::move(Presenter());
  Presenter() = std::move(presenter);
  return previous;
}

int MessageBox(HWND owner, std::wstring_view text, const wchar_t* caption, UINT flags) {
  MessageBoxRequest request{owner, std::wstring(text), caption != nullptr ? std::wstring(caption) : L"Error", flags};
  MessageBoxPresenter presenter;
  {
    std::lock_guard lock(PresenterMutex());
    // Copied so that the call runs without the lock; a presenter may open another box, and one
    // just replaced may still be running.
    presenter = Presenter();
  }
  if (presenter) return presenter(request);
  const std::string line = ToUtf8(request.caption) + ": " + ToUtf8(request.text) + "\n";
  std::fputs(line.c_str(), stderr);
  return request.DefaultButton();
}

}  // namespace plat
