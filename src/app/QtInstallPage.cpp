/*
 * Assembles the install page from text variables, saves it as a file the dialog can load, and
 * sorts link addresses by their first letters. WriteQtInstallPage calls BuildQtInstallPage itself,
 * so the variables must be loaded before it runs.
 */
#include "app/QtInstallPage.h"

#include <cstdio>

#include "app/DlgQtInstall.h"
#include "app/ORVApp.h"
#include "framework/base/AppVariables.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

std::wstring BuildQtInstallPage() {
  const std::wstring address = GetAppString(L"URL_quicktime") + L"&sku=" + GetAppString(L"PRODUCT_SKU") + L"&build=" +
                               GetAppString(L"BUILD_NUM");
  return L"<html><body oncontextmenu=\"return false\"><center>" + GetAppString(L"QT_REQUIRE") + L"<br><br><br>" +
         GetAppString(L"QT_PHASE1") + L"<a id=\"QtDownload\" href=\"" + address + L"\">" + GetAppString(L"QT_DOWNLOAD") +
         L"</a>" + GetAppString(L"QT_PHASE2") + L"</center>\n</body></html>";
}

std::wstring WriteQtInstallPage() {
  const std::wstring path = UserDataFolder() + L"QtInstall.html";
  std::FILE* file = std::fopen(plat::ToHostPath(path).c_str(), "wb");
  if (!file) return {};
  // The file is opened in binary mode, so line ends are written exactly as made here: each \n gets
  // a \r in front.
  std::string bytes = plat::ToAnsi(BuildQtInstallPage());
  std::string crlf;
  for (char c : bytes) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  // A short write counts as failure, and the caller gets an empty path.
  const bool written = std::fwrite(crlf.data(), 1, crlf.size(), file) == crlf.size();
  std::fclose(file);
  return written ? path : std::wstring();
}

bool QtInstallOpensInBrowser(const std::wstring& address) {
  // Comparing four letters also accepts https; a shorter address simply fails to match.
  std::wstring lowered = address.substr(0, 4);
  plat::MakeLower(lowered);
  return lowered == L"http";
}

INT_PTR CORVApp::ShowQtInstallDialog() {
  DlgQtInstall dialog(nullptr);
  return dialog.DoModal();
}
