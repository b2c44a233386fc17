#pragma once
#include <string>
#include <string_view>

/// The text that names this build in the remote version lists: ",{platform}_{version}," with the
/// platform "a" on Android and "i" elsewhere (",a_1.4.2,"). A list names a build when it holds its
/// tag as a substring; the commas keep 1.4 from matching 1.4.2.
class VersionTag {
 public:
  /// The application's version text; keep it equal to the Android build's versionName.
  static constexpr std::string_view kApplicationVersion = "1.0.0";

  static std::string Build(std::string_view platform, std::string_view version);
  /// This build's tag.
  static std::string Current();
  /// "a" on Android, "i" on any other platform.
  static std::string_view Platform();
  static bool IsListed(std::string_view list, std::string_view tag);
};
