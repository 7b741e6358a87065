/*
 * Follows CKVSpeechServer from its first start to its release, including the settings file and the
 * name chosen for each language. MakeServer gives a server that the test steps through Initialize
 * itself, whereas ReadyServer hands back one ready for use. Status 11 stands before the first
 * call, 10 asks for another call and 0 means ready; 1, 2 and 12 are failures that later calls
 * repeat. Resetting m_server releases the server, and m_boxes keeps the error boxes for checking.
 */
#include <thread>

#include "platform/core/PrivateProfile.h"
#include "platform/window/WindowApi.h"
#include "speech/KVError.h"
#include "speech/SpeechFixture.h"

namespace {

using ServerInit = SpeechTest;

TEST_F(ServerInit, TwoPhasesGiveElevenTenTenZeroAndZeroStays) {
  CKVSpeechServer& server = MakeServer();
  EXPECT_EQ(CKVSpeechServer::Instance(), &server);
  EXPECT_EQ(CKVSpeechServer::InitStatus(), 11);
  // The first two calls answer 10 and the third completes the start. A further call on a ready
  // server changes nothing and answers 0 again.
  const int expected[] = {10, 10, 0, 0};
  for (int status : expected) EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), status);
  EXPECT_TRUE(server.IsInitialized());
  EXPECT_NE(server.GetSpeechWindow(), nullptr);
  EXPECT_EQ(plat::GetClassNameW(server.GetSpeechWindow()), L"SRWin");
  // The window exists but is never shown to the user.
  EXPECT_FALSE(plat::IsWindowVisible(server.GetSpeechWindow()));
  EXPECT_GE(server.GetRecognizer(), plat::kAsrFirstHandle);
  EXPECT_EQ(server.GetMode(), 3);
  EXPECT_EQ(server.GetLanguageName(), "American English");
  EXPECT_EQ(server.GetSyntaxName(), L"Isolated Words");
  EXPECT_TRUE(TraceHas(L"KVSS: Database orvalis-scripted opened"));
  EXPECT_TRUE(TraceHas(L"KVSS: Recognizer activated"));
  EXPECT_TRUE(TraceHas(L"SRServer Initialize: Result: 0"));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ServerInit, AMissingDatabaseIsFinalWithOneBoxNamingIt) {
  CKVSpeechServer& server = MakeServer();
  // A database that cannot be opened fails on the very first call, before any window is made.
  EXPECT_EQ(server.Initialize(L"nowhere", L"nowhere", 3), 2);
  ASSERT_EQ(m_boxes.Count(), 1u);
  const auto box = m_boxes.Requests()[0];
  EXPECT_EQ(box.caption, L"OpenDatabase");
  EXPECT_NE(box.text.find(L"nowhere"), std::wstring::npos) << box.text;
  EXPECT_NE(box.text.find(L"Error Code: 3"), std::wstring::npos) << box.text;
  EXPECT_EQ(server.Initialize(L"nowhere", L"nowhere", 3), 2);
  // The failure sticks: even a good name gets the old status, and no second box appears.
  EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 2);
  EXPECT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(server.GetDatabase(), 0u);
}

TEST_F(ServerInit, ANameThatOnlyOpensInUpperCaseIsStoredUpperCased) {
  // The folder exists only in capitals, so on a file system that tells case apart "upperdb" opens
  // only after it is upper-cased. The server then keeps the spelling that worked.
  CopyDatabase("orvalis-scripted", "UPPERDB");
  CKVSpeechServer& server = MakeServer();
  EXPECT_EQ(server.Initialize(L"upperdb", L"upperdb", 3), 10);
  EXPECT_EQ(server.GetDatabaseName(), L"UPPERDB");
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ServerInit, DamagedDatabaseFilesNameFileAndLine) {
  struct Case {
    const char* ini;
    const char* script;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"[Database]\nEngine=Scripted\nWaveFormats=16000,abc\n", nullptr, L"database.ini:3: a bad sample rate"},
      {"[Database]\nEngine=Chalk\n", nullptr, L"database.ini:2: unknown engine"},
      {"Engine=Scripted\n", nullptr, L"database.ini:0: no [Database] section"},
      {"[Database]\nEngine=Scripted\n[Scripted]\nScript=script.txt\n", "result 8000 hello\nshout\n",
       L"script.txt:2: unknown entry"},
      {"[Database]\nEngine=Scripted\n[Scripted]\nScript=script.txt\n", "result 12000 hello\n", L"script.txt:1: a score"},
      {"[Database]\nEngine=Scripted\n[Scripted]\nScript=absent.txt\n", nullptr, L"absent.txt: the file cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    const auto folder = CopyDatabase("orvalis-scripted", "broken");
    WriteFile(folder / "database.ini", c.ini);
    if (c.script) WriteFile(folder / "script.txt", c.script);
    m_boxes.Clear();
    CKVSpeechServer& server = MakeServer();
    EXPECT_EQ(server.Initialize(L"broken", L"broken", 3), 2);
    ASSERT_GE(m_boxes.Count(), 1u);
    // More than one box may appear, and the last is the one that must name the file.
    const std::wstring text = m_boxes.Requests().back().text;
    EXPECT_NE(text.find(c.expected), std::wstring::npos) << text;
    // The server is released before the database folder under it is deleted and before the next
    // round makes a new one.
    m_server.reset();
    std::filesystem::remove_all(folder);
  }
}

