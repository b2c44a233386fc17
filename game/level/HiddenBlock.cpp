/*
 * Turns a touch into a fade of this cover and, through its parent, of the whole group it joined on
 * enabling.
 */
#include "game/level/HiddenBlock.h"

#include "engine/scene/GameObject.h"
#include "game/level/HiddenBlockParent.h"

void HiddenBlock::Awake() {
  // Runs first because it builds the templates; a box made by a BoxColliderDef might not exist yet
  // for the lookup below.
  FadingCover::Awake();
  box_ = gameObject().GetComponent<engine::BoxCollider2D>();
}

void HiddenBlock::OnEnable() {
  hidden = gameObject().GetComponentInParent<HiddenBlockParent>(true);
  if (hidden) hidden->AddUnHiddenBlock(*this);
  isSetColor = false;
  if (sprite) sprite->color.a = 1;
}

void HiddenBlock::SetColor() {
  StartFade();
  if (box_) box_->SetEnabled(false);
}

void HiddenBlock::OnTriggerEnter2D(engine::Collider2D&) { Discover(); }

void HiddenBlock::OnCollisionEnter2D(const engine::Collision2D&) { Discover(); }

void HiddenBlock::Discover() {
  SetColor();
  if (hidden) hidden->UnHiddenParent();
}
