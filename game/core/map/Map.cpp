/*
 * Streams a map's sections through a queue, pending_, into listCheckpointObj. StartMap requests
 * section 0, each preload trigger adds the next through an RxManager event, and Update turns
 * finished requests into objects. Reached checkpoints and passed triggers are kept in two lists
 * whose sizes give the section indices, so the lists and the sections must change together.
 * LoadLastCheckPoint uses them to rewind after a death.
 */
#include "game/core/map/Map.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/core/map/CheckPoint1.h"
#include "game/core/map/PreloadCheckpoint.h"
#include "game/core/map/StartPoint.h"

void Map::Awake() {
  RxManager::AddCheckPoint.Subscribe([this](CheckPoint1* checkpoint) { AddCheckpointToList(checkpoint); }).AddTo(*this);
  RxManager::AddPreLoadCheckPoint.Subscribe([this](PreloadCheckpoint* trigger) { AddPreCheckpointToList(trigger); })
      .AddTo(*this);
  RxManager::AddObjectInCheckPoint.Subscribe([this](engine::GameObject* object) { AddObjectInLashCheckPointObj(object); })
      .AddTo(*this);
}

void Map::Update() {
  if (pending_.empty()) return;
  PendingSection& next = pending_.front();
  if (!next.request.valid()) next.request = engine::Assets::Get().LoadAsync<engine::Prefab>(GetPathCheckpoint(next.index));
  if (!next.request.isDone()) return;
  // `next` refers to an element of the queue, so the section is moved out before pop_front
  // destroys it.
  const PendingSection done = std::move(next);
  pending_.pop_front();
  CreateSection(done);
  // The next request starts at once rather than a frame later.
  if (!pending_.empty()) {
    pending_.front().request = engine::Assets::Get().LoadAsync<engine::Prefab>(GetPathCheckpoint(pending_.front().index));
  }
}

void Map::StartMap(int map) {
  currentMap = map;
  listCheckpoint.clear();
  listPreloadCheckpoint.clear();
  for (const auto& section : listCheckpointObj) {
    if (section) engine::GameObject::Destroy(*section);
  }
  listCheckpointObj.clear();
  pending_.clear();
  // The list was just emptied, so this requests section 0.
  LoadCheckpoint(static_cast<int>(listPreloadCheckpoint.size()));
}

void Map::LoadCheckpoint(int index) {
  PendingSection section;
  section.index = index;
  // Only the first in line loads; the others start when their turn comes.
  if (pending_.empty()) section.request = engine::Assets::Get().LoadAsync<engine::Prefab>(GetPathCheckpoint(index));
  pending_.push_back(std::move(section));
}

void Map::CreateSection(const PendingSection& section) {
  const std::string path = GetPathCheckpoint(section.index);
  engine::GameObject* object = nullptr;
  if (const std::shared_ptr<const engine::Prefab> prefab = section.request.asset()) {
    object = prefab->Instantiate(&gameObject());
  } else if (section.request.error().empty()) {
    engine::Log::Error("Map " + std::to_string(currentMap) + ": section '" + path + "' does not exist");
  }
  if (object == nullptr) {
    // Its content is lost, but it still counts as a section for the respawn bookkeeping.
    object = &engine::GameObject::Create("Check Point " + std::to_string(section.index), &gameObject());
  }
  listCheckpointObj.emplace_back(object);
}

// Queued sections are newer than created ones, so the last section is the back of the queue if it
// has any, otherwise the last created object.
void Map::DropLastSection() {
  if (!pending_.empty()) {
    pending_.pop_back();
    return;
  }
  if (listCheckpointObj.empty()) return;
  if (listCheckpointObj.back()) engine::GameObject::Destroy(*listCheckpointObj.back());
  listCheckpointObj.pop_back();
}

// Between respawns there is one section more than there are passed preload triggers. With 2
// triggers and 1 checkpoint, sections 0, 1 and 2 exist: 2 is dropped, the second trigger is reset
// and forgotten, 1 is dropped, and 1 is requested again. With 1 trigger and 1 checkpoint, only
// section 1 is dropped and requested again.
void Map::LoadLastCheckPoint() {
  DropLastSection();
  if (listPreloadCheckpoint.size() > listCheckpoint.size()) {
    // He passed a preload trigger and died before the checkpoint after it.
    if (listPreloadCheckpoint.back()) listPreloadCheckpoint.back()->Reset();
    listPreloadCheckpoint.pop_back();
    DropLastSection();
  }
  // The number of reached checkpoints is the index to rebuild: 0 before the first one.
  LoadCheckpoint(static_cast<int>(listCheckpoint.size()));

  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  if (!listCheckpoint.empty() && listCheckpoint.back()) {
    manager->SetPositionPlayer(listCheckpoint.back()->SpawnPosition());
  } else if (startPoint) {
    manager->SetPositionPlayer(startPoint->StartPosition());
  }
}

// RxManager events reach every subscribed Map, so each one accepts only pieces from its own
// hierarchy.
bool Map::Owns(const engine::Component* piece) const {
  // The map being replaced lives on until the end of the frame; it takes nothing new.
  return piece != nullptr && !gameObject().isDestroyRequested() && piece->gameObject().IsChildOf(gameObject());
}

void Map::AddCheckpointToList(CheckPoint1* checkpoint) {
  if (Owns(checkpoint)) listCheckpoint.emplace_back(checkpoint);
}

void Map::AddPreCheckpointToList(PreloadCheckpoint* preCheckpoint) {
  if (!Owns(preCheckpoint)) return;
  listPreloadCheckpoint.emplace_back(preCheckpoint);
  // Counted after the append: the first trigger requests section 1, since StartMap already
  // requested 0.
  LoadCheckpoint(static_cast<int>(listPreloadCheckpoint.size()));
}

void Map::AddObjectInLashCheckPointObj(engine::GameObject* object) {
  if (object == nullptr || gameObject().isDestroyRequested()) return;
  engine::GameObject* parent = &gameObject();
  // Searches from the newest section back and skips references that are no longer set, leaving the
  // map itself as parent if none is left.
  for (auto it = listCheckpointObj.rbegin(); it != listCheckpointObj.rend(); ++it) {
    if (*it) {
      parent = it->Get();
      break;
    }
  }
  object->SetParent(parent);
}

std::string Map::GetPathCheckpoint(int index) const {
  return "Checkpoint/Map " + std::to_string(currentMap) + "/Check Point " + std::to_string(index);
}
