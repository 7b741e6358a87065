/*
 * Runs a conversation screen's movie segments, sounds and recognitions one at a time. An
 * ExternalStart call wraps its data in an item for the base queue, which starts, polls and times
 * it out through the handlers bound in MakeItem. Starting a request clears the ready and completed
 * events and sets the wait token of its kind. The first end report takes that token, sets the
 * completed event and posts a record to the screen, while later reports find no token and are
 * dropped. SetReady then opens the gate for the next request. Ends may arrive on other threads, so
 * the order of token, event and post matters.
 */
#include "sims/SimsQueue.h"

#include <chrono>

#include "framework/windows/TCtrlLayout.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "sims/SimsLog.h"
#include "framework/base/WinApp.h"
#include "platform/core/StringOps.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "resources/TMediaManager.h"
#include "resources/TMovieWnd.h"
#include "resources/TResourceSound.h"
#include "resources/TSound.h"
#include "resources/TStreamFile.h"
#include "sims/IBasicSims.h"
#include "sims/SimsQueueRecords.h"
#include "speech/CKVSpeechClient.h"
#include "speech/CKVSpeechServer.h"

namespace {

// Posts the record to the window, which then owns it; freed here when it cannot be posted.
template <class Record>
void PostRecord(plat::CWnd* screen, WPARAM kind, std::unique_ptr<Record> record) {
  // Without a window the record is freed here by its unique_ptr, and the completion goes
  // unannounced.
  if (!screen || !screen->GetSafeHwnd()) return;
  // Ownership is given up before the post: once it succeeds the receiver may free the record at
  // any moment, even before PostMessage returns here.
  Record* raw = record.release();
  if (!screen->PostMessage(WM_SIMS_QUEUE, kind, reinterpret_cast<LPARAM>(raw))) delete raw;
}

}  // namespace

SimsQueue::SimsQueue() = default;

// OnShutdown returns at once when everything is already released, so the direct call does no harm
// if Shutdown has run it before.
SimsQueue::~SimsQueue() {
  Shutdown();
  OnShutdown();
}

// May be called again: the screen and the hooks are replaced each time, while the clients and the
// movie window are made only when missing.
void SimsQueue::InitQueue(plat::CWnd* screen, SimsQueueHooks hooks) {
  Trace(L"CQUE: InitQueue\n");
  // The Basic screen's checkpoints time each step of the start.
  const auto checkpoint = [this](int position) {
    if (m_bBasic) SimsPositionTrace(position);
  };
  checkpoint(50);
  m_pScreen = screen;
  m_hooks = std::move(hooks);
  // The caller's hook comes first, then the locator from SetMovieLocator, then GetMoviePath. One
  // is set in any case, so InternalStart calls locateMovie without a check.
  if (!m_hooks.locateMovie) m_hooks.locateMovie = m_locateMovie;
  if (!m_hooks.locateMovie) m_hooks.locateMovie = [](const std::wstring& name) { return GetMoviePath(name); };
  checkpoint(51);
  StartQueue();
  checkpoint(52);
  if (!m_pCommandClient) {
    m_pCommandClient = std::make_unique<CKVSpeechClient>(1, &SimsQueue::CommandNotifyCallback,
                                                         &SimsQueue::ConvStateCallback, this);
    OpenCommandContext();
  }
  checkpoint(53);
  if (!m_pConvClient)
    m_pConvClient =
        std::make_unique<CKVSpeechClient>(1, &SimsQueue::ConvNotifyCallback, &SimsQueue::ConvStateCallback, this);
  checkpoint(54);
  if (!m_pMovie) {
    m_pMovie = std::make_unique<TMovieWnd>();
    const TMemberCallback<SimsQueue, TMovieEvent> done(this, &SimsQueue::MovieSegmentDone);
    m_pMovie->SetOnSegmentDone(&done);
    if (m_pScreen && m_pScreen->GetSafeHwnd()) {
      // A placeholder of 9 by 9 pixels; the real rectangle is set when a movie is opened. Without
      // a screen window, creation is left to that point as well.
      RECT rc{1, 1, 10, 10};
      m_pMovie->Create(L"", rc, m_pScreen, kMovieWindowId, FALSE, TRUE, FALSE);
      m_pMovie->ModifyStyle(0, WS_CLIPSIBLINGS | WS_VISIBLE, 0);
    }
  }
  checkpoint(55);
  checkpoint(56);
}

