// Any bytes as a page's address (the first line) and a link of that page (the rest): the link
// resolved against the page, its scheme and host path, and whether the page may follow it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/browser/PageAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\n');
  const std::string_view page = cut == std::string_view::npos ? std::string_view() : text.substr(0, cut);
  const std::string_view link = cut == std::string_view::npos ? text : text.substr(cut + 1);
  const std::string target = plat::ResolveAddress(page, link);
  // A link with a scheme is taken as written.
  if (!plat::AddressScheme(link).empty() && target != link) std::abort();
  const bool local = plat::IsLocalAddress(target);
  if (!local && !plat::LocalHostPath(target).empty()) std::abort();
  // A network page never opens a local file.
  if (plat::IsHttpAddress(page) && local && plat::MayFollowLink(page, target)) std::abort();
  (void)plat::LocalHostPath(page);
  return 0;
}
