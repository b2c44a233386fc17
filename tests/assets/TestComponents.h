/*
 * Declares components whose fields cover the kinds of data a template can hold: numbers, text,
 * vectors, enums, lists, object and component references, and shared assets. A component lists its
 * fields in QR_FIELDS, and RegisterTestComponents adds the types to the registry. Defaults matter,
 * since tests compare against them when a template leaves a field out.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Components the template tests build, one per kind of field.
namespace assetstest {

enum class Mood { Calm, Angry };
QR_ENUM(Mood, Calm, Angry)

class Mover : public engine::Component {
 public:
  void Awake() override { speedAtAwake = speed; }

  // -1 means that Awake has not run; the member is not listed in QR_FIELDS because it records a
  // result rather than tuning.
  float speedAtAwake = -1;

 private:
  float speed = 2;
  engine::Vec2 dir{1, 0};
  int hits = 0;
  bool loop = false;
  std::string label = "mover";
  engine::Vec3 offset{};
  engine::Color tint{};
  engine::AnimationCurve curve;
  Mood mood = Mood::Calm;
  std::vector<float> stops;
  std::vector<engine::Vec2> path;
  int layerMask = 0;
  std::vector<bool> flags;
  std::vector<Mood> moods;

  // The accessors after this line are called from outside the class without an access label of
  // their own, so the macro has to leave the access public; moved above it, they would be private.
  QR_FIELDS(Mover, speed, dir, hits, loop, label, offset, tint, curve, mood, stops, path, layerMask, flags, moods)
  // Read access for the tests; the fields stay private like a game component's tuning.
  float Speed() const { return speed; }
  engine::Vec2 Dir() const { return dir; }
  int Hits() const { return hits; }
  bool Loop() const { return loop; }
  const std::string& Label() const { return label; }
  engine::Vec3 Offset() const { return offset; }
  engine::Color Tint() const { return tint; }
  const engine::AnimationCurve& Curve() const { return curve; }
  Mood GetMood() const { return mood; }
  const std::vector<float>& Stops() const { return stops; }
  const std::vector<engine::Vec2>& Path() const { return path; }
  int LayerMask() const { return layerMask; }
  const std::vector<bool>& Flags() const { return flags; }
  const std::vector<Mood>& Moods() const { return moods; }
};

class Linker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<Mover> mover;
  std::shared_ptr<const engine::Prefab> spawn;
  std::shared_ptr<const engine::TextAsset> table;
  std::vector<engine::Ref<engine::GameObject>> targets;
  QR_FIELDS(Linker, target, mover, spawn, table, targets)
};

class Health : public engine::Component {
 public:
  float hp = 1;
  QR_FIELDS(Health, hp)
};

class Armored : public Health {
 public:
  float armor = 0;
  // Names Health as the base so that hp can be set on an Armored as well; the coin test reads hp 7
  // there.
  QR_FIELDS_EXTEND(Armored, Health, armor)
};

class Stateful : public engine::Component {
 public:
  enum class State { Idle, Run };
  // The enum is nested, so friend makes the macro's declaration a non-member even though it stands
  // inside the class.
  friend QR_ENUM(State, Idle, Run)
  State state = State::Idle;
  QR_FIELDS(Stateful, state)
};

class Marker : public engine::Component {
  QR_FIELDS(Marker)
};

inline void RegisterTestComponents() {
  engine::ComponentRegistry::Register<Mover>();
  engine::ComponentRegistry::Register<Linker>();
  engine::ComponentRegistry::Register<Health>();
  engine::ComponentRegistry::Register<Armored>();
  engine::ComponentRegistry::Register<Stateful>();
  engine::ComponentRegistry::Register<Marker>();
}

}  // namespace assetstest