// The start function differs by request; the other three handlers are shared and tell requests
// apart by the data's kind. They all capture this, so an item must not run after the queue is
// gone.
std::unique_ptr<SimsQueueItem> SimsQueue::MakeItem(DWORD timeoutMs, std::unique_ptr<SimsQueueRequest> data,
                                                   int (SimsQueue::*start)(SimsQueueRequest*)) {
  auto item = std::make_unique<SimsQueueItem>();
  item->timeoutMs = timeoutMs;
  item->data = std::move(data);
  item->start = [this, start](SimsQueueRequest* d) { return (this->*start)(d); };
  item->timedOut = [this](SimsQueueRequest* d) { return InternalTimedOut(d); };
  item->isCompleted = [this](SimsQueueRequest* d) { return InternalIsCompleted(d); };
  item->isReady = [this] { return InternalIsReady(); };
  return item;
}

void SimsQueue::ExternalStart(const std::wstring& movie, int start, int duration, int x, int y) {
  Trace(L"CQUE: ExternalStart\n");
  auto data = std::make_unique<SimsQueueRequest>();
  data->kind = SimsQueueRequest::kMovie;
  data->name = movie;
  data->start = start;
  data->duration = duration;
  data->x = x;
  data->y = y;
  AddObject(MakeItem(kMovieTimeoutMs, std::move(data), &SimsQueue::InternalStart));
}

void SimsQueue::ExternalStartSR(const std::wstring& context) {
  Trace(L"CQUE: ExternalStartSR\n");
  auto data = std::make_unique<SimsQueueRequest>();
  data->kind = SimsQueueRequest::kRecognition;
  data->name = context;
  AddObject(MakeItem(kRecognitionTimeoutMs, std::move(data), &SimsQueue::InternalStartSR));
}

void SimsQueue::ExternalStartSR(const std::wstring& context, const std::wstring& waveFile, int useWaveFile) {
  Trace(L"BQUE: ExternalStartSR\n");
  auto data = std::make_unique<SimsQueueRequest>();
  data->kind = SimsQueueRequest::kRecognition;
  data->name = context;
  data->basic = true;
  data->waveFile = waveFile;
  data->useWaveFile = useWaveFile;
  AddObject(MakeItem(kRecognitionTimeoutMs, std::move(data), &SimsQueue::InternalStartSR));
}

// The wait token is set from the start of a recognition until its first report, time-out or
// cancellation, so it covers the running request; the loop covers those still to come.
bool SimsQueue::SpeechRecInQueue() const {
  Trace(L"BQUE: SpeechRecInQueue\n");
  if (m_evSRWait.IsSet()) return true;
  for (const auto& item : WaitingItems())
    if (item->data && item->data->kind == SimsQueueRequest::kRecognition) return true;
  return false;
}

void SimsQueue::PumpWaiting() {
  plat::CWinThread* thread = plat::AfxGetThread();
  plat::MSG msg{};
  // Looking without removing keeps WM_QUIT in the queue, so that the thread's own message loop
  // still sees it and ends.
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return;
    if (thread) {
      if (!thread->PumpMessage()) return;
    } else if (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
  }
}

