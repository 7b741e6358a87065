/*
 * Runs FtpClient and FtpSession against a scripted server and checks their result codes, the
 * commands they send, the files they write and the limits they keep. A test describes the server
 * in an FtpScript (greeting, replies by command, listing, payload), starts a ScriptedFtpPeer with
 * it, logs in at the peer's address and then does the one thing it is about. Tests that read the
 * peer's command record end the client's scope first, so that the dialogue is over by then. The
 * last group makes the server slow, endless or unwilling and measures how soon the client gives
 * up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/download/FtpClient.h"
#include "app/download/FtpSession.h"
#include "download/DownloadFixture.h"
#include "download/ScriptedFtpPeer.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::Bytes;
using downloadtest::FreePort;
using downloadtest::ReadFile;

// A file name of this process; a file left there by an earlier run is removed first.
fs::path TempFile(const char* name) {
  // The process ID in the path keeps two runs at the same time from sharing a file.
  const fs::path path = downloadtest::TempPath(std::string("ftp-") + name);
  std::error_code ec;
  fs::remove(path, ec);
  return path;
}

using Clock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is set, which would upset the time checks.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Small bounds, so that a hostile server takes seconds, not minutes, to be refused.
FtpClient::Limits SmallLimits() {
  // A reply has 1.5 seconds as a whole, a transfer must bring at least 100 bytes a second measured
  // over one second, and no file may exceed 100,000 bytes. They must be set before the login,
  // since the greeting is already subject to them.
  FtpClient::Limits limits;
  limits.replyDeadlineMs = 1500;
  limits.leastRate = 100;
  limits.rateWindowMs = 1000;
  limits.largestFile = 100000;
  return limits;
}

bool Has(const std::vector<std::string>& verbs, const std::string& verb) {
  return std::find(verbs.begin(), verbs.end(), verb) != verbs.end();
}

// One dialogue: what the server says, the code Login must return, and commands that must or must
// not have been sent. Their order is not checked here.
struct LoginCase {
  const char* name;
  std::string greeting;
  std::map<std::string, std::string> replies;
  int expected;
  std::vector<std::string> sent;
  std::vector<std::string> notSent;
};

// From the greeting on, the codes come in pairs, an odd one for no reply and the next for a
// refusal: 3 and 4 for the greeting, 5 and 6 for USER, 7 and 8 for PASS, 9 and 10 for ACCT. After
// a failure the next command must not go out. ACCT follows a 300 to PASS, but not a 332.
TEST(FtpLogin, DialoguesGiveThePartsCodes) {
  // Used in place of a reply: the peer ends the connection instead of answering.
  const std::string close = ScriptedFtpPeer::kClose;
  const std::vector<LoginCase> cases = {
      {"three-line greeting", "220-Welcome\r\n220-to the server\r\n220 ready\r\n", {}, 0,
       {"USER", "PASS", "TYPE", "MODE", "STRU"}, {"ACCT"}},
      {"USER 230 sends no PASS", "220 ready\r\n", {{"USER", "230 in\r\n"}}, 0, {"USER", "TYPE"}, {"PASS"}},
      {"PASS 332 sends no ACCT", "220 ready\r\n", {{"PASS", "332 account?\r\n"}}, 0, {"PASS", "TYPE"}, {"ACCT"}},
      {"PASS 300 then ACCT", "220 ready\r\n", {{"PASS", "300 more\r\n"}}, 0, {"PASS", "ACCT", "TYPE"}, {}},
      {"no greeting", "", {}, 3, {}, {"USER"}},
      {"greeting refused", "421 busy\r\n", {}, 4, {}, {"USER"}},
      {"no reply to USER", "220 ready\r\n", {{"USER", close}}, 5, {"USER"}, {"PASS"}},
      {"USER refused", "220 ready\r\n", {{"USER", "530 no\r\n"}}, 6, {"USER"}, {"PASS"}},
      {"no reply to PASS", "220 ready\r\n", {{"PASS", close}}, 7, {"PASS"}, {"TYPE"}},
      {"PASS refused", "220 ready\r\n", {{"PASS", "530 no\r\n"}}, 8, {"PASS"}, {"TYPE"}},
      {"no reply to ACCT", "220 ready\r\n", {{"PASS", "300 more\r\n"}, {"ACCT", close}}, 9, {"ACCT"}, {"TYPE"}},
      {"ACCT refused", "220 ready\r\n", {{"PASS", "300 more\r\n"}, {"ACCT", "530 no\r\n"}}, 10, {"ACCT"}, {"TYPE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FtpScript script;
    script.greeting = c.greeting;
    script.replies = c.replies;
    ScriptedFtpPeer peer(script);
    {
      FtpClient client;
      EXPECT_EQ(client.Login(peer.Host(), "anonymous", "orvalis@", "acct"), c.expected);
    }
    const auto verbs = peer.Verbs();
    for (const auto& verb : c.sent) EXPECT_TRUE(Has(verbs, verb)) << verb;
    for (const auto& verb : c.notSent) EXPECT_FALSE(Has(verbs, verb)) << verb;
  }
}

// 1 is for an address that cannot be worked out, whether through its name or its port, and 2 for
// one that nobody answers at. The .invalid domain is reserved and never resolves.
TEST(FtpLogin, UnreachableHostsGiveOneAndTwo) {
  FtpClient client;
  EXPECT_EQ(client.Login("host.invalid", "anonymous", "x", ""), 1);
  EXPECT_EQ(client.Login("127.0.0.1:notaport", "anonymous", "x", ""), 1);
  EXPECT_EQ(client.Login("127.0.0.1:" + std::to_string(FreePort()), "anonymous", "x", ""), 2);
}

// The part before the "@" of the host is dropped: USER carries the name passed as an argument. The
// name of 300 characters gives 2, the code of a refused folder, without a CWD reaching the server.
TEST(FtpLogin, CommandsAreSentExactlyAndAnOversizedNameIsNotSent) {
  ScriptedFtpPeer peer({});
  {
    FtpClient client;
    ASSERT_EQ(client.Login("user@" + peer.Host(), "anonymous", "orvalis@", ""), 0);
    EXPECT_EQ(client.ChangeDir("Tuvora"), 0);
    EXPECT_EQ(client.ChangeDir(std::string(300, 'a')), 2);
  }
  // The closing "Quit" is sent when the client goes out of scope, which is why the block ends
  // before this comparison.
  const std::vector<std::string> expected = {"USER anonymous", "PASS orvalis@", "TYPE A", "MODE S",
                                             "STRU F",         "CWD Tuvora",    "Quit"};
  EXPECT_EQ(peer.Commands(), expected);
}

// A refusal gives 2 and a lost connection 1, so a caller can tell a missing folder from a dead
// server.
TEST(FtpChangeDir, ReplyDecides) {
  struct Case {
    std::string reply;
    int expected;
  };
  for (const Case& c : {Case{"250 ok\r\n", 0}, Case{"550 no such folder\r\n", 2}, Case{ScriptedFtpPeer::kClose, 1}}) {
    SCOPED_TRACE(c.reply);
    FtpScript script;
    script.replies["CWD"] = c.reply;
    // A new peer for each case, because the last one ends the connection.
    ScriptedFtpPeer peer(script);
    FtpClient client;
    ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
    EXPECT_EQ(client.ChangeDir("a"), c.expected);
  }
}

// An expectedSize of -1 means that the size is unknown. fileMatches asks for a file equal to the
// whole payload; when it is false, the content is not looked at.
struct RetrieveCase {
  const char* name;
  FtpScript script;
  long expectedSize;
  int expected;
  bool fileMatches;
};

// The codes follow the steps: 2 for PORT, 3 for RETR, 4 for a data connection that never comes, 5
// for a bad closing reply and 6 for a size other than the expected one. With a 426 at the end the
// file is complete and the result still an error.
TEST(FtpRetrieve, ReplyAndTransferCases) {
  const std::string payload = Bytes(5000);
  // Starts from a server that delivers the 5000 bytes without trouble, so that a case states only
  // what differs.
  auto with = [&](auto change) {
    FtpScript script;
    script.payload = payload;
    change(script);
    return script;
  };
  const std::vector<RetrieveCase> cases = {
      {"whole file", with([](FtpScript&) {}), 5000, 0, true},
      {"unknown size", with([](FtpScript&) {}), -1, 0, true},
      {"PORT refused", with([](FtpScript& s) { s.replies["PORT"] = "500 no\r\n"; }), -1, 2, false},
      {"RETR refused", with([](FtpScript& s) { s.replies["RETR"] = "550 missing\r\n"; }), -1, 3, false},
      {"no data connection", with([](FtpScript& s) { s.connectData = false; }), -1, 4, false},
      {"closing reply 426", with([](FtpScript& s) { s.closing = "426 aborted\r\n"; }), -1, 5, true},
      {"cut transfer", with([&](FtpScript& s) { s.payload = payload.substr(0, 3000); }), 5000, 6, false},
      {"more than listed", with([&](FtpScript& s) { s.payload = payload + "extra"; }), 5000, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = TempFile("retrieve");
    fs::remove(file);
    ScriptedFtpPeer peer(c.script);
    int result;
    {
      FtpClient client;
      ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
      // Set before the transfer, which compares its byte count with it: 3000 and 5005 both fail
      // against 5000, while -1 turns the comparison off.
      client.SetExpectedSize(c.expectedSize);
      result = client.RetrieveFile("lesson.sh", file.string());
      // The control connection is still usable afterwards.
      EXPECT_EQ(client.ChangeDir("b"), 0);
    }
    EXPECT_EQ(result, c.expected);
    if (c.fileMatches) {
      EXPECT_EQ(ReadFile(file), payload);
    }
    // Confirms from the server's side that the folder change after the transfer arrived, even
    // where the transfer had failed.
    EXPECT_TRUE(Has(peer.Verbs(), "CWD"));
    fs::remove(file);
  }
}

// Another loopback address connects to the client's data port. The client must turn it away and go
// on waiting for the real server, so the download still succeeds with the right content.
TEST(FtpRetrieve, DataConnectionFromAnotherAddressIsRefused) {
  FtpScript script;
  script.payload = Bytes(3000);
  script.intruderSource = "127.0.0.2";
  ScriptedFtpPeer peer(script);
  const fs::path file = TempFile("intruder");
  {
    FtpClient client;
    ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
    EXPECT_EQ(client.RetrieveFile("lesson.sh", file.string()), 0);
  }
  peer.Commands();
  EXPECT_TRUE(peer.IntruderRefused());
  EXPECT_EQ(ReadFile(file), script.payload);
  fs::remove(file);
}

// The listing has LESSON.SH, so the name is found without regard to case and its size becomes the
// range of the bar. Progress is shown at multiples of 10,240 bytes: 0, 10240 and 20480, with
// nothing for the rest up to 25000. Kilobytes are rounded down, 25000 / 1024 to 24.
TEST(FtpSession, DownloadTakesTheListedSizeAndShowsProgressEveryTenThousandBytes) {
  FtpScript script;
  script.payload = Bytes(25000);
  script.listing =
      "total 12\r\n"
      "drwxr-xr-x   2 ftp ftp     4096 Mar  5 12:30 sub\r\n"
      "-rw-r--r--   1 ftp ftp    25000 Mar  5 12:30 LESSON.SH\r\n";
  ScriptedFtpPeer peer(script);
  const fs::path file = TempFile("session");
  std::vector<long> positions;
  std::vector<std::wstring> statuses;
  // A value no listing gives, so that a range that was never set shows up.
  long rangeHigh = -1;
  {
    FtpSession session;
    // The callbacks write to variables outside the block, which therefore outlive the session.
    session.SetProgressWindows({[&](long, long high) { rangeHigh = high; },
                                [&](long position) { positions.push_back(position); },
                                [&](const std::wstring& text) { statuses.push_back(text); }},
                               L"%d KB of %d KB");
    ASSERT_EQ(session.Login(peer.Host(), "anonymous", "x", ""), 0);
    EXPECT_EQ(session.Download("lesson.sh", file.string()), 0);
  }
  EXPECT_EQ(rangeHigh, 25000);
  EXPECT_EQ(positions, (std::vector<long>{0, 10240, 20480}));
  EXPECT_EQ(statuses, (std::vector<std::wstring>{L"", L"10 KB of 24 KB", L"20 KB of 24 KB"}));
  EXPECT_EQ(ReadFile(file), script.payload);
  fs::remove(file);
}

TEST(FtpSession, TheBarShowsFullWhenTheCountReachesTheListedSizeThenStartsAgain) {
  // 10,240 bytes in 40 chunks of 256: the only shown count is the last, which is the listed size.
  FtpScript script;
  script.payload = Bytes(10240);
  script.listing = "-rw-r--r--   1 ftp ftp    10240 Mar  5 12:30 lesson.sh\r\n";
  ScriptedFtpPeer peer(script);
  const fs::path file = TempFile("full");
  std::vector<long> positions;
  {
    FtpSession session;
    // Range and status are left null: a session takes part of the windows as well.
    session.SetProgressWindows({nullptr, [&](long position) { positions.push_back(position); }, nullptr}, L"%d %d");
    ASSERT_EQ(session.Login(peer.Host(), "anonymous", "x", ""), 0);
    EXPECT_EQ(session.Download("lesson.sh", file.string()), 0);
  }
  // 0 at the start, the full 10240, then 0 again. The 25000 bytes of the test before never meet a
  // multiple at their end, so the bar is not set back there.
  EXPECT_EQ(positions, (std::vector<long>{0, 10240, 0}));
  fs::remove(file);
}

// The flag is set from the first position the session shows, so the transfer is cancelled from
// within its own progress report. Any code but 0 will do, and the file must be shorter than the
// payload.
TEST(FtpSession, CancelStopsTheTransfer) {
  FtpScript script;
  script.payload = Bytes(200000);
  ScriptedFtpPeer peer(script);
  const fs::path file = TempFile("cancel");
  // Declared outside the block because the session keeps using it through the pointer until it
  // ends.
  std::atomic<bool> cancelled{false};
  {
    FtpSession session(&cancelled);
    session.SetProgressWindows({nullptr, [&](long) { cancelled = true; }, nullptr}, L"%d %d");
    ASSERT_EQ(session.Login(peer.Host(), "anonymous", "x", ""), 0);
    EXPECT_NE(session.Download("lesson.sh", file.string()), 0);
  }
  // file_size throws for a missing path, so this also needs the file to have been created before
  // the stop.
  EXPECT_LT(fs::file_size(file), 200000u);
  fs::remove(file);
}

// "total" with just a number is the header of a listing and is skipped, while "total 5 is a name
// here" counts as entry 0. That puts lesson.exe at 1 and Tuvora at 2. Unix and DOS lines may stand
// in one listing, and a DOS folder has size 0.
TEST(FtpList, TotalRuleAndEntryKinds) {
  FtpScript script;
  script.listing =
      "total 12\r\n"
      "total 5 is a name here\r\n"
      "-rw-r--r--   1 ftp ftp  1048576 Mar  5 12:30 lesson.exe\r\n"
      "03-05-04  12:30PM       <DIR>          Tuvora\r\n";
  ScriptedFtpPeer peer(script);
  FtpClient client;
  ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
  ASSERT_EQ(client.List(), 0);
  ASSERT_EQ(client.GetEntryCount(), 3);
  FtpListEntry entry;
  ASSERT_EQ(client.GetEntry(1, &entry), 0);
  EXPECT_STREQ(entry.name, "lesson.exe");
  EXPECT_EQ(entry.size, 1048576);
  ASSERT_EQ(client.GetEntry(2, &entry), 0);
  EXPECT_STREQ(entry.name, "Tuvora");
  EXPECT_TRUE(entry.directory);
  EXPECT_EQ(entry.size, 0);
  // The index starts at 0, so 3 is one past the end and gives 1.
  EXPECT_EQ(client.GetEntry(3, &entry), 1);
}

}  // namespace

namespace {

// At a byte a second the 306 bytes would take about five minutes. The deadline counts from the
// start of the reply and not from the last byte, so Login ends after 1.5 seconds with 3, the code
// for no greeting.
TEST(FtpHostileServer, AGreetingDrippedAByteASecondEndsAtTheReplyDeadline) {
  FtpScript script;
  script.greeting = "220 " + std::string(300, 'x') + "\r\n";
  script.dripMs = 1000;
  script.dripGreeting = true;
  ScriptedFtpPeer peer(script);
  FtpClient client;
  client.SetLimits(SmallLimits());
  const auto start = Clock::now();
  EXPECT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 3);
  const double took = SecondsSince(start);
  // The lower bound shows that the deadline ended the wait and not some earlier failure; the upper
  // one leaves room for a slow machine.
  EXPECT_GE(took, 1.4);
  EXPECT_LT(took, 4.0);
}

// At 100 ms a byte a line of 7 bytes takes 0.7 seconds, within the 1.5 allowed, but all 41 lines
// would take about 29. A deadline that began anew with each line would never strike.
TEST(FtpHostileServer, AMultiLineReplyIsBoundedAsAWhole) {
  // Every line arrives in time, the reply as a whole does not.
  FtpScript script;
  std::string greeting;
  for (int i = 0; i < 40; ++i) greeting += "220-x\r\n";
  script.greeting = greeting + "220 ready\r\n";
  script.dripMs = 100;
  script.dripGreeting = true;
  ScriptedFtpPeer peer(script);
  FtpClient client;
  client.SetLimits(SmallLimits());
  const auto start = Clock::now();
  EXPECT_NE(client.Login(peer.Host(), "anonymous", "x", ""), 0);
  EXPECT_LT(SecondsSince(start), 4.0);
}

// One byte a second is far below the 100 required, so the transfer ends after the first window or
// soon after it, with a handful of bytes received instead of 300.
TEST(FtpHostileServer, ADataStreamBelowTheLeastRateIsStopped) {
  FtpScript script;
  script.payload = std::string(300, 'd');
  script.dripMs = 1000;
  script.dripData = true;
  ScriptedFtpPeer peer(script);
  const fs::path file = TempFile("drip");
  FtpClient client;
  client.SetLimits(SmallLimits());
  ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
  // Started after the login, so that only the transfer is timed.
  const auto start = Clock::now();
  EXPECT_EQ(client.RetrieveFile("lesson.sh", file.string()), FtpClient::kTransferFailed);
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_LT(client.GetReceivedBytes(), 10);
  fs::remove(file);
}

// The result is the same in all three cases, so the byte count and the presence of RETR tell
// whether the transfer was cut short or never begun.
TEST(FtpHostileServer, SizesAreBoundedListedOrNot) {
  struct Case {
    const char* name;
    std::string listing;
    long extra;
    long maxReceived;
    bool retrieved;  // whether RETR was sent at all
  };
  const Case cases[] = {
      // No size listed: the largest installer size (100,000 here) stops a stream of 5 MB.
      {"no size listed", "", 5L << 20, 100000, true},
      // A stream longer than its listed size stops there.
      {"more than listed", "-rw-r--r--   1 ftp ftp     1000 Mar  5 12:30 lesson.sh\r\n", 5L << 20, 1000, true},
      // A listed size above the largest is refused before the transfer.
      {"listed too large", "-rw-r--r--   1 ftp ftp  9000000 Mar  5 12:30 lesson.sh\r\n", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtpScript script;
    script.listing = c.listing;
    // As long as the size listed in the second case, so that the extra data begins exactly where
    // that transfer has to stop.
    script.payload = Bytes(1000);
    script.extraData = c.extra;
    ScriptedFtpPeer peer(script);
    const fs::path file = TempFile("huge");
    {
      FtpSession session;
      session.SetLimits(SmallLimits());
      ASSERT_EQ(session.Login(peer.Host(), "anonymous", "x", ""), 0);
      EXPECT_EQ(session.Download("lesson.sh", file.string()), FtpClient::kTransferFailed);
      EXPECT_LE(session.GetReceivedBytes(), c.maxReceived);
    }
    EXPECT_EQ(Has(peer.Verbs(), "RETR"), c.retrieved);
    // A refused download need not leave a file, and file_size would throw without one.
    if (c.retrieved) {
      EXPECT_LE(static_cast<long>(fs::file_size(file)), c.maxReceived);
    }
    fs::remove(file);
  }
}

// The refusal comes over the control connection while the client waits for a data connection that
// will never come. The client has to notice it there and return 3 at once. The limits are left at
// their defaults, so the short time is not owed to a small deadline.
TEST(FtpHostileServer, ARefusedListStopsTheWaitForTheDataConnection) {
  FtpScript script;
  script.replies["LIST"] = "550 no listing here\r\n";
  ScriptedFtpPeer peer(script);
  FtpClient client;
  ASSERT_EQ(client.Login(peer.Host(), "anonymous", "x", ""), 0);
  const auto start = Clock::now();
  EXPECT_EQ(client.List(), 3);
  EXPECT_LT(SecondsSince(start), 2.0);
  // The control connection goes on.
  EXPECT_EQ(client.ChangeDir("b"), 0);
}

}  // namespace
