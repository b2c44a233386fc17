#pragma once

/// The game's entry: parses the command line (GameOptions), points the saved progress at the
/// profile, and plays from the load of a map, in a window or headless with a fixed delta (the
/// loading screen skipped). Headless, or when no window can open, it prints one JSON summary line
/// (RunSummary) at the end. Returns the process exit code: 0, 1 when the map or the hero cannot be
/// loaded, 2 for a bad command line or recording.
int GameMain(int argc, const char* const* argv);
