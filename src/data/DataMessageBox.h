// The one place where course-data code shows a message box (OK button only).
//
// Text records report bad data and bad media identifiers to the user. Tests replace the
// handler to record the texts instead of showing them.
#pragma once

#include <functional>
#include <string>

using DataMessageHandler = std::function<void(const std::wstring& text)>;

// Shows the text in the application's standard message box and returns when it is closed.
void ShowDataMessage(const std::wstring& text);

// Replaces the handler; an empty handler restores the standard box. Returns the old one.
DataMessageHandler SetDataMessageHandler(DataMessageHandler handler);
