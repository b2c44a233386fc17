/*
 * Turns a request body into a checked EventBatch, or into a message about the first problem found.
 * Parse checks id, stream and the events array before it looks into any event; CheckEvent and
 * CheckParams then return an empty string for success. One bad event refuses the whole batch.
 */
#include "platform/devserver/EventBatch.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/EventRules.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;  // keeps the parameters in the order they were sent

std::string CheckParams(const Json& params) {
  if (!params.is_object()) return "\"params\" is not an object";
  if (params.size() > platform::EventRules::kMaxParams) return "more than 25 parameters";
  for (const auto& [name, value] : params.items()) {
    if (!platform::EventRules::IsValidName(name)) return "bad parameter name '" + name + "'";
    if (value.is_string()) {
      if (value.get_ref<const std::string&>().size() > platform::EventRules::kMaxTextLength) {
        return "the text of '" + name + "' is longer than 100 characters";
      }
    } else if (!value.is_number()) {
      // Booleans, nulls, arrays and nested objects end up here.
      return "'" + name + "' is neither text nor a number";
    }
  }
  return {};
}

// Fills `out` only after all checks have passed. "params" and "user" may be absent, but must be
// objects when present.
std::string CheckEvent(const Json& event, CollectedEvent& out) {
  if (!event.is_object()) return "not an object";
  const auto name = event.find("name");
  if (name == event.end() || !name->is_string() ||
      !platform::EventRules::IsValidName(name->get<std::string>())) {
    return "no valid \"name\"";
  }
  const auto time = event.find("time");
  // 5 is accepted; 5.0 and "5" are not.
  if (time == event.end() || !time->is_number_integer()) return "no whole-number \"time\"";
  if (const auto params = event.find("params"); params != event.end()) {
    if (std::string problem = CheckParams(*params); !problem.empty()) return problem;
  }
  if (const auto user = event.find("user"); user != event.end() && !user->is_object()) {
    return "\"user\" is not an object";
  }
  out.name = name->get<std::string>();
  out.time = time->get<std::int64_t>();
  // The whole event is written again as one compact line, so fields that were not checked are kept
  // as well.
  out.json = event.dump(-1, ' ', false, Json::error_handler_t::replace);
  return {};
}

}  // namespace

bool EventBatch::Parse(std::string_view body, EventBatch& batch, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const Json document = Json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "the body is not a JSON object";
    return false;
  }
  const auto id = document.find("batch");
  // The order matters: get_ref throws on a value that is not a string, so is_string has to come
  // first.
  if (id == document.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
      id->get_ref<const std::string&>().size() > kMaxIdLength) {
    error = "no valid \"batch\" id";
    return false;
  }
  const auto stream = document.find("stream");
  if (stream == document.end() || !stream->is_string() ||
      !platform::EventRules::IsValidName(stream->get_ref<const std::string&>())) {
    error = "no valid \"stream\"";
    return false;
  }
  const auto events = document.find("events");
  // An empty array passes and gives a batch without events.
  if (events == document.end() || !events->is_array() || events->size() > kMaxEvents) {
    error = "no \"events\" array (of at most " + std::to_string(kMaxEvents) + ")";
    return false;
  }
  // From here `batch` is being changed, so after a false result it may be partly filled and must
  // not be used.
  batch.id = id->get<std::string>();
  batch.stream = stream->get<std::string>();
  batch.events.clear();
  batch.events.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    CollectedEvent event;
    if (std::string problem = CheckEvent((*events)[i], event); !problem.empty()) {
      // The index counts from 0: a fault in the second event reads "event 1: ...".
      error = "event " + std::to_string(i) + ": " + problem;
      return false;
    }
    event.stream = batch.stream;
    event.batch = batch.id;
    batch.events.push_back(std::move(event));
  }
  return true;
}

}  // namespace devserver
