/*
 * Loads a saved screenshot and compares small squares of it with expected colours. Each entry of
 * kProbes names a spot, a way to sample it and a colour test; CheckScreenshot turns the spot into
 * pixels, samples the square, prints the result and combines the outcomes. Colour tests are ranges
 * and not exact values, so small differences in drawing do not fail them.
 */
#include "tools/render_demo/ScreenshotCheck.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Probe {
  const char* what;
  float anchorX, anchorY;  // fractions of the screen, origin bottom-left
  float offsetX, offsetY;  // from the anchor, in user-interface units
  bool (*test)(Rgb c);
  int size;    // side of the probed square, pixels; the test sees the brightest or the mean pixel
  bool brightest;
};

bool Sky(Rgb c) { return c.b > 200 && c.b > c.r + 60; }
bool Dirt(Rgb c) { return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 30; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
bool White(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 60; }
bool Cream(Rgb c) { return c.r > 230 && c.g > 215 && c.b > 170 && c.b < 230; }

// Offsets follow the layout in the demo's BuildInterface. The panel's centre is at 330, 170 and it
// is 360 wide, so 470 lies 140 right of the centre, inside its half width of 180.
const Probe kProbes[] = {
    {"sky behind everything", 0.05f, 0.60f, 0, 0, Sky, 3, false},
    {"ground tiles", 0.50f, 0.08f, 0, 0, Dirt, 3, false},
    {"question block", -1, -1, 0, 0, Gold, 3, false},  // placed by the caller
    {"HUD score text", 0, 1, 64, -36, White, 24, true},
    {"jump control arrow", 1, 0, -110, 134, Green, 3, false},
    {"panel frame", 0.5f, 0.5f, 470, 170, Cream, 3, false},
};

}  // namespace

bool CheckScreenshot(const std::filesystem::path& png, float uiScale, float blockX, float blockY) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (loaded == nullptr) {
    std::fprintf(stderr, "check: cannot read %s: %s\n", png.string().c_str(), IMG_GetError());
    return false;
  }
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  auto at = [&](int x, int y) {
    // Callers count y from the bottom while the surface stores its top row first: in a 720 pixel
    // high image, y 0 is row 719. RGBA32 keeps four bytes per pixel in the order r, g, b, a.
    const auto* p = static_cast<const Uint8*>(image->pixels) + (image->h - 1 - y) * image->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  bool passed = true;
  for (const Probe& probe : kProbes) {
    // A negative anchor marks the probe whose position comes from the caller in pixels, so uiScale
    // is not applied to it.
    const bool placed = probe.anchorX < 0;
    const int cx = static_cast<int>(placed ? blockX : probe.anchorX * static_cast<float>(image->w) + probe.offsetX * uiScale);
    const int cy = static_cast<int>(placed ? blockY : probe.anchorY * static_cast<float>(image->h) + probe.offsetY * uiScale);
    Rgb seen;
    // Starting below zero lets even a black pixel, with sum 0, be taken as the first candidate.
    int brightest = -1;
    int count = 0;
    // The half size is an integer and both ends are included: 3 covers 3 by 3 pixels, and 24
    // covers 25 by 25.
    for (int y = cy - probe.size / 2; y <= cy + probe.size / 2; ++y) {
      for (int x = cx - probe.size / 2; x <= cx + probe.size / 2; ++x) {
        if (x < 0 || y < 0 || x >= image->w || y >= image->h) continue;
        const Rgb c = at(x, y);
        if (probe.brightest) {
          if (c.r + c.g + c.b > brightest) {
            brightest = c.r + c.g + c.b;
            seen = c;
          }
        } else {
          seen.r += c.r;
          seen.g += c.g;
          seen.b += c.b;
          ++count;
        }
      }
    }
    // A square wholly off the screen leaves `seen` black, which fails every colour test in the
    // table.
    if (!probe.brightest && count > 0) seen = {seen.r / count, seen.g / count, seen.b / count};
    const bool ok = probe.test(seen);
    std::printf("check: %-22s at (%4d, %4d): rgb(%3d, %3d, %3d) %s\n", probe.what, cx, cy, seen.r, seen.g, seen.b,
                ok ? "ok" : "WRONG");
    passed = passed && ok;
  }
  SDL_FreeSurface(image);
  return passed;
}
