// A framework application for tests: its store is created on demand and its program
// folder is whatever the test says.
#pragma once

#include <memory>
#include <string>

#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"

class TestApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override {
    if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
    return m_pAppVariables.get();
  }
  using TWinApp::SetAppPath;
  // Defines variables as lines of a variables file would.
  void Define(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines) GetAppVariables()->ParseLine(line);
  }
};
