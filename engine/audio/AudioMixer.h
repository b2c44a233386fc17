#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerData.h"

namespace engine {

/// Linear gain of a volume in decibels; -80 dB and below is silence.
float DecibelsToGain(float decibels);

/// The live mixer of a world: the volume of every group of its layout, driven by snapshots and by
/// exposed parameters. An exposed parameter that code has set wins over snapshots for its group
/// until cleared. Snapshot transitions run on real time (Update is given the unscaled delta), so
/// they finish inside panels that stop the game's clock. Main thread only.
class AudioMixer {
 public:
  AudioMixer();

  /// Takes a layout and jumps to its start snapshot; exposed values set before are forgotten.
  void Configure(std::shared_ptr<const AudioMixerData> data);
  const AudioMixerData& data() const { return *data_; }

  /// Sets an exposed parameter ("Music") in decibels. False when the layout has no such name.
  bool SetFloat(std::string_view exposedName, float decibels);
  /// The parameter's current value (set, or else from the snapshots). False when unknown.
  bool GetFloat(std::string_view exposedName, float& decibels) const;
  /// Hands the group back to the snapshots.
  bool ClearFloat(std::string_view exposedName);

  /// Blends every group from where it is now to the snapshot's volumes over `seconds` of real
  /// time (0 = at once). False, after logging, for an unknown snapshot.
  bool TransitionTo(std::string_view snapshotName, float seconds);
  /// The snapshot last transitioned to (or the start one).
  std::string_view currentSnapshot() const;

  /// Linear gain of a group including every parent above it.
  float GroupGain(int group) const;
  /// The group's own volume in decibels as it is now.
  float GroupVolume(int group) const;
  int FindGroup(std::string_view name) const { return data_->FindGroup(name); }

  /// Advances a transition by `realDelta` seconds.
  void Update(float realDelta);
  /// Changes whenever a gain may have changed.
  std::uint32_t revision() const { return revision_; }

 private:
  std::shared_ptr<const AudioMixerData> data_;
  std::vector<float> snapshotDb_;
  std::vector<float> fromDb_;
  std::vector<std::optional<float>> exposedDb_;
  int target_ = 0;
  float transitionTime_ = 0;
  float transitionDuration_ = 0;
  std::uint32_t revision_ = 0;
};

}  // namespace engine
