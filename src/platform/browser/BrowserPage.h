// One laid-out page: its resources, the container the layout engine draws through, and the
// engine's document. Lays itself out for a viewport and says whether the page hides its scroll
// bars (scroll="no" on the body, or overflow: hidden on the root or the body).
#pragma once

#include <litehtml/litehtml.h>

#include <memory>
#include <string>

#include "platform/browser/PageContainer.h"
#include "platform/browser/PageSource.h"

namespace plat {

class BrowserPage {
 public:
  // Parses the page (never fails: markup the engine cannot use gives an empty document).
  BrowserPage(LoadedPage page, litehtml::context& context, bool measuringOnly = false);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  const std::string& Address() const { return m_address; }
  bool IsErrorPage() const { return m_error; }
  PageContainer& Container() { return *m_container; }
  litehtml::document* Document() { return m_document.get(); }
  bool HidesScrollBars() const { return m_hideScrollBars; }

  // Lays the page out for a width; answers the height of the page.
  int Layout(int width, int height);
  int Height() const;
  void Draw(HDC hdc, int x, int y, const RECT& clip);

 private:
  std::string m_address;
  bool m_error = false;
  std::unique_ptr<PageResources> m_resources;
  std::unique_ptr<PageContainer> m_container;
  litehtml::document::ptr m_document;
  bool m_hideScrollBars = false;
};

// The engine context with our master style sheet (one per thread that lays out pages).
litehtml::context& BrowserContext();

}  // namespace plat
