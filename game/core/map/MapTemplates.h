#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AssetLoadContext;
}

/// Which template a placed object's class names. Every data template under "templates/" (any
/// depth) is known by its file name without extension: the class "CheckPoint1" is
/// "templates/map/CheckPoint1". A class holding '/' names its path under "templates/" outright.
/// Two templates with the same name are refused, so a class never means two things.
class MapTemplates {
 public:
  static constexpr std::string_view kFolder = "templates";

  /// The index of the asset folder's templates (an asset: "templates" of this type), any thread.
  static std::shared_ptr<const MapTemplates> Load(engine::AssetLoadContext& context);

  /// The asset path of the template for `className`; empty when none.
  std::string PathOf(std::string_view className) const;
  std::size_t size() const { return paths_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> paths_;  // class name -> asset path
};
