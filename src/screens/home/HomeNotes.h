// The home screen's page of notes and reminders (notes.html in the learner's folder): the notes
// of a new learner, or a returning learner's notes on the course's lesson categories and the
// general ones. A note is HTML taken as it stands from its variable, so it may hold links.
#pragma once

#include <string>

inline constexpr wchar_t kNotesFileName[] = L"notes.html";

// The page's text for a new or a returning learner.
std::wstring BuildNotesPage(bool newUser);
// Writes the page to the path as the lesson pages are written (Windows-1252, a character it lacks
// as a character reference, CR LF line ends), replacing the file; false when it cannot be written.
bool WriteNotesPage(const std::wstring& path, bool newUser);
