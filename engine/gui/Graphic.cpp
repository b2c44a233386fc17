/*
 * Ties a graphic to its rectangle and to the canvas above it. Registration follows enabling,
 * disabling and reparenting, and canvas_ remembers who was told, so Detach reaches that same
 * canvas even after the hierarchy has changed.
 */
#include "engine/gui/Graphic.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
  if (!rect_) {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    rect_ = rect != nullptr ? rect : &gameObject().AddComponent<RectTransform>();
  }
  return *rect_;
}

bool Graphic::HitsWorldPoint(Vec3 world) {
  const Vec3 local = transform().InverseTransformPoint(world);
  return rectTransform().ContainsLocal(local.xy(), raycastPadding);
}

void Graphic::Attach() {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
  canvas_ = canvas;
  if (canvas != nullptr) canvas->Register(*this);
}

void Graphic::Detach() {
  if (Canvas* canvas = canvas_.Get()) canvas->Unregister(*this);
  canvas_.Reset();
}

void Graphic::OnEnable() {
  rectTransform();
  Attach();
}

void Graphic::OnDisable() { Detach(); }

void Graphic::OnTransformParentChanged() {
  if (!isActiveAndEnabled()) return;
  // Detach must come first: Attach overwrites canvas_, and the old canvas would keep this graphic
  // registered.
  Detach();
  Attach();
}

}  // namespace engine
