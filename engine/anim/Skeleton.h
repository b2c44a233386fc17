#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2D.h"
#include "engine/anim/PosedQuad.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

/// Current pose of one bone: local values relative to its parent (as in BoneData) and, after
/// UpdateWorldTransform, its pose in skeleton space.
struct Bone {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2D world;
};

/// Current state of one slot: its colour and what it shows.
struct Slot {
  Color color;
  std::int32_t attachmentName = -1;
  const RegionAttachment* attachment = nullptr;
};

/// One posable instance of a SkeletonData: bones, slots, the skin it wears and a colour that tints
/// everything (alpha 0 hides it, which is how blinking works). Animations write local bone values
/// and slot states; UpdateWorldTransform and PoseQuads turn them into pictures to draw. Making one
/// allocates; posing and drawing do not.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPointer() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  /// Wears the named skin: every slot re-resolves what it shows by attachment name, and the skin's
  /// slot tints apply. Returns false (and changes nothing) when the data has no such skin. An empty
  /// name wears only the default skin.
  bool SetSkin(std::string_view skinName);
  const Skin* skin() const { return skin_; }

  /// Shows the attachment named `attachmentName` (looked up in the skin, then the default skin) in
  /// the slot; an empty name shows nothing. False when the slot or attachment is unknown.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  void SetAttachment(std::int32_t slot, std::int32_t attachmentName);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  /// Tint of the whole skeleton (RGBA).
  Color color = Color::White();

  /// Computes every bone's skeleton-space pose from the local values.
  void UpdateWorldTransform();
  /// Replaces `out` with the visible pictures in draw order (fully transparent ones are left out).
  /// Does not allocate once `out` has held slot-count quads.
  void PoseQuads(std::vector<PosedQuad>& out) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Color> skinTints_;  // per slot, from the default skin and then the worn one
};

}  // namespace engine
