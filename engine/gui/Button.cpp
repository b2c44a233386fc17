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

void Button::Add(Kind kind, Listener listener, const Component* owner) {
  Entry entry{std::move(listener), Ref<const Component>(owner), owner != nullptr, false};
  Listeners& l = *listeners_;
  if (l.dispatching > 0) {
    l.added.emplace_back(kind, std::move(entry));
  } else {
    l.lists[kind].push_back(std::move(entry));
  }
}

void Button::AddClickListener(Listener listener, const Component* owner) { Add(kClick, std::move(listener), owner); }
void Button::AddPressListener(Listener listener, const Component* owner) { Add(kPress, std::move(listener), owner); }
void Button::AddReleaseListener(Listener listener, const Component* owner) {
  Add(kRelease, std::move(listener), owner);
}
void Button::AddExitListener(Listener listener, const Component* owner) { Add(kExit, std::move(listener), owner); }

void Button::RemoveAllListeners() {
  Listeners& l = *listeners_;
  l.added.clear();
  if (l.dispatching == 0) {
    for (auto& list : l.lists) list.clear();
    return;
  }
  // A listener is running from these lists: mark now, remove when the outermost event ends.
  for (auto& list : l.lists) {
    for (Entry& e : list) e.removed = true;
  }
  l.removedAny = true;
}

void Button::Run(Kind kind) {
  // Held for the walk: a listener may destroy this button outright.
  const std::shared_ptr<Listeners> hold = listeners_;
  Listeners& l = *hold;
  std::vector<Entry>& list = l.lists[kind];
  ++l.dispatching;
  // By index over the entries present when the event began: while it runs, nothing is added to or
  // erased from the list, so the entry whose listener is running never moves.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = list[i];
    if (e.removed) continue;
    if (e.owned && !e.owner) {
      e.removed = true;
      l.removedAny = true;
      continue;
    }
    e.call();
  }
  if (--l.dispatching == 0) Settle(l);
}

void Button::Settle(Listeners& l) {
  if (l.removedAny) {
    l.removedAny = false;
    for (auto& list : l.lists) std::erase_if(list, [](const Entry& e) { return e.removed; });
  }
  for (auto& [kind, entry] : l.added) l.lists[kind].push_back(std::move(entry));
  l.added.clear();
}

void Button::PointerDown() {
  ++pressCount_;
  UpdateLook();
  Run(kPress);
}

void Button::PointerUp(bool click) {
  if (pressCount_ > 0) --pressCount_;
  UpdateLook();
  Ref<Button> self(this);
  Run(kRelease);
  if (self && click && interactable_ && isActiveAndEnabled()) Run(kClick);
}

void Button::PointerExit() { Run(kExit); }

}  // namespace engine
