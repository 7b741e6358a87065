/*
 * Classifies page bytes by file extension or content type, decodes them and wraps the result with
 * the resource source that suits the page. A local load runs from address to type, to file bytes,
 * to PageMarkup, and a failure at one of these steps ends in the same error page, so LoadLocalPage
 * hands back a page in either case. PageMarkup does not care where its bytes came from, so size
 * and nesting limits are applied in one place.
 */
#include "platform/browser/PageSource.h"

#include <cctype>

#include "platform/browser/BrowserLimits.h"
#include "platform/browser/FetchedPageResources.h"
#include "platform/browser/LocalPageResources.h"
#include "platform/browser/MarkupNesting.h"
#include "platform/browser/PageAddress.h"
#include "platform/browser/PageEncoding.h"

namespace plat {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Works in one pass over the input, so the ampersand that starts an added entity is not escaped a
// second time.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

PageType PageTypeOfFile(std::string_view address) {
  std::string path = Lower(address);
  const std::size_t cut = path.find_first_of("#?");
  if (cut != std::string::npos && AddressScheme(path) == "file") path.resize(cut);
  if (path.ends_with(".htm") || path.ends_with(".html")) return PageType::Html;
  if (path.ends_with(".txt")) return PageType::Text;
  return PageType::Other;
}

PageType PageTypeOfContentType(std::string_view contentType) {
  std::string type = Lower(contentType);
  const std::size_t semicolon = type.find(';');
  // Parameters are dropped before the comparison: "text/html; charset=utf-8" is compared as
  // "text/html".
  if (semicolon != std::string::npos) type.resize(semicolon);
  while (!type.empty() && type.back() == ' ') type.pop_back();
  if (type == "text/html" || type == "application/xhtml+xml") return PageType::Html;
  if (type == "text/plain") return PageType::Text;
  return PageType::Other;
}

std::optional<std::string> PageMarkup(std::string_view bytes, PageType type, std::string_view serverCharset) {
  const BrowserLimits& limits = GetBrowserLimits();
  // The size is tested before decoding, so an oversized page costs no conversion.
  if (type == PageType::Other || bytes.size() > limits.maxPageBytes) return std::nullopt;
  std::string text = DecodePageText(bytes, serverCharset, type == PageType::Html);
  // Escaping makes markup characters in a text file show as written, and it leaves no nesting to
  // measure.
  if (type == PageType::Text) return "<html><body><pre>" + Escape(text) + "</pre></body></html>";
  if (MarkupNestingDepth(text, limits.maxNesting) > limits.maxNesting) return std::nullopt;
  return text;
}

std::string ErrorPageMarkup(std::string_view address) {
  return "<html><body style=\"font-family: Arial; font-size: 13px; margin: 16px\">"
         "<p style=\"font-size: 18px; font-weight: bold\">This page cannot be shown.</p><p>" +
         Escape(SanitizeUtf8(address)) + "</p></body></html>";
}

LoadedPage MakeErrorPage(std::string address) {
  LoadedPage page;
  // The markup is built before the address is moved from.
  page.markup = ErrorPageMarkup(address);
  page.address = std::move(address);
  page.resources = std::make_unique<FetchedPageResources>(std::map<std::string, std::string>{});
  page.error = true;
  return page;
}

LoadedPage LoadLocalPage(std::string address) {
  const PageType type = PageTypeOfFile(address);
  if (type == PageType::Other || !IsLocalAddress(address)) return MakeErrorPage(std::move(address));
  const auto bytes = ReadLocalFile(LocalHostPath(address), GetBrowserLimits().maxPageBytes);
  if (!bytes) return MakeErrorPage(std::move(address));
  auto markup = PageMarkup(*bytes, type, {});
  if (!markup) return MakeErrorPage(std::move(address));
  LoadedPage page;
  page.address = std::move(address);
  page.markup = std::move(*markup);
  page.resources = std::make_unique<LocalPageResources>();
  return page;
}

}  // namespace plat
