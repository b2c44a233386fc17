// One physics frame of a platformer-sized world (ground, a hero with his damage trigger, 60
// walking enemies, 100 blocks, 200 coin triggers) stepped through PhysicSetting, with transform
// sync and contact delivery to components, against a bare Box2D step of the same world built
// directly, in the same run. Steady-state frames must not allocate.
#include <box2d/box2d.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/CollisionLayers.h"
#include "game/core/PhysicSetting.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

using namespace engine;

constexpr int kEnemies = 60;
constexpr int kBlocks = 100;
constexpr int kCoins = 200;
constexpr float kFrame = 1.0f / 60.0f;

/// Walkers turn round every few seconds so they stay on the ground for any run length.
float WalkSpeed(int frame) { return (frame / 180) % 2 == 0 ? 1.5f : -1.5f; }

/// What an enemy listens to: every contact step, as the game's enemies do.
class ContactCounter final : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { touches += c.contactCount; }
  void OnCollisionStay2D(const Collision2D& c) override { touches += c.contactCount; }
  std::size_t touches = 0;
};

/// The world made of scene objects and components, under a map and a section as levels are.
class OurWorld {
 public:
  OurWorld() {
    GameObject& map = GameObject::Create("Map");
    GameObject& section = GameObject::Create("Check Point 0", &map);
    setting_ = &GameObject::Create("physics").AddComponent<PhysicSetting>();

    GameObject& ground = GameObject::Create("ground", &section);
    ground.SetLayer(CollisionLayers::Ground);
    ground.transform().SetPosition({200, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({400, 1});

    GameObject& hero = GameObject::Create("hero");
    hero.SetTag("Player");
    hero.SetLayer(CollisionLayers::Player);
    hero.transform().SetPosition({-5, 0.5f, 0});
    hero.AddComponent<Rigidbody2D>().SetConstraints(kFreezeRotation);
    hero.AddComponent<BoxCollider2D>().SetSize({0.8f, 1});
    GameObject& damage = GameObject::Create("damage", &hero);
    damage.SetLayer(CollisionLayers::PlayerDamage);
    auto& trigger = damage.AddComponent<BoxCollider2D>();
    trigger.SetTrigger(true);
    trigger.SetSize({0.9f, 1.1f});

    for (int i = 0; i < kEnemies; ++i) {
      GameObject& enemy = GameObject::Create("enemy", &section);
      enemy.SetLayer(CollisionLayers::Enemy);
      enemy.transform().SetPosition({static_cast<float>(i) * 6 + 2, 0.4f, 0});
      auto& body = enemy.AddComponent<Rigidbody2D>();
      body.SetConstraints(kFreezeRotation);
      enemy.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
      enemy.AddComponent<ContactCounter>();
      enemies_.push_back(&body);
    }
    for (int i = 0; i < kBlocks; ++i) {
      GameObject& block = GameObject::Create("block", &section);
      block.transform().SetPosition({static_cast<float>(i) * 4, 4, 0});
      block.AddComponent<BoxCollider2D>();
    }
    for (int i = 0; i < kCoins; ++i) {
      GameObject& coin = GameObject::Create("coin", &section);
      coin.transform().SetPosition({static_cast<float>(i) * 2 + 1, 2.5f, 0});
      auto& circle = coin.AddComponent<CircleCollider2D>();
      circle.SetRadius(0.3f);
      circle.SetTrigger(true);
    }
    world_.Step(kFrame);  // the clock's frame delta is now 1/60 for every later step
  }

  void Frame() {
    const float speed = WalkSpeed(frame_++);
    for (Rigidbody2D* body : enemies_) body->SetVelocity({speed, body->velocity().y});
    setting_->Update();
  }

 private:
  World world_;
  PhysicSetting* setting_ = nullptr;
  std::vector<Rigidbody2D*> enemies_;
  int frame_ = 0;
};

/// The same world on Box2D alone: one body per collider, as ours has.
class BareWorld {
 public:
  BareWorld() : world_(b2Vec2(0, -9.81f)) {
    world_.SetAllowSleeping(false);
    AddStatic({200, -0.5f}, Box(200, 0.5f), false);
    b2Body* hero = AddBody({-5, 0.5f});
    hero->CreateFixture(&Fixture(Box(0.4f, 0.5f), false));
    hero->CreateFixture(&Fixture(Box(0.45f, 0.55f), true));
    for (int i = 0; i < kEnemies; ++i) {
      b2Body* enemy = AddBody({static_cast<float>(i) * 6 + 2, 0.4f});
      enemy->CreateFixture(&Fixture(Box(0.4f, 0.4f), false));
      enemies_.push_back(enemy);
    }
    for (int i = 0; i < kBlocks; ++i) AddStatic({static_cast<float>(i) * 4, 4}, Box(0.5f, 0.5f), false);
    for (int i = 0; i < kCoins; ++i) {
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      b2BodyDef def;
      def.position = {static_cast<float>(i) * 2 + 1, 2.5f};
      world_.CreateBody(&def)->CreateFixture(&Fixture(circle, true));
    }
    Frame();
  }

  void Frame() {
    const float speed = WalkSpeed(frame_++);
    for (b2Body* body : enemies_) body->SetLinearVelocity({speed, body->GetLinearVelocity().y});
    world_.Step(kFrame, 8, 3);
  }

 private:
  static b2PolygonShape Box(float hx, float hy) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    return box;
  }
  b2FixtureDef& Fixture(const b2Shape& shape, bool sensor) {
    def_ = b2FixtureDef{};
    def_.shape = &shape;
    def_.density = sensor ? 0.0f : 1.0f;
    def_.friction = 0.4f;
    def_.isSensor = sensor;
    return def_;
  }
  void AddStatic(b2Vec2 at, const b2PolygonShape& shape, bool sensor) {
    b2BodyDef def;
    def.position = at;
    world_.CreateBody(&def)->CreateFixture(&Fixture(shape, sensor));
  }
  b2Body* AddBody(b2Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position = at;
    return world_.CreateBody(&def);
  }

  b2World world_;
  b2FixtureDef def_;
  std::vector<b2Body*> enemies_;
  int frame_ = 0;
};

void BM_PhysicsFrame(benchmark::State& state) {
  auto ours = std::make_unique<OurWorld>();
  for (int i = 0; i < 120; ++i) ours->Frame();  // contacts made, buffers warm
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) ours->Frame();
  const double oursSeconds = timer.Stop(state);
  allocations.Report(state);

  BareWorld bare;
  for (int i = 0; i < 120; ++i) bare.Frame();
  const double bareSeconds = bench::SecondsPerCall(bench::BaselineCalls(state, 5000), [&] { bare.Frame(); });
  bench::ReportRatio(state, oursSeconds, bareSeconds);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
