/*
 * Builds a panel from a link menu, made in the constructor, and a title label, made by Layout.
 * Create makes the windows and stores the links' offset, Layout replaces the title and puts the
 * links back at that offset, and FillItems turns the option list into links.
 */
#include "app/AOMenu.h"

#include <vector>

#include "app/OptionList.h"
#include "platform/draw/TextApi.h"

IMPLEMENT_DYNAMIC(CAOMenu, TPanel)

namespace {

constexpr UINT kLinkChosen = WM_APP + 100;

}  // namespace

CAOMenu::CAOMenu() : m_pLinks(std::make_unique<CHyperLinkMenu>()) {}

CAOMenu::~CAOMenu() {
  // The links go before the title; member order alone would destroy them the other way round.
  m_pLinks.reset();
  m_pTitle.reset();
}

void CAOMenu::PlaceLinks() {
  RECT client;
  GetClientRect(&client);
  // The links fill what is left to the right and below their offset: in a 200 by 300 client area
  // with offset 10, 40 they get 190 by 260.
  m_pLinks->MoveWindow(m_iLinkLeft, m_iLinkTop, client.right - m_iLinkLeft, client.bottom - m_iLinkTop);
}

BOOL CAOMenu::Create(int linkCreationValue, DWORD, const RECT& rc, int linkLeft, int linkTop, plat::CWnd* parent,
                     int id) {
  m_iLinkLeft = linkLeft;
  m_iLinkTop = linkTop;
  if (!TPanel::Create(0, WS_CHILD | WS_VISIBLE, rc, parent, id)) return FALSE;
  RECT client;
  GetClientRect(&client);
  m_bLinksCreated = m_pLinks->Create(linkCreationValue, WS_CHILD | WS_VISIBLE,
                                     RECT{linkLeft, linkTop, client.right, client.bottom}, this, 0);
  m_pLinks->AddForwardedMessage(kLinkChosen);
  AddChildWithLayout(m_pLinks.get(), 0, 0);
  return m_bLinksCreated;
}

void CAOMenu::Layout(const std::wstring& title, const RECT& titleRect, int titleStyle) {
  if (m_pTitle) {
    // The old label must leave the child list before it is destroyed, or the list would keep a
    // pointer to a deleted object.
    RemoveChild(m_pTitle.get());
    m_pTitle.reset();
  }
  m_strTitle = title;
  m_rcTitle = titleRect;
  m_pTitle = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pTitle->CreateLabel(titleStyle, title, titleRect.left, titleRect.top, titleRect.right, titleRect.bottom, this);
  AddChildWithLayout(m_pTitle.get(), 0, 0);
  // The links can be moved only once their window exists.
  if (m_pLinks->m_hWnd && m_bLinksCreated) PlaceLinks();
}

void CAOMenu::FillItems(const std::wstring& prefix, int digits, int rowHeight, int normalStyle, int hoverStyle,
                        int selectedStyle) {
  m_iRowHeight = rowHeight;
  // The links are rebuilt only for a new prefix or digit count; a repeated call keeps the present
  // links with their texts and styles.
  if (prefix == m_strPrefix && digits == m_iDigits) return;
  m_pLinks->Clear();
  m_strPrefix = prefix;
  m_iDigits = digits;
  std::vector<ActivityOption> options;
  ReadOptionList(prefix, digits, options);
  for (const ActivityOption& option : options)
    m_pLinks->AddItem(option.m_strText, rowHeight, 0, option.m_iValue, 0, normalStyle, hoverStyle, selectedStyle);
}

BOOL CAOMenu::ShowWindow(int cmd) {
  TPanel::ShowWindow(cmd);
  if (m_pTitle && m_pTitle->m_hWnd) m_pTitle->ShowWindow(cmd);
  return m_pLinks->ShowWindow(cmd);
}

void CAOMenu::SetBackColor(COLORREF color) {
  TPanel::SetBackColor(color);
  if (m_pLinks->m_hWnd) m_pLinks->SetBackColor(color);
}