// Returns 1 when started and 0 when not, the reverse of the speech client, whose calls give 0 for
// success.
int SimsQueue::StartBasicRecognition(const SimsQueueRequest& data, bool opened) {
  if (data.useWaveFile) {
    // The mode is set before the client is touched, so StopListening undoes the right parts even
    // when the start fails halfway.
    m_iRecMode = kModeWaveFile;
    if (!opened || m_pConvClient->SetMicOnWave() != 0) return 0;
    return m_pConvClient->RecognizeFile(data.waveFile) == 0 ? 1 : 0;
  }
  m_iRecMode = kModePass;
  // Up to 100 attempts, with the waiting messages handled after each failed one. Message handlers
  // can therefore run in the middle of this start, with the wait token already set.
  for (int attempt = 0; attempt < kPassAttempts; ++attempt) {
    const int started = m_hooks.startPass ? m_hooks.startPass(data.waveFile) : m_pConvClient->SetMicOnPass(data.waveFile);
    if (started == 0) return 1;
    PumpWaiting();
  }
  TraceError(L"BQUE: InternalStartSR: the live pass did not start\n");
  return 0;
}

void SimsQueue::ExternalStartSound(const std::wstring& name, const std::wstring& text, int source, int number) {
  Trace(L"BQUE: ExternalStartSound %s\n", name);
  auto data = std::make_unique<SimsQueueRequest>();
  data->kind = SimsQueueRequest::kSound;
  data->name = name;
  data->text = text;
  data->source = source;
  data->number = number;
  AddObject(MakeItem(kSoundTimeoutMs, std::move(data), &SimsQueue::InternalStartSound));
}

void SimsQueue::KillSound() {
  if (!m_pSound) return;
  // The listener goes first, so an end caused by Stop is not reported back to this queue.
  m_pSound->RemoveListener(this);
  m_pSound->Stop(0);
  m_pSound.reset();
}

std::unique_ptr<TSound> SimsQueue::MakeSound(const SimsQueueRequest& data) {
  std::unique_ptr<TSound> sound;
  if (data.source == kSoundFromFile) {
    auto stream = std::make_unique<TStreamFile>();
    if (stream->Open(data.name, plat::CFile::modeRead))
      sound = std::make_unique<TSound>(GetSoundManager(), new TResourceSound(stream.release(), nullptr, 2, 0), 1, 0);
  } else {
    // The answers' sounds are the chapter's, in the main frame's library.
    IBasicSimsHost* host = m_hooks.basicHost;
    // Library 0 is selected just while the constructor looks the name up. Library 1 is selected
    // afterwards, whichever was selected before.
    if (host) host->SelectLibrary(0);
    sound = std::make_unique<TSound>(data.name, 0, 0);
    if (host) host->SelectLibrary(1);
  }
  // A sound that is not ready counts as none, which lets the caller end the request at once
  // instead of waiting for the time-out.
  if (sound && !sound->m_bReady) sound.reset();
  return sound;
}

bool SimsQueue::PlayThroughMediaManager() {
  TMediaManager* media = GetMediaManager();
  // Start mode 0: nothing in the media manager waits for this sound's end, which a kill may
  // take away.
  if (!media || media->AddItem(m_pSound.get(), 0, 0) == 0) return false;
  media->StartQueue();
  media->Update();
  return true;
}

int SimsQueue::InternalStartSound(SimsQueueRequest* data) {
  Trace(L"BQUE: InternalStartSound\n");
  if (!data) {
    Trace(L"BQUE: SoundStarted\n");
    return 0;
  }
  m_evReady.Clear();
  m_evCompleted.Clear();
  StopAll(1);
  // The previous sound goes before the token is set: its end, still on its way on the sound
  // timer's thread, could otherwise take the token and complete this request.
  KillSound();
  // Set before the sound can play: a very short one may end on the timer's thread before this
  // function returns, and its end would be dropped without the token.
  m_evSoundWait.Set();
  if (m_hooks.onStartSound) m_hooks.onStartSound();
  m_pSound = MakeSound(*data);
  if (m_pSound) {
    m_pSound->SetEventInfo(data->number, 0, data->text);
    m_pSound->AddListener(TMemberCallback<SimsQueue, SoundEvent>(this, &SimsQueue::SoundSegmentDone), this);
    if (!PlayThroughMediaManager()) {
      TraceError(L"BQUE: InternalStartSound: no media manager plays %s\n", data->name);
      KillSound();
    }
  }
  // A sound that cannot play is reported as stopped straight away. The screen still gets its 601
  // record with the request's number and text, and the conversation goes on; the start counts as
  // successful.
  if (!m_pSound) {
    SoundEvent stopped;
    stopped.m_iCode = SoundEvent::Stopped;
    stopped.m_iValueA = data->number;
    stopped.m_strName = data->text;
    SoundSegmentDone(&stopped);
  }
  Trace(L"BQUE: SoundStarted\n");
  return 1;
}