TEST_F(ServerInit, PhaseTwoOffTheMainThreadIsTwelve) {
  CKVSpeechServer& server = MakeServer();
  // The first phase runs on the main thread, so only the next call is made from the wrong one.
  ASSERT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 10);
  int status = -1;
  std::thread other([&] { status = server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3); });
  // Joining first makes it safe to read status here without a lock.
  other.join();
  EXPECT_EQ(status, 12);
  // The status is final, so a call from the main thread no longer helps.
  EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 12);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// Answering -1 to WM_CREATE makes the creation of the window fail; other messages get the default
// handling.
LRESULT RefuseCreation(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return -1;
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(ServerInit, AWindowThatCannotBeMadeGivesOneBoxAndFinalStatusOne) {
  plat::WNDCLASSW wc{};
  wc.lpfnWndProc = RefuseCreation;
  // This is the class name of the server's own window. Registering it first puts RefuseCreation
  // behind the window the server will try to create.
  wc.lpszClassName = L"SRWin";
  ASSERT_TRUE(plat::RegisterClassW(wc));
  CKVSpeechServer& server = MakeServer();
  // The first phase makes no window and still succeeds; the refusal shows in the second.
  EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 10);
  EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 1);
  EXPECT_EQ(server.Initialize(L"orvalis-scripted", L"orvalis-scripted", 3), 1);
  std::vector<std::wstring> texts;
  for (const auto& box : m_boxes.Requests()) texts.push_back(box.text);
  // The whole list is compared, so exactly these two boxes may appear, in this order, and the
  // third Initialize must add none.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Can not create speech recognition window",
                                              L"Unable to create speech recognition window"}));
  EXPECT_EQ(server.GetRecognizer(), 0u);
}

TEST_F(ServerInit, SettingsDefaultsAndTheAgcProbe) {
  const std::wstring file = plat::ToWindowsPath((m_temp / "orv.INI").string());
  {
    CKVSpeechServer& server = ReadyServer();
    // The defaults, in the order of the settings array. Index 2 is the rejection value and index 4
    // the time-out, which the cases below replace with 42 and 9; index 5 is not written to the
    // file and stays 500.
    const std::int32_t expected[6] = {300, 0, 150, 75, 5, 500};
    EXPECT_TRUE(std::equal(expected, expected + 6, server.GetSettings()));
    EXPECT_EQ(server.GetAgcFlag(), 0);
  }
  m_server.reset();
  // The file had no entry before; after one run the outcome of the probe is stored in it.
  EXPECT_EQ(plat::GetPrivateProfileText(L"Init", L"AGCSupport", L"", file), L"No");
  struct Case {
    const wchar_t* agc;
    int flag;
    const wchar_t* after;
  };
  // Only the exact spelling "Yes" sets the flag. "yes" counts as off but is left as written, while
  // "None" is replaced by "No".
  const Case cases[] = {{L"Yes", 1, L"Yes"}, {L"No", 0, L"No"}, {L"yes", 0, L"yes"}, {L"None", 0, L"No"}};
  for (const Case& c : cases) {
    // The entries are written before ReadyServer, because the server reads them while it starts.
    plat::WritePrivateProfileString(L"Init", L"AGCSupport", c.agc, file);
    plat::WritePrivateProfileString(L"Init", L"Rejection", L"42", file);
    plat::WritePrivateProfileString(L"Init", L"TimeOut", L"9", file);
    CKVSpeechServer& server = ReadyServer();
    EXPECT_EQ(server.GetAgcFlag(), c.flag) << c.agc;
    EXPECT_EQ(server.GetSettings()[2], 42);
    EXPECT_EQ(server.GetSettings()[4], 9);
    EXPECT_EQ(server.GetSettings()[5], 500);
    m_server.reset();
    EXPECT_EQ(plat::GetPrivateProfileText(L"Init", L"AGCSupport", L"", file), c.after);
  }
}

