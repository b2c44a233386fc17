#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Appends JSON values to a text without building a document, so a reused buffer makes event lines
/// without allocating. Strings are escaped; bytes that are not valid UTF-8 become U+FFFD, so the
/// collector's parser never rejects a whole batch for one bad byte.
namespace JsonText {

void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, std::int64_t value);
/// Shortest text that reads back as the same double; NaN and infinities (not JSON) become null.
void AppendDouble(std::string& out, double value);

}  // namespace JsonText
}  // namespace platform
