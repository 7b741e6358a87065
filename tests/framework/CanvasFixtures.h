// Fixtures of the screen, frame, panel and dialog tests: a folder resource library made by the
// test (one-colour BMP pictures as backdrops and animations, control layouts, sounds), an
// application that owns a resource manager over it, and small canvas classes that record
// their hooks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "framework/windows/TCanvas.h"
#include "framework/windows/TFrameWindow.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "resources/ResourceType.h"
#include "resources/TLibrary.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceManager.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"
#include "resources/TResourceSound.h"
#include "resources/TStreamFile.h"

namespace canvastest {

inline void Append(std::vector<BYTE>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// An 8-bit BMP file of one colour (index 1 of a grey table whose entry 1 is that colour).
inline std::vector<BYTE> OneColourBmp(int width, int height, BYTE r, BYTE g, BYTE b) {
  const int stride = (width + 3) & ~3;
  const std::uint32_t bits = static_cast<std::uint32_t>(stride * height);
  std::vector<BYTE> out;
  Append(out, 0x4D42, 2);
  Append(out, 14 + 40 + 1024 + bits, 4);
  Append(out, 0, 4);
  Append(out, 14 + 40 + 1024, 4);
  Append(out, 40, 4);
  Append(out, static_cast<std::uint32_t>(width), 4);
  Append(out, static_cast<std::uint32_t>(height), 4);
  Append(out, 1, 2);
  Append(out, 8, 2);
  Append(out, 0, 4);
  Append(out, bits, 4);
  Append(out, 0, 4);
  Append(out, 0, 4);
  Append(out, 256, 4);
  Append(out, 0, 4);
  for (int i = 0; i < 256; ++i) {
    const bool mine = i == 1;
    out.push_back(mine ? b : static_cast<BYTE>(i));
    out.push_back(mine ? g : static_cast<BYTE>(i));
    out.push_back(mine ? r : static_cast<BYTE>(i));
    out.push_back(0);
  }
  out.insert(out.end(), bits, 1);
  return out;
}

// A 16-bit mono 22050 Hz WAV file of a quiet tone, `ms` long.
inline std::vector<BYTE> ToneWav(int ms) {
  const std::uint32_t samples = 22050u * static_cast<std::uint32_t>(ms) / 1000u;
  std::vector<BYTE> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Append(out, 36 + 2 * samples, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Append(out, 16, 4);
  Append(out, 1, 2);
  Append(out, 1, 2);
  Append(out, 22050, 4);
  Append(out, 44100, 4);
  Append(out, 2, 2);
  Append(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Append(out, 2 * samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) Append(out, (i / 25) % 2 ? 0x0400 : 0xFC00, 2);
  return out;
}

// A folder library written by the test, removed at the end.
class FolderLibrary {
 public:
  // A test that needs more than one library names each with its own suffix.
  explicit FolderLibrary(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("orv-screens-" + std::string(info->test_suite_name()) + "-" + info->name() + suffix + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~FolderLibrary() { std::filesystem::remove_all(m_path); }

  std::wstring Win() const { return plat::ToWindowsPath(m_path.string()); }

  // A one-colour picture of kind 10 (backdrop) or 1 (animation).
  void AddPicture(int type, const std::string& name, const std::string& word, int width, int height, BYTE r, BYTE g,
                  BYTE b) {
    const std::string kind = type == BackDrop ? "BackDrop" : "Animation";
    TResourceAnimation record;
    record.m_nType = type;
    record.GetHeader().m_adwWords[0] = 1;
    WriteRecord(kind, name, word, record);
    WriteFile(kind + "/" + word + "/" + word + "0000.bmp", OneColourBmp(width, height, r, g, b));
  }
  void AddLayout(const std::string& name, const std::string& word, const std::vector<TCtrlInfo>& records) {
    TResourceCtrlInfo record;
    record.m_nType = CtrlInfo;
    for (const TCtrlInfo& info : records) record.m_listInfo.push_back(std::make_unique<TCtrlInfo>(info));
    WriteRecord("CtrlInfo", name, word, record);
  }
  void AddSound(const std::string& name, const std::string& word, int ms) {
    TResourceSound record;
    record.m_nType = Sound;
    WriteRecord("Sound", name, word, record);
    WriteFile("Sound/" + word + "/" + word + ".wav", ToneWav(ms));
  }
  // Writes the name index; call after the resources are added.
  void Finish() {
    std::ofstream(m_path / "ResourceNames.h") << m_names;
  }

 private:
  void WriteFile(const std::string& relative, const std::vector<BYTE>& bytes) {
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteRecord(const std::string& kind, const std::string& name, const std::string& word, TResource& record) {
    record.m_dwID = static_cast<DWORD>(++m_nextId);
    m_names += "#define " + name + " " + std::to_string(m_nextId) + " // " + word + "\n";
    std::filesystem::create_directories(m_path / kind / word);
    TStreamFile file;
    ASSERT_TRUE(file.Open(plat::ToWindowsPath((m_path / kind / word / "Resource.trd").string()), 0x1000 | 0x0002));
    ASSERT_TRUE(record.SaveToStream(&file));
  }

  std::filesystem::path m_path;
  std::string m_names;
  int m_nextId = 100;
};

// The application of the screen tests: a settings store and a resource manager.
class ScreenApp : public TestApp {
 public:
  ScreenApp() { m_pResourceManager = m_manager.get(); }
  ~ScreenApp() override { m_pResourceManager = nullptr; }
  TResourceManager& Manager() { return *m_manager; }
  void OpenLibrary(const std::wstring& path) { ASSERT_NE(m_manager->OpenLibrary(path, FALSE, 0x40, TRUE), nullptr); }
  void SetSoundServices(TDirectSound* device, SoundManager* manager) {
    m_pSoundDevice = device;
    m_pSoundManager = manager;
  }
  // The idle service of the sounds: one pass of the sound manager (the test's refill timer).
  void ServiceSounds() override {
    if (m_pSoundManager) m_pSoundManager->Pass();
    ++m_nServicePasses;
  }
  int m_nServicePasses = 0;

 private:
  std::unique_ptr<TResourceManager> m_manager = std::make_unique<TResourceManager>();
};

// What the recording canvases and frame saw, in order.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A canvas that logs its hooks with its name.
class LoggingCanvas : public TCanvas {
 public:
  void OnSelect(UINT, UINT data) override { Note("OnSelect " + std::to_string(data)); }
  void LoadCtrlInfo() override {
    Note("LoadCtrlInfo");
    TCanvas::LoadCtrlInfo();
  }
  void InitCanvas() override { Note("InitCanvas"); }
  void ConstructObjects() override { Note("ConstructObjects"); }
  void BuildPalette() override {
    Note("BuildPalette");
    TCanvas::BuildPalette();
  }
  void UpdateObjects() override { Note("UpdateObjects"); }
  void OnCanvasSetActive() override { Note("OnCanvasSetActive"); }
  void OnCanvasKillActive() override { Note("OnCanvasKillActive"); }
  void OnActivationFinished() override { Note("OnActivationFinished"); }
  std::wstring GetIntroSoundName() override { return L"SND_INTRO_" + GetName(); }

 private:
  void Note(const std::string& what) { Log().push_back(plat::ToUtf8(GetName()) + " " + what); }
};

#define CANVAS_TEST_CLASS(name)                 \
  class name : public LoggingCanvas {           \
    DECLARE_DYNCREATE(name)                     \
  };
CANVAS_TEST_CLASS(ScreenA)
CANVAS_TEST_CLASS(ScreenB)
CANVAS_TEST_CLASS(ScreenC)
CANVAS_TEST_CLASS(ScreenD)
#undef CANVAS_TEST_CLASS

// What a control posted or sent to its parent (WM_APP and above).
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// A canvas that keeps the framework messages its controls send and post to it, then handles
// them as every canvas does.
class ControlCanvas : public LoggingCanvas {
  DECLARE_DYNCREATE(ControlCanvas)

 public:
  std::vector<Received> m_received;
  int Count(UINT msg) const {
    int n = 0;
    for (const Received& r : m_received) n += r.msg == msg ? 1 : 0;
    return n;
  }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg >= WM_APP) m_received.push_back(Received{msg, wParam, lParam});
    return LoggingCanvas::OnMessage(msg, wParam, lParam, result);
  }
};

// A frame that logs its hooks and the frame sounds asked for instead of playing them.
class LoggingFrame : public TFrameWindow {
 public:
  TSound* PlayFrameSound(const std::wstring& name, int tag, BOOL async, BOOL reportMissing) override {
    if (m_bLogSounds) {
      Log().push_back("sound " + plat::ToUtf8(name));
      return nullptr;
    }
    return TFrameWindow::PlayFrameSound(name, tag, async, reportMissing);
  }
  void OnCanvasActivating(TCanvas* canvas) override { Log().push_back(plat::ToUtf8(canvas->GetName()) + " activating"); }
  using TFrameWindow::PreCreateWindow;
  bool m_bLogSounds = true;
};

}  // namespace canvastest
