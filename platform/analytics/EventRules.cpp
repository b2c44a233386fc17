/*
 * Checks names and texts against fixed limits and builds a readable sentence for the first one
 * broken. The helpers return only the tail of that sentence, such as "is empty", and an empty
 * string means no problem; Check and CheckUserProperty put the subject in front. Lengths are
 * counted in bytes, as string_view does.
 */
#include "platform/analytics/EventRules.h"

namespace platform {
namespace {

// Plain ranges give ASCII only, whatever the locale, so each byte of a multi-byte UTF-8 letter is
// refused.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The empty test has to come first, as front() needs at least one character. For example level_2
// passes, while 2nd and _a fail on their first character.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > EventRules::kMaxNameLength) {
    return "has " + std::to_string(name.size()) + " characters (at most " +
           std::to_string(EventRules::kMaxNameLength) + ")";
  }
  if (!IsLetter(name.front())) return "does not start with a letter";
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_')
      return "holds a character other than letters, digits and '_'";
  }
  return {};
}

// An empty text passes, and so does one of exactly 100 bytes; 101 gives a message.
std::string TextProblem(std::string_view text) {
  if (text.size() <= EventRules::kMaxTextLength) return {};
  return "is " + std::to_string(text.size()) + " characters long (at most " +
         std::to_string(EventRules::kMaxTextLength) + ")";
}

}  // namespace

bool EventRules::IsValidName(std::string_view name) {
  return NameProblem(name).empty();
}

std::string EventRules::Check(std::string_view eventName, std::span<const EventParam> params) {
  // Built only on failure: a valid event allocates nothing here.
  const auto fail = [eventName](const std::string& what) {
    return "event " + Quoted(eventName) + ": " + what;
  };
  if (std::string problem = NameProblem(eventName); !problem.empty()) return fail("the name " + problem);
  if (params.size() > kMaxParams) {
    return fail(std::to_string(params.size()) + " parameters (at most " + std::to_string(kMaxParams) + ")");
  }
  for (const EventParam& param : params) {
    if (std::string problem = NameProblem(param.name); !problem.empty()) {
      return fail("parameter name " + Quoted(param.name) + " " + problem);
    }
    // Numbers have no limit here; only text values are measured.
    if (const auto* text = std::get_if<std::string_view>(&param.value)) {
      if (std::string problem = TextProblem(*text); !problem.empty()) {
        return fail("the value of " + Quoted(param.name) + " " + problem);
      }
    }
  }
  return {};
}

std::string EventRules::CheckUserProperty(std::string_view name, std::string_view value) {
  const auto fail = [name](const std::string& what) { return "user property " + Quoted(name) + ": " + what; };
  if (std::string problem = NameProblem(name); !problem.empty()) return fail("the name " + problem);
  if (std::string problem = TextProblem(value); !problem.empty()) return fail("the value " + problem);
  return {};
}

}  // namespace platform
