// Stand-ins for the Basic simulation screen and its queue: they record what the manager asks.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sims/IBasicSims.h"

namespace basictest {

// Test doubles for the two interfaces the manager talks to. Requests, pictures, layouts and pauses
// are appended to vectors in call order, events such as hints and ends are counted, and the
// remaining calls either do nothing or return a fixed or preset value. Nothing here plays, listens
// or calls back, so a test has to report the start and end of a segment to the manager itself.
struct Request {
  std::wstring kind, name, extra;
  // What these hold depends on kind: start and duration for a movie, the wave-file flag and 0 for
  // listening, source and number for a sound.
  int a = 0, b = 0;
};

class FakeBasicQueue : public IBasicSimsQueue {
 public:
  // The handlers are stored but not called from here.
  void InitQueue(plat::CWnd*, BasicQueueHandlers h) override { handlers = std::move(h); }
  void ExternalStart(const std::wstring& movie, int start, int duration, int, int) override {
    requests.push_back({L"movie", movie, L"", start, duration});
  }
  void ExternalStartSR(const std::wstring& context, const std::wstring& path, int useWave) override {
    requests.push_back({L"listen", context, path, useWave, 0});
  }
  // The second string is dropped, so a test cannot check it through the requests.
  void ExternalStartSound(const std::wstring& name, const std::wstring&, int source, int number) override {
    requests.push_back({L"sound", name, L"", source, number});
  }
  // Reports success but leaves requests as they are, so requests made before the call stay visible
  // to the test.
  int EmptyQueue() override { return 1; }
  void SetPaused(int p) override { paused.push_back(p); }
  void Shutdown() override {}
  void SetReady() override { ++readies; }
  void ResetReady() override {}

  BasicQueueHandlers handlers;
  std::vector<Request> requests;
  int readies = 0;
  std::vector<int> paused;
};

class BasicHost : public IBasicSimsHost {
 public:
  void SetStateButtons() override {}
  void SetPossibleAnswers(int layout, int) override { layouts.push_back(layout); }
  void SetMovieBackGround(const std::wstring& picture) override { backgrounds.push_back(picture); }
  void OnSimEnd() override { ++ends; }
  void PauseSims() override {}
  void InvalidateControls() override {}
  void SetAnswerLabel(int i, const std::wstring& text) override { labels[i] = text; }
  void SetSubtitle(const std::wstring& text) override { subtitle = text; }
  void ShowHint() override { ++hints; }
  void ShowVideoWindow() override {}
  void RepaintNow() override {}
  void SetRunState(int state) override { runState = state; }
  int GetLayout() override { return 500; }
  int GetSubtitleMode() override { return 301; }
  InfoManager* GetFrameInfoManager() override { return info; }
  std::wstring GetLanguagePrefix() override { return L"E"; }
  plat::CWnd* GetSimsWindow() override { return window; }
  // The kind is noted before the answer is worked out, so a refused request is recorded too.
  // Without a function installed the answer is FALSE.
  BOOL SelectLibrary(int kind) override {
    libraries.push_back(kind);
    return selectLibrary ? selectLibrary(kind) : FALSE;
  }
  plat::CWnd* GetVideoArea() override { return videoArea; }
  RECT GetDesignRect() override { return design; }

  InfoManager* info = nullptr;
  plat::CWnd* window = nullptr;
  plat::CWnd* videoArea = nullptr;
  // Empty: the queue lays its movies out against the screen's own size.
  RECT design{0, 0, 0, 0};
  // The kinds SelectLibrary was asked for, and what makes them current.
  std::vector<int> libraries;
  std::function<BOOL(int kind)> selectLibrary;
  // Indexed from 0, so the second offered answer is labels[1].
  std::wstring labels[3], subtitle;
  std::vector<int> layouts;
  std::vector<std::wstring> backgrounds;
  int ends = 0, hints = 0, runState = 0;
};

}  // namespace basictest
