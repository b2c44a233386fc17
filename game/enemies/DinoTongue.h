#pragma once

namespace engine {
class GameObject;
}
class BasePlayer;

/// What an enemy shot asks of the dino's tongue (layer 21) that catches it: whose tongue it is, and
/// to hold the shot until it is spat back. The tongue's component implements this.
class DinoTongue {
 public:
  /// The dino the tongue belongs to (none when it has left).
  virtual BasePlayer* TongueDino() = 0;
  /// Holds `item` in the mouth.
  virtual void HoldItem(engine::GameObject& item) = 0;

 protected:
  ~DinoTongue() = default;
};
