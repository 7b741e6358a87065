/*
 * Exercises the dealings of CKVSpeechClient objects with the CKVSpeechServer: registration,
 * contexts, activation, delivery of results and states, wave buffers and waits. Clients are known
 * to the server by an instance number, and tests pass that number to GetEntry to see the context
 * handle and active flag. Results come from real recognition, from a script, or from hand-made
 * records given to OnNotify, and ClientLog keeps what the callbacks received. Each test takes its
 * server from ReadyServer before it makes a client.
 */
#include "speech/SpeechFixture.h"

namespace {

using ServerClients = SpeechTest;

TEST_F(ServerClients, ClosingOneOfTwoMarkedContextsActivatesTheOtherAgain) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog vocabLog;
  ClientLog greetLog;
  CKVSpeechClient vocab(0, ClientLog::OnResult, ClientLog::OnState, &vocabLog);
  CKVSpeechClient greet(0, ClientLog::OnResult, ClientLog::OnState, &greetLog);
  ASSERT_EQ(vocab.OpenContext(L"BasicVocab", 0), 0);
  ASSERT_EQ(greet.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(vocab.SetActivate(1, 0), 0);
  // Vocab passed 0 as its second argument and greet passes 1; after this call both entries read as
  // active.
  ASSERT_EQ(greet.SetActivate(1, 1), 0);
  EXPECT_EQ(server.GetEntry(vocab.GetInstance())->bActive, 1);
  EXPECT_EQ(server.GetEntry(greet.GetInstance())->bActive, 1);
  EXPECT_EQ(greet.CloseContext(0), 0);
  // Closing zeroes the context handle but leaves the entry in place, so the client stays
  // registered and can still be looked up.
  EXPECT_EQ(server.GetEntry(greet.GetInstance())->hCtx, 0u);
  EXPECT_EQ(server.GetEntry(vocab.GetInstance())->bActive, 1);
  ASSERT_EQ(vocab.SetMicOnWave(), 0);
  // The recording goes in as a file through wave input, so no capture device takes part. Only the
  // context that is still open may answer.
  ASSERT_EQ(vocab.RecognizeFile(Fixture("en-us-in-thank-you.wav")), 0);
  ASSERT_TRUE(PumpUntil([&] { return !vocabLog.results.empty(); }));
  EXPECT_EQ(vocabLog.results[0].strText, L"thank you");
  EXPECT_TRUE(greetLog.results.empty());
  EXPECT_EQ(vocab.SetMicOffWave(), 0);
}

TEST_F(ServerClients, ResultsGoByContextOrToTheDefaultClient) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog plainLog;
  CKVSpeechClient plain(0, ClientLog::OnResult, nullptr, &plainLog);
  ASSERT_EQ(plain.OpenContext(L"Greeting", 0), 0);
  const plat::HASR ctx = server.GetEntry(plain.GetInstance())->hCtx;
  const WORD score = 0;
  const DWORD contexts[1] = {ctx};
  // The record is built by hand with the client's own context handle, so OnNotify can be tested
  // without any audio.
  plat::AsrNBest reject{1, contexts, "###<again>", &score};
  server.OnNotify(&reject);
  ASSERT_EQ(plainLog.results.size(), 1u);
  // The tag in angle brackets is split off the text: "###<again>" arrives as "###".
  EXPECT_EQ(plainLog.results[0].strText, L"###");
  // No client holds this handle, so the result is dropped and the failed search shows up only in
  // the trace.
  const DWORD stranger[1] = {ctx + 1000};
  plat::AsrNBest lost{1, stranger, "hello", &score};
  server.OnNotify(&lost);
  EXPECT_EQ(plainLog.results.size(), 1u);
  EXPECT_TRUE(TraceHas(L"KVSS: Looking for HCTX: " + std::to_wstring(ctx + 1000)));
  {
    ClientLog defaultLog;
    // The 1 makes this the default client. It receives the "###" although it has opened no
    // context, and the client that owns the context gets no copy.
    CKVSpeechClient fallback(1, ClientLog::OnResult, nullptr, &defaultLog);
    server.OnNotify(&reject);
    EXPECT_EQ(defaultLog.results.size(), 1u);
    EXPECT_EQ(plainLog.results.size(), 1u);
  }
  // The default client is gone: "###" goes by its context again.
  server.OnNotify(&reject);
  EXPECT_EQ(plainLog.results.size(), 2u);
}

