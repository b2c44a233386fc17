/*
 * Reads a line-based description of a skeleton, its skins and its animations, and turns it into
 * one JSON object. Read strips comments, follows includes and passes each statement to Line, which
 * checks it and adds it to the member lists; Build then writes those lists out without changing
 * them. Names must be declared before they are used, so the order of statements matters: bones
 * before their children and slots, events before the keys that fire them. Skin and animation
 * statements open a section, and the lines after them add to it.
 */
#include "SkelSource.h"

#include "../common/GeneratorFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace skelgen {
namespace {

using nlohmann::ordered_json;

// Callers rely on this not returning: after a failed check they would go on to use the null
// pointer or end iterator they have just tested for.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw std::runtime_error(where + ": " + message);
}

// An empty piece in the middle is kept but one at the end is not: "1,,2" gives three parts, "1,2,"
// gives two, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

double ToNumber(const std::string& text, const std::string& where) { return generator::ParseNumber(text, where); }

/// Splits "name key=value key=value" attributes off a line.
struct Attributes {
  // Kept in source order. Find returns the first match, so with "x=1 x=2" the value is 1.
  std::vector<std::pair<std::string, std::string>> values;

  Attributes(const std::vector<std::string>& words, std::size_t from) {
    for (std::size_t i = from; i < words.size(); ++i) {
      // The split is at the first "=", so a value may contain others. Words without one are
      // skipped here, and statements with a fixed form check their word count themselves.
      const auto equals = words[i].find('=');
      if (equals == std::string::npos) continue;
      values.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
    }
  }
  // The pointer leads into `values`, so it is valid only as long as this object; null means the
  // attribute was not given.
  const std::string* Find(const std::string& key) const {
    for (const auto& [k, v] : values) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  void Check(std::initializer_list<const char*> allowed, const std::string& where) const {
    for (const auto& [k, v] : values) {
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; })) {
        Fail(where, "unknown attribute \"" + k + "\"");
      }
    }
  }
  /// Copies numeric attributes into `out` under the engine's key names.
  void Numbers(ordered_json& out, std::initializer_list<std::pair<const char*, const char*>> names,
               const std::string& where) const {
    // An attribute that is absent leaves `out` untouched. That lets an attachment keep the numbers
    // it copied from a part and override only those on its own line.
    for (const auto& [from, to] : names) {
      if (const std::string* v = Find(from)) out[to] = ToNumber(*v, where);
    }
  }
};

}  // namespace

// Reads one file into the lists that are already there. An include is read in place, with its path
// taken relative to the including file, and the open section carries over in both directions.
void SkelSource::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  std::string text;
  // The counter advances on blank and comment lines too, so the numbers in error messages match
  // the file.
  for (int number = 1; std::getline(in, text); ++number) {
    // A "#" starts a comment wherever it stands, even inside a value, so colours have to be
    // written without it.
    const auto hash = text.find('#');
    if (hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    std::vector<std::string> list;
    for (std::string w; words >> w;) list.push_back(w);
    if (list.empty()) continue;
    const std::string where = file.filename().string() + ":" + std::to_string(number);
    if (list[0] == "include") {
      if (list.size() != 2) Fail(where, "include takes one file name");
      Read(file.parent_path() / list[1]);
      continue;
    }
    Line(where, list);
  }
}

