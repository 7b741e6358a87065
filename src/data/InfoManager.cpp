/*
 * Keeps the paths of the user, global and chapter files beside the three managers that hold their
 * data, and writes the store's log. Construction clears the store and then opens the log file if
 * asked; from there m_bLogOpen decides whether Log and the destructor touch that file. Of the path
 * changes, only the one for the user file saves first: unsaved changes go out while the old path
 * is still set, and then the new path takes its place.
 */
#include "data/InfoManager.h"

#include <ctime>

#include "framework/base/Trace.h"
#include "platform/core/CharClass.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace {

std::wstring LogHeader(int category, const InfoManager& store) {
  switch (category) {
    case InfoManager::kLogChapter:
      return plat::Format(L"Chapter %s:\n", store.GetChapterFilePath());
    case InfoManager::kLogGlobal:
      return plat::Format(L"Global %s:\n", store.GetGlobalFilePath());
    case InfoManager::kLogStore:
      return L"InfoManager:\n";
    case InfoManager::kLogInitialization:
      return L"Data Initialization:\n";
    case InfoManager::kLogConversion:
      return L"Data Conversion:\n";
    case InfoManager::kLogFileOperation:
      return L"Base File Operation:\n";
    case InfoManager::kLogSimulations:
      return L"Simulations:\n";
    default:
      return L"Other:\n";
  }
}

// The user's default form of a date and time: 12/15/2026 11:54:03 PM.
std::wstring DateTimeText(const std::tm& t) {
  // Maps the 24-hour clock to 12 hours: 0 gives 12 AM, 12 gives 12 PM, 23 gives 11 PM. tm_mon
  // counts from 0 and tm_year from 1900, hence the additions.
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  return plat::Format(L"%d/%d/%d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, hour12, t.tm_min,
                      t.tm_sec, t.tm_hour < 12 ? L"AM" : L"PM");
}

// "X:\" at the start: a path with its drive.
bool HasDrive(const std::wstring& path) { return path.size() >= 3 && path[1] == L':' && path[2] == L'\\'; }

}  // namespace

InfoManager::InfoManager(bool bDebugLog, std::unique_ptr<DataClock> pClock)
    : m_pClock(pClock ? std::move(pClock) : std::make_unique<DataClock>()),
      m_userData(*this),
      m_globalData(*this),
      m_chapterData(*this),
      m_strDataFolder(L".\\DATA"),
      m_strLogFileName(L"InfoManagerDebug.txt") {
  Reset();
  if (bDebugLog) {
    m_bLogOpen = m_logFile.Open(m_strLogFileName, plat::CFile::modeCreate | plat::CFile::modeNoTruncate |
                                                      plat::CFile::modeWrite | plat::CFile::shareDenyWrite |
                                                      plat::CFile::typeText);
    // modeNoTruncate keeps the entries of earlier runs, so writing must start at the end or it
    // would overwrite them.
    if (m_bLogOpen) m_logFile.Seek(0, plat::CFile::end);
  }
}

InfoManager::~InfoManager() {
  if (m_bLogOpen) m_logFile.Close();
}

void InfoManager::Reset() {
  m_userData.ClearAll();
  m_globalData.ClearAll();
  m_chapterData.ClearAll();
  m_strUserFile.clear();
  m_strGlobalFile.clear();
  m_strChapterFile.clear();
  m_strTextFolder.clear();
}

void InfoManager::Log(const std::wstring& text, int category) {
  const std::wstring entry = LogHeader(category, *this) + DateTimeText(m_pClock->LocalNow()) + L"\n" + text + L"\n\n";
  if (m_bLogOpen) {
    try {
      m_logFile.WriteString(entry);
      m_logFile.Flush();
    } catch (const plat::CException&) {
      // The log is best effort; the store goes on without it.
    }
  }
  // An entry of 300 characters is cut to 251 and gains three dots, 254 in all; an open log file
  // has received the full text by then.
  if (entry.size() >= kTraceEntryMax)
    Trace(L"%s", entry.substr(0, kTraceEntryMax - 5) + L"...");
  else
    Trace(L"%s", entry);
}

void InfoManager::SetUserFile(const std::wstring& path) {
  const std::wstring full = HasDrive(path) ? path : m_strDataFolder + L"\\" + path;
  // Setting the same path again saves nothing. Without a current path there is no file to save to,
  // so the changes are dropped.
  if (full != m_strUserFile && m_userData.HasUnsavedChanges()) {
    if (!m_strUserFile.empty() && !m_userData.SaveAll())
      Log(plat::Format(L"%s - changes not saved before the user changed", m_strUserFile), kLogStore);
    // What is left unsaved belongs to the previous file, never to the new one.
    m_userData.ForgetChanges();
  }
  m_strUserFile = full;
}
