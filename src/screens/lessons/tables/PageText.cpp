/*
 * Ordinary characters are appended in whole runs; a reserved character ends the run and its
 * reference follows.
 */
#include "screens/lessons/tables/PageText.h"

void AppendEscaped(std::wstring& page, std::wstring_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t* reference = nullptr;
    switch (text[i]) {
      case L'&': reference = L"&amp;"; break;
      case L'<': reference = L"&lt;"; break;
      case L'>': reference = L"&gt;"; break;
      case L'"': reference = L"&quot;"; break;
      default: continue;
    }
    // The run is empty when two reserved characters adjoin, as in "<<".
    page.append(text.substr(from, i - from));
    page.append(reference);
    from = i + 1;
  }
  page.append(text.substr(from));
}
