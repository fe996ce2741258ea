/*
 * Scans the sources of one folder as plain text with regular expressions; nothing is compiled or
 * run. Read blanks the comments of the .cpp and .h files, gathers the named integer constants of
 * them all, and only then looks for the sending calls, since a call in one file may name a
 * constant from another. The argument that carries the code goes to Resolve, which splits
 * conditionals, takes literals and constants, and hands variables to ResolveVariable, which calls
 * Resolve again for each value it follows.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// The text codes the local servers can send, read from their sources: the
// arguments of the calls that send one (SendTextCode, RefusedWith, an
// enter-game failure's set_id, the account server's Fail), followed through
// the named constants, the variables assigned before and both branches of
// a conditional. A code the reading cannot follow is reported with where it
// stands, so a new way of sending one must be made readable here rather
// than go unchecked. Test code; one thread.
class ServerTextCodes {
 public:
  // Code -> where it is sent ("file:line").
  std::map<int32_t, std::set<std::string>> codes;
  // What could not be followed, with where.
  std::vector<std::string> unresolved;

  // Reads the folder itself, not its subfolders. A folder that cannot be opened makes
  // directory_iterator throw instead of giving an empty result.
  static ServerTextCodes Read(const std::filesystem::path& folder) {
    ServerTextCodes found;
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream in(entry.path());
      sources[entry.path().filename().string()] =
          WithoutComments(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    for (const auto& [file, text] : sources) found.ReadConstants(file, text);
    for (const auto& [file, text] : sources) found.ReadSinks(file, text);
    return found;
  }

 private:
  struct Sink {
    std::regex call;
    // Counted from 0, so 1 means the second argument.
    size_t argument;
  };

  // The source with its comments blanked, string and character literals kept.
  static std::string WithoutComments(const std::string& text) {
    // Blanked in place rather than cut out, so offsets and newlines stay where they were and Line
    // gives the real line number.
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
      // Literals are stepped over first, so a // inside a string is not taken for a comment.
      if (out[i] == '"' || out[i] == '\'') {
        const char quote = out[i];
        for (++i; i < out.size() && out[i] != quote; ++i) {
          if (out[i] == '\\') ++i;
        }
      } else if (out.compare(i, 2, "//") == 0) {
        for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
      } else if (out.compare(i, 2, "/*") == 0) {
        const size_t end = out.find("*/", i + 2);
        const size_t stop = end == std::string::npos ? out.size() : end + 2;
        for (; i < stop; ++i) {
          if (out[i] != '\n') out[i] = ' ';
        }
      }
    }
    return out;
  }

  static int Line(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }

  static std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
  }

  void ReadConstants(const std::string& file, const std::string& text) {
    // Takes only a plain decimal integer, as in constexpr int32_t kFull = 12; or kFull{12};. A
    // constant given by an expression is left out.
    static const std::regex kConstant(R"(\bconst(?:expr)?\b[^;=\n]*\b(k[A-Z]\w*)\s*(?:=|\{)\s*(-?\d+)\s*\}?\s*;)");
    for (std::sregex_iterator it(text.begin(), text.end(), kConstant), end; it != end; ++it) {
      // A set, so a value repeated in a file still counts once, while two different values make
      // the name ambiguous there.
      constants_[(*it)[1]][file].insert(std::stoi((*it)[2]));
    }
  }

  // The arguments of the call whose opening parenthesis is at open.
  static std::vector<std::string> Arguments(const std::string& text, size_t open) {
    // Starts with one empty argument, so a call without arguments gives one empty string, not an
    // empty list.
    std::vector<std::string> arguments(1);
    int depth = 0;
    // For (a, f(b, c), d) the comma inside f is met at depth 1 and stays, which gives a, then f(b,
    // c), then d.
    for (size_t i = open + 1; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        arguments.back() += c;
        // Commas and brackets inside a string are copied without being counted. The loop stops on
        // the closing quote, which the append at the bottom adds, as c still holds the same
        // character.
        for (++i; i < text.size() && text[i] != '"'; ++i) arguments.back() += text[i];
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        arguments.emplace_back();
        continue;
      }
      arguments.back() += c;
    }
    for (std::string& argument : arguments) argument = Trim(argument);
    return arguments;
  }

  void ReadSinks(const std::string& file, const std::string& text) {
    static const std::vector<Sink> kSinks = {
        {std::regex(R"(\bSendTextCode\s*\()"), 1},
        {std::regex(R"(\bRefusedWith\s*\()"), 0},
        {std::regex(R"(\bfail\.set_id\s*\()"), 0},
        {std::regex(R"(\bFail\s*\(\s*response\s*,)"), 2},
    };
    // A declaration or definition names a type just before the function.
    static const std::regex kDeclared(R"((void|std::string|\]\])\s*$)");
    for (const Sink& sink : kSinks) {
      for (std::sregex_iterator it(text.begin(), text.end(), sink.call), end; it != end; ++it) {
        const auto at = static_cast<size_t>(it->position());
        // On the first line rfind finds no newline and gives npos; adding 1 wraps to 0, the start
        // of the text.
        const size_t lineStart = text.rfind('\n', at) + 1;
        if (std::regex_search(text.substr(lineStart, at - lineStart), kDeclared)) continue;
        const size_t open = text.find('(', at);
        const std::vector<std::string> arguments = Arguments(text, open);
        const std::string where = file + ":" + std::to_string(Line(text, at));
        if (arguments.size() <= sink.argument) {
          unresolved.push_back(where + ": too few arguments");
          continue;
        }
        Resolve(file, text, arguments[sink.argument], where, 0);
      }
    }
  }

  // The top-level '?' of a conditional and its ':'; npos when none.
  static std::pair<size_t, size_t> Conditional(const std::string& expression) {
    // In a ? b ? 1 : 2 : 3 the second ? raises nested to 1, the first colon takes it back to 0,
    // and the last colon is the one returned.
    int depth = 0;
    size_t question = std::string::npos;
    int nested = 0;
    for (size_t i = 0; i < expression.size(); ++i) {
      const char c = expression[i];
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
      if (depth != 0) continue;
      // Steps over ::, whose colons would otherwise end the conditional, as in a ? ns::kX : kY.
      if (c == ':' && i + 1 < expression.size() && expression[i + 1] == ':') {
        ++i;
        continue;
      }
      if (c == '?') {
        if (question == std::string::npos) question = i;
        else ++nested;
      } else if (c == ':' && question != std::string::npos) {
        if (nested == 0) return {question, i};
        --nested;
      }
    }
    return {std::string::npos, std::string::npos};
  }

  void Resolve(const std::string& file, const std::string& text, std::string expression, const std::string& where,
               int depth) {
    expression = Trim(expression);
    while (!expression.empty() && (expression.front() == '*' || expression.front() == '(') &&
           (expression.front() == '*' || expression.back() == ')')) {
      if (expression.front() == '(') expression = expression.substr(1, expression.size() - 2);
      else expression = expression.substr(1);
      expression = Trim(expression);
    }
    // Each branch and each variable step adds one to the depth. Without the limit, code = other;
    // and other = code; would call each other forever; here they stop at depth 5 and are reported.
    if (depth > 4) return unresolved.push_back(where + ": too deep at " + expression);
    if (const auto [question, colon] = Conditional(expression); question != std::string::npos) {
      // The condition is not evaluated, so both branches count as sent. In a ? 1 : b ? 2 : 3 the
      // second half is a conditional again and is split one level deeper.
      Resolve(file, text, expression.substr(question + 1, colon - question - 1), where, depth + 1);
      Resolve(file, text, expression.substr(colon + 1), where, depth + 1);
      return;
    }
    int32_t literal = 0;
    const auto [end, failure] = std::from_chars(expression.data(), expression.data() + expression.size(), literal);
    // The number must fill the whole expression: 12 + n stops after the 12 and falls through to
    // the name check, which reports it.
    if (failure == std::errc() && end == expression.data() + expression.size()) {
      // A literal 0 is neither recorded nor reported.
      if (literal != 0) codes[literal].insert(where);
      return;
    }
    static const std::regex kName(R"(^(?:\w+::)*(\w+)$)");
    std::smatch name;
    // Qualifiers are dropped, so ns::kFull is looked up as kFull. A call or a sum is no name and
    // is reported as it stands.
    if (!std::regex_match(expression, name, kName)) return unresolved.push_back(where + ": " + expression);
    const std::string identifier = name[1];
    if (identifier.size() > 1 && identifier[0] == 'k' && std::isupper(static_cast<unsigned char>(identifier[1]))) {
      if (const std::optional<int32_t> value = Constant(file, identifier)) {
        codes[*value].insert(where);
      } else {
        unresolved.push_back(where + ": no single value for " + identifier);
      }
      return;
    }
    ResolveVariable(file, text, identifier, where, depth);
  }

  // Every value assigned to the variable in the file; texts (refusals of the
  // plain failure) and codes relayed from a refusal's text are passed over.
  void ResolveVariable(const std::string& file, const std::string& text, const std::string& variable,
                       const std::string& where, int depth) {
    // Searches the whole file, not just the function around the call, so variables of the same
    // name elsewhere in it count too. The (?!=) keeps code == 5 from being read as an assignment.
    const std::regex assigned("\\b" + variable + R"(\s*(?:=(?!=)|\{)\s*([^;]*);)");
    bool any = false;
    for (std::sregex_iterator it(text.begin(), text.end(), assigned), end; it != end; ++it) {
      const auto at = static_cast<size_t>(it->position());
      // A dot before the name makes it a member of some object, as in reply.code = 5, and not this
      // variable.
      if (at > 0 && std::string("!<>=.").find(text[at - 1]) != std::string::npos) continue;
      std::string value = Trim((*it)[1]);
      // For code{5}; the capture is 5} and loses its brace here.
      if (!value.empty() && value.back() == '}') value.pop_back();
      // Set before the filter below, so a variable that is only ever given texts is not reported
      // as unassigned.
      any = true;
      if (value.empty() || value.find('"') != std::string::npos || value.find("RefusalCode(") != std::string::npos ||
          value.find(".Error()") != std::string::npos) {
        continue;
      }
      Resolve(file, text, value, where, depth + 1);
    }
    if (!any) unresolved.push_back(where + ": nothing assigned to " + variable);
  }

  // A single value in the asking file wins; otherwise all files together must agree on one. With
  // kFull as 3 in a.cpp and 5 in b.cpp, a call in a.cpp gets 3 and a call in c.cpp gets nothing.
  [[nodiscard]] std::optional<int32_t> Constant(const std::string& file, const std::string& name) const {
    const auto found = constants_.find(name);
    if (found == constants_.end()) return std::nullopt;
    if (const auto local = found->second.find(file); local != found->second.end() && local->second.size() == 1) {
      return *local->second.begin();
    }
    std::set<int32_t> values;
    for (const auto& [definedIn, defined] : found->second) values.insert(defined.begin(), defined.end());
    if (values.size() != 1) return std::nullopt;
    return *values.begin();
  }

  // Constant name -> file -> its values there.
  std::map<std::string, std::map<std::string, std::set<int32_t>>> constants_;
};

}  // namespace e2e