void SkelSource::Line(const std::string& where, const std::vector<std::string>& w) {
  const std::string& word = w[0];
  // Starting at word 2 suits statements of the form "word name key=value". For part and attach a
  // separate set is read below, because attach has two names before its attributes.
  const Attributes attributes(w, 2);
  if (word == "skeleton") {
    if (w.size() != 2) Fail(where, "skeleton takes a name");
    name_ = w[1];
  } else if (word == "bone") {
    if (w.size() < 2) Fail(where, "bone needs a name");
    attributes.Check({"parent", "x", "y", "rot", "sx", "sy"}, where);
    ordered_json bone{{"name", w[1]}};
    if (const std::string* parent = attributes.Find("parent")) {
      // The new bone is not in the list yet, so a parent must be an earlier bone and a bone cannot
      // name itself. Parents therefore come before their children in the output.
      if (!HasBone(*parent)) Fail(where, "unknown parent bone \"" + *parent + "\"");
      bone["parent"] = *parent;
    }
    attributes.Numbers(bone, {{"x", "x"}, {"y", "y"}, {"rot", "rotation"}, {"sx", "scaleX"}, {"sy", "scaleY"}}, where);
    bones_.push_back(bone);
    boneNames_.push_back(w[1]);
  } else if (word == "slot") {
    if (w.size() < 2) Fail(where, "slot needs a name");
    attributes.Check({"bone", "attachment", "color"}, where);
    const std::string* bone = attributes.Find("bone");
    if (bone == nullptr || !HasBone(*bone)) Fail(where, "slot needs a known bone=");
    ordered_json slot{{"name", w[1]}, {"bone", *bone}};
    if (const std::string* a = attributes.Find("attachment")) slot["attachment"] = *a;
    if (const std::string* c = attributes.Find("color")) slot["color"] = *c;
    slots_.push_back(slot);
    slotNames_.push_back(w[1]);
  } else if (word == "event") {
    if (w.size() != 2) Fail(where, "event takes a name");
    events_.push_back(w[1]);
  } else if (word == "skin") {
    if (w.size() != 2) Fail(where, "skin takes a name");
    section_ = Section::Skin;
    if (std::none_of(skins_.begin(), skins_.end(), [&](const Skin& s) { return s.name == w[1]; })) {
      skins_.emplace_back();
      skins_.back().name = w[1];
    }
    std::rotate(std::find_if(skins_.begin(), skins_.end(), [&](const Skin& s) { return s.name == w[1]; }),
                skins_.end() - 1, skins_.end());
  } else if (word == "part" || word == "attach") {
    // part <name> region=... w=... h=...: a picture several skins use; attach <slot> <name> takes
    // one (part=<name>) or describes its own, any attribute given overriding the part's.
    const bool isPart = word == "part";
    if (w.size() < (isPart ? 2u : 3u)) Fail(where, word + (isPart ? " <name>" : " <slot> <name>") + " region=... w=... h=...");
    const Attributes own(w, isPart ? 2 : 3);
    own.Check({"part", "region", "x", "y", "rot", "w", "h", "sx", "sy", "color"}, where);
    ordered_json a = ordered_json::object();
    // The part is copied and then changed by the attributes on this line. If part hand has
    // region=hand w=20 h=10, then "attach arm hand part=hand w=24" gives region hand, width 24 and
    // height 10. Parts are resolved here, and Build does not write them out.
    if (const std::string* part = own.Find("part")) {
      const auto it = std::find_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == *part; });
      if (it == parts_.end()) Fail(where, "unknown part \"" + *part + "\"");
      a = it->second;
    }
    if (const std::string* region = own.Find("region")) a["region"] = *region;
    own.Numbers(a, {{"x", "x"}, {"y", "y"}, {"rot", "rotation"}, {"w", "width"}, {"h", "height"},
                    {"sx", "scaleX"}, {"sy", "scaleY"}}, where);
    if (const std::string* c = own.Find("color")) a["color"] = *c;
    // Checked after the merge, so the three required values may come from the part, from the line
    // itself or from both.
    if (!a.contains("region") || !a.contains("width") || !a.contains("height")) {
      Fail(where, word + " needs region=, w= and h= (or a part= that has them)");
    }
    if (isPart) {
      parts_.emplace_back(w[1], a);
    } else {
      if (!HasSlot(w[1])) Fail(where, "unknown slot \"" + w[1] + "\"");
      CurrentSkin(where).attachments[w[1]][w[2]] = a;
    }
  } else if (word == "tint") {
    if (w.size() != 3) Fail(where, "tint <slot,slot,...> <rrggbb[aa]>");
    Skin& skin = CurrentSkin(where);
    // A later tint for the same slot in the same skin replaces the earlier one.
    for (const std::string& slot : Targets(w[1], true, where)) skin.tints[slot] = w[2];
  } else if (word == "animation") {
    if (w.size() < 2) Fail(where, "animation needs a name");
    attributes.Check({"duration", "pose"}, where);
    section_ = Section::Animation;
    Animation animation;
    animation.name = w[1];
    if (const std::string* d = attributes.Find("duration")) animation.duration = ToNumber(*d, where);
    // Only the value "full" turns this on. Build then adds rest keys for the bones the animation
    // does not move.
    if (const std::string* p = attributes.Find("pose")) animation.fullPose = *p == "full";
    animations_.push_back(animation);
  } else if (word == "fire") {
    if (w.size() != 3) Fail(where, "fire <time> <event>");
    if (std::find(events_.begin(), events_.end(), w[2]) == events_.end()) Fail(where, "unknown event \"" + w[2] + "\"");
    CurrentAnimation(where).events.emplace_back(ToNumber(w[1], where), w[2]);
  } else if (word == "rotate" || word == "translate" || word == "scale" || word == "color" || word == "attachment") {
    if (w.size() < 3) Fail(where, word + " <target> [curve] <time>:<value> ...");
    Animation& animation = CurrentAnimation(where);
    const bool slots = word == "color" || word == "attachment";
    std::size_t first = 2;
    std::string curve;
    // The curve is optional and is told from a key by having no colon. In "rotate arm c1 0:0
    // 0.5:30/c2" the key at 0 gets angle 0 with curve c1, and the key at 0.5 gets angle 30 with
    // its own curve c2.
    if (w[2].find(':') == std::string::npos) {
      curve = w[2];
      first = 3;
    }
    // Each target gets a channel of its own with the same keys, so "a,b" or "*" is a short way to
    // repeat the line.
    for (const std::string& target : Targets(w[1], slots, where)) {
      Channel channel{word, target, {}};
      for (std::size_t i = first; i < w.size(); ++i) {
        const auto colon = w[i].find(':');
        if (colon == std::string::npos) Fail(where, "a key is <time>:<value>, got \"" + w[i] + "\"");
        std::string value = w[i].substr(colon + 1);
        std::string keyCurve = curve;
        if (const auto slash = value.find('/'); slash != std::string::npos) {
          keyCurve = value.substr(slash + 1);
          value.resize(slash);
        }
        channel.keys.push_back({ToNumber(w[i].substr(0, colon), where), Split(value, ','), keyCurve});
        // rotate, color and attachment take one value per key, while translate and scale take an x
        // and a y: "0.5:3,4" is valid for translate and an error for rotate.
        const std::size_t arity = word == "rotate" || slots ? 1 : 2;
        if (channel.keys.back().values.size() != arity) Fail(where, "wrong number of values in \"" + w[i] + "\"");
      }
      animation.channels.push_back(channel);
    }
  } else {
    Fail(where, "unknown statement \"" + word + "\"");
  }
}

