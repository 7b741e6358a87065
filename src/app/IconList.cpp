/*
 * Lays out icon buttons and their labels in a grid that follows the panel's size. Create fixes the
 * columns and planned rows and must come before AddIcon, which builds the controls for the next
 * free position and stores the measured picture size. CellOf turns a position into rectangles from
 * those shared sizes, and LayoutIcons applies them to the existing controls when the panel's
 * position or size changes. Hover reports from the icons are translated on their way to the
 * parent.
 */
#include "app/IconList.h"

#include <algorithm>

#include "platform/draw/TextApi.h"

IMPLEMENT_DYNAMIC(ORVIconList, TPanel)

namespace {

constexpr DWORD kCellsFromClient = 1;
constexpr int kIconNormalStyle = 89;
constexpr int kIconHoverStyle = 90;
constexpr int kIconDisabledStyle = 91;
constexpr int kIconSlices = 2;

}  // namespace

ORVIconList::~ORVIconList() { m_arrItems.clear(); }

BOOL ORVIconList::Create(DWORD style, int plannedCount, int columns, POINT itemSize, const RECT& rc,
                         plat::CWnd* parent, int id) {
  m_arrItems.clear();
  m_iCount = 0;
  // With this flag CellOf works the cell size out again from the current client area at each call,
  // so the grid stretches with the panel.
  m_dwFlags |= kCellsFromClient;
  m_iPlanned = std::max(1, plannedCount);
  m_iColumns = std::max(1, columns);
  m_iLabelWidth = itemSize.x;
  m_iItemHeight = itemSize.y;
  m_bCreated = TPanel::Create(0, style | WS_CHILD | WS_CLIPSIBLINGS, rc, parent, id);
  AddForwardedMessage(WM_APP + 100);
  return m_bCreated;
}

// Positions run along the rows from 0. The column count is the divisor and is 0 until this class's
// own Create has run. A client area of 600 by 400 with 3 columns and 5 planned icons has (5 + 2) /
// 3 = 2 rows and cells of 200 by 200; position 4 is row 1, column 1, so its cell begins at 200,
// 200.
ORVIconList::Cell ORVIconList::CellOf(int position) {
  const int row = position / m_iColumns;
  const int column = position % m_iColumns;
  if (m_dwFlags & kCellsFromClient) {
    RECT client;
    GetClientRect(&client);
    m_iCellWidth = (client.right - client.left) / m_iColumns;
    const int rows = (m_iPlanned + m_iColumns - 1) / m_iColumns;
    m_iCellHeight = (client.bottom - client.top) / rows;
  }
  Cell cell{};
  const int left = column * m_iCellWidth;
  const int top = row * m_iCellHeight;
  cell.icon.left = left + (m_iCellWidth - m_iIconWidth) / 2;
  cell.icon.right = cell.icon.left + m_iIconWidth;
  cell.icon.top = top + (m_iCellHeight - m_iItemHeight) / 2;
  cell.icon.bottom = cell.icon.top + m_iIconHeight;
  cell.label.left = left + (m_iCellWidth - m_iLabelWidth) / 2;
  cell.label.right = cell.label.left + m_iLabelWidth;
  cell.label.top = cell.icon.bottom + 1;
  cell.label.bottom = cell.label.top + m_iItemHeight - m_iIconWidth;
  return cell;
}

int ORVIconList::AddIcon(const std::wstring& animation, const std::wstring& label, const std::wstring& extra,
                         int iconId, int labelStyle) {
  auto item = std::make_unique<IconItem>();
  item->m_strLabel = label;
  item->m_strExtra = extra;
  item->m_pIcon = std::make_unique<TButtonPush>();
  item->m_pIcon->SetNotifyMode(0);
  item->m_pIcon->SetCommand(iconId);
  int width = 0;
  int height = 0;
  // This step gives the picture's size, which the button's rectangle needs. The button starts at
  // 0, 0; LayoutIcons moves it to its cell.
  item->m_pIcon->Create(0, &width, &height, animation, 1);
  RECT rc{0, 0, width, height};
  item->m_pIcon->CreateButton(L"", &rc, this, kIconNormalStyle, kIconHoverStyle, kIconDisabledStyle, animation,
                              kIconSlices);
  // The size of the icon added last serves the whole grid, and CellOf needs it before the label
  // can be placed.
  m_iIconWidth = width;
  m_iIconHeight = height;
  const Cell cell = CellOf(m_iCount);
  ++m_iCount;
  item->m_pLabel = std::make_unique<TButtonText>(plat::DT_CENTER);
  item->m_pLabel->CreateLabel(labelStyle, label, cell.label.left, cell.label.top, cell.label.right, cell.label.bottom,
                              this);
  m_arrItems.push_back(std::move(item));
  return 0;
}

BOOL ORVIconList::ShowWindow(int cmd) {
  for (auto& item : m_arrItems) {
    if (item->m_pIcon->m_hWnd) item->m_pIcon->ShowWindow(cmd);
    if (item->m_pLabel->m_hWnd) item->m_pLabel->ShowWindow(cmd);
  }
  return TPanel::ShowWindow(cmd);
}

void ORVIconList::LayoutIcons() {
  for (int i = 0; i < m_iCount; ++i) {
    IconItem& item = *m_arrItems[static_cast<std::size_t>(i)];
    const Cell cell = CellOf(i);
    if (item.m_pIcon->m_hWnd) {
      item.m_pIcon->MoveWindow(cell.icon);
      item.m_pIcon->Invalidate(TRUE);
    }
    if (item.m_pLabel->m_hWnd) {
      item.m_pLabel->MoveWindow(cell.label);
      item.m_pLabel->Invalidate(TRUE);
    }
  }
}

void ORVIconList::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TPanel::OnWindowPosChanged(pos);
  LayoutIcons();
}

LRESULT ORVIconList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PUSH_HOVER_ENTERED || msg == WM_PUSH_HOVER_LEFT) {
    if (plat::CWnd* parent = GetParent())
      parent->PostMessage(msg == WM_PUSH_HOVER_ENTERED ? kFlyoverShow : kFlyoverHide, wParam, lParam);
    return 0;
  }
  return TPanel::WindowProc(msg, wParam, lParam);
}
