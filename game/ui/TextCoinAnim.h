#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/RewardLabel.h"

/// The floating "+N" reward label's look: one icon for what is granted (a coin of three sizes, a
/// grow mushroom, a fire flower, a heart) beside the amount. GameManager spawns it from the pool
/// and flies it (CallTextAddCoin).
class TextCoinAnim final : public RewardLabel {
 public:
  engine::Ref<engine::GameObject> imageSmall;
  engine::Ref<engine::GameObject> imageMedium;
  engine::Ref<engine::GameObject> imageBig;
  engine::Ref<engine::GameObject> imageGrow;
  engine::Ref<engine::GameObject> imageFireFlower;
  engine::Ref<engine::GameObject> imageHearth;
  engine::Ref<engine::Label> textCoin;

  /// Every icon off, then the one of `typeOfGift` on (coins: Small, Medium, or Big for Big and
  /// Null); the text is "+" and the number.
  void SetText(int numberCoin, TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) override;

  QR_FIELDS(TextCoinAnim, imageSmall, imageMedium, imageBig, imageGrow, imageFireFlower, imageHearth, textCoin)

 private:
  engine::GameObject* IconFor(TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) const;
};
