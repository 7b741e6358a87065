// The Basic simulation screen's queue: the simulation queue with sounds, wave-file and
// live-pass recognitions, seen through the interface its manager uses.
#pragma once

#include "sims/IBasicSims.h"
#include "sims/SimsQueue.h"

class BasicSimsQueue final : public IBasicSimsQueue {
 public:
  BasicSimsQueue() { m_queue.SetBasic(); }
  void InitQueue(plat::CWnd* owner, BasicQueueHandlers handlers) override {
    SimsQueueHooks hooks;
    hooks.onStartSR = std::move(handlers.onStartSR);
    hooks.onStartMovie = std::move(handlers.onStartMovie);
    hooks.onStartSound = std::move(handlers.onStartSound);
    hooks.onRecogniserState = std::move(handlers.onRecogniserState);
    hooks.basicHost = handlers.host;
    m_queue.InitQueue(owner, std::move(hooks));
  }
  void ExternalStart(const std::wstring& movie, int start, int duration, int x, int y) override {
    m_queue.ExternalStart(movie, start, duration, x, y);
  }
  void ExternalStartSR(const std::wstring& context, const std::wstring& recordingPath, int useWaveFile) override {
    m_queue.ExternalStartSR(context, recordingPath, useWaveFile);
  }
  void ExternalStartSound(const std::wstring& name, const std::wstring& text, int source, int number) override {
    m_queue.ExternalStartSound(name, text, source, number);
  }
  int EmptyQueue() override { return m_queue.EmptyQueue(); }
  void SetPaused(int paused) override { m_queue.SetPaused(paused); }
  void Shutdown() override { m_queue.Shutdown(); }
  void SetReady() override { m_queue.SetReady(); }
  void ResetReady() override { m_queue.ResetReady(); }

  // The screen services it on every message and asks SpeechRecInQueue.
  SimsQueue& Queue() { return m_queue; }

 private:
  SimsQueue m_queue;
};
