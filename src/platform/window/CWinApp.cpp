#include "platform/window/CWinApp.h"

#include "platform/core/Text.h"

namespace plat {
namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
  m_strCmdLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) m_strCmdLine += L' ';
    m_strCmdLine += FromUtf8(argv[i]);
  }
}

CWinApp* AfxGetApp() { return g_app; }

}  // namespace plat
