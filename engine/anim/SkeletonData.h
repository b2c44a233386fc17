#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/Affine2D.h"
#include "engine/anim/Animation.h"
#include "engine/math/Vec.h"

namespace engine {

/// Setup pose of a bone, relative to its parent (world units, degrees).
struct BoneData {
  std::string name;
  std::int32_t parent = -1;  // always an earlier bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A drawing slot on a bone; slots draw in their order (later on top).
struct SlotData {
  std::string name;
  std::int32_t bone = 0;
  Color color;
  std::int32_t attachment = -1;  // setup attachment name id, -1 = none
};

/// A picture from an art atlas, placed in its bone's space. `local` maps the unit square centred on
/// the origin onto the picture's rectangle (position, rotation, size times scale).
struct RegionAttachment {
  std::int32_t region = 0;  // index into SkeletonData::regions()
  Color color;
  Affine2D local;
};

/// A named set of attachments (looked up by slot and attachment name) and slot tints. A skin only
/// lists what differs from the "default" skin, which the others fall back on.
struct Skin {
  std::string name;
  std::unordered_map<std::uint64_t, std::int32_t> attachments;  // Key(slot, name) -> attachment index
  std::vector<std::pair<std::int32_t, Color>> tints;              // slot -> tint of whatever it shows

  static std::uint64_t Key(std::int32_t slot, std::int32_t name) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot)) << 32) | static_cast<std::uint32_t>(name);
  }
};

/// Everything a skeleton is made from, loaded once from the JSON format of SkeletonFormat.md and
/// shared by every skeleton made from it. Immutable after loading, so safe to share across threads.
class SkeletonData {
 public:
  /// Parses the JSON text of a data set; on failure returns nullptr and sets `error` to the JSON
  /// path and the problem ("animations.run.bones.legL.rotate[2]: time goes backwards").
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string& error);
  /// Loads by asset path ("Skin/Quimo 0/quimo_SkeletonData", no extension) through the world's
  /// assets; none when missing (nothing logged) or broken (one error logged).
  static std::shared_ptr<const SkeletonData> Load(std::string_view assetPath);

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const Skin& defaultSkin() const { return skins_.front(); }
  const std::vector<Animation>& animations() const { return animations_; }
  const std::vector<std::string>& events() const { return events_; }
  /// Atlas region names the attachments draw ("anim/quimo/head").
  const std::vector<std::string>& regions() const { return regions_; }
  const std::vector<std::string>& attachmentNames() const { return attachmentNames_; }
  const std::vector<RegionAttachment>& attachments() const { return attachments_; }

  /// Lookups by name: -1 or nullptr when absent.
  std::int32_t FindBone(std::string_view name) const;
  std::int32_t FindSlot(std::string_view name) const;
  std::int32_t FindAttachmentName(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  std::int32_t FindEvent(std::string_view name) const;

  /// The attachment `name` of `slot` in `skin`, else in the default skin; nullptr when neither has it.
  const RegionAttachment* ResolveAttachment(const Skin* skin, std::int32_t slot, std::int32_t name) const;

 private:
  friend class SkeletonJsonReader;

  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;  // [0] is "default"
  std::vector<Animation> animations_;
  std::vector<std::string> events_;
  std::vector<std::string> regions_;
  std::vector<std::string> attachmentNames_;
  std::vector<RegionAttachment> attachments_;
};

}  // namespace engine
