#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/devserver/CollectorDatabase.h"

namespace devserver {

/// A batch as POST /events carries it, checked: an id, a stream name, and events that each have a
/// valid name, a whole-number time and parameters within the analytics limits.
struct EventBatch {
  std::string id;
  std::string stream;
  std::vector<CollectedEvent> events;

  static constexpr std::size_t kMaxIdLength = 200;
  static constexpr std::size_t kMaxEvents = 10000;

  /// False, with `error` saying what is wrong and where, for anything else.
  static bool Parse(std::string_view body, EventBatch& batch, std::string& error);
};

}  // namespace devserver
