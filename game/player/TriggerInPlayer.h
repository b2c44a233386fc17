#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BasePlayer;
class PlayerController;

/// The damage trigger of the hero and of the mount: a child trigger object on layer 10, by which
/// enemies and hazards recognise the player. Enemies decide between stomp and hit themselves and
/// call the operations below; contacts on layer 15 hurt (unless immortal) and on layer 23 kill.
/// Where both bodies are named, both receive each call, the hero first.
class TriggerInPlayer final : public engine::Component {
 public:
  /// The hero (the hero's trigger) or none.
  engine::Ref<PlayerController> playerControl;
  /// The mount (the mount's trigger) or none.
  engine::Ref<BasePlayer> dino;

  /// The hero's immortality if set, else the mount's, else false.
  bool GetImmortal() const;
  /// A hit: the hero resolves it (shrink or death); the mount turns hostile.
  void PlayerDie();
  /// Death whatever the size: the hero dies; the mount turns hostile.
  void QuimoDie();
  void PlayerElastic();
  void PlayerKick();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS(TriggerInPlayer, playerControl, dino)
};
