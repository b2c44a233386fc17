/*
 * Turns contact callbacks into plain events that tests can search, and builds the box objects
 * those tests run on. Box gives each object a ContactLog, and the log copies the other object's
 * name during the callback, so entries stay readable after that object is destroyed.
 */
#include "tests/physics/PhysicsFixture.h"

#include "engine/physics/Collider2D.h"

namespace physicstest {

using namespace engine;

std::vector<std::string> ContactLog::Changes() const {
  std::vector<std::string> out;
  for (const ContactEvent& e : events) {
    // Matches by substring, so both "stay" and "trigger-stay" are dropped; what is left reads like
    // "enter:ground".
    if (e.kind.find("stay") == std::string::npos) out.push_back(e.kind + ":" + e.other);
  }
  return out;
}

std::size_t ContactLog::Count(const std::string& kind) const {
  std::size_t n = 0;
  for (const ContactEvent& e : events) n += e.kind == kind ? 1 : 0;
  return n;
}

const ContactEvent* ContactLog::Last(const std::string& kind) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

void ContactLog::Add(const char* kind, const Collision2D& c) {
  ContactEvent e;
  e.kind = kind;
  e.other = c.collider != nullptr ? c.collider->gameObject().name() : "?";
  e.points = c.contactCount;
  // Without contact points there is no index 0 to read, and the normal keeps its default.
  if (c.contactCount > 0) e.normal = c.GetContact(0).normal;
  events.push_back(e);
}

void ContactLog::AddTrigger(const char* kind, Collider2D& other) {
  events.push_back({kind, other.gameObject().name(), {}, 0});
}

GameObject& PhysicsTest::Box(const std::string& name, const BodyShape& node) {
  GameObject& o = GameObject::Create(name);
  o.SetLayer(node.layer);
  o.transform().SetPosition({node.position.x, node.position.y, 0});
  o.AddComponent<ContactLog>();
  if (node.hasBody) o.AddComponent<Rigidbody2D>().SetBodyType(node.type);
  auto& box = o.AddComponent<BoxCollider2D>();
  box.SetSize(node.size);
  box.SetTrigger(node.trigger);
  return o;
}

GameObject& PhysicsTest::Ground(int layer) {
  // Centre -0.5 plus half the height of 1 puts the top at 0.
  return Box("ground", {.position = {0, -0.5f}, .size = {40, 1}, .hasBody = false, .layer = layer});
}

}  // namespace physicstest
