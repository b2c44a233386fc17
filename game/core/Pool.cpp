/*
 * Hands out copies of one template and takes them back for reuse. Spawn draws on the list of idle
 * copies and falls back to MakeCopy, while Despawn refills that list; both rely on Container,
 * which finds or rebuilds the parent object. New copies start under the container, and Preload and
 * ReturnPool work through its children, so a copy moved to another parent is not reached by them.
 */
#include "game/core/Pool.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "game/core/PoolIdentify.h"

Pool::Pool(std::shared_ptr<const engine::Prefab> prefab, int quantify, engine::GameObject& poolOwner)
    : template_(std::move(prefab)), poolOwner_(poolOwner) {
  // A negative count is taken as 0, since the cast would otherwise turn it into a huge size.
  inactive_.reserve(quantify > 0 ? static_cast<std::size_t>(quantify) : 0);
  Container();
}

engine::GameObject* Pool::Spawn(engine::Vec3 position, engine::Quat rotation) {
  engine::GameObject* copy = nullptr;
  while (copy == nullptr && !inactive_.empty()) {
    // A parked copy destroyed from outside (or about to be) is skipped, never handed out.
    engine::GameObject* candidate = inactive_.back().Get();
    // Popped before the check, so a dead entry leaves the list for good and the loop ends.
    inactive_.pop_back();
    if (candidate != nullptr && !candidate->isDestroyRequested()) copy = candidate;
  }
  if (copy == nullptr) copy = MakeCopy(position, rotation);
  if (copy == nullptr) return nullptr;
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

engine::GameObject* Pool::MakeCopy(engine::Vec3 position, engine::Quat rotation) {
  engine::GameObject* copy = template_->Instantiate(position, rotation);
  if (copy == nullptr) return nullptr;
  // Pads single digits: ids 0 and 9 give "_00" and "_09", id 10 gives "_10".
  copy->SetName(template_->name() + (nextId_ <= 9 ? "_0" : "_") + std::to_string(nextId_));
  ++nextId_;
  PoolIdentify* identify = copy->GetComponent<PoolIdentify>();
  if (identify != nullptr) {
    engine::Log::Info("PoolIdentify exist in object: " + copy->name());
  } else {
    identify = &copy->AddComponent<PoolIdentify>();
  }
  // Needs the pool to be owned by a shared_ptr already, so copies cannot be made from the
  // constructor.
  identify->pool = weak_from_this();
  copy->SetParent(&Container(), false);
  return copy;
}

void Pool::Despawn(engine::GameObject& obj) {
  if (!obj.activeSelf()) return;
  obj.SetActive(false);
  inactive_.emplace_back(obj);
  obj.SetParent(&Container(), false);
}

void Pool::Preload(int count) {
  // All spawns come before the first despawn; parking each copy at once would let the next Spawn
  // reuse it, and a count of 3 would yield one copy.
  for (int i = 0; i < count; ++i) Spawn(engine::Vec3::Zero(), engine::Quat::Identity());
  engine::GameObject& container = Container();
  for (std::size_t i = 0; i < container.childCount(); ++i) Despawn(*container.GetChild(i));
}

void Pool::ReturnPool() {
  engine::GameObject& container = Container();
  for (std::size_t i = 0; i < container.childCount(); ++i) {
    engine::GameObject& child = *container.GetChild(i);
    if (child.activeSelf()) Despawn(child);
  }
}

engine::GameObject& Pool::Container() {
  if (engine::GameObject* container = templateContainer_.Get()) return *container;
  // Made again if something destroyed it from outside; the copies it held went with it.
  engine::GameObject& container = engine::GameObject::Create(template_->name() + "_pool", poolOwner_.Get());
  templateContainer_ = container;
  return container;
}
