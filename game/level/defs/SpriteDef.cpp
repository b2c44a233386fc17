/*
 * Creates the sprite renderer from the template values, looking the picture up once, in the atlas
 * library current at build time.
 */
#include "game/level/defs/SpriteDef.h"

#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void SpriteDef::Make() {
  auto& renderer = gameObject().AddComponent<engine::SpriteRenderer>();
  renderer.sprite = engine::AtlasLibrary::Current().FindSprite(atlas, sprite);
  renderer.SetSortingLayerName(sortingLayer);
  renderer.SetSortingOrder(order);
  renderer.color = color;
  renderer.flipX = flipX;
  renderer.flipY = flipY;
}
