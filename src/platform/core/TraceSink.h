// The trace sink: where the program's diagnostic lines go.
//
// The environment setting ORV_TRACE names it: "stderr", or a file path (lines are appended).
// Unset or empty, nothing is written and TraceEnabled() is false, so callers can skip their
// formatting. Lines are written whole, one at a time under a short lock, from any thread; the
// text is written as given (callers end their lines themselves), as UTF-8.
// Tests install a responder instead, which receives every line.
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
