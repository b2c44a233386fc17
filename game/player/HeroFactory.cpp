/*
 * Builds the hero by reading his body values into a BodyShape, instantiating the template, then
 * hanging colliders, audio, pictures and the shot on it before switching it on. The body values
 * are read before the template is instantiated, so a bad value stops the work with nothing to
 * undo. The hero must stay inactive until the end, because PlayerController::Awake copies box
 * sizes, drag and the shot from what is attached here. Child objects are found by name, and an
 * absent child only loses its own part.
 */
#include "game/player/HeroFactory.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldReaders.h"
#include "engine/assets/JsonAsset.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioQuimo.h"
#include "game/player/HearthInPlayer.h"
#include "game/player/PlainShot.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerController.h"

using engine::Vec2;

namespace {

// Values carried from the body file to the builders. ParseBody demands a key for each field, so
// these defaults do not reach a finished hero: a missing shot.layer is an error, not layer 16.
struct BodyShape {
  float gravityScale = 1;
  float drag = 0;
  float mass = 1;
  float friction = 0;
  Vec2 boxSize;
  Vec2 boxOffset;
  float edgeRadius = 0;
  Vec2 triggerSize;
  Vec2 triggerOffset;
  float magnetRadius = 0.8f;
  float shotRadius = 0.15f;
  Vec2 shotVelocity;
  float shotLifeTime = 3;
  int shotLayer = 16;
};

/// Reads `document[section][key]` with `read`; on failure names the place in `error`.
template <class T, class Read>
bool Field(const nlohmann::json& document, const char* section, const char* key, T& out, Read read,
           std::string& error) {
  // A null section means the key sits at the top level, as magnetRadius does; otherwise the search
  // moves one level down.
  const nlohmann::json* node = &document;
  if (section != nullptr) {
    // The const operator[] of nlohmann::json must not be given an absent key, so presence is
    // checked before each lookup.
    if (!document.contains(section)) {
      error = std::string("missing '") + section + "'";
      return false;
    }
    node = &document[section];
  }
  // A section can be present yet hold a number or a list; the is_object test reports that as a
  // missing key, for example missing 'box.size'.
  if (!node->is_object() || !node->contains(key)) {
    error = std::string("missing '") + (section != nullptr ? std::string(section) + "." : "") + key + "'";
    return false;
  }
  if (!read((*node)[key], out, error)) {
    // The reader's own message is kept after the path, giving for example 'shot.layer: ' and then
    // the reason.
    error = (section != nullptr ? std::string(section) + "." : "") + key + ": " + error;
    return false;
  }
  return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, std::string& error) {
  double value = 0;
  if (!engine::fieldread::ReadNumber(j, value, error)) return false;
  out = static_cast<float>(value);
  return true;
}

// Accepts 0 to 31, so 32 is refused here, before it can reach SetLayer.
bool ReadLayer(const nlohmann::json& j, int& out, std::string& error) {
  std::int64_t value = 0;
  if (!engine::fieldread::ReadInteger(j, 0, 31, value, error)) return false;
  out = static_cast<int>(value);
  return true;
}

// The && chain stops at the first failure, so e names that one value, and s may then be partly
// filled and must not be used.
bool ParseBody(const nlohmann::json& d, BodyShape& s, std::string& e) {
  const auto vec2 = engine::fieldread::ReadVec2;
  return Field(d, "body", "gravityScale", s.gravityScale, ReadFloat, e) &&
         Field(d, "body", "drag", s.drag, ReadFloat, e) && Field(d, "body", "mass", s.mass, ReadFloat, e) &&
         Field(d, "body", "friction", s.friction, ReadFloat, e) && Field(d, "box", "size", s.boxSize, vec2, e) &&
         Field(d, "box", "offset", s.boxOffset, vec2, e) && Field(d, "box", "edgeRadius", s.edgeRadius, ReadFloat, e) &&
         Field(d, "trigger", "size", s.triggerSize, vec2, e) &&
         Field(d, "trigger", "offset", s.triggerOffset, vec2, e) &&
         Field(d, nullptr, "magnetRadius", s.magnetRadius, ReadFloat, e) &&
         Field(d, "shot", "radius", s.shotRadius, ReadFloat, e) &&
         Field(d, "shot", "velocity", s.shotVelocity, vec2, e) &&
         Field(d, "shot", "lifeTime", s.shotLifeTime, ReadFloat, e) && Field(d, "shot", "layer", s.shotLayer, ReadLayer, e);
}

const engine::Sprite* PlayerSprite(const char* name) { return engine::AtlasLibrary::Current().FindSprite("player", name); }

// Sprites made here share the Player sorting layer, so order alone ranks them: dust 4, shot 5,
// bubble 6, and the heart counter's background 10 and icon 11.
engine::SpriteRenderer& AddSprite(engine::GameObject& object, const char* sprite, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = PlayerSprite(sprite);
  renderer.SetSortingLayerName("Player");
  renderer.SetSortingOrder(order);
  return renderer;
}

/// The plain shot: a small ball on the shot layer that flies straight and vanishes on what it hits.
std::shared_ptr<const engine::Prefab> MakeShot(const BodyShape& node) {
  // node is captured by copy because the builder is kept in the prefab and can run after Create's
  // local BodyShape is gone.
  return engine::Prefab::FromBuilder("FireBall", [node](engine::GameObject& root) {
    root.SetLayer(node.shotLayer);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // With no gravity the launch velocity set by PlainShot is not bent downwards, and the frozen
    // rotation keeps contacts from spinning the ball.
    body.SetGravityScale(0);
    body.SetConstraints(engine::kFreezeRotation);
    root.AddComponent<engine::CircleCollider2D>().SetRadius(node.shotRadius);
    AddSprite(root, "fireball", 5);
    auto& shot = root.AddComponent<PlainShot>();
    shot.rb = &body;
    shot.velocity = node.shotVelocity;
    shot.lifeTime = node.shotLifeTime;
    return true;
  });
}

/// The landing dust: a puff at the feet that the hero returns to the pool a second later.
std::shared_ptr<const engine::Prefab> MakeDust() {
  return engine::Prefab::FromBuilder("LandingDust", [](engine::GameObject& root) {
    AddSprite(root, "dust", 4).color = engine::Color(1, 1, 1, 0.8f);
    return true;
  });
}

void BuildBody(engine::GameObject& hero, PlayerController& player, const BodyShape& node) {
  auto& body = hero.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(node.gravityScale);
  body.SetDrag(node.drag);
  body.SetMass(node.mass);
  body.SetConstraints(engine::kFreezeRotation);
  body.SetSharedMaterial(engine::PhysicsMaterial2D{node.friction, 0});
  auto& box = hero.AddComponent<engine::BoxCollider2D>();
  box.SetSize(node.boxSize);
  box.SetOffset(node.boxOffset);
  box.SetEdgeRadius(node.edgeRadius);
  player.rb = &body;
  player.box = &box;
  // Both references name the same box, so the swim swap in CollisionWater reshapes the box that
  // player.box names too.
  player.boxCollider = &box;

  if (engine::GameObject* trigger = hero.FindChild("TriggerInPlayer")) {
    auto& triggerBox = trigger->AddComponent<engine::BoxCollider2D>();
    triggerBox.SetTrigger(true);
    triggerBox.SetSize(node.triggerSize);
    triggerBox.SetOffset(node.triggerOffset);
    player.boxTrigger = &triggerBox;
  }
  if (engine::GameObject* magnet = hero.FindChild("Magnet")) {
    auto& circle = magnet->AddComponent<engine::CircleCollider2D>();
    circle.SetTrigger(true);
    circle.SetRadius(node.magnetRadius);
  }
}

void BuildPictures(engine::GameObject& hero, PlayerController& player) {
  if (player.animation) {
    if (auto* skeleton = player.animation->gameObject().GetComponent<engine::Renderer>()) {
      skeleton->SetSortingLayerName("Player");
    }
  }
  if (engine::GameObject* bubble = hero.FindChild("Bubble")) AddSprite(*bubble, "bubble", 6);
  engine::GameObject* hearth = hero.FindChild("Hearth");
  engine::GameObject* counter = hearth != nullptr ? hearth->FindChild("Counter") : nullptr;
  auto* heart = hearth != nullptr ? hearth->GetComponent<HearthInPlayer>() : nullptr;
  // The counter needs both its object and its component; HearthInPlayer tests each reference
  // before use, so pictures missing below are simply not faded.
  if (counter == nullptr || heart == nullptr) return;
  if (engine::GameObject* bg = counter->FindChild("Bg")) heart->boxBg = &AddSprite(*bg, "heart_bg", 10);
  if (engine::GameObject* icon = counter->FindChild("Icon")) heart->hearthImage = &AddSprite(*icon, "heart", 11);
  if (engine::GameObject* text = counter->FindChild("Text")) {
    auto& label = text->AddComponent<engine::TextRenderer>();
    label.fontSize = 0.32f;
    label.SetSortingLayerName("Player");
    label.SetSortingOrder(12);
    heart->textNumberHearth = &label;
  }
}

}  // namespace