SkelSource::Skin& SkelSource::CurrentSkin(const std::string& where) {
  // Line sets this section only when skins_ has an entry, so back() has something to return. An
  // animation statement closes the section, and later attach or tint lines then fail.
  if (section_ != Section::Skin) Fail(where, "outside a skin");
  return skins_.back();
}

SkelSource::Animation& SkelSource::CurrentAnimation(const std::string& where) {
  if (section_ != Section::Animation) Fail(where, "outside an animation");
  return animations_.back();
}

std::vector<std::string> SkelSource::Targets(const std::string& list, bool slots, const std::string& where) const {
  // The star stands for the names declared so far. A bone or slot declared further down is not
  // included.
  if (list == "*") return slots ? slotNames_ : boneNames_;
  std::vector<std::string> targets = Split(list, ',');
  for (const std::string& t : targets) {
    if (slots ? !HasSlot(t) : !HasBone(t)) Fail(where, std::string("unknown ") + (slots ? "slot" : "bone") + " \"" + t + "\"");
  }
  return targets;
}

bool SkelSource::HasBone(const std::string& name) const {
  return std::find(boneNames_.begin(), boneNames_.end(), name) != boneNames_.end();
}

bool SkelSource::HasSlot(const std::string& name) const {
  return std::find(slotNames_.begin(), slotNames_.end(), name) != slotNames_.end();
}

