#include "engine/gui/Button.h"

#include "engine/gui/Graphic.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  UpdateLook();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  UpdateLook();
}

void Button::UpdateLook() {
  Graphic* graphic = targetGraphic.Get();
  if (graphic == nullptr) return;
  graphic->SetStateTint(!interactable_ ? disabledColor : pressCount_ > 0 ? pressedColor : normalColor);
}

void Button::Add(std::vector<Entry>& list, Listener listener, const Component* owner) {
  list.push_back({std::move(listener), Ref<const Component>(owner), owner != nullptr});
}

void Button::AddClickListener(Listener listener, const Component* owner) { Add(click_, std::move(listener), owner); }
void Button::AddPressListener(Listener listener, const Component* owner) { Add(press_, std::move(listener), owner); }
void Button::AddReleaseListener(Listener listener, const Component* owner) {
  Add(release_, std::move(listener), owner);
}
void Button::AddExitListener(Listener listener, const Component* owner) { Add(exit_, std::move(listener), owner); }

void Button::RemoveAllListeners() {
  click_.clear();
  press_.clear();
  release_.clear();
  exit_.clear();
}

void Button::Run(std::vector<Entry>& list) {
  std::erase_if(list, [](const Entry& e) { return e.owned && !e.owner; });
  // Over a copy: a listener may add listeners or clear them.
  const std::vector<Entry> snapshot = list;
  for (const Entry& e : snapshot) {
    if (!e.owned || e.owner) e.call();
  }
}

void Button::PointerDown() {
  ++pressCount_;
  UpdateLook();
  Run(press_);
}

void Button::PointerUp(bool click) {
  if (pressCount_ > 0) --pressCount_;
  UpdateLook();
  Ref<Button> self(this);
  Run(release_);
  if (self && click && interactable_ && isActiveAndEnabled()) Run(click_);
}

void Button::PointerExit() { Run(exit_); }

}  // namespace engine
