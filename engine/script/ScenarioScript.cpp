// Tokenizer and loader for scenario scripts.
#include "engine/script/ScenarioScript.h"

#include "engine/core/TextEscape.h"
#include "engine/core/TextFile.h"

namespace engine {

// Turns the text of a scenario script into numbered lines of words. ParseScript cuts the text at
// newlines and gives each line to TokenizeLine, which reports a bare reason on failure;
// ParseScript puts the file and line number in front and gives up at the first bad line.
// ReadScriptText only fetches the text, so the caller runs it first and passes its result on.
std::optional<std::string> TokenizeLine(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word would start: "a #b" gives the word "a", while "a#b" stays one word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          if (i >= line.size()) return "a backslash ends the line inside quotes";
          char e = line[i++];
          if (e == 'n')
            word += '\n';
          else if (e == '"' || e == '\\')
            word += e;
          else
            return std::string("unknown escape \\") + e + " inside quotes";
        } else {
          word += q;
        }
      }
      if (!closed) return "a quoted text is not closed";
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        return "a quoted text must be followed by a blank";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') return "a quote inside a word";
        word += line[i++];
      }
    }
    // Reached for an empty pair of quotes too, so "" counts as a word.
    words.push_back(std::move(word));
  }
  return std::nullopt;
}

std::optional<ParsedScript> ParseScript(std::string_view text, const std::string& file, std::string& error) {
  ParsedScript script;
  script.file = file;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    std::vector<std::string> words;
    if (number == 1 && line.starts_with("#!")) {
      // The "#!" is cut off first; left in place, its '#' would make the whole line a comment.
      if (auto e = TokenizeLine(line.substr(2), words)) {
        error = EscapeControl(file + ":1: " + *e);
        return std::nullopt;
      }
      script.extraArgs = std::move(words);
    } else {
      if (auto e = TokenizeLine(line, words)) {
        error = EscapeControl(file + ":" + std::to_string(number) + ": " + *e);
        return std::nullopt;
      }
      // Blank and comment lines are dropped but still counted, so in "a\n\nb" the second command
      // keeps number 3.
      if (!words.empty()) script.lines.push_back(ScriptLine{number, std::move(words)});
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  return script;
}

std::optional<std::string> ReadScriptText(const std::string& file, std::string& error) {
  std::string whyNot;
  std::optional<std::string> text = ReadRegularFile(file, whyNot);
  if (!text) error = EscapeControl("cannot read script " + file + (whyNot.empty() ? "" : ": " + whyNot));
  return text;
}

}  // namespace engine
