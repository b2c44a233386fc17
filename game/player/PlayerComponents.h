#pragma once

/// Registers the hero's components with the template registry (once at start-up, before the first
/// template loads; calling again does nothing).
void RegisterPlayerComponents();
