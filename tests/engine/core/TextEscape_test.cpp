// Outside text reaches a terminal and the log as one visible line of valid UTF-8, whatever bytes
// it holds.
#include <gtest/gtest.h>

#include "engine/core/TextEscape.h"

namespace {

TEST(TextEscape, ControlsSeparatorsAndBrokenUtf8BecomeVisibleEscapes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"a\n[error] injected", "a\\n[error] injected"},
      {"cr\rtab\t", "cr\\rtab\\t"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b[2J\x07", "\\x1b[2J\\x07"},
      {"del\x7f", "del\\x7f"},
      // C1 controls: NEL breaks a line for some readers, CSI starts a terminal command.
      {"next\xc2\x85line", "next\\u0085line"},
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},
      {"\xc2\x80\xc2\x9f", "\\u0080\\u009f"},
      {"line\xe2\x80\xa8sep\xe2\x80\xa9para", "line\\u2028sep\\u2029para"},
      // Not UTF-8: each byte that starts no well-formed sequence is written on its own.
      {"key\xff", "key\\xff"},
      {"\x80lead", "\\x80lead"},
      {"cut\xe2\x80", "cut\\xe2\\x80"},
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong, three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xc3(", "\\xc3("},
      // Everything else passes as it is.
      {"plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9c text", "plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9c text"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      {"back\\slash \"quoted\"", "back\\slash \"quoted\""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::EscapeControl(c.text), c.escaped) << c.escaped;
}

}  // namespace
