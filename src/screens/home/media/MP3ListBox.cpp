/*
 * Copies the audio records of the global data into an owner-drawn list and reports mouse movement
 * to the owner window. Fill walks the sorted ID map, and each accepted row stores the address of a
 * heap copy that m_arrItems owns; GetItem turns that address back into a record. Rows and copies
 * must therefore be dropped together.
 */
#include "screens/home/media/MP3ListBox.h"

#include "data/CDATAGAudioResource.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/WinApp.h"
#include "screens/home/media/ListRowUnderMouse.h"

MP3ListBox::MP3ListBox(plat::CWnd* owner) : TOwnerDrawListBox(1, 0, 0), m_pOwner(owner) {}

MP3ListBox::~MP3ListBox() = default;

int MP3ListBox::Fill() {
  InfoManager* store = GetInfoManager();
  if (!GetMainFrame() || !store) return 0;
  const DataMap* audio = store->GetGlobalDataManager().GetIdMap(L"AudioResources");
  if (!audio) return 0;
  DataMap::Position pos = audio->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* base = nullptr;
    audio->GetNextSorted(pos, id, base);
    const auto* record = dynamic_cast<const CDATAGAudioResource*>(base);
    // GetNextSorted has already moved pos on, so a record of another type is skipped without
    // stalling the loop.
    if (!record) continue;
    auto item = std::make_unique<MP3Item>(MP3Item{record->m_iID, record->m_strText, record->m_strText2,
                                                  record->m_strText3, record->m_strText4, record->m_iOrder});
    const int row = AddItem(item->m_strListText, 0xFFFF, 0, 0);
    if (row < 0) continue;
    SetItemData(row, reinterpret_cast<UINT_PTR>(item.get()));
    // Moving the unique_ptr leaves the MP3Item where it is, so the address stored in the row stays
    // valid, even when the vector grows.
    m_arrItems.push_back(std::move(item));
  }
  return 1;
}

const MP3Item* MP3ListBox::GetItem(int row) const {
  if (row < 0 || row >= GetCount()) return nullptr;
  return reinterpret_cast<const MP3Item*>(GetItemData(row));
}

void MP3ListBox::OnMouseMove(UINT flags, POINT pt) {
  if (m_pOwner) m_pOwner->PostMessage(kRowUnderMouse, static_cast<WPARAM>(ListRowUnderMouse(*this, pt.y)), 0);
  TOwnerDrawListBox::OnMouseMove(flags, pt);
}