// Called with an event by the sound or by InternalStartSound, and with null by the time-out. Codes
// other than Stopped leave the token in place, so the real end can still take it.
void SimsQueue::SoundSegmentDone(SoundEvent* event) {
  Trace(L"BQUE: SoundSegmentDone\n");
  if (event) {
    Trace(L"Sound Callback %d\n", event->m_iCode);
    if (event->m_iCode != SoundEvent::Stopped) return;
  } else {
    Trace(L"Sound Callback Timeout\n");
  }
  // Taking the token decides between a real end and a time-out that come together: one of them
  // gets it and posts, the other leaves.
  if (!m_evSoundWait.Take()) return;
  auto done = std::make_unique<SimsSoundDone>();
  if (event) {
    done->number = event->m_iValueA;
    done->second = event->m_iValueB;
    done->text = event->m_strName;
  }
  // Set before the post, so the screen finds the request completed when it handles the record.
  m_evCompleted.Set();
  PostRecord(m_pScreen, kSimsSoundDone, std::move(done));
}

// The kind tells which start asks: 1 for a sound, 2 for a movie, 3 for a recognition.
void SimsQueue::StopAll(int kind) {
  if (TWinApp* app = GetApp()) app->StopAll(kind);
}

int SimsQueue::InternalStartSR(SimsQueueRequest* data) {
  Trace(L"CQUE: InternalStartSR\n");
  if (!data) return 0;
  m_evReady.Clear();
  m_evCompleted.Clear();
  if (m_hooks.onStartSR) m_hooks.onStartSR();
  if (!m_pConvClient) return 0;
  const bool opened = m_pConvClient->OpenContext(data->name, 0) == 0;
  m_pConvClient->SetActivate(1, 1);
  StopAll(3);
  // The token must be set before the microphone or the file recognition starts, since a result
  // arriving earlier would be dropped.
  m_evSRWait.Set();
  if (data->basic) return StartBasicRecognition(*data, opened);
  if (!opened) {
    TraceError(L"CQUE: InternalStartSR: the context %s did not open\n", data->name);
    return 0;
  }
  // Set for plain recognitions alone. Basic ones leave it false, so PauseQueue does not switch
  // their microphone.
  m_bMicOn = m_pConvClient->SetMicOn(0) == 0;
  return m_bMicOn ? 1 : 0;
}

