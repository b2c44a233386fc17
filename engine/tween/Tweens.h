#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

/// The short way to tween, on the current world's TweenManager:
///
///   Tweens::Move(transform(), target, 0.5f).SetEase(Ease::InQuad).OnComplete([this] { Land(); });
///   Tweens::To([this] { return money; }, [this](int v) { money = v; }, 250, 1.0f)
///       .SetUpdate(true).SetTarget(this);
///   Tweens::Kill(&transform());
///
/// Durations are seconds on the tween's clock (game time unless SetUpdate(true)); positions are
/// world units; angles are degrees. Every tween eases with kDefaultEase (OutQuad) unless told
/// otherwise. Transform tweens take their start value when they start (after any delay), are keyed
/// to the transform, and end silently with its object. Game code runs inside the tween callbacks
/// synchronously; they may kill, pause or start any tween.
class Tweens {
  template <class Getter>
  using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

 public:
  /// World position; MoveBy adds `offset` to the start position.
  static Tween Move(Transform& transform, Vec3 to, float duration);
  static Tween MoveBy(Transform& transform, Vec3 offset, float duration);
  /// One world axis; the other axes follow whatever else moves them.
  static Tween MoveX(Transform& transform, float x, float duration);
  static Tween MoveY(Transform& transform, float y, float duration);
  static Tween LocalMove(Transform& transform, Vec3 to, float duration);
  static Tween LocalMoveX(Transform& transform, float x, float duration);
  static Tween LocalMoveY(Transform& transform, float y, float duration);
  /// Local scale.
  static Tween Scale(Transform& transform, Vec3 to, float duration);
  static Tween Scale(Transform& transform, float uniform, float duration);
  static Tween ScaleX(Transform& transform, float x, float duration);
  static Tween ScaleY(Transform& transform, float y, float duration);
  /// World / local Euler angles. RotateZ turns about the depth axis only.
  static Tween Rotate(Transform& transform, Vec3 euler, float duration,
                      RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(Transform& transform, Vec3 euler, float duration,
                           RotateMode mode = RotateMode::Shortest);
  static Tween RotateZ(Transform& transform, float degrees, float duration,
                       RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotateZ(Transform& transform, float degrees, float duration,
                            RotateMode mode = RotateMode::Shortest);
  /// World position along `hops` arcs of `height` above the straight line to `to`; ends exactly
  /// on `to`. The easing warps the whole path.
  static Tween Jump(Transform& transform, Vec3 to, float height, int hops, float duration);

  /// Any value through a getter and a setter: float, int, Vec2, Vec3 or Color, named by what the
  /// getter returns. Ints are rounded half away from zero on the way and end exactly on `to`.
  /// Give it a target (SetTarget(this)) so it ends with the object its setter writes to.
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, std::type_identity_t<ValueOf<Getter>> to, float duration) {
    return ValueTween<ValueOf<Getter>>(std::move(getter), std::move(setter), to, kEveryAxis, duration);
  }
  /// The alpha of a colour only; red, green and blue follow the getter.
  template <class Getter, class Setter>
  static Tween Fade(Getter getter, Setter setter, float alpha, float duration) {
    static_assert(std::is_same_v<ValueOf<Getter>, Color>, "Fade tweens a Color");
    return ValueTween<Color>(std::move(getter), std::move(setter), Color(0, 0, 0, alpha), kAlpha, duration);
  }

  /// An empty sequence to fill with Append, Join, Insert, AppendInterval and AppendCallback.
  static engine::Sequence Sequence();

  /// By target key (the transform of transform tweens, or what SetTarget gave); return how many
  /// tweens or sequences matched. Tweens inside a sequence answer through their sequence.
  static int Kill(const void* target, bool complete = false);
  static int Pause(const void* target);
  static int Play(const void* target);
  static bool IsTweening(const void* target);
  static int KillAll(bool complete = false);

 private:
  static constexpr std::uint8_t kEveryAxis = 0xF;
  static constexpr std::uint8_t kAlpha = 0x8;

  template <class T, class Getter, class Setter>
  static Tween ValueTween(Getter getter, Setter setter, T to, std::uint8_t axes, float duration) {
    return MakeValue(
        [get = std::move(getter)](TweenValue& value) mutable { value = TweenValueTraits<T>::Store(get()); },
        [set = std::move(setter)](const TweenValue& value) mutable { set(TweenValueTraits<T>::Load(value)); },
        TweenValueTraits<T>::Store(to), axes, duration);
  }
  static Tween MakeValue(InlineFunction<void(TweenValue&)> getter,
                         InlineFunction<void(const TweenValue&)> setter, TweenValue to, std::uint8_t axes,
                         float duration);
};

}  // namespace engine
