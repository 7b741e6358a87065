#include "app/ORVApp.h"

#include <cstdlib>

#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/FormatReordered.h"
#include "framework/Trace.h"
#include "platform/core/FileStatus.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "resources/ResourceType.h"

AppVariables* CORVApp::GetAppVariables() {
  if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
  return m_pAppVariables.get();
}

BOOL CORVApp::InitInstance() {
  if (!InitializeBramble()) return FALSE;
  Trace(L"Program folder: %s\n", GetAppPath());
  const AppVariables* store = GetAppVariables();
  Trace(L"Settings read: CompanyName \"%s\", ORV \"%s\"\n", store->GetText(L"CompanyName"), store->GetText(L"ORV"));
  CreateTextStyles();
  CreateSpeechServer();
  TraceDataCounts();
  return TRUE;
}

void CORVApp::TraceDataCounts() {
  InfoManager* store = GetInfoManager();
  auto trace = [](const wchar_t* name, DataManager& manager) {
    std::size_t lists = 0, records = 0;
    for (const auto& desc : manager.Lists()) {
      const std::size_t count = desc->GetCount();
      lists += count ? 1 : 0;
      records += count;
    }
    Trace(L"Course data: %s manager, %d of %d lists hold %d records%s\n", name, static_cast<int>(lists),
          static_cast<int>(manager.Lists().size()), static_cast<int>(records),
          manager.LoadFailed() ? L" (the file did not load)" : L"");
  };
  trace(L"global", store->GetGlobalDataManager());
  trace(L"chapter", store->GetChapterDataManager());
  trace(L"user", store->GetUserDataManager());
}

CORVApp::~CORVApp() { ReleaseServices(); }

int CORVApp::ExitInstance() {
  ReleaseServices();
  return TWinApp::ExitInstance();
}

void CORVApp::ReleaseServices() {
  // The speech server goes first, before any static object of the program.
  ReleaseSpeechServer();
  ReleaseInfoManager();
  // Everything that holds resources goes before the resource manager.
  m_pMediaManager = nullptr;
  m_pMedia.reset();
  m_pFilterPicture.reset();
  m_pResourceManager = nullptr;
  m_pResources.reset();
}

bool CORVApp::CreateResourceManager(int cacheBudgetKb, int memoryLoadPercent) {
  m_pResources = std::make_unique<TResourceManager>(static_cast<UINT>(cacheBudgetKb),
                                                    static_cast<UINT>(memoryLoadPercent));
  m_pResourceManager = m_pResources.get();
  return true;
}

bool CORVApp::OpenInterfaceLibrary() {
  if (!GetAppVariables() || !m_pResources) return false;
  const std::wstring folder = GetTrlPath();
  m_pResources->SetRootPath(folder);
  const DWORD attributes = plat::GetFileAttributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    std::wstring message;
    if (!FormatReordered(message, L"FILE_NOT_EXIST", folder)) message = L"(missing resource data)";
    plat::MessageBox(nullptr, message, nullptr, MB_OK | MB_ICONERROR);
  }
  if (!m_pResources->OpenLibrary(L"interface.trl", TRUE, 0x40, TRUE)) {
    Trace(L"OpenInterfaceLibrary: interface.trl could not be opened\n");
    std::exit(0);
  }
  return true;
}

TFrameSource* CORVApp::LoadFilterPicture(const std::wstring& name) {
  m_pFilterPicture = std::make_unique<TAnimationFrames>(ResourceType::Animation, name);
  return m_pFilterPicture.get();
}

bool CORVApp::CreateMediaManager() {
  m_pMedia = std::make_unique<TMediaManager>();
  m_pMediaManager = m_pMedia.get();
  return true;
}

void CORVApp::ServiceMediaQueue() { m_pMedia->Update(); }