int SimsQueue::InternalStart(SimsQueueRequest* data) {
  Trace(m_bBasic ? L"BQUE: InternalStart\n" : L"CQUE: InternalStart\n");
  if (!data || !m_pMovie) return 0;
  m_evReady.Clear();
  m_evCompleted.Clear();
  // The name is compared without case: after "Intro.mov", a request for "intro.mov" plays its
  // segment in the movie already open. The request's x and y then have no effect, as they are used
  // only on loading. An empty name always takes the loading path.
  if (plat::CompareNoCase(data->name, m_strMovieName) != 0 || data->name.empty()) {
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
    m_strMovieName = data->name;
    m_pMovie->Close();
    const std::wstring path = m_hooks.locateMovie(data->name);
    if (m_bBasic) {
      if (m_pMovie->Open(path)) PlaceBasicMovie(*data);
    } else if (path.empty()) {
      TraceError(L"CQUE: InternalStart: the movie %s was not found\n", data->name);
      HWND main = m_hooks.mainWindow;
      if (!main)
        if (plat::CWnd* wnd = plat::AfxGetMainWnd()) main = wnd->GetSafeHwnd();
      if (main) plat::PostMessageW(main, WM_APP + 64, 901, 0);
      return 0;
    } else if (m_pMovie->Open(path)) {
      int width = 0;
      int height = 0;
      m_pMovie->GetMovieSize(width, height);
      // For example, x 20 and y 30 with a movie of 320 by 240 give the rectangle 20, 30, 340, 270.
      RECT rc{data->x, data->y, data->x + width, data->y + height};
      m_pMovie->Create(L"", rc, m_pScreen, kMovieWindowId, FALSE, TRUE, FALSE);
      // The window may exist since InitQueue with its placeholder rectangle, so it is moved
      // explicitly.
      if (m_pMovie->GetSafeHwnd()) m_pMovie->MoveWindow(rc, FALSE);
    }
  }
  if (m_hooks.onStartMovie) m_hooks.onStartMovie();
  // The window wants an end position, not a length: start 600 with duration 300 plays from 600 to
  // 900.
  m_pMovie->PlaySegment(data->start, data->start + data->duration, L"");
  StopAll(2);
  // Set before Play, so that an end reported during that call is accepted.
  m_evMovieWait.Set();
  if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_SHOW);
  if (!m_bBasic) return m_pMovie->Play() ? 1 : 0;
  Trace(L"Calling Movie Start\n");
  const auto begin = std::chrono::steady_clock::now();
  const BOOL started = m_pMovie->Play();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
  Trace(L"Movie Start Call returned. Total Time = %d\n", static_cast<int>(took.count()));
  return started ? 1 : 0;
}

// Expects the movie to be open, because its size comes from the movie itself.
void SimsQueue::PlaceBasicMovie(const SimsQueueRequest& data) {
  int width = 0;
  int height = 0;
  m_pMovie->GetMovieSize(width, height);
  RECT rc{data.x, data.y, data.x + width, data.y + height};
  IBasicSimsHost* host = m_hooks.basicHost;
  if (m_pScreen && m_pScreen->GetSafeHwnd()) {
    RECT design{0, 0, 0, 0};
    m_pScreen->GetClientRect(&design);
    if (host) {
      const RECT hostDesign = host->GetDesignRect();
      // The host's design rectangle replaces the screen's client area only when its right and
      // bottom are both positive.
      if (hostDesign.right > 0 && hostDesign.bottom > 0) design = hostDesign;
    }
    m_pMovieLayout = std::make_unique<TCtrlLayout>(m_pScreen);
    m_pMovieLayout->SetDesignRect(design, rc);
    // Until here rc is in design coordinates; from here on it is the laid-out rectangle used for
    // the window. Without a screen window it stays as requested.
    m_pMovieLayout->ComputeRect(rc);
  }
  plat::CWnd* area = host ? host->GetVideoArea() : nullptr;
  if (!area || !area->GetSafeHwnd()) area = m_pScreen;
  // A window made under the screen before the video area existed moves into it.
  if (m_pMovie->GetSafeHwnd() && area && area->GetSafeHwnd() && m_pMovie->GetParent() != area)
    m_pMovie->SetParent(area);
  m_pMovie->Create(L"", rc, area, kMovieWindowId, FALSE, TRUE, FALSE);
  if (m_pMovie->GetSafeHwnd()) m_pMovie->MoveWindow(rc, FALSE);
}

// A cancelled request (reason 0) ends silently: everything is stopped and completed is set, but no
// record is posted. A timed-out one goes through the normal end handler with null, so the screen
// receives a record without a result.
int SimsQueue::InternalTimedOut(SimsQueueRequest* data) {
  Trace(L"CQUE: InternalTimedOut\n");
  if (!data) return 0;
  if (data->reason == 0) {
    // The tokens go first, so ends reported while the sound, movie and microphone are being
    // stopped are dropped.
    m_evSRWait.Clear();
    m_evMovieWait.Clear();
    m_evSoundWait.Clear();
    KillSound();
    if (m_bBasic) {
      Trace(L"Stopping Movie, timed out\n");
      if (m_pMovie) m_pMovie->Stop();
    } else {
      HideClients();
      CloseMovie();
    }
    StopListening();
    m_evCompleted.Set();
  } else if (!m_evCompleted.IsSet()) {
    // The handlers take the token themselves, so a real report that arrives at the same moment
    // still leads to a single record.
    if (data->kind == SimsQueueRequest::kRecognition) {
      ConvNotifyCallback(nullptr, this);
    } else if (data->kind == SimsQueueRequest::kSound) {
      SoundSegmentDone(nullptr);
      // The sound may still be playing after its time-out. Its token is already taken, so stopping
      // it reports nothing more.
      KillSound();
    } else {
      MovieSegmentDone(nullptr);
    }
  }
  return 1;
}

