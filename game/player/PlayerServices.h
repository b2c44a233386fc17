#pragma once
#include <functional>

namespace engine {
class AudioClip;
class GameObject;
class SkeletonAnimation;
}  // namespace engine

/// Everything the hero asks of the managers (session, camera, economy, skins, panels, audio), in one
/// place, so the body code names each request once and tests can watch them. The default forwards
/// to GameManager, the session's panels and the audio manager. Tests install their own (Install)
/// and get the default back with a fresh world. Main thread only.
class PlayerServices {
 public:
  using Action = std::function<void()>;

  virtual ~PlayerServices() = default;

  /// After `delay` seconds of game time, runs `callback` if `target` still exists; hosted on the
  /// session manager's object, so switching the hero off does not stop it.
  virtual void DelayByTime(float delay, Action callback, engine::GameObject& target);
  /// At the end of the current frame.
  virtual void DelayOneframe(Action callback);

  /// The falling hero re-frames the camera under him.
  virtual void OnPlatform();
  /// Camera following of the hero on (true) or off (false).
  virtual void UnTargetCamera(bool follow);
  virtual void ShakeCameraType1();

  /// Charges the price of a shot; runs `shoot` when paid, else posts the notice.
  virtual void UseCoinShot(Action shoot);
  virtual int GetHearthOwn();
  /// Adds `delta` to the stocked hearts (negative takes).
  virtual void SetHearthOwn(int delta);

  /// Puts the hero back at the last reached checkpoint.
  virtual void PlayerReSpawn();
  /// True while the map has loaded only its first checkpoint section.
  virtual bool IsInFirstCheckpointSection();
  /// The transparent panel that swallows every touch (raised while the death runs).
  virtual void SetActiveInvisiblePanel(bool active);
  /// The last resort of the death decision: the revive offer.
  virtual void OfferRevive();

  /// On the hero's sound channel (a new clip cuts the one playing); nullptr plays nothing.
  virtual void PlayAudioClipQuimo(const engine::AudioClip* clip);

  /// The skin a map load dresses the hero in (a pending trial skin is used up).
  virtual int TakeSkinForMapLoad();
  /// Dresses a world skeleton in skin `idSkin`.
  virtual void ChangeSkinAnimation(int idSkin, engine::SkeletonAnimation& view);

  static PlayerServices& Current();
  /// Replaces the services until the world ends (nullptr: back to the managers). Not owned.
  static void Install(PlayerServices* services);
};
