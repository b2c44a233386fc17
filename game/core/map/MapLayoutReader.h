#pragma once
#include <memory>

namespace engine {
class AssetLoadContext;
}
struct MapLayout;

/// Reads "Map/Map N" (the Tiled file assets/Map/Map N.tmj, or .json) into a MapLayout: the file
/// and what it names are read with engine::tiled::TiledReader, every placed object's class is
/// resolved to its template (MapTemplates) and its custom properties become template overrides,
/// checked against that template. Custom property names are "Component.field" for the template's
/// root or "child/path:Component.field" for an object below it; a tile layer with the bool
/// property "collide" is ground (boxes on collision layer 6, or its int property "layer"); the map's
/// int property "indexBackground" picks the background. A fault fails the load with one message
/// naming the file, the layer and the object. Runs on the asset worker thread.
class MapLayoutReader {
 public:
  static std::shared_ptr<const MapLayout> Load(engine::AssetLoadContext& context);
};
