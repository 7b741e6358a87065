// Where the resource system's messages go.
//
// The resource manager, the libraries and the resources show failures in message boxes
// (with the platform's MB_ flags and ID answers). The application installs the handler
// that shows them; tests install one that records them and chooses the answer. Without
// a handler nothing is shown and a question is answered with Cancel.
#pragma once

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

namespace ResourceMessages {

inline constexpr UINT kOk = 0x00;          // MB_OK
inline constexpr UINT kOkCancel = 0x01;    // MB_OKCANCEL
inline constexpr UINT kIconError = 0x10;   // MB_ICONERROR
inline constexpr UINT kIconQuestion = 0x20;  // MB_ICONQUESTION
inline constexpr int kAnswerOk = 1;        // IDOK
inline constexpr int kAnswerCancel = 2;    // IDCANCEL

using Handler = std::function<int(const std::wstring& text, UINT flags)>;

// Installs the handler and returns the previous one.
Handler SetHandler(Handler handler);
// Shows a message; the answer of the handler (IDOK / IDCANCEL).
int Show(const std::wstring& text, UINT flags);

}  // namespace ResourceMessages
