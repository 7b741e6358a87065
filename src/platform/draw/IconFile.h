// Icon files (.ICO): a directory of images, each a PNG or a DIB whose height counts its
// colour rows and its transparency mask. An image becomes a 32-bit picture (bottom-up,
// blue-green-red-alpha), transparent where the mask says so or where its own alpha does.
//
// Every offset and length is checked against the file: an entry pointing outside it, an
// image smaller than its header, palette, colour rows and mask, or a header that disagrees
// with its entry's kind gives no picture, never a crash.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/WinTypes.h"
#include "platform/draw/Picture.h"

namespace plat {

// The image of an icon file: with a wanted width of 0 the first one, at the size stored in
// the file; otherwise the one nearest that width, the deepest colours among equals.
std::optional<Picture> DecodeIconFile(const BYTE* data, std::size_t size, int wantedWidth = 0);

// Icon handles. An icon holds its picture until DestroyIcon.
HICON CreateIconFromPicture(Picture picture);
// The icon's picture, or null for a handle that is not a live icon.
const Picture* GetIconPicture(HICON icon);
BOOL DestroyIcon(HICON icon);
// Draws the icon at its own size with its top-left corner at (x, y), blended over what is
// there where it is transparent; FALSE for a handle that is not a live icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Loads the first image of an icon file (a Windows-style path) at its own size; null when
// the file is missing or not an icon.
HICON LoadIconFile(std::wstring_view path);

}  // namespace plat
