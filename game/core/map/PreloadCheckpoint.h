#pragma once
#include "game/core/map/MapPiece.h"

/// A trigger that loads the next checkpoint section when the hero passes it: it publishes itself on
/// AddPreLoadCheckPoint and switches its trigger off, until a respawn re-arms it (Reset).
class PreloadCheckpoint final : public MapTrigger {
 public:
  PreloadCheckpoint() : MapTrigger({1, 8}) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Arms the trigger again.
  void Reset();

  QR_FIELDS_EXTEND(PreloadCheckpoint, MapTrigger)
};
