#pragma once

/// The hero's power flags, in the order the game lists them. The hero owns one record; the mount he
/// rides uses the very same record (BasePlayer::powerup is shared), so a flag set on either is seen
/// by both.
struct Powerup {
  bool growUp = false;      // big
  bool fireFlower = false;
  bool noDie = false;       // immortal
  bool dino = false;        // riding the mount
  bool iceFlower = false;
  bool magnet = false;
};
