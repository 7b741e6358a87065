// The one place where course-data code shows a message box.
#pragma once

#include <string>

// Shows the text in the application's standard message box (OK button only) and returns
// when it is closed.
void ShowDataMessage(const std::wstring& text);
