#pragma once

namespace engine {
class GameObject;
}

/// The game's clock under the panels that interrupt play (pause, revive offer, failed level, the
/// power-up claim offer): each stops it when it opens, and it runs again only when the last of
/// them has closed, so a panel that hands over to another (revive to failed level) never lets the
/// game run under the next one.
class PanelTime {
 public:
  PanelTime() = delete;

  static void Stop();
  /// `closing` is the panel that just closed; the clock stays stopped while another holds it.
  static void Resume(const engine::GameObject& closing);
};
