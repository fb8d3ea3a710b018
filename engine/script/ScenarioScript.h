// Scenario scripts: the text format (one command a line), its tokenizer and its loader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One command of a script: its 1-based line number in the file and its words, quotes removed.
struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

struct ParsedScript {
  std::string file;
  /// Words of a first line "#! ARGS": extra command-line arguments for whoever starts the script.
  std::vector<std::string> extraArgs;
  std::vector<ScriptLine> lines;
};

/// Splits one line into words: blanks separate words, "double quotes" make one word (with \"
/// and \n and \\ inside), '#' outside quotes starts a comment. Returns an error text or none.
std::optional<std::string> TokenizeLine(std::string_view line, std::vector<std::string>& words);

/// Parses TEXT; on a malformed line, ERROR is "FILE:LINE: what is wrong" and none is returned.
std::optional<ParsedScript> ParseScript(std::string_view text, const std::string& file, std::string& error);

/// The text of the script FILE, which must be a regular file (a folder would pass as an empty
/// script, a FIFO would hang the start); on a fault ERROR is one line naming FILE. The text is
/// read before it is parsed because its "#!" line may change the run's command line.
std::optional<std::string> ReadScriptText(const std::string& file, std::string& error);

}  // namespace engine
