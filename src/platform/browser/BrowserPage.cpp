/*
 * Parses a page's markup against a container the engine calls back, then measures and paints it on
 * request. Layout has to run before Height and Draw are of use, because the constructor only
 * parses and styles. A page without a document has height 0 and draws nothing.
 */
#include "platform/browser/BrowserPage.h"

#include <cstring>
#include <strings.h>

#include "platform/browser/TableColumns.h"
#include "platform/browser/MasterStyleSheet.h"

namespace plat {

namespace {

bool HidesOverflow(const litehtml::element::ptr& el) {
  return el && el->get_overflow() == litehtml::overflow_hidden;
}

}  // namespace

litehtml::context& BrowserContext() {
  static thread_local litehtml::context context = [] {
    litehtml::context made;
    made.load_master_stylesheet(BrowserMasterStyleSheet());
    return made;
  }();
  return context;
}

// The container is built from m_address and m_resources, since page has already been moved from by
// then.
BrowserPage::BrowserPage(LoadedPage page, litehtml::context& context, bool measuringOnly)
    : m_address(std::move(page.address)),
      m_error(page.error),
      m_resources(std::move(page.resources)),
      m_container(std::make_unique<PageContainer>(*m_resources, m_address, measuringOnly)) {
  m_document = litehtml::document::createFromUTF8(page.markup.c_str(), m_container.get(), &context);
  if (!m_document) return;
  const litehtml::element::ptr root = m_document->root();
  if (!root) return;
  m_container->Columns().ApplyTo(root);
  const litehtml::element::ptr body = root->select_one("body");
  const char* scroll = body ? body->get_attr("scroll") : nullptr;
  m_hideScrollBars = (scroll && strcasecmp(scroll, "no") == 0) || HidesOverflow(root) || HidesOverflow(body);
}

// The document goes first: the engine hands its fonts back through the container while it is torn
// down.
BrowserPage::~BrowserPage() { m_document.reset(); }

int BrowserPage::Layout(int width, int height) {
  m_container->SetViewport(width, height);
  // A width of 0 or less renders nothing anew, so Height still answers the earlier height.
  if (!m_document || width <= 0) return 0;
  // Media queries are judged again here, after the viewport is set and before the render that
  // depends on them.
  m_document->media_changed();
  m_document->render(width);
  return m_document->height();
}

int BrowserPage::Height() const { return m_document ? m_document->height() : 0; }

void BrowserPage::Draw(HDC hdc, int x, int y, const RECT& clip) {
  if (!m_document) return;
  const litehtml::position area(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  m_container->SetDrawingDC(hdc);
  m_document->draw(reinterpret_cast<litehtml::uint_ptr>(hdc), x, y, &area);
  m_container->SetDrawingDC(nullptr);
}

}  // namespace plat