TEST_F(ServerClients, StatesReachOnlyActiveClients) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog activeLog;
  ClientLog idleLog;
  CKVSpeechClient active(0, nullptr, ClientLog::OnState, &activeLog);
  CKVSpeechClient idle(0, nullptr, ClientLog::OnState, &idleLog);
  ASSERT_EQ(active.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(idle.OpenContext(L"BasicVocab", 0), 0);
  ASSERT_EQ(active.SetActivate(1, 1), 0);
  // The server takes over the new state whoever is listening. The idle client has a context open
  // but was never activated, so its callback stays silent.
  server.OnState(plat::kAsrStateRecover, 5);
  EXPECT_EQ(server.GetRecState(), plat::kAsrStateRecover);
  ASSERT_FALSE(activeLog.states.empty());
  EXPECT_EQ(activeLog.states.back(), plat::kAsrStateRecover);
  EXPECT_TRUE(idleLog.states.empty());
}

TEST_F(ServerClients, ClientOperationsOnUnknownInstancesAnswerFive) {
  CKVSpeechServer& server = ReadyServer();
  // Instance 999 was never registered, and each client operation answers 5 for it instead of
  // acting.
  EXPECT_EQ(server.ClientSetActivate(999, 1, 1), 5);
  EXPECT_EQ(server.ClientOpenContext(999, L"Greeting", 0), 5);
  EXPECT_EQ(server.ClientOpenTempContext(999, L"tempo"), 5);
  EXPECT_EQ(server.ClientCloseContext(999, 0), 5);
  EXPECT_EQ(server.ClientAddWord(999, L"Word", L"hello"), 5);
  EXPECT_EQ(server.ClientUnregister(999), 5);
  EXPECT_TRUE(TraceHas(L"KVSS: Can not find Client 999"));
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  // The constructor has already registered the client, so registering again answers 1. In the same
  // way the second Unregister answers 1, having nothing left to remove, after which Register
  // succeeds with 0.
  EXPECT_EQ(client.Register(), 1);
  EXPECT_EQ(client.Unregister(), 0);
  EXPECT_EQ(client.Unregister(), 1);
  EXPECT_EQ(client.Register(), 0);
  EXPECT_GT(client.GetInstance(), 1);
}

TEST_F(ServerClients, SettingTheSameModeMakesNoCall) {
  CKVSpeechServer& server = ReadyServer();
  // Setting the server up may have logged a mode change already, so the trace is emptied before
  // looking for one.
  m_trace.clear();
  EXPECT_EQ(server.m_SetRecMode(3), 0u);
  EXPECT_FALSE(TraceHas(L"KVSS: ASRAPI Mode Set"));
  EXPECT_EQ(server.m_SetRecMode(0), 0u);
  EXPECT_TRUE(TraceHas(L"KVSS: ASRAPI Mode Set: <Push To Talk>"));
  // A refused mode leaves the earlier one in force, which is why GetMode still answers 0.
  EXPECT_EQ(server.m_SetRecMode(9), static_cast<DWORD>(plat::kAsrErrBadArgument));
  EXPECT_EQ(server.GetMode(), 0);
}

