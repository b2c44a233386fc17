#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputButton.h"
#include "engine/input/InputRecording.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

typedef struct _SDL_GameController SDL_GameController;

namespace engine {

/// Turns every source of input into pad-button press/release events and pointer events, all
/// delivered in the Input phase of the frame, in the order they happened: the window's keys,
/// gamepads and touches/mouse (from the Display), a replayed recording, and direct calls.
///
/// A button is held while any of its sources holds it (two keys on one button release it only
/// when both are up), so listeners see exactly one press and one release per hold. Losing focus
/// releases every held button and cancels every finger, so nothing sticks. While a gamepad is the
/// last thing used, gamepadInUse() is true (on-screen controls hide); a touch or click clears it.
/// One per world (a world service).
class InputSystem final : public WorldService, public FrameSystem, public DisplayEventSink {
 public:
  static InputSystem& Current() { return World::Current().Service<InputSystem>(); }

  InputSystem();
  ~InputSystem() override;

  using ButtonListener = std::function<void(InputButton button, bool pressed)>;
  /// Called for every press and release, in the order added. A listener with an owner is dropped
  /// once the owner is destroyed. Returns an id for RemoveButtonListener.
  int AddButtonListener(ButtonListener listener, const Component* owner = nullptr);
  void RemoveButtonListener(int id);
  void AddPointerSink(PointerSink& sink);
  void RemovePointerSink(PointerSink& sink);

  bool IsHeld(InputButton button) const { return holders_[static_cast<std::size_t>(button)] > 0; }
  bool gamepadInUse() const { return gamepadInUse_; }
  InputBindings& bindings() { return bindings_; }

  /// Direct sources (bots, tests): a press or release that acts in the next input phase.
  void QueueButton(InputButton button, bool pressed);
  void QueuePointer(const PointerEvent& event);
  /// Releases every button and cancels every finger in the next input phase.
  void QueueReleaseAll();

  /// Replays `recording` from now on: each entry acts in the input phase of its frame (entries for
  /// frames already past act at once, in order).
  void Play(InputRecording recording);
  bool playing() const { return playCursor_ < playback_.entries.size(); }
  /// Records every press, release and pointer event from now on (frames as the world counts them).
  void StartRecording();
  const InputRecording& recording() const { return recording_; }

  void OnFrame(FramePhase phase) override;
  void OnDisplayEvent(const SDL_Event& event) override;
  void OnWindowClosing() override;

 private:
  enum class Source : std::uint8_t { Key, GamepadButton, Stick, Direct, Pointer, ReleaseAll };
  struct Raw {
    Source source;
    int code;  // scancode, gamepad button, stick direction or pad button
    bool pressed;
    PointerEvent pointer;
  };
  struct Listener {
    int id;
    ButtonListener call;
    Ref<const Component> owner;
    bool owned;
  };

  void Handle(const Raw& raw);
  void SetSource(std::int8_t& slot, int button, bool pressed);
  void Change(InputButton button, bool pressed);
  void Emit(InputButton button, bool pressed);
  void EmitPointer(const PointerEvent& event);
  void Record(InputRecording::Entry entry);
  void ReleaseEverything();
  void OnStick(float x, float y);
  int PointerFor(std::int64_t finger, bool create);
  Vec2 ToScreen(float windowX, float windowY) const;

  World& world_;
  Display& display_;  // made before this system, so it outlives it
  InputBindings bindings_ = InputBindings::Defaults();
  std::vector<Raw> queue_;
  std::vector<Raw> draining_;
  std::array<int, kInputButtonCount> holders_{};
  // Which button each source is holding (-1: none), so a rebind never strands a held button.
  std::array<std::int8_t, InputBindings::kKeyCount> keyHolds_;
  std::array<std::int8_t, InputBindings::kGamepadButtonCount> padHolds_;
  std::array<std::int8_t, 3> stickHolds_;  // left, right, down
  std::array<std::int8_t, kInputButtonCount> directHolds_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  std::vector<PointerSink*> pointerSinks_;
  std::vector<int> downPointers_;
  std::vector<std::int64_t> fingers_;  // index + 1 = pointer id; -1 = free slot
  bool mouseDown_ = false;
  bool gamepadInUse_ = false;
  std::vector<SDL_GameController*> controllers_;
  InputRecording playback_;
  std::size_t playCursor_ = 0;
  InputRecording recording_;
  bool recordingOn_ = false;
};

}  // namespace engine
