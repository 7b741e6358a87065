// The conversation screen's request queue: movie segments and recognitions, one after
// another. A request starts when the running one has completed (its first report arrived or it
// was cancelled), the manager has processed that completion (m_evReady) and the queue is not
// paused. Every completion comes back to the screen as a posted WM_APP+112 (600 recognition,
// 602 movie), so the conversation always goes on from the screen's message loop.
//
// It owns the movie window (a child of the screen, control id 1195), the conversation client
// that opens each recognition's context, and the command client whose "Command" context stays
// open and active. A recogniser result is taken only while a recognition request listens; a
// late, duplicate or cancelled report is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window/CWnd.h"
#include "sims/CORVQueueBase.h"
#include "sims/SimsQueueRequest.h"
#include "sims/SimsToken.h"

class CKVSpeechClient;
class IBasicSimsHost;
class TCtrlLayout;
class TMovieWnd;
struct KVResult;
struct TMovieEvent;

class TSound;
struct SoundEvent;

struct SimsQueueHooks {
  std::function<void()> onStartSR;
  std::function<void()> onStartMovie;
  // The recogniser hears speech (indicator 4) or has recovered (indicator 2).
  std::function<void(int indicator)> onRecogniserState;
  // The full path of a movie, empty when it cannot be located (default: the course's movies).
  std::function<std::wstring(const std::wstring& name)> locateMovie;
  // Receives WM_APP+64 (901, 0) when a movie cannot be located (default: the main window).
  HWND mainWindow = nullptr;
  // One attempt to start the live pass that records to the file: 0 started (default: the
  // conversation client's SetMicOnPass).
  std::function<int(const std::wstring& file)> startPass;
  std::function<void()> onStartSound;
  // The Basic screen: the main frame's library for a named sound, the video area and design
  // rectangle for a movie. Without it the screen's current library and the screen are used.
  IBasicSimsHost* basicHost = nullptr;
};

class SimsQueue final : public CORVQueueBase {
 public:
  static constexpr DWORD kRecognitionTimeoutMs = 10000;
  static constexpr DWORD kMovieTimeoutMs = 30000;
  static constexpr int kMovieWindowId = 1195;
  static constexpr int kPassAttempts = 100;
  static constexpr int kModeIdle = 200;
  static constexpr int kModePass = 201;
  static constexpr int kModeWaveFile = 202;

  SimsQueue();
  ~SimsQueue() override;

  void InitQueue(plat::CWnd* screen, SimsQueueHooks hooks);
  // Where movies are found when InitQueue's hooks name no way (the course's movies by default).
  void SetMovieLocator(std::function<std::wstring(const std::wstring& name)> locate) { m_locateMovie = std::move(locate); }
  // Queues a movie segment (start and duration in the movie's units, position in the screen).
  void ExternalStart(const std::wstring& movie, int start, int duration, int x, int y);
  // Queues a recognition in the named context.
  void ExternalStartSR(const std::wstring& context);
  // Queues a Basic recognition: the live pass recorded to the wave file, or (useWaveFile) the
  // recognition of that file.
  void ExternalStartSR(const std::wstring& context, const std::wstring& waveFile, int useWaveFile);
  static constexpr DWORD kSoundTimeoutMs = 30000;
  // Queues a sound: a file read as a stream (source 100) or a named resource; the number and
  // the text come back with its end (601).
  void ExternalStartSound(const std::wstring& name, const std::wstring& text, int source, int number);
  // A recognition listens or waits in the queue.
  bool SpeechRecInQueue() const;
  int RecognitionMode() const { return m_iRecMode; }
  // The Basic screen's queue: a cancelled movie is stopped but stays shown and loaded.
  void SetBasic() { m_bBasic = true; }
  void SetPaused(int paused) override { PauseQueue(paused); }
  void PauseQueue(int paused);
  // Stops the movie and hides its window.
  void HideClients();

  // The manager's side of the gate.
  void SetReady() { m_evReady.Set(); }
  void ResetReady() { m_evReady.Clear(); }
  bool IsReady() const { return m_evReady.IsSet(); }
  bool IsCompleted() const { return m_evCompleted.IsSet(); }

