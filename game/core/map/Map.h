#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class CheckPoint1;
class EndMap;
class PreloadCheckpoint;
class StartPoint;

/// The root of a map: its fixed frame is the template "Map/Map {n}"; the moving content comes in
/// checkpoint sections "Checkpoint/Map {n}/Check Point {k}", loaded one after another as the hero
/// passes preload triggers, and rebuilt on respawn.
///
/// Sections are requested in order and created in that order, one load at a time: a request made
/// while another is loading waits its turn, never lost. A section counts from its request on, so
/// the bookkeeping of a respawn (which drops the last sections) holds while a load is under way: a
/// dropped request that is still loading is forgotten. A section whose asset is missing or broken
/// is logged and stands as an empty object, so the count of sections stays true.
class Map final : public engine::Component {
 public:
  engine::Ref<StartPoint> startPoint;
  engine::Ref<EndMap> endMap;
  /// Checkpoints reached in this run, in the order reached.
  std::vector<engine::Ref<CheckPoint1>> listCheckpoint;
  /// Sections created, in load order.
  std::vector<engine::Ref<engine::GameObject>> listCheckpointObj;
  /// Preload triggers passed in this run, in order.
  std::vector<engine::Ref<PreloadCheckpoint>> listPreloadCheckpoint;
  int currentMap = 0;
  /// The map's pipes in map order; pipe travel addresses them by position.
  std::vector<engine::Ref<engine::GameObject>> listPipe;
  int indexBackground = 0;

  void Awake() override;
  void Update() override;

  /// Once per load: records the map number, empties the lists and requests section 0.
  void StartMap(int map);
  /// On respawn: drops the hero's current section (and the one before when he died between a
  /// preload trigger and its checkpoint), requests it again and moves the hero to the last reached
  /// checkpoint's spawn point, or to the start.
  void LoadLastCheckPoint();
  int GetIndexBackground() const { return indexBackground; }

  void AddCheckpointToList(CheckPoint1* checkpoint);
  void AddPreCheckpointToList(PreloadCheckpoint* preCheckpoint);
  /// Makes `gameObject` a child of the last created section (of the map while none exists), so it
  /// goes with that section.
  void AddObjectInLashCheckPointObj(engine::GameObject* gameObject);
  /// "Checkpoint/Map {currentMap}/Check Point {index}".
  std::string GetPathCheckpoint(int index) const;

  /// Sections created or requested.
  std::size_t SectionCount() const { return listCheckpointObj.size() + pending_.size(); }
  /// Sections requested and not yet created.
  std::size_t PendingSectionCount() const { return pending_.size(); }

  QR_FIELDS(Map, startPoint, endMap, listPipe, indexBackground)

 private:
  struct PendingSection {
    int index = 0;
    engine::AssetRequest<engine::Prefab> request;  // invalid until its turn comes
  };

  void LoadCheckpoint(int index);
  void DropLastSection();
  void CreateSection(const PendingSection& section);
  bool Owns(const engine::Component* piece) const;

  std::deque<PendingSection> pending_;
};