int SimsQueue::InternalIsCompleted(SimsQueueRequest*) { return m_evCompleted.IsSet() ? 1 : 0; }

int SimsQueue::InternalIsReady() {
  Trace(L"CQUE: InternalIsReady\n");
  return m_evReady.IsSet() ? 1 : 0;
}

int SimsQueue::ConvNotifyCallback(const KVResult* result, void* queue) {
  Trace(L"CQUE: ConvNotifyCallback\n");
  return queue ? static_cast<SimsQueue*>(queue)->OnRecognition(result, 0) : 1;
}

int SimsQueue::CommandNotifyCallback(const KVResult* result, void* queue) {
  Trace(L"CQUE: CommandNotifyCallback\n");
  return queue ? static_cast<SimsQueue*>(queue)->OnRecognition(result, 1) : 1;
}

// Both clients share one wait token, so a spoken command also ends the running conversation
// recognition. The source in the record tells the screen which client heard it. Results that
// arrive with no recognition listening are ignored.
int SimsQueue::OnRecognition(const KVResult* result, int source) {
  if (!m_evSRWait.Take()) return 1;
  StopListening();
  m_evCompleted.Set();
  auto output = std::make_unique<SimsSROutput>();
  output->source = source;
  // The texts and score are copied, because the record is read later from the message loop. A null
  // result leaves the record's result empty.
  if (result) output->result = std::make_unique<SimsSRResult>(SimsSRResult{result->strText, result->strTag, result->wScore});
  PostRecord(m_pScreen, kSimsRecognitionDone, std::move(output));
  return 1;
}

// Both clients report their state here. State 6 gives indicator 4 and state 7 gives indicator 2;
// other states change nothing.
void SimsQueue::ConvStateCallback(WORD state, WORD, void* queue) {
  Trace(L"CQUE: ConvStateCallback\n");
  auto* self = static_cast<SimsQueue*>(queue);
  if (!self || !self->m_hooks.onRecogniserState) return;
  if (state == 6) self->m_hooks.onRecogniserState(4);
  if (state == 7) self->m_hooks.onRecogniserState(2);
}

void SimsQueue::MovieSegmentDone(TMovieEvent* info) {
  Trace(L"CQUE: MovieSegmentDone\n");
  if (!m_evMovieWait.Take()) return;
  auto done = std::make_unique<SimsMovieDone>();
  // The movie time is read before Stop, so the record holds the position at which the segment
  // ended.
  done->value = m_pMovie ? m_pMovie->CallMovieToolbox2() : 0;
  if (m_pMovie) m_pMovie->Stop();
  m_evCompleted.Set();
  if (info) done->info = std::make_unique<TMovieEvent>(*info);
  PostRecord(m_pScreen, kSimsMovieDone, std::move(done));
}

void SimsQueue::PauseQueue(int paused) {
  Trace(m_bBasic ? L"BQUE: PauseQueue\n" : L"CQUE: PauseQueue\n");
  // The qualified name is needed: this class's SetPaused calls PauseQueue, so an unqualified call
  // would recurse without end.
  CORVQueueBase::SetPaused(paused);
  // The microphone pauses only while a recognition listens with it.
  const bool listening = m_pConvClient && m_bMicOn && m_evSRWait.IsSet();
  if (paused) {
    if (m_pSound) m_pSound->Pause();
    if (m_bBasic) Trace(L"Pausing Movie\n");
    if (m_pMovie) m_pMovie->Pause();
    // m_bMicOn stays true during the pause, which is how resuming knows to switch the microphone
    // on again. If the recognition ends meanwhile, StopListening clears it and the microphone
    // stays off.
    if (listening) m_pConvClient->SetMicOff();
  } else {
    if (m_bBasic) Trace(L"Resuming Movie\n");
    if (m_pMovie) m_pMovie->Resume();
    if (m_pSound) m_pSound->ResumeIfPaused();
    if (listening) m_pConvClient->SetMicOn(0);
  }
}