  TMovieWnd* MovieWindow() const { return m_pMovie.get(); }
  const std::wstring& LoadedMovie() const { return m_strMovieName; }
  CKVSpeechClient* ConversationClient() const { return m_pConvClient.get(); }
  CKVSpeechClient* CommandClient() const { return m_pCommandClient.get(); }
  // The screen shows the conversation: both clients register with the speech server, the
  // command client's "Command" context is opened and activated again, and the conversation
  // client becomes the server's default (a "###" answer comes to it).
  void RegisterClients();
  // The screen leaves: the "Command" context is closed, both clients unregister, and the
  // server's default client is cleared when it is still the conversation client.
  void UnregisterClients();

  static int ConvNotifyCallback(const KVResult* result, void* queue);
  static int CommandNotifyCallback(const KVResult* result, void* queue);
  static void ConvStateCallback(WORD state, WORD extra, void* queue);

 protected:
  void OnShutdown() override;

 private:
  std::unique_ptr<SimsQueueItem> MakeItem(DWORD timeoutMs, std::unique_ptr<SimsQueueRequest> data,
                                          int (SimsQueue::*start)(SimsQueueRequest*));
  int InternalStart(SimsQueueRequest* data);
  int InternalStartSR(SimsQueueRequest* data);
  int InternalTimedOut(SimsQueueRequest* data);
  int InternalIsCompleted(SimsQueueRequest* data);
  int InternalIsReady();
  int OnRecognition(const KVResult* result, int source);
  void MovieSegmentDone(TMovieEvent* info);
  void StopListening();
  void OpenCommandContext();
  // A Basic movie: laid out from the design rectangle onto the screen, under the video area.
  void PlaceBasicMovie(const SimsQueueRequest& data);
  int InternalStartSound(SimsQueueRequest* data);
  // The request's sound, from its file or its named resource; null when it cannot play.
  std::unique_ptr<TSound> MakeSound(const SimsQueueRequest& data);
  // Queues the current sound with the media manager and lets it start; false without one.
  bool PlayThroughMediaManager();
  // The sound's listener, on the sound timer's thread: only the tokens, the event and a post.
  void SoundSegmentDone(SoundEvent* event);
  // Removes the listener (waiting for a dispatch in progress), then stops and frees the sound.
  void KillSound();
  int StartBasicRecognition(const SimsQueueRequest& data, bool opened);
  // Handles the messages waiting for the thread; a quit message is left waiting.
  static void PumpWaiting();
  void CloseMovie();
  void StopAll(int kind);

  SimsToken m_evSRWait{SimsToken::Reset::Auto};
  SimsToken m_evMovieWait{SimsToken::Reset::Auto};
  SimsToken m_evReady{SimsToken::Reset::Manual};
  SimsToken m_evCompleted{SimsToken::Reset::Manual, true};
  SimsQueueHooks m_hooks;
  plat::CWnd* m_pScreen = nullptr;
  std::unique_ptr<CKVSpeechClient> m_pConvClient;
  std::unique_ptr<CKVSpeechClient> m_pCommandClient;
  std::unique_ptr<TMovieWnd> m_pMovie;
  std::wstring m_strMovieName;
  // The conversation client's microphone was switched on for the running recognition.
  bool m_bMicOn = false;
  int m_iRecMode = kModeIdle;
  bool m_bBasic = false;
  SimsToken m_evSoundWait{SimsToken::Reset::Auto};
  // Owned here: the media manager that plays it only refers to it, and a sound leaves the
  // media manager's lists when it is freed. Played without the sound manager's stream flag,
  // so the sound manager never frees it either.
  std::unique_ptr<TSound> m_pSound;
  // The Basic movie's layout record (its current rectangle is the movie's in the screen).
  std::unique_ptr<TCtrlLayout> m_pMovieLayout;
  std::function<std::wstring(const std::wstring& name)> m_locateMovie;
};
