/*
 * Fills the component registry with the types that level templates may use, player types and audio
 * assets first.
 */
#include "game/level/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioAssets.h"
#include "game/level/BaseObject.h"
#include "game/level/Block.h"
#include "game/level/BrickShaky.h"
#include "game/level/CheckPlayer.h"
#include "game/level/Coin.h"
#include "game/level/CoinInBlock.h"
#include "game/level/EffectBurst.h"
#include "game/level/HiddenBlock.h"
#include "game/level/HiddenBlockParent.h"
#include "game/level/HiddenGround.h"
#include "game/level/SpinArt.h"
#include "game/level/Star.h"
#include "game/level/StarInBlock.h"
#include "game/level/SteryBlock.h"
#include "game/level/defs/BoxColliderDef.h"
#include "game/level/defs/CircleColliderDef.h"
#include "game/level/defs/OneWaySurfaceDef.h"
#include "game/level/defs/RigidbodyDef.h"
#include "game/level/defs/SortingDef.h"
#include "game/level/defs/SpriteDef.h"
#include "game/player/PlayerComponents.h"

void RegisterLevelComponents() {
  RegisterPlayerComponents();
  // The templates name sound clips.
  engine::RegisterAudioAssets();
  using engine::ComponentRegistry;
  // These definitions stand in templates for engine components that declare no template fields.
  // TemplateDef is not in the list: its pure virtual Make leaves it abstract, so no object could
  // be made of it.
  ComponentRegistry::Register<RigidbodyDef>();
  ComponentRegistry::Register<BoxColliderDef>();
  ComponentRegistry::Register<CircleColliderDef>();
  ComponentRegistry::Register<OneWaySurfaceDef>();
  ComponentRegistry::Register<SpriteDef>();
  ComponentRegistry::Register<SortingDef>();
  ComponentRegistry::Register<EffectBurst>();
  ComponentRegistry::Register<SpinArt>();
  ComponentRegistry::Register<CheckPlayer>();
  ComponentRegistry::Register<Block>();
  ComponentRegistry::Register<CoinInBlock>();
  ComponentRegistry::Register<StarInBlock>();
  ComponentRegistry::Register<Coin>();
  ComponentRegistry::Register<Star>();
  ComponentRegistry::Register<BaseObject>();
  ComponentRegistry::Register<BrickShaky>();
  // FadingCover, the base of both covers, is left out: its StartFade is protected and nothing in
  // it calls it, so by itself it would never fade.
  ComponentRegistry::Register<HiddenBlockParent>();
  ComponentRegistry::Register<HiddenBlock>();
  ComponentRegistry::Register<HiddenGround>();
  // Registered although it does nothing, since templates put it on blocks.
  ComponentRegistry::Register<SteryBlock>();
}