void SimsQueue::HideClients() {
  Trace(L"CQUE: HideClients\n");
  if (!m_pMovie || !m_pMovie->GetSafeHwnd()) return;
  m_pMovie->Stop();
  m_pMovie->ShowWindow(SW_HIDE);
}

// The command client must exist; both callers check or create it first.
void SimsQueue::OpenCommandContext() {
  m_pCommandClient->OpenContext(L"Command", 0);
  m_pCommandClient->SetActivate(1, 0);
}

void SimsQueue::RegisterClients() {
  Trace(L"CQUE: RegisterClients\n");
  if (m_pConvClient) m_pConvClient->Register();
  if (m_pCommandClient) {
    m_pCommandClient->Register();
    // A context still active from InitQueue is kept; after UnregisterClients has closed it, it is
    // opened again here.
    if (!m_pCommandClient->IsActive()) OpenCommandContext();
  }
  if (CKVSpeechServer* server = CKVSpeechServer::Instance(); server && m_pConvClient)
    server->SetDefaultClient(m_pConvClient.get());
}

void SimsQueue::UnregisterClients() {
  Trace(L"CQUE: UnregisterClients\n");
  if (m_pCommandClient) {
    m_pCommandClient->CloseContext(0);
    m_pCommandClient->Unregister();
  }
  if (m_pConvClient) m_pConvClient->Unregister();
  CKVSpeechServer* server = CKVSpeechServer::Instance();
  if (server && m_pConvClient && server->GetDefaultClient() == m_pConvClient.get()) server->SetDefaultClient(nullptr);
}

// The mode selects what is undone: a live pass ends the pass, the wave and the microphone, a wave
// file the wave and the microphone, and otherwise just the microphone. Mode and flag are then
// reset, so a repeated call does not end the pass twice.
void SimsQueue::StopListening() {
  if (m_pConvClient) {
    if (m_iRecMode == kModePass) m_pConvClient->SetMicOffPass();
    if (m_iRecMode == kModePass || m_iRecMode == kModeWaveFile) m_pConvClient->SetMicOffWave();
    m_pConvClient->SetMicOff();
  }
  m_iRecMode = kModeIdle;
  m_bMicOn = false;
}

void SimsQueue::CloseMovie() {
  if (m_pMovie) m_pMovie->Close();
  // Forgetting the name makes the next request open its movie again, even if it is the same one.
  m_strMovieName.clear();
}

void SimsQueue::OnShutdown() {
  Trace(L"CQUE: OnShutdown\n");
  // Nothing was initialised, or an earlier call has already released it all.
  if (!m_pScreen && !m_pMovie && !m_pConvClient && !m_pCommandClient) return;
  // Reports that arrive during the teardown find no token and are dropped.
  m_evSRWait.Clear();
  m_evMovieWait.Clear();
  m_evSoundWait.Clear();
  m_evReady.Clear();
  m_evCompleted.Clear();
  StopListening();
  CloseMovie();
  m_pMovieLayout.reset();
  KillSound();
  // The clients hold this queue as their callback argument, so they are freed while it is still
  // whole.
  m_pCommandClient.reset();
  m_pConvClient.reset();
  if (m_pMovie && m_pMovie->GetSafeHwnd()) m_pMovie->DestroyWindow();
  m_pMovie.reset();
  m_pScreen = nullptr;
  // Drops whatever the hooks captured, along with the host pointer; a later InitQueue must supply
  // them again.
  m_hooks = {};
}
