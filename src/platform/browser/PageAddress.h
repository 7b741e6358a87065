// Addresses of pages and of what pages refer to. An address is one of: an http or https URL,
// a local file (a Windows path, a host path or a "file:" URL), or anything else with a scheme
// ("ORV://CHAP:05|SCR:507", "TENSE:4"), which the browser offers to its owner and never loads.
// Addresses are UTF-8 here, as the layout engine keeps its text.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The scheme of an address in lower case ("http", "file", "orv"), empty when it has none.
// A single letter before ":" is a drive, not a scheme.
std::string AddressScheme(std::string_view address);
bool IsHttpAddress(std::string_view address);
// True for what names a local file: no scheme, or the "file" scheme.
bool IsLocalAddress(std::string_view address);

// A reference of a page resolved against the page's address: a reference with a scheme as
// written; against an http page an absolute URL; against a Windows path a Windows path in the
// same folder; against a "file:" URL a "file:" URL. Nothing is appended.
std::string ResolveAddress(std::string_view base, std::string_view reference);

// Whether a link of the page may lead to the address: a network page (http or https) never
// leads to a local file, whatever its base or its owner says.
bool MayFollowLink(std::string_view page, std::string_view target);

// The host path of a local address ("file:" URLs percent-decoded, Windows paths mapped);
// empty when the address is not local or has no host form.
std::string LocalHostPath(std::string_view address);

}  // namespace plat
