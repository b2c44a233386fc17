#pragma once

/// Makes maps loadable and their pieces placeable: registers the map pieces' components with the
/// template registry and the asset loaders of "Map/Map N" (the frame, and its MapLayout),
/// "Checkpoint/Map N/Check Point K" (a section) and "templates" (the class index). Call once at
/// start-up, before the first map loads; calling again does no harm.
void RegisterMapAssets();
