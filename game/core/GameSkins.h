#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DataSkin.h"
#include "game/core/SkinSkeletonLookup.h"

class GameManager;
namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonView;
}  // namespace engine

/// GameManager's skins: which the player owns, which is equipped, the trial skin granted for the
/// next map, the skin worn in the map now, and the skin name of an id in the skin table.
class GameSkins {
 public:
  /// The skin name a skeleton gets before its real skin is looked up.
  static constexpr std::string_view nameDataSkinDefault = SkinSkeletonLookup::nameDataSkinDefault;
  /// The skin the hero wears in the map being played.
  static inline int idSkinInGame = 0;

  void OnManagerAwake();
  void OnManagerStart() {}
  void OnManagerUpdate() {}

  /// Premium and UnlockByMoney skins are everyone's; others when listed in the owned text.
  bool IsOnwedSkin(int idSkin);
  /// Adds a skin not yet owned, saves, equips it and announces it (YouGotNewSkinPanel); an owned
  /// skin changes nothing.
  void OwnedSkin(int idSkin);
  /// Writes and saves.
  void SetCurrentSkinEquip(int idSkin);
  int GetCurrentSkinEquip() const;
  /// The skin for the next map only; writes and saves.
  void SetTrySkin(int idSKin);
  /// -1 when none.
  int GetIDTrySkin() const;
  void RemoveTrySkin();
  int GetIDSkinInGame() const { return idSkinInGame; }
  void SetIDSkinInGame(int idSkin) { idSkinInGame = idSkin; }
  /// The skin a map load dresses the hero in: a pending trial skin (used up by this load), else the
  /// equipped one. Becomes idSkinInGame.
  int TakeSkinForMapLoad();

  const std::vector<DataSkin>& GetDataSkin();
  /// The skeleton skin name of the row at position `idSKin`, or of row 0 when out of range
  /// (nameDataSkinDefault with an empty table).
  std::string GetSkinByResource(int idSKin);
  /// A skin not owned, uniformly from the table in order; -1 when every skin is owned.
  int GetRandomSkinNotYetUnlock();

  /// Shows the skin on a user-interface skeleton: its initial skin becomes nameDataSkinDefault, then
  /// the first data set ("Skin/Quimo k/quimo_SkeletonData", k = 0, 1, ...) holding the skin's name
  /// becomes its data set and the view is rebuilt. When the search reaches a missing set first, the
  /// view keeps its data set and is not rebuilt.
  void ChangeSkinGraphic(int idSkin, engine::SkeletonGraphic& skeGame);
  /// The same for a skeleton in the world (the hero, a trial-skin pickup).
  void ChangeSkinAnimation(int idSkin, engine::SkeletonAnimation& skeGame);
  /// Dresses the hero's skeleton in a skin for the rest of the map without owning it, and plays
  /// the animation it was playing again (looping, track 0) so the rebuilt skeleton does not freeze.
  /// -1 changes nothing. Stored skins and idSkinInGame stay as they are.
  void SetTrySkinInGame(int idSkin, engine::SkeletonAnimation& heroSkeleton);

 protected:
  ~GameSkins() = default;

 private:
  GameManager& manager();
  void ChangeSkin(int idSkin, engine::SkeletonView& view);
};
