#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/World.h"
#include "engine/log/Log.h"

// Until the game's session exists, the binary runs the headless runner on an empty world, so the
// play command works end to end on every machine.
int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  engine::Log::Info("No game content yet: running the headless runner on an empty world for " +
                    std::to_string(frames) + " frames.");
  engine::World world;
  world.StepFrames(frames);
  engine::Log::Info("Headless run finished after " + std::to_string(world.clock().frameCount) + " frames (" +
                    std::to_string(world.clock().time) + " s of game time).");
  return 0;
}
