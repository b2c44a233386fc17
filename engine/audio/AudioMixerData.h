#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A mixer's layout, loaded by asset path ("audio/MainMixer" reads audio/MainMixer.json):
///   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "exposed": "Music"}, ...],
///    "snapshots": [{"name": "Menu", "volumes": {"MusicGameplay": -80}}, ...],
///    "startSnapshot": "Menu"}
/// Volumes are decibels (0 = as recorded, -80 or less = silent). A group's sound passes through
/// its parents, so their volumes add up. A snapshot sets every group (those it does not name to
/// 0 dB). An exposed name lets code set that group's volume directly (see AudioMixer::SetFloat).
/// The first group is the root every group descends from.
class AudioMixerData {
 public:
  struct Group {
    std::string name;
    int parent = -1;
    std::string exposed;
  };
  struct Snapshot {
    std::string name;
    std::vector<float> volumes;  // decibels, one per group
  };

  /// nullptr with `error` naming the problem when the text is not a valid layout.
  static std::shared_ptr<const AudioMixerData> Parse(std::string_view json, std::string& error);
  /// The layout with only a "Master" group and one snapshot "Default".
  static std::shared_ptr<const AudioMixerData> MasterOnly();

  const std::vector<Group>& groups() const { return groups_; }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }
  int startSnapshot() const { return start_; }
  int FindGroup(std::string_view name) const;
  int FindExposed(std::string_view name) const;
  int FindSnapshot(std::string_view name) const;

 private:
  std::vector<Group> groups_;
  std::vector<Snapshot> snapshots_;
  int start_ = 0;
};

}  // namespace engine