PlayerController* HeroFactory::Create(engine::GameObject* parent, engine::Vec3 position) {
  RegisterPlayerComponents();
  engine::Assets& assets = engine::Assets::Get();
  const auto bodyFile = assets.Load<engine::JsonAsset>(kBody);
  BodyShape node;
  std::string error = bodyFile ? "" : "file not found";
  // The returned bool is not needed: each failing path in Field leaves a non-empty error, so an
  // empty one means every value was read.
  if (bodyFile) ParseBody(bodyFile->json(), node, error);
  if (!error.empty()) {
    engine::Log::Error(std::string("Hero body '") + kBody + "': " + error);
    return nullptr;
  }
  const auto prefab = assets.Load<engine::Prefab>(kTemplate);
  if (!prefab) {
    engine::Log::Error(std::string("Hero template '") + kTemplate + "' not found or bad");
    return nullptr;
  }
  engine::GameObject* hero = prefab->Instantiate(position, engine::Quat::Identity(), parent);
  PlayerController* player = hero != nullptr ? hero->GetComponent<PlayerController>() : nullptr;
  if (player == nullptr) {
    if (hero != nullptr) engine::GameObject::DestroyImmediate(*hero);
    engine::Log::Error(std::string("Hero template '") + kTemplate + "' has no PlayerController on its root");
    return nullptr;
  }
  BuildBody(*hero, *player, node);
  player->audioQuimo = &hero->AddComponent<AudioQuimo>();
  BuildPictures(*hero, *player);
  // Has to be set before SetActive, since Awake copies fireBall into Bullet, which is what Shoot
  // spawns.
  player->fireBall = MakeShot(node);
  // Pick-up and grow bursts come with the power-ups; a missing effect is skipped.
  if (player->effect.empty()) player->effect = {MakeDust(), nullptr, nullptr};
  hero->SetActive(true);
  return player;
}
