/*
 * Builds the world that the hero tests start from and supplies the helpers they share. SetUp
 * registers the player components, installs the fake services and adds the floor, then creates the
 * hero, gives him distinct sounds, binds the controls and runs frames until he stands. TearDown
 * drops the services before the base class takes down the world.
 */
#include "tests/player/HeroTest.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "game/core/AudioQuimo.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/PhysicSetting.h"
#include "game/player/HeroFactory.h"
#include "game/player/PlayerComponents.h"

namespace {

/// A one-sample clip, so each of the hero's sounds is a distinct clip whatever the sound files.
std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
  // Appends the low bytes of a value, least significant first: 44100 is 0xAC44, so four bytes come
  // out as 44 AC 00 00.
  const auto le = [](std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F'};
  // The RIFF size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the
  // data header and 2 for the sample, 38 in all.
  le(wav, 38, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(wav, 16, 4);
  le(wav, 1, 2);
  le(wav, 1, 2);
  le(wav, 44100, 4);
  // Bytes per second: 44100 mono samples of 2 bytes each.
  le(wav, 88200, 4);
  le(wav, 2, 2);
  le(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  le(wav, 2, 4);
  le(wav, 0, 2);
  std::string error;
  return engine::AudioClip::FromWav(name, std::move(wav), error);
}

}  // namespace

void HeroTest::SetUp() {
  WorldTest::SetUp();
  RegisterPlayerComponents();
  engine::GameObject::Create("Physics").AddComponent<PhysicSetting>();
  services_ = std::make_unique<FakePlayerServices>();
  AddBlock("Floor", {0, -0.5f}, {400, 1});
  hero_ = HeroFactory::Create(nullptr, {0, kStandHeight, 0});
  ASSERT_NE(hero_, nullptr);
  AudioQuimo& sounds = *hero_->audioQuimo;
  sounds.audioDie = Clip("die");
  sounds.audioJump = Clip("jump");
  sounds.audioHurt = Clip("hurt");
  sounds.audioShoot = Clip("shoot");
  sounds.audioGetInPipe = Clip("pipe");
  engine::GameObject& controlsObject = engine::GameObject::Create("Controls");
  controls_ = &controlsObject.AddComponent<GameController>();
  controls_->SetPlayer(hero_);
  Land();
}

void HeroTest::TearDown() {
  services_.reset();
  WorldTest::TearDown();
}

engine::GameObject& HeroTest::AddBlock(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer,
                                       const char* tag) {
  engine::GameObject& block = engine::GameObject::Create(name);
  block.SetLayer(layer);
  block.SetTag(tag);
  block.transform().SetPosition({centre.x, centre.y, 0});
  block.AddComponent<engine::BoxCollider2D>().SetSize(size);
  return block;
}

engine::GameObject& HeroTest::AddTrigger(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer) {
  engine::GameObject& block = AddBlock(name, centre, size, layer);
  block.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  return block;
}

void HeroTest::PlaceHero(engine::Vec2 position) {
  hero_->transform().SetPosition({position.x, position.y, 0});
  // Clearing the velocity keeps speed from an earlier step from carrying him off the new spot.
  body().SetVelocity({});
}

void HeroTest::Land() {
  Frames(1);  // the probe has not seen a move made since the last frame
  // Waits for both ground contact and near-zero vertical speed, and gives up after 120 more frames
  // without failing the test.
  for (int i = 0; i < 120 && !(hero_->isGround && std::fabs(body().velocity().y) < 1e-3f); ++i) Frames(1);
}

std::string_view HeroTest::Track(int track) const {
  const engine::AnimationState* state = hero_->animation ? hero_->animation->state() : nullptr;
  return state != nullptr ? state->CurrentName(track) : std::string_view();
}