TEST_F(ServerClients, MoreThanTwentyMarkedContextsAreAllActivated) {
  CKVSpeechServer& server = ReadyServer();
  std::vector<std::unique_ptr<CKVSpeechClient>> clients;
  // With 25 contexts, a list limited to twenty would lose the last five. All are marked first, and
  // the single Launch from the first client has to activate every one of them.
  for (int i = 0; i < 25; ++i) {
    clients.push_back(std::make_unique<CKVSpeechClient>(0, nullptr, nullptr, nullptr));
    ASSERT_EQ(clients.back()->OpenTempContext(L"tempo"), 0);
    ASSERT_EQ(clients.back()->AddWord(L"Word", i == 24 ? L"yes" : L"no"), 0);
    ASSERT_EQ(clients.back()->SetActivate(1, 0), 0);
  }
  EXPECT_EQ(clients[0]->Launch(), 0);
  for (const auto& client : clients) EXPECT_EQ(server.GetEntry(client->GetInstance())->bActive, 1);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ServerClients, AnEmptyActiveListIsAnEmptyText) {
  CKVSpeechServer& server = ReadyServer();
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  ASSERT_EQ(client.OpenTempContext(L"tempo"), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  // The old text must be gone afterwards, which shows that an empty list clears the output instead
  // of leaving it alone.
  std::wstring words = L"stale";
  EXPECT_EQ(server.GetActiveWords(server.GetEntry(client.GetInstance())->hCtx, words), 0u);
  EXPECT_EQ(words, L"");
}

TEST_F(ServerClients, StateWaitsEndAfterTenSecondsOfTheMessageClock) {
  CKVSpeechServer& server = ReadyServer();
  DWORD now = 0;
  // Each reading moves the clock on by 1,500 ms, so the wait ends without real time passing. Seven
  // readings make 10,500, past the 10,000 checked below.
  plat::SetMessageClock([&] { return now += 1500; });
  server.WaitForState2(plat::kAsrStateRun, plat::kAsrStatePrompt);
  EXPECT_TRUE(TraceHas(L"KVSS: Gave up waiting after"));
  EXPECT_GE(now, 10000u);
  // The clock function refers to the local variable now, so it must be removed before this test
  // returns.
  plat::SetMessageClock({});
}

TEST_F(ServerClients, AQuitSeenInsideAWaitStaysPending) {
  CKVSpeechServer& server = ReadyServer();
  // The quit is in the queue before either wait starts. A wait that takes it out while pumping
  // messages has to put it back, or the main loop would never end.
  plat::PostQuitMessage(7);
  // Waits on Mute if the server is in that state now, and on Boot otherwise.
  server.WaitWhileState(plat::kAsrStateMute == server.GetRecState() ? plat::kAsrStateMute : plat::kAsrStateBoot);
  server.WaitForState2(plat::kAsrStateRun, plat::kAsrStatePrompt);
  plat::MSG msg{};
  // GetMessageW returns false for a quit, and its wParam carries the exit code given to
  // PostQuitMessage.
  EXPECT_FALSE(plat::GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ServerClients, LongBuffersArePassedInChunks) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  ASSERT_EQ(client.SetMicOnWave(), 0);
  // The trace must report two chunks and nothing left over, which is 16,280 bytes each if the
  // chunks are equal.
  const std::vector<std::uint8_t> silence(32560, 0);
  EXPECT_EQ(server.ServerPassWaveBuffer(silence.data(), static_cast<DWORD>(silence.size())), 0);
  EXPECT_TRUE(TraceHas(L"KVSS: ServerPassWaveBuffer - 2 chunks, 0 bytes left"));
  EXPECT_TRUE(TraceHas(L"KVSS: ServerPassWaveBuffer - Passed"));
  // A buffer far shorter than the one before is accepted as well.
  EXPECT_EQ(server.ServerPassWaveBuffer(silence.data(), 100), 0);
  EXPECT_EQ(client.SetMicOffWave(), 0);
  EXPECT_EQ(server.GetMicStatus(), 0);
}

TEST_F(ServerClients, ScriptedMicrophoneOutcomes) {
  const auto folder = CopyDatabase("orvalis-scripted", "scripted");
  // Both files must be in the copied folder before ReadyServer opens the database.
  WriteFile(folder / "database.ini", "[Database]\nEngine=Scripted\n[Scripted]\nScript=script.txt\n");
  WriteFile(folder / "script.txt",
            "# one outcome per utterance\nresult 8000 how are you\nresult 9000 hello {wave}\nresult 1000 hello\n"
            "reject\ntimeout\nstate 7\n");
  CKVSpeechServer& server = ReadyServer(L"scripted");
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, ClientLog::OnState, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  struct Case {
    const wchar_t* text;
    const wchar_t* tag;
  };
  // One row for each of the first five script lines after the comment. "how are you" gets the tag
  // "ask" though the script gives none, while "{wave}" sets the tag outright. The hello scored
  // 1000 comes back as "###", just like a plain reject, and the time-out gives "(null)" without a
  // tag.
  const Case cases[] = {{L"how are you", L"ask"}, {L"hello", L"wave"}, {L"###", L"again"},
                        {L"###", L"again"},       {L"(null)", L""}};
  for (const Case& c : cases) {
    // Each switch-on plays one outcome, so the wait is for the log to grow beyond this count.
    const std::size_t before = log.results.size();
    ASSERT_EQ(client.SetMicOn(0), 0);
    EXPECT_EQ(server.GetMicStatus(), 1);
    ASSERT_TRUE(PumpUntil([&] { return log.results.size() > before; }));
    EXPECT_EQ(log.results.back().strText, c.text);
    EXPECT_EQ(log.results.back().strTag, c.tag);
    ASSERT_EQ(client.SetMicOff(), 0);
    EXPECT_EQ(server.GetMicStatus(), 0);
  }
  // "state 7" reports a recovery to the active client and hears nothing. The states of the last
  // switch-off are handled first, so the recovery seen is the script's.
  plat::RunUntilIdle();
  log.states.clear();
  ASSERT_EQ(client.SetMicOn(0), 0);
  ASSERT_TRUE(PumpUntil([&] { return std::count(log.states.begin(), log.states.end(), plat::kAsrStateRecover) > 0; }));
  ASSERT_EQ(client.SetMicOff(), 0);
  // Switching off ends asynchronously, so messages are pumped until the server reports Mute.
  EXPECT_TRUE(PumpUntil([&] { return server.GetRecState() == plat::kAsrStateMute; }));
  // Still the five results of the table: the state entry has added none.
  EXPECT_EQ(log.results.size(), std::size(cases));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
