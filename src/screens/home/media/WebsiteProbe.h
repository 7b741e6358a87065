// The online-resources screen's check of the publisher's site: a TCP connection opened to a host
// and port and closed at once, nothing sent. It runs on a worker thread of its own, so the screen
// never waits: the host's name is resolved there and the connection attempt is given up after a
// second. Nobody uses the result; tests wait for the probes to end.
#pragma once

#include <string>

inline constexpr int kWebsiteProbeTimeoutMs = 1000;

// Starts one probe; a port outside 1-65535 or an empty host starts none.
void StartWebsiteProbe(const std::string& host, int port);
// How many probes are still running.
int RunningWebsiteProbes();
