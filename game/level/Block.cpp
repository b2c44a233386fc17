/*
 * Turns a bump into a jump of the parts, after which an item is released, the block breaks, or
 * nothing more happens. Awake gives the detector a callback into CheckPlayer, which makes that
 * choice: isFixer ends further reactions, an item goes before breaking, and breaking needs isGrow,
 * which the detector sets before it runs the callback. Update only advances the timer that
 * BornCoin reads. Delayed callbacks hold a Ref and test it, as the block may be gone by then.
 */
#include "game/level/Block.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"
#include "game/level/OneShot.h"
#include "game/level/defs/TemplateDef.h"

namespace {
constexpr float kBreakDestroyDelay = 1.5f;
}  // namespace

void Block::Awake() {
  TemplateDef::Build(gameObject());
  box_ = gameObject().GetComponent<engine::BoxCollider2D>();
  // Rest positions are taken once, so a bump in mid-jump still brings the parts back to where they
  // began. A missing part gets a zero entry, which keeps rest_ and sprite on the same index.
  rest_.clear();
  for (const auto& part : sprite) rest_.push_back(part ? part->transform().localPosition() : engine::Vec3{});
  if (checkPlayer) {
    checkPlayer->action = [self = engine::Ref<Block>(this)](engine::Rigidbody2D& body) {
      if (self) self->CheckPlayer(body);
    };
  }
}

void Block::OnEnable() {
  if (invisible) {
    if (box_) box_->SetEnabled(false);
    SetChildActive(0, false);
  }
  // An item value past the end of ITEM gives no item, and the block then counts as empty.
  const auto index = static_cast<std::size_t>(item);
  itemBorn = index < ITEM.size() ? ITEM[index] : nullptr;
}

void Block::Update() {
  if (startBornCoin && timeBorn < timeItem) timeBorn += engine::Time::deltaTime();
}

void Block::CheckPlayer(engine::Rigidbody2D& body) {
  if (isFixer) return;
  if (box_) box_->SetEnabled(true);
  SetChildActive(0, true);
  Move();
  GameManager& manager = *GameManager::Instance();
  if (itemBorn) {
    startBornCoin = true;
    manager.SpawnScoreInMap(TypeOfBonusScore::BornItemFromBrick, transform().position() + engine::Vec3::Up());
    BornCoin();
    return;
  }
  if (!isGrow) return;
  Break(body);
}

void Block::Move() {
  PlayOneShot(audioNotBreak);
  if (checkEnemy) checkEnemy->SetActive(true);
  for (std::size_t i = 0; i < sprite.size(); ++i) {
    engine::GameObject* part = sprite[i].Get();
    if (part == nullptr) continue;
    engine::Transform& t = part->transform();
    engine::Tweens::Kill(&t);
    // With timeMove 0.1 the parts take 0.1 s up and 0.05 s back, and the check zone is switched
    // off at the top.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalMove(t, finish, timeMove))
        .AppendCallback([zone = checkEnemy] {
          if (zone) zone->SetActive(false);
        })
        .Append(engine::Tweens::LocalMove(t, rest_[i], timeMove * 0.5f));
  }
}

void Block::BornCoin() {
  if (SmartPool* pool = SmartPool::Instance()) {
    if (engine::GameObject* copy = pool->Spawn(itemBorn, transform().position(), transform().rotation())) {
      copy->SetParent(&gameObject());
      copy->transform().SetLocalPosition({});
    }
  }
  // Tested after the release, so the bump that uses the block up still yields an item. With
  // timeItem 0 that is the first bump; with 4, it is the first bump at least 4 s after the first
  // item.
  if (timeBorn >= timeItem) {
    if (!sprite.empty() && sprite[0]) sprite[0]->SetActive(false);
    SetChildActive(1, true);
    isFixer = true;
  }
}

void Block::Break(engine::Rigidbody2D& body) {
  PlayOneShot(audioBreak);
  GameManager& manager = *GameManager::Instance();
  manager.ShakeCameraType1();
  // Only the vertical speed is cleared, so the hero does not shoot up through the gap but keeps
  // running speed.
  StopRising(body);
  if (isSkeletonBreak && skeleton && skeleton->state() != nullptr) {
    BreakWithSkeleton();
    return;
  }
  HideParts();
  SetDetectorBox(false);
  if (effectBreak) {
    if (SmartPool* pool = SmartPool::Instance()) pool->Spawn(effectBreak, transform().position());
  }
  // The solid box outlives this call and goes with the delayed callback, whereas BreakWithSkeleton
  // switches it off at once.
  manager.DelayOneframe([self = engine::Ref<Block>(this)] {
    if (!self) return;
    if (self->box_) self->box_->SetEnabled(false);
    self->HideParts();
  });
  manager.DelayByTime(
      kBreakDestroyDelay,
      [self = engine::Ref<Block>(this)] {
        if (self) engine::GameObject::Destroy(self->gameObject());
      },
      &gameObject());
}

void Block::BreakWithSkeleton() {
  HideParts();
  if (box_) box_->SetEnabled(false);
  SetDetectorBox(false);
  skeleton->gameObject().SetActive(true);
  engine::TrackEntry* entry = skeleton->state()->SetAnimation(0, nameAnimBreak, false);
  // The extra frame keeps the destroy request out of the animation track's own completion
  // callback.
  const auto destroyNextFrame = [self = engine::Ref<Block>(this)] {
    if (!self) return;
    GameManager::Instance()->DelayOneframe([self] {
      if (self) engine::GameObject::Destroy(self->gameObject());
    });
  };
  if (entry != nullptr) {
    entry->OnComplete(destroyNextFrame);
  } else {
    destroyNextFrame();  // an unknown animation (logged) must not leave an invisible block behind
  }
}

void Block::HideParts() {
  for (const auto& part : sprite) {
    if (part) part->SetActive(false);
  }
}

void Block::SetDetectorBox(bool enabled) {
  if (checkPlayer && checkPlayer->box) checkPlayer->box->SetEnabled(enabled);
}

void Block::SetChildActive(std::size_t index, bool active) {
  if (engine::GameObject* child = gameObject().GetChild(index)) child->SetActive(active);
}

void Block::StopRising(engine::Rigidbody2D& body) { body.SetVelocity({body.velocity().x, 0}); }
