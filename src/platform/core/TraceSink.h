// The trace sink: where the program's diagnostic lines go.
//
// The environment setting ORV_TRACE names it: "stderr", or a file path (lines are appended).
// Unset or empty, nothing is written and TraceEnabled() is false, so callers can skip their
// formatting. Lines are written whole, one at a time under a short lock, from any thread, as
// UTF-8; a text that does not end with a line break gets one, so calls never run together
// (an empty text writes nothing). Tests install a responder instead, which receives every
// text as given.
#pragma once

#include <functional>
#include <string_view>

namespace plat {

// The two kinds of line (the values the trace viewer protocol used).
enum class TraceChannel { Normal = 0, Error = 1 };

using TraceResponder = std::function<void(TraceChannel, std::wstring_view)>;

bool TraceEnabled();
void TraceWrite(TraceChannel channel, std::wstring_view line);

// Replaces the sink named by ORV_TRACE: "stderr", a file path, or empty for none.
// A file that cannot be opened leaves the sink off and says so once on standard error.
void ConfigureTrace(std::string_view target);

// While a responder is installed every line goes to it (and nowhere else); empty removes it.
void SetTraceResponder(TraceResponder responder);

}  // namespace plat
