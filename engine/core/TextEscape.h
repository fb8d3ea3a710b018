// Outside text (a script's words, a file name, a profile key, a content file) made safe for a
// terminal and a log: one line, no control sequences, valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// TEXT with everything a terminal or a log reader could take for layout or a command written
/// as a visible escape, so that a line quoting outside text stays one line and cannot fake
/// another: \n, \r and \t; the other C0 controls and DEL as \xNN; the C1 controls (U+0080 to
/// U+009F) and the line and paragraph separators (U+2028, U+2029) as \uNNNN; every byte that
/// is not part of well-formed UTF-8 (a stray continuation, a truncated or overlong sequence, a
/// surrogate, past U+10FFFF) as \xNN. Everything else, other text included, passes as it is.
/// The result is always valid UTF-8.
std::string EscapeControl(std::string_view text);

}  // namespace engine
