/*
 * Builds the version tag and looks it up in a list by plain substring search.
 */
#include "game/core/VersionTag.h"

std::string VersionTag::Build(std::string_view platform, std::string_view version) {
  std::string tag;
  // The 3 covers two commas and the underscore: "a" and "1.4.2" need 1 + 5 + 3 = 9 characters.
  tag.reserve(platform.size() + version.size() + 3);
  tag.append(",").append(platform).append("_").append(version).append(",");
  return tag;
}

std::string VersionTag::Current() { return Build(Platform(), kApplicationVersion); }

std::string_view VersionTag::Platform() {
#if defined(__ANDROID__)
  return "a";
#else
  return "i";
#endif
}

bool VersionTag::IsListed(std::string_view list, std::string_view tag) {
  return list.find(tag) != std::string_view::npos;
}
