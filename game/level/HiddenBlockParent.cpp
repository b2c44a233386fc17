/*
 * Keeps a duplicate-free list of covers and, on discovery, publishes the sound before telling each
 * live cover to fade, including the one that reported the touch.
 */
#include "game/level/HiddenBlockParent.h"

#include <algorithm>

#include "game/level/HiddenBlock.h"
#include "game/level/OneShot.h"

void HiddenBlockParent::AddUnHiddenBlock(HiddenBlock& cover) {
  const engine::Ref<HiddenBlock> ref(cover);
  if (std::find(unHiddenBlock_.begin(), unHiddenBlock_.end(), ref) == unHiddenBlock_.end()) {
    unHiddenBlock_.push_back(ref);
  }
}

void HiddenBlockParent::UnHiddenParent() {
  PlayOneShot(audioHiddenDetection);
  for (const engine::Ref<HiddenBlock>& cover : unHiddenBlock_) {
    if (cover) cover->SetColor();
  }
}
