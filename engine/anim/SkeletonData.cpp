/*
 * Answers look-ups on loaded skeleton data and forwards parsing and loading to the JSON reader and
 * the asset store. Names are found by linear search and become indices or pointers, which callers
 * can keep instead of searching again. ResolveAttachment works on such ids and goes through hash
 * maps.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

// Returns the first match, or -1. The index equals the item's position, which is what slots, bones
// and keys store.
template <class T>
std::int32_t IndexByName(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? -1 : static_cast<std::int32_t>(it - items.begin());
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string& error) {
  return SkeletonJson::Read(json, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view assetPath) {
  // Comes first so that the asset store knows the animation asset types when it is asked for one.
  RegisterAnimAssets();
  return Assets::Get().Load<SkeletonData>(assetPath);
}

std::int32_t SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones_, name); }
std::int32_t SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots_, name); }

std::int32_t SkeletonData::FindAttachmentName(std::string_view name) const {
  const auto it = std::find(attachmentNames_.begin(), attachmentNames_.end(), name);
  return it == attachmentNames_.end() ? -1 : static_cast<std::int32_t>(it - attachmentNames_.begin());
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  const std::int32_t index = IndexByName(skins_, name);
  // Points into the vector, so it is valid only as long as this data set lives.
  return index < 0 ? nullptr : &skins_[index];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name() == name; });
  return it == animations_.end() ? nullptr : &*it;
}

std::int32_t SkeletonData::FindEvent(std::string_view name) const {
  const auto it = std::find(events_.begin(), events_.end(), name);
  return it == events_.end() ? -1 : static_cast<std::int32_t>(it - events_.begin());
}

const RegionAttachment* SkeletonData::ResolveAttachment(const Skin* skin, std::int32_t slot, std::int32_t name) const {
  // The slot fills the upper 32 bits: slot 2 with name 5 gives 0x200000005.
  const std::uint64_t key = Skin::Key(slot, name);
  if (skin != nullptr) {
    if (const auto it = skin->attachments.find(key); it != skin->attachments.end()) return &attachments_[it->second];
  }
  // Also reached when the worn skin lacks this slot and name pair.
  const auto& fallback = defaultSkin().attachments;
  const auto it = fallback.find(key);
  return it == fallback.end() ? nullptr : &attachments_[it->second];
}

}  // namespace engine
