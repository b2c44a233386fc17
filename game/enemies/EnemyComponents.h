#pragma once

/// Registers the enemies' components with the template registry (with the level's, which their
/// templates use). Once at start-up, before the first template loads; calling again does nothing.
void RegisterEnemyComponents();
