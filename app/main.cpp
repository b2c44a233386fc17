/*
 * Turns the command line into an Options value, steps a world for the requested number of frames
 * and logs the frame count and game time it reached. Arguments that do not parse end the process
 * with status 2 before any engine call. The profile folder is set before the world is built, and
 * the store is closed only once the world's scope has ended.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"

namespace {

struct Options {
  int frames = 600;
  unsigned seed = 1;
  std::string profile;
};

bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // "60x" stops at the x and empty text consumes nothing, so both fail. The upper bound keeps the
  // cast within int and also catches the clamped value strtol gives on overflow; out is left
  // untouched on failure.
  if (end == text || *end != '\0' || value < 0 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    int number = 0;
    // A value that is not a number falls through to the last branch, so "--frames abc" is reported
    // as a problem with --frames.
    if (arg == "--frames" && hasValue && ParseInt(argv[i + 1], number)) {
      options.frames = number;
      ++i;
    } else if (arg == "--seed" && hasValue && ParseInt(argv[i + 1], number)) {
      options.seed = static_cast<unsigned>(number);
      ++i;
    } else if (arg == "--profile" && hasValue) {
      options.profile = argv[++i];
    } else if (arg == "--headless") {
      // The only mode so far.
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

// Until the game's session exists, the binary runs the headless runner on an empty world, so the
// play command works end to end on every machine.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: quimo [--headless] [--frames N] [--seed S] [--profile DIR]\n");
    return 2;
  }
  if (!options.profile.empty()) engine::Store::SetFolder(options.profile);

  engine::Log::Info("No game content yet: running the headless runner on an empty world for " +
                    std::to_string(options.frames) + " frames.");
  {
    engine::World world(engine::WorldOptions{options.seed});
    world.StepFrames(options.frames);
    engine::Log::Info("Headless run finished after " + std::to_string(world.clock().frameCount) + " frames (" +
                      std::to_string(world.clock().time) + " s of game time).");
    world.Quit();
  }
  engine::Store::Close();
  return 0;
}
