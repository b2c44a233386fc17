#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;

/// Reader of the skeleton JSON format (SkeletonFormat.md). Strict: unknown keys, unknown names,
/// keys out of time order and malformed values are errors naming their JSON path, so a typo in a
/// generated or hand-written file never passes silently.
class SkeletonJson {
 public:
  static std::shared_ptr<const SkeletonData> Read(std::string_view text, std::string& error);
};

}  // namespace engine
