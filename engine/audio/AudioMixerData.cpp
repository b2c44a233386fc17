/*
 * Turns JSON text into a mixer layout of groups and snapshots, linked by group index. Parse reads
 * the groups first, because snapshot volumes are stored by group index and need the full list. A
 * problem makes it return null with a message, so a caller gets a complete layout or none.
 */
#include "engine/audio/AudioMixerData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Linear search in which the first match wins and -1 means none.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

int AudioMixerData::FindGroup(std::string_view name) const { return IndexOf(groups_, name); }
int AudioMixerData::FindSnapshot(std::string_view name) const { return IndexOf(snapshots_, name); }

int AudioMixerData::FindExposed(std::string_view name) const {
  // Groups without an exposed name hold an empty string, which an empty query must not match.
  const auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return !g.exposed.empty() && g.exposed == name; });
  return it == groups_.end() ? -1 : static_cast<int>(it - groups_.begin());
}

std::shared_ptr<const AudioMixerData> AudioMixerData::MasterOnly() {
  auto data = std::make_shared<AudioMixerData>();
  data->groups_.push_back({"Master", -1, {}});
  // start_ keeps its default of 0, which picks this one snapshot.
  data->snapshots_.push_back({"Default", {0.0f}});
  return data;
}

std::shared_ptr<const AudioMixerData> AudioMixerData::Parse(std::string_view text, std::string& error) {
  auto data = std::make_shared<AudioMixerData>();
  // Returns false for layout errors found here; JSON syntax and type errors leave as exceptions
  // and are caught below.
  const auto read = [&]() -> bool {
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end());
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array() || root["groups"].empty()) {
      return Fail(error, "a mixer needs a non-empty \"groups\" array");
    }
    for (const auto& g : root["groups"]) {
      Group group{g.at("name").get<std::string>(), -1, g.value("exposed", std::string())};
      if (data->FindGroup(group.name) >= 0) return Fail(error, "group \"" + group.name + "\" is defined twice");
      if (g.contains("parent")) {
        // The group itself is not in the list yet, so it cannot be its own parent, and a parent's
        // index is lower than its child's. That rules out cycles, which AudioMixer::GroupGain
        // relies on to finish.
        group.parent = data->FindGroup(g["parent"].get<std::string>());
        if (group.parent < 0) return Fail(error, "group \"" + group.name + "\": unknown parent (parents come first)");
      } else if (!data->groups_.empty()) {
        return Fail(error, "group \"" + group.name + "\" needs a parent (only the first group is the root)");
      }
      if (!group.exposed.empty() && data->FindExposed(group.exposed) >= 0) {
        return Fail(error, "exposed name \"" + group.exposed + "\" is used twice");
      }
      data->groups_.push_back(std::move(group));
    }
    const nlohmann::json snapshots = root.value("snapshots", nlohmann::json::array());
    for (const auto& s : snapshots) {
      // With three groups and only the third named, at -80, the volumes end as 0, 0, -80.
      Snapshot snapshot{s.at("name").get<std::string>(), std::vector<float>(data->groups_.size(), 0.0f)};
      const nlohmann::json volumes = s.value("volumes", nlohmann::json::object());
      for (const auto& [name, volume] : volumes.items()) {
        const int group = data->FindGroup(name);
        if (group < 0) return Fail(error, "snapshot \"" + snapshot.name + "\": unknown group \"" + name + "\"");
        snapshot.volumes[group] = volume.get<float>();
      }
      data->snapshots_.push_back(std::move(snapshot));
    }
    // At least one snapshot must exist, since the mixer reads the start snapshot without a check.
    if (data->snapshots_.empty()) data->snapshots_.push_back({"Default", std::vector<float>(data->groups_.size(), 0.0f)});
    if (root.contains("startSnapshot")) {
      data->start_ = data->FindSnapshot(root["startSnapshot"].get<std::string>());
      if (data->start_ < 0) return Fail(error, "unknown start snapshot");
    }
    return true;
  };
  try {
    if (read()) return data;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace engine
