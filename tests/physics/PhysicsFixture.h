#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace physicstest {

/// One delivered contact callback, as a component saw it.
struct ContactEvent {
  std::string kind;   // "enter", "stay", "exit", "trigger-enter", ...
  std::string other;  // the other collider's object name ("?" when it was freed)
  engine::Vec2 normal;  // the first contact point's normal (zero for triggers)
  std::size_t points = 0;
};

/// Records every contact callback its object receives.
class ContactLog final : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("enter", c); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Add("stay", c); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Add("exit", c); }
  void OnTriggerEnter2D(engine::Collider2D& other) override { AddTrigger("trigger-enter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { AddTrigger("trigger-stay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { AddTrigger("trigger-exit", other); }

  /// Kinds of the events so far, without stays (they come every step).
  std::vector<std::string> Changes() const;
  std::size_t Count(const std::string& kind) const;
  const ContactEvent* Last(const std::string& kind) const;
  void Clear() { events.clear(); }

  std::vector<ContactEvent> events;

 private:
  void Add(const char* kind, const engine::Collision2D& c);
  void AddTrigger(const char* kind, engine::Collider2D& other);
};

struct BodyShape {
  engine::Vec2 position;
  engine::Vec2 size{1, 1};
  bool hasBody = true;
  engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic;
  bool trigger = false;
  int layer = 0;
};

/// A fresh world per test with helpers to place boxes and step physics directly.
class PhysicsTest : public testsupport::WorldTest {
 public:
  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Current(); }
  /// A box object (with a ContactLog); a body unless `node.hasBody` is false.
  engine::GameObject& Box(const std::string& name, const BodyShape& node);
  /// Ground: a static 40 x 1 box whose top is at y = 0.
  engine::GameObject& Ground(int layer = 0);
  void Step(int steps = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < steps; ++i) physics().Step(dt);
  }
  static ContactLog& Log(engine::GameObject& o) { return *o.GetComponent<ContactLog>(); }
  static engine::Rigidbody2D& Body(engine::GameObject& o) { return *o.GetComponent<engine::Rigidbody2D>(); }
  static engine::BoxCollider2D& Shape(engine::GameObject& o) { return *o.GetComponent<engine::BoxCollider2D>(); }
};

}  // namespace physicstest
