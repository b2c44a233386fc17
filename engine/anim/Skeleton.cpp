/*
 * Turns local bone values and slot states into quads to draw. UpdateWorldTransform poses the bones
 * parent first and PoseQuads reads the result, so after bone values change the first must run
 * before the second. A slot keeps both a name id and the attachment it resolved to, which lets
 * SetSkin resolve the same name again.
 */
#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

Color Multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      bones_(data_->bones().size()),
      slots_(data_->slots().size()),
      skinTints_(data_->slots().size(), Color::White()) {
  // No slot has a name yet, so this sets only the tints. Attachments resolve in SetToSetupPose,
  // which needs skin_ to be settled.
  SetSkin("");
  SetToSetupPose();
  UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* skin = skinName.empty() ? nullptr : data_->FindSkin(skinName);
  // Leaves before any state is touched, so an unknown name keeps the old skin.
  if (!skinName.empty() && skin == nullptr) return false;
  skin_ = skin;
  std::fill(skinTints_.begin(), skinTints_.end(), Color::White());
  // Worn tints are written over the default ones, not multiplied with them.
  for (const auto& [slot, tint] : data_->defaultSkin().tints) skinTints_[slot] = tint;
  if (skin_ != nullptr) {
    for (const auto& [slot, tint] : skin_->tints) skinTints_[slot] = tint;
  }
  // The name id stays even when it resolves to nothing, so the picture returns with a later skin
  // that has it.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    SetAttachment(static_cast<std::int32_t>(i), slots_[i].attachmentName);
  }
  return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const std::int32_t slot = data_->FindSlot(slotName);
  if (slot < 0) return false;
  if (attachmentName.empty()) {
    SetAttachment(slot, -1);
    return true;
  }
  const std::int32_t name = data_->FindAttachmentName(attachmentName);
  // Unlike the index overload, a name that does not resolve here leaves the slot as it was.
  if (name < 0 || data_->ResolveAttachment(skin_, slot, name) == nullptr) return false;
  SetAttachment(slot, name);
  return true;
}

void Skeleton::SetAttachment(std::int32_t slot, std::int32_t attachmentName) {
  Slot& s = slots_[slot];
  s.attachmentName = attachmentName;
  s.attachment = attachmentName < 0 ? nullptr : data_->ResolveAttachment(skin_, slot, attachmentName);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  const auto& setup = data_->bones();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    bone.x = setup[i].x;
    bone.y = setup[i].y;
    bone.rotation = setup[i].rotation;
    bone.scaleX = setup[i].scaleX;
    bone.scaleY = setup[i].scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  const auto& setup = data_->slots();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = setup[i].color;
    SetAttachment(static_cast<std::int32_t>(i), setup[i].attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  const auto& setup = data_->bones();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    const Affine2D local = Affine2D::TRS(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    // A parent has a lower index, so its world pose is already up to date.
    bone.world = setup[i].parent < 0 ? local : bones_[setup[i].parent].world * local;
  }
}

void Skeleton::PoseQuads(std::vector<PosedQuad>& out) const {
  out.clear();
  const auto& slotData = data_->slots();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.attachment == nullptr) continue;
    // Alphas multiply too: 0.5 on the skeleton and 0.5 on the slot give 0.25.
    const Color tint = Multiply(Multiply(color, slot.color), Multiply(skinTints_[i], slot.attachment->color));
    if (tint.a <= 0) continue;
    PosedQuad& quad = out.emplace_back();
    quad.regionIndex = slot.attachment->region;
    // Points into the shared data, so the quad must not outlive it.
    quad.region = &data_->regions()[slot.attachment->region];
    quad.slot = static_cast<std::int32_t>(i);
    quad.transform = bones_[slotData[i].bone].world * slot.attachment->local;
    quad.color = tint;
  }
}

}  // namespace engine
