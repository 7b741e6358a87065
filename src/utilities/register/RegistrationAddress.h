// Which addresses of Register.ini register hands to the desktop's opener. The opener starts
// whatever it is given (a program, a share, a script address), so only two kinds pass:
// absolute http and https addresses, handed on as read, and a file address of an HTML page
// below the course's Data/HTML folder beside the program, handed on as the file address of
// the page's real path (links followed, so nothing outside that folder passes).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The address to hand to the opener (UTF-8), or nothing when the address is refused.
// programFolder is the host folder of the running program.
std::optional<std::string> OpenableRegistrationAddress(std::string_view address,
                                                       const std::filesystem::path& programFolder);
