/*
 * Reads skeleton JSON into a SkeletonData and checks it strictly on the way. Read parses the text,
 * then the reader fills the data in order of dependence: bones, events, slots, skins, animations,
 * each turning names into indices of what came before. A problem throws a ReadError carrying the
 * JSON path, which Read turns into the error text and a null result, so a half-filled data set
 * never reaches the caller.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

/// Thrown inside the reader only; Read turns it into the error text.
struct ReadError {
  std::string message;
};

// Being noreturn, it lets a function such as ParseCurve end in a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) { throw ReadError{path + ": " + problem}; }

// Rejects keys outside the list, so a misspelt "rotaton" is reported instead of silently leaving
// the default in place. It also proves that the value is an object, which the readers rely on when
// they look up keys afterwards.
void CheckKeys(const json& object, const std::string& path, std::initializer_list<const char*> allowed) {
  if (!object.is_object()) Fail(path, "expected an object");
  for (const auto& item : object.items()) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; });
    if (!known) {
      std::string list;
      for (const char* k : allowed) list += std::string(list.empty() ? "" : ", ") + k;
      Fail(path, "unknown key \"" + item.key() + "\" (expected one of: " + list + ")");
    }
  }
}

// Only an absent key gives the fallback. A null is an error here, whereas Text treats it as
// absent.
float Number(const json& object, const char* key, float fallback, const std::string& path) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(path + "." + key, "expected a number");
  return it->get<float>();
}

// An optional text that is absent or null comes back empty, so callers test for empty to mean "not
// given". A value of another type fails even when the text is optional.
std::string Text(const json& object, const char* key, const std::string& path, bool required) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) Fail(path, std::string("missing \"") + key + "\"");
    return {};
  }
  if (!it->is_string()) Fail(path + "." + key, "expected a text");
  return it->get<std::string>();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two digits per channel and scales them to 0..1: "ff8000" gives 255/255 = 1, 128/255 =
// about 0.502 and 0.
Color ParseColor(const json& value, const std::string& path) {
  if (!value.is_string()) Fail(path, "expected a colour text \"rrggbb\" or \"rrggbbaa\"");
  const std::string text = value.get<std::string>();
  if (text.size() != 6 && text.size() != 8) Fail(path, "expected \"rrggbb\" or \"rrggbbaa\", got \"" + text + "\"");
  // Alpha keeps this 1 when the text has six digits, because the loop then runs three times.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) Fail(path, "not a hexadecimal colour: \"" + text + "\"");
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

Color ColorOr(const json& object, const char* key, const std::string& path) {
  const auto it = object.find(key);
  return it == object.end() ? Color::White() : ParseColor(*it, path + "." + key);
}

// A key without a curve is linear. Unknown names fail rather than fall back to it.
KeyCurve ParseCurve(const json& key, const std::string& path) {
  const std::string name = Text(key, "curve", path, false);
  if (name.empty() || name == "linear") return KeyCurve::Linear;
  if (name == "stepped") return KeyCurve::Stepped;
  if (name == "smooth") return KeyCurve::Smooth;
  if (name == "in") return KeyCurve::EaseIn;
  if (name == "out") return KeyCurve::EaseOut;
  Fail(path + ".curve", "unknown curve \"" + name + "\" (linear, stepped, smooth, in, out)");
}

// Returns its argument so that the check can sit inside an expression, as in the loop conditions
// below. There it runs before the first element is touched, and for an empty value too.
const json& ArrayAt(const json& object, const std::string& path) {
  if (!object.is_array()) Fail(path, "expected an array");
  return object;
}

}  // namespace

/// Fills one SkeletonData (a friend of it) from a parsed document.
class SkeletonJsonReader {
 public:
  // Keeps a reference, so the data must outlive the reader.
  explicit SkeletonJsonReader(SkeletonData& data) : d_(data) {}

  // The order of the calls matters: slots look up bones, skins look up slots, and animations look
  // up bones, slots and events. Moving a section ahead of one it refers to would make valid names
  // fail as unknown.
  void Run(const json& root) {
    CheckKeys(root, "(root)", {"skeleton", "bones", "slots", "skins", "events", "animations"});
    d_.name_ = Text(root, "skeleton", "(root)", false);
    ReadBones(root.contains("bones") ? root["bones"] : json::array());
    if (d_.bones_.empty()) Fail("bones", "a skeleton needs at least one bone");
    ReadEvents(root.contains("events") ? root["events"] : json::array());
    ReadSlots(root.contains("slots") ? root["slots"] : json::array());
    ReadSkins(root.contains("skins") ? root["skins"] : json::object());
    // This has to wait until the skins are read, since ReadSlots only gives the name an id. It is
    // enough that one skin has the attachment in this slot; the default skin need not.
    for (std::size_t i = 0; i < d_.slots_.size(); ++i) {
      const std::int32_t name = d_.slots_[i].attachment;
      // A slot with -1 shows nothing in the setup pose and passes.
      const bool found = name < 0 || std::any_of(d_.skins_.begin(), d_.skins_.end(), [&](const Skin& s) {
                           return s.attachments.count(Skin::Key(static_cast<std::int32_t>(i), name)) != 0;
                         });
      if (!found) {
        Fail("slots[" + std::to_string(i) + "].attachment",
             "no skin has attachment \"" + d_.attachmentNames_[name] + "\" in this slot");
      }
    }
    if (root.contains("animations")) {
      const json& animations = root["animations"];
      if (!animations.is_object()) Fail("animations", "expected an object");
      for (const auto& item : animations.items()) ReadAnimation(item.key(), item.value());
    }
  }

 private:
  void ReadBones(const json& bones) {
    for (std::size_t i = 0; i < ArrayAt(bones, "bones").size(); ++i) {
      const std::string path = "bones[" + std::to_string(i) + "]";
      const json& b = bones[i];
      CheckKeys(b, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
      BoneData bone;
      bone.name = Text(b, "name", path, true);
      // FindBone sees only the bones stored so far, so this catches the second use of a name.
      if (d_.FindBone(bone.name) >= 0) Fail(path, "bone \"" + bone.name + "\" is defined twice");
      const std::string parent = Text(b, "parent", path, false);
      if (!parent.empty()) {
        // The bone itself is not stored yet, so it cannot be its own parent, and a parent always
        // has a lower index. Skeleton::UpdateWorldTransform depends on that to pose all bones in
        // one pass.
        bone.parent = d_.FindBone(parent);
        if (bone.parent < 0) Fail(path + ".parent", "unknown bone \"" + parent + "\" (parents come first)");
      } else if (i > 0) {
        // Together with the look-up above, this leaves exactly one root, at index 0: a first bone
        // that names a parent fails because there is nothing to find yet.
        Fail(path, "only the first bone may have no parent");
      }
      bone.x = Number(b, "x", 0, path);
      bone.y = Number(b, "y", 0, path);
      bone.rotation = Number(b, "rotation", 0, path);
      bone.scaleX = Number(b, "scaleX", 1, path);
      bone.scaleY = Number(b, "scaleY", 1, path);
      d_.bones_.push_back(std::move(bone));
    }
  }

  void ReadEvents(const json& events) {
    for (std::size_t i = 0; i < ArrayAt(events, "events").size(); ++i) {
      const std::string path = "events[" + std::to_string(i) + "]";
      if (!events[i].is_string()) Fail(path, "expected an event name");
      d_.events_.push_back(events[i].get<std::string>());
    }
  }

  void ReadSlots(const json& slots) {
    for (std::size_t i = 0; i < ArrayAt(slots, "slots").size(); ++i) {
      const std::string path = "slots[" + std::to_string(i) + "]";
      const json& s = slots[i];
      CheckKeys(s, path, {"name", "bone", "color", "attachment"});
      SlotData slot;
      slot.name = Text(s, "name", path, true);
      if (d_.FindSlot(slot.name) >= 0) Fail(path, "slot \"" + slot.name + "\" is defined twice");
      const std::string bone = Text(s, "bone", path, true);
      slot.bone = d_.FindBone(bone);
      if (slot.bone < 0) Fail(path + ".bone", "unknown bone \"" + bone + "\"");
      slot.color = ColorOr(s, "color", path);
      const std::string attachment = Text(s, "attachment", path, false);
      // The name gets its id before any skin is read. The skins then intern the same text and
      // receive the same id, which is how the two meet.
      slot.attachment = attachment.empty() ? -1 : Intern(attachment);
      d_.slots_.push_back(std::move(slot));
    }
  }

  void ReadSkins(const json& skins) {
    if (!skins.is_object()) Fail("skins", "expected an object");
    // Added even when the file has no skins, because SkeletonData::defaultSkin() takes the front
    // element and needs one to exist.
    d_.skins_.push_back(Skin{"default", {}, {}});
    for (const auto& item : skins.items()) {
      if (item.key() != "default") d_.skins_.push_back(Skin{item.key(), {}, {}});
      // Taken after the push_back above, which may move the vector's elements. Nothing below adds
      // a skin, so the reference holds for this round. A "default" entry fills the front skin
      // wherever it stands in the file.
      Skin& skin = item.key() == "default" ? d_.skins_.front() : d_.skins_.back();
      const std::string path = "skins." + item.key();
      CheckKeys(item.value(), path, {"attachments", "tints"});
      if (item.value().contains("attachments")) ReadSkinAttachments(skin, item.value()["attachments"], path + ".attachments");
      if (item.value().contains("tints")) {
        const json& tints = item.value()["tints"];
        if (!tints.is_object()) Fail(path + ".tints", "expected an object");
        for (const auto& tint : tints.items()) {
          skin.tints.emplace_back(SlotIndex(tint.key(), path + ".tints"), ParseColor(tint.value(), path + ".tints." + tint.key()));
        }
      }
    }
  }

  void ReadSkinAttachments(Skin& skin, const json& slots, const std::string& path) {
    if (!slots.is_object()) Fail(path, "expected an object");
    for (const auto& slotItem : slots.items()) {
      const std::int32_t slot = SlotIndex(slotItem.key(), path);
      if (!slotItem.value().is_object()) Fail(path + "." + slotItem.key(), "expected an object");
      for (const auto& item : slotItem.value().items()) {
        const std::string p = path + "." + slotItem.key() + "." + item.key();
        const json& a = item.value();
        CheckKeys(a, p, {"region", "x", "y", "rotation", "width", "height", "scaleX", "scaleY", "color"});
        // The fallback of -1 makes a missing size fail the same test as a negative one. Zero is
        // accepted.
        const float width = Number(a, "width", -1, p), height = Number(a, "height", -1, p);
        if (width < 0 || height < 0) Fail(p, "an attachment needs a width and a height (world units)");
        RegionAttachment attachment;
        attachment.region = Region(Text(a, "region", p, true));
        attachment.color = ColorOr(a, "color", p);
        // The size goes into the scale because the picture is drawn from a unit square: width 2
        // with scaleX 1.5 spans 3 units. A negative scaleX or scaleY flips that axis.
        attachment.local = Affine2D::TRS(Number(a, "x", 0, p), Number(a, "y", 0, p), Number(a, "rotation", 0, p),
                                         width * Number(a, "scaleX", 1, p), height * Number(a, "scaleY", 1, p));
        // The size before the push_back is the index the new attachment will get, so these two
        // statements must stay in this order.
        skin.attachments[Skin::Key(slot, Intern(item.key()))] = static_cast<std::int32_t>(d_.attachments_.size());
        d_.attachments_.push_back(attachment);
      }
    }
  }

  void ReadAnimation(const std::string& name, const json& a) {
    const std::string path = "animations." + name;
    CheckKeys(a, path, {"duration", "bones", "slots", "events"});
    std::vector<Timeline> timelines;
    std::vector<AnimationEventKey> events;
    // Latest time seen in any timeline or event so far. ReadTimeline raises it through its
    // reference parameter, and it becomes the default duration.
    float last = 0;
    if (a.contains("bones")) {
      if (!a["bones"].is_object()) Fail(path + ".bones", "expected an object");
      for (const auto& bone : a["bones"].items()) {
        const std::string p = path + ".bones." + bone.key();
        const std::int32_t index = d_.FindBone(bone.key());
        if (index < 0) Fail(p, "unknown bone");
        CheckKeys(bone.value(), p, {"rotate", "translate", "scale"});
        for (const auto& channel : bone.value().items()) {
          // CheckKeys has let through only three channel names, so the last branch can only be
          // "scale". A new channel needs its own case here as well as in that list.
          const TimelineProperty property = channel.key() == "rotate"      ? TimelineProperty::BoneRotate
                                            : channel.key() == "translate" ? TimelineProperty::BoneTranslate
                                                                           : TimelineProperty::BoneScale;
          timelines.push_back(ReadTimeline(property, index, channel.value(), p + "." + channel.key(), last));
        }
      }
    }
    if (a.contains("slots")) {
      if (!a["slots"].is_object()) Fail(path + ".slots", "expected an object");
      for (const auto& slot : a["slots"].items()) {
        const std::string p = path + ".slots." + slot.key();
        const std::int32_t index = SlotIndex(slot.key(), path + ".slots");
        CheckKeys(slot.value(), p, {"color", "attachment"});
        for (const auto& channel : slot.value().items()) {
          // As with bones, the last branch relies on CheckKeys having allowed just the two names.
          const TimelineProperty property =
              channel.key() == "color" ? TimelineProperty::SlotColor : TimelineProperty::SlotAttachment;
          timelines.push_back(ReadTimeline(property, index, channel.value(), p + "." + channel.key(), last));
        }
      }
    }
    if (a.contains("events")) {
      const json& list = ArrayAt(a["events"], path + ".events");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = path + ".events[" + std::to_string(i) + "]";
        CheckKeys(list[i], p, {"time", "name"});
        const std::string eventName = Text(list[i], "name", p, true);
        // Keys store the index into the events list, so a name must be declared there before an
        // animation can use it.
        const std::int32_t event = d_.FindEvent(eventName);
        if (event < 0) Fail(p, "unknown event \"" + eventName + "\" (list it in \"events\")");
        const float time = Number(list[i], "time", 0, p);
        if (time < 0) Fail(p, "negative time");
        last = std::max(last, time);
        events.push_back({time, event});
      }
    }
    // With the last key at 1.2 and an event at 1.5, the default is 1.5. A longer value is allowed
    // and leaves time after the last key; a shorter one fails, and so does a negative one, since
    // last is at least 0.
    const float duration = Number(a, "duration", last, path);
    if (duration < last) Fail(path + ".duration", "shorter than the last key or event");
    d_.animations_.emplace_back(name, duration, std::move(timelines), std::move(events));
  }

  // Reads the keys of one channel. The property decides which fields a key may have and how many
  // of the values are filled, while time and curve are handled alike below the switch.
  Timeline ReadTimeline(TimelineProperty property, std::int32_t target, const json& keys, const std::string& path,
                        float& last) {
    Timeline timeline{property, target, {}};
    if (ArrayAt(keys, path).empty()) Fail(path, "a timeline needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string p = path + "[" + std::to_string(i) + "]";
      const json& k = keys[i];
      TimelineKey key;
      switch (property) {
        case TimelineProperty::BoneRotate:
          CheckKeys(k, p, {"time", "angle", "curve"});
          key.value[0] = Number(k, "angle", 0, p);
          break;
        case TimelineProperty::BoneTranslate:
        case TimelineProperty::BoneScale: {
          CheckKeys(k, p, {"time", "x", "y", "curve"});
          // A coordinate left out is neutral for its channel: a scale key with only x 2 reads as
          // (2, 1), a translate key as (2, 0).
          const float rest = property == TimelineProperty::BoneScale ? 1.0f : 0.0f;
          key.value[0] = Number(k, "x", rest, p);
          key.value[1] = Number(k, "y", rest, p);
          break;
        }
        case TimelineProperty::SlotColor: {
          CheckKeys(k, p, {"time", "color", "curve"});
          const Color c = ColorOr(k, "color", p);
          key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
          break;
        }
        case TimelineProperty::SlotAttachment: {
          CheckKeys(k, p, {"time", "name"});
          const std::string name = Text(k, "name", p, false);
          // A key with no name stores -1, the id for showing nothing, so a timeline can hide a
          // slot.
          key.ref = name.empty() ? -1 : Intern(name);
          break;
        }
      }
      key.time = Number(k, "time", 0, p);
      // Attachments switch at once, as there is nothing to blend between two names. CheckKeys
      // refuses a "curve" on such keys.
      key.curve = property == TimelineProperty::SlotAttachment ? KeyCurve::Stepped : ParseCurve(k, p);
      if (key.time < 0) Fail(p, "negative time");
      // Keeps the keys sorted by time. Equal times pass, so two keys at 0.5 are allowed and stay
      // in file order.
      if (!timeline.keys.empty() && key.time < timeline.keys.back().time) Fail(p, "time goes backwards");
      last = std::max(last, key.time);
      timeline.keys.push_back(key);
    }
    return timeline;
  }

  // Turns a slot name into its index or fails, so callers can use the result without a check.
  std::int32_t SlotIndex(const std::string& name, const std::string& path) const {
    const std::int32_t slot = d_.FindSlot(name);
    if (slot < 0) Fail(path + "." + name, "unknown slot");
    return slot;
  }

  // Gives each distinct attachment name one id, its position in the list: "sword", "shield",
  // "sword" yield 0, 1, 0. Ids are shared by all slots and skins, so the same name in another skin
  // replaces the picture when skins change.
  std::int32_t Intern(const std::string& name) {
    const std::int32_t found = d_.FindAttachmentName(name);
    if (found >= 0) return found;
    d_.attachmentNames_.push_back(name);
    return static_cast<std::int32_t>(d_.attachmentNames_.size() - 1);
  }

  // Stores each region name once, so attachments that draw the same picture share an index and the
  // drawing code looks its sprite up once.
  std::int32_t Region(const std::string& name) {
    const auto it = std::find(d_.regions_.begin(), d_.regions_.end(), name);
    if (it != d_.regions_.end()) return static_cast<std::int32_t>(it - d_.regions_.begin());
    d_.regions_.push_back(name);
    return static_cast<std::int32_t>(d_.regions_.size() - 1);
  }

  SkeletonData& d_;
};

// Leaves error untouched on success, so callers should judge by the returned pointer.
std::shared_ptr<const SkeletonData> SkeletonJson::Read(std::string_view text, std::string& error) {
  json root;
  try {
    // Syntax errors are caught apart from the reader's own, since no JSON path exists at this
    // stage.
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  try {
    SkeletonJsonReader(*data).Run(root);
  } catch (const ReadError& e) {
    error = e.message;
    return nullptr;
  } catch (const json::exception& e) {
    error = std::string("unexpected value: ") + e.what();
    return nullptr;
  }
  return data;
}

}  // namespace engine
