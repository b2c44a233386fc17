/*
 * Holds a decibel volume for each group of a layout and multiplies gains up the parent chain into
 * one linear gain. Arrays indexed by group hold where a fade began, where it is now, and optional
 * overrides that hide the faded value. TransitionTo sets up a fade and Update moves it on.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

// The cut-off gives exact silence, where the formula alone would still yield 0.0001 at -80. At -20
// it yields 0.1.
float DecibelsToGain(float decibels) { return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f); }

AudioMixer::AudioMixer() { Configure(AudioMixerData::MasterOnly()); }

void AudioMixer::Configure(std::shared_ptr<const AudioMixerData> data) {
  data_ = data ? std::move(data) : AudioMixerData::MasterOnly();
  target_ = data_->startSnapshot();
  snapshotDb_ = data_->snapshots()[target_].volumes;
  fromDb_ = snapshotDb_;
  exposedDb_.assign(data_->groups().size(), std::nullopt);
  transitionTime_ = transitionDuration_ = 0;
  ++revision_;
}

bool AudioMixer::SetFloat(std::string_view exposedName, float decibels) {
  const int group = data_->FindExposed(exposedName);
  if (group < 0) return false;
  exposedDb_[group] = decibels;
  ++revision_;
  return true;
}

bool AudioMixer::GetFloat(std::string_view exposedName, float& decibels) const {
  const int group = data_->FindExposed(exposedName);
  if (group < 0) return false;
  decibels = GroupVolume(group);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view exposedName) {
  const int group = data_->FindExposed(exposedName);
  if (group < 0) return false;
  exposedDb_[group].reset();
  ++revision_;
  return true;
}

bool AudioMixer::TransitionTo(std::string_view snapshotName, float seconds) {
  const int snapshot = data_->FindSnapshot(snapshotName);
  if (snapshot < 0) {
    Log::Error("Audio mixer: no snapshot '" + std::string(snapshotName) + "'");
    return false;
  }
  target_ = snapshot;
  // Starting from the present blend avoids a jump when a fade is interrupted: halfway from 0 to
  // -80 dB, the next one starts at -40.
  fromDb_ = snapshotDb_;
  transitionTime_ = 0;
  transitionDuration_ = std::max(0.0f, seconds);
  // Update does nothing for a zero duration, so the volumes must jump here.
  if (transitionDuration_ == 0) snapshotDb_ = data_->snapshots()[target_].volumes;
  ++revision_;
  return true;
}

std::string_view AudioMixer::currentSnapshot() const { return data_->snapshots()[target_].name; }

float AudioMixer::GroupVolume(int group) const { return exposedDb_[group] ? *exposedDb_[group] : snapshotDb_[group]; }

float AudioMixer::GroupGain(int group) const {
  float gain = 1;
  // Multiplying gains adds decibels, so -20 under a parent at -20 gives 0.01. The root's parent of
  // -1 ends the walk.
  for (int g = group; g >= 0; g = data_->groups()[g].parent) gain *= DecibelsToGain(GroupVolume(g));
  return gain;
}

void AudioMixer::Update(float realDelta) {
  if (transitionTime_ >= transitionDuration_) return;
  transitionTime_ = std::min(transitionDuration_, transitionTime_ + std::max(0.0f, realDelta));
  const float t = transitionTime_ / transitionDuration_;
  const auto& to = data_->snapshots()[target_].volumes;
  // Overridden groups blend too, so ClearFloat returns them to the fade's present value.
  for (std::size_t i = 0; i < snapshotDb_.size(); ++i) snapshotDb_[i] = fromDb_[i] + (to[i] - fromDb_[i]) * t;
  ++revision_;
}

}  // namespace engine