// Multiplies a key's colour by the slot's own colour, channel by channel, with 255 as one. A slot
// coloured ff8000 and a key 80ffff80 give 80800080. Six digits mean full alpha, and a slot without
// a colour counts as white, which leaves the key unchanged. Division rounds down.
std::string SkelSource::TimesSetupColor(const std::string& slot, const std::string& hex, const std::string& where) const {
  const auto channels = [&](const std::string& text) {
    if (text.size() != 6 && text.size() != 8) Fail(where, "not a colour: \"" + text + "\"");
    std::array<int, 4> c{255, 255, 255, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) c[i] = std::stoi(text.substr(2 * i, 2), nullptr, 16);
    return c;
  };
  std::array<int, 4> setup{255, 255, 255, 255};
  for (const auto& s : slots_) {
    if (s["name"] == slot && s.contains("color")) setup = channels(s["color"].get<std::string>());
  }
  const std::array<int, 4> value = channels(hex);
  // Room for eight hex digits and the terminating zero.
  char out[9];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x", value[0] * setup[0] / 255, value[1] * setup[1] / 255,
                value[2] * setup[2] / 255, value[3] * setup[3] / 255);
  return out;
}

// The ordered JSON type keeps keys in the order they are added, so the output follows the source
// and the same input gives the same text.
ordered_json SkelSource::Build() const {
  ordered_json out;
  out["skeleton"] = name_;
  out["bones"] = bones_;
  out["slots"] = slots_;
  out["skins"] = ordered_json::object();
  for (const Skin& skin : skins_) {
    ordered_json s = ordered_json::object();
    if (!skin.attachments.empty()) s["attachments"] = skin.attachments;
    if (!skin.tints.empty()) s["tints"] = skin.tints;
    out["skins"][skin.name] = s;
  }
  out["events"] = events_;
  out["animations"] = ordered_json::object();
  for (const Animation& animation : animations_) {
    ordered_json a = ordered_json::object();
    // A negative duration stands for one that was not given, and the key is left out.
    if (animation.duration >= 0) a["duration"] = animation.duration;
    for (const Channel& channel : animation.channels) {
      const bool slot = channel.kind == "color" || channel.kind == "attachment";
      // Indexing creates the missing levels. A second channel of the same kind for the same target
      // finds the same array, so its keys are added after the earlier ones.
      ordered_json& keys = a[slot ? "slots" : "bones"][channel.target][channel.kind];
      for (const Key& key : channel.keys) {
        ordered_json k{{"time", key.time}};
        if (channel.kind == "rotate") k["angle"] = std::stod(key.values[0]);
        if (channel.kind == "translate" || channel.kind == "scale") {
          k["x"] = std::stod(key.values[0]);
          k["y"] = std::stod(key.values[1]);
        }
        // Errors carry the skeleton's name as their place, because a key does not store the line
        // it came from.
        if (channel.kind == "color") k["color"] = TimesSetupColor(channel.target, key.values[0], name_);
        // "none" becomes a JSON null in place of an attachment name.
        if (channel.kind == "attachment") k["name"] = key.values[0] == "none" ? ordered_json() : ordered_json(key.values[0]);
        if (!key.curve.empty() && channel.kind != "attachment") k["curve"] = key.curve;
        keys.push_back(k);
      }
    }
    // A body animation owns every bone: what it does not move is held at rest, so nothing another
    // animation left behind (a kick, a previous pose) survives it.
    if (animation.fullPose) {
      for (const std::string& bone : boneNames_) {
        // Kinds that already have keys are left as they are, so a bone that only rotates still
        // gets rest keys for translate and scale. Slots are not touched by this.
        ordered_json& channels = a["bones"][bone];
        if (!channels.contains("rotate")) channels["rotate"] = ordered_json::array({{{"time", 0}, {"angle", 0}}});
        if (!channels.contains("translate")) channels["translate"] = ordered_json::array({{{"time", 0}, {"x", 0}, {"y", 0}}});
        if (!channels.contains("scale")) channels["scale"] = ordered_json::array({{{"time", 0}, {"x", 1}, {"y", 1}}});
      }
    }
    if (!animation.events.empty()) {
      // Events keep the order of the source lines and are not sorted by time.
      for (const auto& [time, name] : animation.events) a["events"].push_back({{"time", time}, {"name", name}});
    }
    // The name is the key, so a second animation with the same name replaces the first one's
    // content.
    out["animations"][animation.name] = a;
  }
  return out;
}

}  // namespace skelgen
