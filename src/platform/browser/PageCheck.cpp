/*
 * Builds a LoadedPage by hand, lets BrowserPage lay it out and draw it into an off-screen bitmap,
 * and returns the layout result once the bitmap is gone. The same bytes serve as the markup and,
 * through EchoResources, as the answer to the http references the page makes.
 */
#include "platform/browser/PageCheck.h"

#include "platform/browser/BrowserPage.h"
#include "platform/browser/PageAddress.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"

namespace plat {

namespace {

class EchoResources : public PageResources {
 public:
  explicit EchoResources(std::string bytes) : m_bytes(std::move(bytes)) {}
  std::optional<std::string> Read(const std::string& address, std::size_t maxBytes) override {
    // The limit comes from the caller, so the same bytes may pass as one kind of resource and be
    // refused as another.
    if (!IsHttpAddress(address) || m_bytes.size() > maxBytes) return std::nullopt;
    return m_bytes;
  }

 private:
  std::string m_bytes;
};

}  // namespace

int RenderOutsidePage(std::string_view bytes, int width, int height) {
  const std::string address = "http://page.invalid/dir/page.html";
  LoadedPage loaded;
  auto markup = PageMarkup(bytes, PageType::Html, {});
  loaded.error = !markup;
  // Bytes that give no markup still go through layout and drawing, as the error page.
  loaded.markup = markup ? std::move(*markup) : ErrorPageMarkup(address);
  loaded.address = address;
  loaded.resources = std::make_unique<EchoResources>(std::string(bytes));
  BrowserPage page(std::move(loaded), BrowserContext());
  const int laidOut = page.Layout(width, height);
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  page.Draw(dc, 0, 0, RECT{0, 0, width, height});
  // The bitmap leaves the context first, because GDI does not delete a bitmap that is still
  // selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return laidOut;
}

}  // namespace plat
