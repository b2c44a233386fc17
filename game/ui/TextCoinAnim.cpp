/*
 * Dresses a reward label with its amount and the single icon that fits the gift. SetText clears
 * the icons, then asks IconFor which one to light.
 */
#include "game/ui/TextCoinAnim.h"

#include <string>

void TextCoinAnim::SetText(int numberCoin, TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) {
  // A reused label may still show the icon of its previous reward.
  for (const engine::Ref<engine::GameObject>* icon :
       {&imageSmall, &imageMedium, &imageBig, &imageGrow, &imageFireFlower, &imageHearth}) {
    if (*icon) (*icon)->SetActive(false);
  }
  // A null result, from an unset icon or an unlisted value, leaves the label with text alone.
  if (engine::GameObject* icon = IconFor(typeOfGift, type)) icon->SetActive(true);
  if (textCoin) textCoin->text = "+" + std::to_string(numberCoin);
}

engine::GameObject* TextCoinAnim::IconFor(TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) const {
  switch (typeOfGift) {
    case TypeOfGiftSpin::Coin:
      switch (type) {
        case TypeOfIconCoin::Small: return imageSmall.Get();
        case TypeOfIconCoin::Medium: return imageMedium.Get();
        case TypeOfIconCoin::Big:
        case TypeOfIconCoin::Null: return imageBig.Get();
      }
      return nullptr;
    case TypeOfGiftSpin::Grow: return imageGrow.Get();
    case TypeOfGiftSpin::FireFlower: return imageFireFlower.Get();
    case TypeOfGiftSpin::Hearth: return imageHearth.Get();
  }
  return nullptr;
}
