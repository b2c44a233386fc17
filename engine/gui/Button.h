#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;

/// A control that reacts to touches on the graphics of its object and its children. Listeners run
/// in the input phase, in the order added:
///  - press: a finger went down on it (only while interactable);
///  - release: that finger lifted or was cancelled, wherever it is now, even if the control was
///    covered, switched off or made non-interactable meanwhile, so a held direction never sticks;
///  - exit: that finger slid off it (or something now covers it) while still down;
///  - click: the finger lifted still over it, while interactable.
/// Each finger is independent: holding one control never blocks another. A listener added with an
/// owner is dropped once the owner is destroyed. Listeners may add and remove listeners and destroy
/// the button: one added during an event first runs on the next event, removed ones run no more,
/// and an event allocates nothing. The target graphic shows the pressed and disabled looks as tints.
class Button final : public Component {
 public:
  using Listener = std::function<void()>;

  Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.65f, 0.65f, 0.65f, 0.6f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool isPressed() const { return pressCount_ > 0; }

  void AddClickListener(Listener listener, const Component* owner = nullptr);
  void AddPressListener(Listener listener, const Component* owner = nullptr);
  void AddReleaseListener(Listener listener, const Component* owner = nullptr);
  void AddExitListener(Listener listener, const Component* owner = nullptr);
  void RemoveAllListeners();

  // Called by the user-interface event system.
  void PointerDown();
  void PointerUp(bool click);
  void PointerExit();

  void Awake() override;
  void OnEnable() override { UpdateLook(); }

 private:
  enum Kind { kClick, kPress, kRelease, kExit, kKinds };
  struct Entry {
    Listener call;
    Ref<const Component> owner;
    bool owned;
    bool removed;
  };
  // Apart from the button, so a listener destroying it outright cannot free the list being walked.
  struct Listeners {
    std::vector<Entry> lists[kKinds];
    std::vector<std::pair<Kind, Entry>> added;  // during an event; appended after the outermost one
    int dispatching = 0;
    bool removedAny = false;
  };
  void Add(Kind kind, Listener listener, const Component* owner);
  void Run(Kind kind);
  static void Settle(Listeners& listeners);
  void UpdateLook();

  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
  bool interactable_ = true;
  int pressCount_ = 0;
};

}  // namespace engine
