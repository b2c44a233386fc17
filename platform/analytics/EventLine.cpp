/*
 * Builds the JSON text of an event straight into the caller's string, going through the fields in
 * a fixed order and picking the JSON form of each parameter from the type its variant holds.
 */
#include "platform/analytics/EventLine.h"

#include "platform/analytics/JsonText.h"

namespace platform {
namespace {

void AppendValue(std::string& out, const EventValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    JsonText::AppendString(out, *text);
  } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    JsonText::AppendInt(out, *whole);
  } else {
    // Only double is left of the three alternatives, so this get cannot throw.
    JsonText::AppendDouble(out, std::get<double>(value));
  }
}

}  // namespace

void AppendEventLine(std::string& out, std::int64_t timeMillis, std::string_view name,
                     std::span<const EventParam> params, std::span<const UserProperty> userProperties) {
  out.append("{\"time\":");
  JsonText::AppendInt(out, timeMillis);
  out.append(",\"name\":");
  JsonText::AppendString(out, name);
  out.append(",\"params\":{");
  for (std::size_t i = 0; i < params.size(); ++i) {
    // The comma goes before each entry but the first, so an empty list gives {} and two entries
    // have one comma between them.
    if (i > 0) out.push_back(',');
    JsonText::AppendString(out, params[i].name);
    out.push_back(':');
    AppendValue(out, params[i].value);
  }
  out.append("},\"user\":{");
  for (std::size_t i = 0; i < userProperties.size(); ++i) {
    if (i > 0) out.push_back(',');
    JsonText::AppendString(out, userProperties[i].first);
    out.push_back(':');
    JsonText::AppendString(out, userProperties[i].second);
  }
  out.append("}}\n");
}

}  // namespace platform