TEST_F(ServerInit, SettingsFileNames) {
  EXPECT_EQ(CKVSpeechServer::SettingsFileName(L"C:\\Program\\ORV.exe"), L"C:\\Program\\ORV.INI");
  EXPECT_EQ(CKVSpeechServer::SettingsFileName(L"C:\\Program\\orv"), L"C:\\Program\\orv.INI");
  // The dot here belongs to a folder, so it is no extension: ".INI" is appended and the path is
  // not cut at "Pro".
  EXPECT_EQ(CKVSpeechServer::SettingsFileName(L"C:\\Pro.gram\\orv"), L"C:\\Pro.gram\\orv.INI");
  EXPECT_EQ(CKVSpeechServer::SettingsFileName(L"C:\\Program\\orv.bin"), L"C:\\Program\\orv.INI");
}

TEST_F(ServerInit, SyntaxNameFollowsTheLanguage) {
  struct Case {
    const char* language;  // Windows-1252
    const wchar_t* syntax;
  };
  // Upper and lower case make no difference, and an unknown language falls back to the Spanish
  // name. The literal for French is split after \xe7 because the "a" that follows would be read as
  // another hex digit.
  const Case cases[] = {
      {"American English", L"Isolated Words"},
      {"AMERICAN english", L"Isolated Words"},
      {"Fran\xe7" "ais", L"Mots Isol\u00e9s"},
      {"Deutsch", L"Isolierte W\u00f6rter"},
      {"Italiano", L"Riconoscimento Di Parole Isolate"},
      {"Klingon", L"Palabras aisladas"},
  };
  for (const Case& c : cases) {
    const auto folder = CopyDatabase("orvalis-scripted", "lang");
    WriteFile(folder / "database.ini", std::string("[Database]\nEngine=Scripted\nLanguage=") + c.language + "\n");
    CKVSpeechServer& server = ReadyServer(L"lang");
    EXPECT_EQ(server.GetSyntaxName(), c.syntax) << c.language;
    EXPECT_EQ(m_boxes.Count(), 0u);
    m_server.reset();
    std::filesystem::remove_all(folder);
  }
}

TEST_F(ServerInit, ReleaseWithErrorsShowsNoBoxAndDetachesClients) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog log;
  // The client is held by pointer so that it can outlive the server, and is active with wave input
  // on when the release begins.
  auto client = std::make_unique<CKVSpeechClient>(1, ClientLog::OnResult, ClientLog::OnState, &log);
  ASSERT_EQ(client->OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client->SetActivate(1, 1), 0);
  ASSERT_EQ(client->SetMicOnWave(), 0);
  // The database goes behind the server's back: closing it at release fails.
  plat::asrDbClose(server.GetDatabase());
  m_boxes.Clear();
  m_server.reset();
  // Errors during release go to the trace only, as the next lines check, and raise no box.
  EXPECT_EQ(m_boxes.Count(), 0u);
  EXPECT_EQ(CKVSpeechServer::Instance(), nullptr);
  EXPECT_TRUE(TraceHas(L"KVSS: Error (1)"));
  // The server's release reaches into the client and clears its instance and active flag, so the
  // client does not go on using a server that is gone.
  EXPECT_EQ(client->GetInstance(), 0);
  EXPECT_FALSE(client->IsActive());
  // The screen deletes its client afterwards; nothing is left to release twice.
  EXPECT_EQ(client->OpenContext(L"Greeting", 0), 6);
  EXPECT_EQ(client->SetActivate(1, 1), 0);
  // Destroying the client after its server must pass quietly, without a box.
  client.reset();
  EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
