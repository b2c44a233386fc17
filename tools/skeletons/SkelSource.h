#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace skelgen {

/// Compiles skeleton text sources (the ".skel" language, see assets/anim/src/README.md) into the
/// engine's skeleton JSON. Several files may feed one data set (the skeleton, then a skin list);
/// each is read in order as if they were one. Errors are thrown as std::runtime_error with
/// "file:line: message".
class SkelSource {
 public:
  void Read(const std::filesystem::path& file);
  /// The data set as the engine reads it (keys in a stable order, so output is reproducible).
  nlohmann::ordered_json Build() const;

 private:
  struct Key {
    double time;
    std::vector<std::string> values;
    std::string curve;
  };
  struct Channel {
    std::string kind;    // rotate, translate, scale, color, attachment
    std::string target;  // bone or slot
    std::vector<Key> keys;
  };
  struct Animation {
    std::string name;
    double duration = -1;
    bool fullPose = false;
    std::vector<Channel> channels;
    std::vector<std::pair<double, std::string>> events;
  };
  struct Skin {
    std::string name;
    nlohmann::ordered_json attachments = nlohmann::ordered_json::object();
    nlohmann::ordered_json tints = nlohmann::ordered_json::object();
  };

  void Line(const std::string& where, const std::vector<std::string>& words);
  Skin& CurrentSkin(const std::string& where);
  Animation& CurrentAnimation(const std::string& where);
  std::vector<std::string> Targets(const std::string& list, bool slots, const std::string& where) const;
  bool HasBone(const std::string& name) const;
  bool HasSlot(const std::string& name) const;
  /// The slot's setup colour times `hex`, as the engine's "rrggbbaa".
  std::string TimesSetupColor(const std::string& slot, const std::string& hex, const std::string& where) const;

  std::string name_;
  nlohmann::ordered_json bones_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json slots_ = nlohmann::ordered_json::array();
  std::vector<std::string> boneNames_, slotNames_, events_;
  std::vector<Skin> skins_;
  std::vector<std::pair<std::string, nlohmann::ordered_json>> parts_;
  std::vector<Animation> animations_;
  enum class Section { None, Skin, Animation } section_ = Section::None;
};

}  // namespace skelgen
