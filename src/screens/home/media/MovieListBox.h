// The cultural movies' list: a row for each number from 1 to the course's "CultMovTotal" that
// the CulturalMovies list holds, showing the movie's title. Each row's item data is its movie
// number, so a gap in the numbers changes no row's movie.
#pragma once

#include "framework/controls/TOwnerDrawListBox.h"

class MovieListBox : public TOwnerDrawListBox {
 public:
  static constexpr UINT kRowUnderMouse = WM_APP + 3943;

  // The owner is told the row under the mouse (none: 0).
  explicit MovieListBox(plat::CWnd* owner);

  void FillMovies();
  // The movie number of a row; 0 for none.
  int GetMovieNumber(int row) const;
  // The row of a movie number; -1 for none.
  int FindMovie(int number) const;

 protected:
  void OnMouseMove(UINT flags, POINT pt) override;

 private:
  plat::CWnd* m_pOwner = nullptr;
};
