// The page of the QuickTime-install dialog: built from the variables, written as
// "QtInstall.html" in the user folder; only the page itself may load in the dialog, a link
// that begins with "http" opens in the user's browser.
#pragma once

#include <string>

std::wstring BuildQtInstallPage();
// The page's path, or empty text when the file could not be written.
std::wstring WriteQtInstallPage();
// Whether a navigation after the first stays in the dialog (never) and whether it is handed
// to the shell: true for addresses that begin with "http" in any case.
bool QtInstallOpensInBrowser(const std::wstring& address);
