// The MP3 screen's list of recordings: one row for each record of the course's audio list, in
// its sorted order. Each row's item data points to the list's own copy of its record (ID, list
// text, title, audio file, picture file, order value); the copies go with the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/TOwnerDrawListBox.h"

struct MP3Item {
  int m_iID = 0;
  std::wstring m_strListText;
  std::wstring m_strTitle;
  std::wstring m_strAudioFile;
  std::wstring m_strPictureFile;
  int m_iValue = 0;
};

class MP3ListBox : public TOwnerDrawListBox {
 public:
  static constexpr UINT kRowUnderMouse = WM_APP + 3284;

  // The owner is told the row under the mouse (none: 0).
  explicit MP3ListBox(plat::CWnd* owner);
  ~MP3ListBox() override;

  // 0 without a main frame, a course data store or an audio list kept as an ID map, else 1.
  int Fill();
  // The record of a row; null for none.
  const MP3Item* GetItem(int row) const;
  int GetItemCount() const { return static_cast<int>(m_arrItems.size()); }

 protected:
  void OnMouseMove(UINT flags, POINT pt) override;

 private:
  plat::CWnd* m_pOwner = nullptr;
  std::vector<std::unique_ptr<MP3Item>> m_arrItems;
};
