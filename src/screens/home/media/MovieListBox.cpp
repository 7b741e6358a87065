/*
 * Lists the cultural movies by number and translates between rows and movie numbers. FillMovies
 * takes its upper limit from a text variable that MovieTotal parses, and stores the number itself
 * as item data, so GetMovieNumber and FindMovie need no table of their own.
 */
#include "screens/home/media/MovieListBox.h"

#include <cwctype>

#include "data/CDATAGCulturalMovies.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "screens/home/media/ListRowUnderMouse.h"

namespace {

// The decimal number a text holds in full (blanks around it allowed); 0 for any other text.
int MovieTotal(const std::wstring& text) {
  // For " 12 " the scan starts at index 1, builds 1 and then 12, and accepts the trailing blank;
  // "12a" gives 0. Empty or blank text makes i npos, which skips the loop.
  int total = 0;
  bool digits = false;
  std::size_t i = text.find_first_not_of(L' ');
  for (; i < text.size() && std::iswdigit(text[i]); ++i) {
    // Checked before the multiplication, so the total cannot overflow: 9999 may still grow to
    // 99999, but a further digit makes the result 0.
    if (total > 9999) return 0;
    total = total * 10 + (text[i] - L'0');
    digits = true;
  }
  if (i < text.size() && text.find_first_not_of(L' ', i) != std::wstring::npos) return 0;
  return digits ? total : 0;
}

}  // namespace

MovieListBox::MovieListBox(plat::CWnd* owner) : TOwnerDrawListBox(1, 0, 0), m_pOwner(owner) {}

void MovieListBox::FillMovies() {
  InfoManager* store = GetInfoManager();
  const DataMap* movies = store ? store->GetGlobalDataManager().GetIdMap(L"CulturalMovies") : nullptr;
  if (!movies) return;
  const int total = MovieTotal(GetAppString(L"CultMovTotal"));
  for (int number = 1; number <= total; ++number) {
    const auto* movie = dynamic_cast<const CDATAGCulturalMovies*>(movies->Lookup(static_cast<DWORD>(number)));
    // A number without a movie gets no row: with movies 1, 2 and 4, row 2 holds number 4.
    if (!movie) continue;
    const int row = AddItem(movie->m_strText2, 0xFFFF, 0, 0);
    if (row >= 0) SetItemData(row, static_cast<UINT_PTR>(number));
  }
}

int MovieListBox::GetMovieNumber(int row) const {
  if (row < 0 || row >= GetCount()) return 0;
  return static_cast<int>(GetItemData(row));
}

int MovieListBox::FindMovie(int number) const {
  for (int row = 0; row < GetCount(); ++row)
    if (GetMovieNumber(row) == number) return row;
  return -1;
}

void MovieListBox::OnMouseMove(UINT flags, POINT pt) {
  if (m_pOwner) m_pOwner->PostMessage(kRowUnderMouse, static_cast<WPARAM>(ListRowUnderMouse(*this, pt.y)), 0);
  TOwnerDrawListBox::OnMouseMove(flags, pt);
}
