/*
 * Queues raw input as window events and direct calls arrive, then applies it once a frame in the
 * Input phase, after any recording entries that are due. Each button source has a slot for the
 * button it holds, and each button has a count of its holders; only a count leaving or reaching
 * zero goes on to the recorder and the listeners. Pointer events bypass the counts and go to the
 * recorder and the sinks. Recording sits at this output end, so played-back input is captured too.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {
// These index both stickHolds_ and the kDirections table in Handle, so all three must keep the
// same order.
constexpr int kStickLeft = 0;
constexpr int kStickRight = 1;
constexpr int kStickDown = 2;
constexpr std::int8_t kNone = -1;
}  // namespace

InputSystem::InputSystem() : world_(World::Current()), display_(Display::Current()) {
  // A slot left at zero would read as holding Left, whose enum value is 0, so every slot starts as
  // kNone.
  keyHolds_.fill(kNone);
  padHolds_.fill(kNone);
  stickHolds_.fill(kNone);
  directHolds_.fill(kNone);
  queue_.reserve(64);
  draining_.reserve(64);
  world_.AddSystem(*this, FramePhase::Input);
  display_.AddEventSink(*this);
}

// Unregisters first, so no frame or window event arrives during teardown. The window may have
// closed already; the controller list is then empty and the last call does nothing.
InputSystem::~InputSystem() {
  world_.RemoveSystem(*this);
  display_.RemoveEventSink(*this);
  OnWindowClosing();
}

int InputSystem::AddButtonListener(ButtonListener listener, const Component* owner) {
  // Ids start at 1, which leaves 0 free to mark a removed listener.
  const int id = nextListenerId_++;
  // The extra flag tells a listener that never had an owner from one whose owner is gone; both
  // have an empty reference.
  listeners_.push_back({id, std::move(listener), Ref<const Component>(owner), owner != nullptr});
  return id;
}

// Only marks the entry, so a listener can remove itself or others during a call without shifting
// the indexes Emit is walking. An unknown id changes nothing.
void InputSystem::RemoveButtonListener(int id) {
  for (Listener& l : listeners_) {
    if (l.id == id) l.id = 0;  // compacted after the current dispatch
  }
}

// Adding a sink twice has no effect. The pointer is not owned, so a sink must be removed before it
// is destroyed.
void InputSystem::AddPointerSink(PointerSink& sink) {
  if (std::find(pointerSinks_.begin(), pointerSinks_.end(), &sink) == pointerSinks_.end()) {
    pointerSinks_.push_back(&sink);
  }
}

void InputSystem::RemovePointerSink(PointerSink& sink) { std::erase(pointerSinks_, &sink); }

void InputSystem::QueueButton(InputButton button, bool pressed) {
  queue_.push_back({Source::Direct, static_cast<int>(button), pressed, {}});
}

void InputSystem::QueuePointer(const PointerEvent& event) { queue_.push_back({Source::Pointer, 0, false, event}); }

void InputSystem::QueueReleaseAll() { queue_.push_back({Source::ReleaseAll, 0, false, {}}); }

void InputSystem::Play(InputRecording recording) {
  playback_ = std::move(recording);
  playCursor_ = 0;
}

void InputSystem::StartRecording() {
  recording_.entries.clear();
  recordingOn_ = true;
}

void InputSystem::OnFrame(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  const std::uint64_t frame = world_.clock().frameCount;
  // Takes everything due up to this frame. With entries at 120, 131 and 200, a playback started at
  // frame 150 applies the first two at once and waits for the third.
  for (; playCursor_ < playback_.entries.size() && playback_.entries[playCursor_].frame <= frame; ++playCursor_) {
    const InputRecording::Entry& e = playback_.entries[playCursor_];
    if (e.isPointer) {
      Handle({Source::Pointer, 0, false, e.pointer});
    } else {
      Handle({Source::Direct, static_cast<int>(e.button), e.pressed, {}});
    }
  }
  // Handlers may queue more input; that waits for the next frame.
  draining_.swap(queue_);
  for (const Raw& raw : draining_) Handle(raw);
  draining_.clear();
  // Compacts here, outside the dispatch loops above, where shifting the entries is harmless.
  if (std::any_of(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.id == 0; })) {
    std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
  }
}

void InputSystem::Handle(const Raw& raw) {
  switch (raw.source) {
    case Source::Key: {
      // The code is a valid index because OnDisplayEvent drops scancodes outside the table before
      // queueing.
      std::int8_t& slot = keyHolds_[static_cast<std::size_t>(raw.code)];
      const auto bound = bindings_.ForKey(raw.code);
      SetSource(slot, bound ? static_cast<int>(*bound) : kNone, raw.pressed);
      break;
    }
    case Source::GamepadButton: {
      std::int8_t& slot = padHolds_[static_cast<std::size_t>(raw.code)];
      const auto bound = bindings_.ForGamepadButton(raw.code);
      if (raw.pressed) gamepadInUse_ = true;
      SetSource(slot, bound ? static_cast<int>(*bound) : kNone, raw.pressed);
      break;
    }
    case Source::Stick: {
      static constexpr InputButton kDirections[] = {InputButton::Left, InputButton::Right, InputButton::Down};
      if (raw.pressed) gamepadInUse_ = true;
      SetSource(stickHolds_[static_cast<std::size_t>(raw.code)], static_cast<int>(kDirections[raw.code]),
                raw.pressed);
      break;
    }
    case Source::Direct:
      // Playback and QueueButton share this one slot per button, so a repeated press counts as a
      // single hold and either can release what the other pressed.
      SetSource(directHolds_[static_cast<std::size_t>(raw.code)], raw.code, raw.pressed);
      break;
    case Source::Pointer:
      EmitPointer(raw.pointer);
      break;
    case Source::ReleaseAll:
      ReleaseEverything();
      break;
  }
}

// The slot stores the button chosen at press time. If a key pressed as Jump is rebound to Shoot
// while down, letting it go still releases Jump. A release from a source that holds nothing is
// ignored.
void InputSystem::SetSource(std::int8_t& slot, int button, bool pressed) {
  if (pressed) {
    if (slot != kNone || button == kNone) return;  // key repeat, or an unbound key
    slot = static_cast<std::int8_t>(button);
    Change(static_cast<InputButton>(button), true);
    return;
  }
  if (slot == kNone) return;
  // Release what this source pressed, even if it was rebound meanwhile.
  const auto held = static_cast<InputButton>(slot);
  slot = kNone;
  Change(held, false);
}

// Each filled slot adds one holder. With Space and W both on Jump, the count goes 0, 1, 2, 1, 0,
// and only the first and last steps emit an event.
void InputSystem::Change(InputButton button, bool pressed) {
  int& holders = holders_[static_cast<std::size_t>(button)];
  if (pressed) {
    if (holders++ == 0) Emit(button, true);
  } else if (holders > 0 && --holders == 0) {
    Emit(button, false);
  }
}

void InputSystem::Emit(InputButton button, bool pressed) {
  if (recordingOn_) {
    InputRecording::Entry entry;
    entry.button = button;
    entry.pressed = pressed;
    Record(entry);
  }
  // By index over the listeners present now: a listener may add others, which hear the next event.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].id == 0) continue;
    // A destroyed owner is noticed here, at the next event; the entry is marked and OnFrame erases
    // it later.
    if (listeners_[i].owned && !listeners_[i].owner) {
      listeners_[i].id = 0;
      continue;
    }
    const ButtonListener call = listeners_[i].call;  // the vector may grow inside the call
    call(button, pressed);
  }
}

// Keeps the list of pointers that are down, without duplicates, so that ReleaseEverything knows
// which ones to cancel.
void InputSystem::EmitPointer(const PointerEvent& event) {
  if (event.phase == PointerPhase::Down) {
    gamepadInUse_ = false;
    if (std::find(downPointers_.begin(), downPointers_.end(), event.pointerId) == downPointers_.end()) {
      downPointers_.push_back(event.pointerId);
    }
  } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
    std::erase(downPointers_, event.pointerId);
  }
  if (recordingOn_) {
    InputRecording::Entry entry;
    entry.isPointer = true;
    entry.pointer = event;
    Record(entry);
  }
  for (std::size_t i = 0; i < pointerSinks_.size(); ++i) pointerSinks_[i]->OnPointer(event);
}

// Stamps the world's frame count, so callers leave the frame unset and playback can match it
// against the same clock.
void InputSystem::Record(InputRecording::Entry entry) {
  entry.frame = world_.clock().frameCount;
  recording_.entries.push_back(entry);
}

// Goes through the normal release path, so listeners hear each release and the holder counts fall
// back to zero. Cancelling a pointer also removes it from downPointers_, which is what ends the
// loop.
void InputSystem::ReleaseEverything() {
  auto releaseAll = [this](auto& holds) {
    for (auto& slot : holds) SetSource(slot, kNone, false);
  };
  releaseAll(keyHolds_);
  releaseAll(padHolds_);
  releaseAll(stickHolds_);
  releaseAll(directHolds_);
  while (!downPointers_.empty()) EmitPointer({downPointers_.front(), PointerPhase::Cancel, {}});
  mouseDown_ = false;
  fingers_.clear();
}

// Window y grows downwards, so it is flipped: at height 720, y 100 becomes 620.
Vec2 InputSystem::ToScreen(float windowX, float windowY) const {
  return {windowX, static_cast<float>(display_.height()) - windowY};
}

// A finger's id is its slot index plus one, since 0 is the mouse. Freed slots are reused: if
// fingers 1 and 2 are down and 1 lifts, the next touch becomes 1 again. Returns -1 for an unknown
// finger when not creating.
int InputSystem::PointerFor(std::int64_t finger, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == finger) return static_cast<int>(i) + 1;
  }
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == -1) {
      fingers_[i] = finger;
      return static_cast<int>(i) + 1;
    }
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size());
}

void InputSystem::OnStick(float x, float y) {
  const float press = bindings_.stickThreshold;
  // The gap stops a stick resting near the threshold from flickering: at 0.5, it presses above
  // 0.5, releases below 0.3 and keeps its state in between.
  const float release = press * 0.6f;
  auto update = [&](int direction, float lean) {
    const bool held = stickHolds_[static_cast<std::size_t>(direction)] != kNone;
    if (!held && lean > press) queue_.push_back({Source::Stick, direction, true, {}});
    if (held && lean < release) queue_.push_back({Source::Stick, direction, false, {}});
  };
  update(kStickLeft, -x);
  update(kStickRight, x);
  update(kStickDown, y);  // SDL's stick y grows downwards
}

void InputSystem::OnDisplayEvent(const SDL_Event& event) {
  const Display& display = display_;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped, and the range check protects the later lookup in keyHolds_.
      if (event.key.repeat == 0 && event.key.keysym.scancode < InputBindings::kKeyCount) {
        queue_.push_back({Source::Key, event.key.keysym.scancode, event.type == SDL_KEYDOWN, {}});
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button < InputBindings::kGamepadButtonCount) {
        queue_.push_back({Source::GamepadButton, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, {}});
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.caxis.which);
      if (pad == nullptr) break;
      // The event carries one axis only, so both are read from the pad and scaled to about -1..1.
      const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
      const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
      OnStick(x, y);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; in the other controller events it is an
      // instance id, hence the different lookups.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_.push_back(pad);
        Log::Info(std::string("Gamepad connected: ") + SDL_GameControllerName(pad));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(pad);
        std::erase(controllers_, pad);
        // Whatever the pad held is let go, like a lost focus but for the pad only.
        for (std::size_t i = 0; i < padHolds_.size(); ++i) {
          if (padHolds_[i] != kNone) queue_.push_back({Source::GamepadButton, static_cast<int>(i), false, {}});
        }
        // A centred reading queues a release for each direction still held.
        OnStick(0, 0);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; they are handled as fingers below.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      QueuePointer({0, mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    case SDL_MOUSEMOTION:
      // Hovering produces no pointer events; motion counts only while the left button is down.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      QueuePointer({0, PointerPhase::Move, ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a touch going down may claim an id. Motion or lift from a finger that has none, as
      // after ReleaseEverything, is dropped.
      const int id = PointerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
      // Finger positions arrive as 0..1 from the top left: on a 1280 by 720 display, (0.5, 0.25)
      // becomes (640, 540).
      QueuePointer({id, phase,
                    {event.tfinger.x * static_cast<float>(display.width()),
                     (1.0f - event.tfinger.y) * static_cast<float>(display.height())}});
      // The slot can be freed at once, because the queue keeps this Up ahead of any later Down
      // that reuses the id.
      if (phase == PointerPhase::Up) fingers_[static_cast<std::size_t>(id - 1)] = -1;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) QueueReleaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      QueueReleaseAll();
      break;
    default:
      break;
  }
}

void InputSystem::OnWindowClosing() {
  for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
}

}  // namespace engine
