#pragma once

/// Registers the blocks, collectibles, covers, effects and the template definitions of engine
/// components (bodies, colliders, sprites) with the template registry, after the hero's. Once at
/// start-up, before the first template loads; calling again does nothing.
void RegisterLevelComponents();
