/*
 * Stacks buttons downwards from m_iNextTop and owns them in m_arrItems, while the panel base is
 * handed plain pointers to the same buttons. An entry with a nonzero id is first created in the
 * full row so that its text is laid out, then shrunk to that text. Clear takes the buttons out of
 * both places and starts again at the top.
 */
#include "app/HyperLinkMenu.h"

#include "platform/draw/TextApi.h"

IMPLEMENT_DYNAMIC(CHyperLinkMenu, TPanel)

CHyperLinkMenu::~CHyperLinkMenu() { m_arrItems.clear(); }

BOOL CHyperLinkMenu::Create(int creationValue, DWORD style, const RECT& rc, plat::CWnd* parent, int id) {
  m_iCreationValue = creationValue;
  const BOOL created = TPanel::Create(0, style | WS_CHILD | WS_CLIPSIBLINGS, rc, parent, id);
  m_rcCreated = rc;
  return created;
}

int CHyperLinkMenu::AddItem(const std::wstring& text, int height, int margin, int id, int data, int normalStyle,
                            int hoverStyle, int selectedStyle) {
  RECT client;
  GetClientRect(&client);
  const RECT row{margin, m_iNextTop, client.right - client.left - margin, m_iNextTop + height};
  auto button = std::make_unique<TImageButton>(plat::DT_WORDBREAK);
  if (id != 0) {
    button->Create(text, row.left, row.top, row.right, row.bottom, this, normalStyle, hoverStyle, selectedStyle);
    const RECT* hit = button->GetHitRect();
    const int textHeight = hit->bottom - hit->top;
    button->MoveWindow(row.left + hit->left, row.top + hit->top, hit->right - hit->left, textHeight);
    // The measured text counts here, not the height passed in: a row at 0 with text 16 high puts
    // the next row at 16 + 3 = 19.
    m_iNextTop += textHeight + 3;
  } else {
    button->CreateEx(text, row.left, row.top, row.right, row.bottom, this, normalStyle);
  }
  button->SetCommand(id);
  button->SetParam(data);
  button->SetNotifyMode(0);
  AddChildWithLayout(button.get(), 0, 0);
  m_arrItems.push_back(std::move(button));
  ++m_iCount;
  return 0;
}

void CHyperLinkMenu::Clear() {
  m_iCount = 0;
  m_iNextTop = 0;
  // Taken out of the panel before the buttons are destroyed below, so that it is not left with
  // pointers to dead ones.
  for (auto& item : m_arrItems) RemoveChild(item.get());
  m_arrItems.clear();
}

BOOL CHyperLinkMenu::ShowWindow(int cmd) {
  BOOL result = TPanel::ShowWindow(cmd);
  for (auto& item : m_arrItems) result |= item->ShowWindow(cmd);
  return result;
}
