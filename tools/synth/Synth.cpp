// Synthesises the game's sound effects and music loops from text sources, at build time.
//   synth <source folder> <output folder>
// Every "sound" and "music" of every *.synth file in the source folder becomes <name>.wav (44.1 kHz,
// 16-bit mono) in the output folder. Files are only rewritten when their bytes change, through a
// temporary file and a rename, so parallel builds never see half a file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/GeneratorFiles.h"
#include "SynthSource.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

/// Smooths the jump of a square or saw wave over one sample, so high notes do not alias harshly.
double PolyBlep(double t, double dt) {
  // Here t is the phase in 0..1 and dt the phase step per sample. The result climbs from 0 to 1
  // just before the wrap, restarts at -1 and returns to 0 one step later; elsewhere it is 0. With
  // dt = 0.01 and t = 0.005 it is -0.25, which moves a saw from -0.99 to -0.74.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Envelope(const synth::Layer& l, double t) {
  if (t < 0) return 0;
  if (t < l.attack) return t / l.attack;
  if (t < l.length) {
    const double d = t - l.attack;
    // A decay of 0 goes straight to the sustain level, because d < 0 is false and the division is
    // not reached.
    return d < l.decay ? 1.0 + (l.sustain - 1.0) * (d / l.decay) : l.sustain;
  }
  // The release fades from the level reached at l.length, which may still be within the decay;
  // starting from sustain would click. With the default layer, 0.095 of 0.1 seconds of decay have
  // passed, so it starts at 0.62 rather than 0.6.
  const double level = l.length - l.attack < l.decay ? 1.0 + (l.sustain - 1.0) * ((l.length - l.attack) / l.decay) : l.sustain;
  const double r = t - l.length;
  return r < l.release ? level * (1.0 - r / l.release) : 0.0;
}

/// Adds one layer, starting at sample `start`, into `out`; with `wrap`, what runs past the end
/// continues at the beginning (music loops).
void Render(const synth::Layer& l, double semitones, std::int64_t start, std::vector<double>& out, bool wrap,
            std::uint32_t seed) {
  const auto samples = static_cast<std::int64_t>((l.length + l.release) * kRate);
  double phase = 0, filtered = 0;
  // The xorshift below would stay at zero forever if it started there, so the lowest bit is forced
  // on.
  std::uint32_t noise = seed | 1;
  double held = 0;
  // Coefficient of a one-pole low-pass: about 0.133 for a 1000 Hz cutoff. With the filter off it
  // is 1, and filtered simply equals v.
  const double alpha = l.lowpass > 0 ? 1.0 - std::exp(-2.0 * kPi * l.lowpass / kRate) : 1.0;
  for (std::int64_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = l.freq * std::pow(2.0, semitones / 12.0);
    if (l.to > 0) {
      // The sweep ends at l.length, and the clamp holds the end frequency through the release.
      // Halfway from 800 to 200 Hz, an exponential sweep is at 400 and a linear one at 500.
      const double u = std::min(1.0, t / l.length);
      const double end = l.to * std::pow(2.0, semitones / 12.0);
      f = l.expSweep ? f * std::pow(end / f, u) : f + (end - f) * u;
    }
    if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(2 * kPi * l.vibratoRate * t));
    if (!l.arp.empty() && l.arpRate > 0) {
      // Steps through the offsets by elapsed time: for 0, 4, 7 at a rate of 10, t = 0.25 picks
      // index 2, seven semitones up.
      f *= std::pow(2.0, l.arp[static_cast<std::size_t>(t * l.arpRate) % l.arp.size()] / 12.0);
    }
    const double dt = f / kRate;
    double v = 0;
    if (l.wave == "sine") {
      v = std::sin(2 * kPi * phase);
    } else if (l.wave == "triangle") {
      v = 4.0 * std::fabs(phase - 0.5) - 1.0;
    } else if (l.wave == "saw") {
      v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    } else if (l.wave == "square") {
      // The wave rises at phase 0 and falls at l.duty, so one correction is added and the other
      // subtracted. The fmod shifts the phase so that the falling edge sits at 0, where PolyBlep
      // expects a jump.
      v = (phase < l.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.0 - l.duty, 1.0), dt);
    } else {
      // Noise is sampled and held at the layer's frequency: low "freq" rumbles, high hisses.
      if (phase + dt >= 1.0 || i == 0) {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        held = static_cast<double>(noise) / 2147483648.0 - 1.0;
      }
      v = held;
    }
    // Phase is accumulated rather than computed from t, so the wave stays continuous while a
    // sweep, vibrato or arpeggio changes the frequency.
    phase += dt;
    phase -= std::floor(phase);
    filtered += (v - filtered) * alpha;
    std::int64_t at = start + i;
    if (wrap) {
      at %= static_cast<std::int64_t>(out.size());
    } else if (at >= static_cast<std::int64_t>(out.size())) {
      break;
    }
    // Adding lets layers and notes overlap in one buffer. The envelope is applied after the
    // filter, so the filter does not smear its attack and release.
    out[at] += filtered * l.volume * Envelope(l, t);
  }
}

std::vector<double> Synthesise(const synth::Sound& sound) {
  std::vector<double> out;
  // The seed depends only on the name and the order of rendering, so noise comes out the same on
  // each run and unchanged sources do not cause a rewrite.
  std::uint32_t seed = 0x9e3779b9u;
  for (char c : sound.name) seed = seed * 31 + static_cast<unsigned char>(c);
  if (sound.music) {
    const double beat = 60.0 / sound.bpm;
    // The loop length comes from the header, not from the notes: 16 beats at 120 bpm make 8
    // seconds, or 352800 samples.
    out.assign(static_cast<std::size_t>(std::llround(sound.beats * beat * kRate)), 0.0);
    for (const synth::Track& track : sound.tracks) {
      double at = 0;
      for (const auto& note : track.notes) {
        if (!note.rest) {
          // A copy, because each note sets its own length. One beat at 120 bpm with a gate of 0.9
          // sounds for 0.45 seconds, and the release follows.
          synth::Layer l = track.instrument;
          l.length = note.beats * beat * l.gate;
          Render(l, note.semitones, static_cast<std::int64_t>(std::llround(at * kRate)), out, true, seed++);
        }
        // Rests advance the time too. It is kept in seconds and rounded only when a note is
        // placed, so rounding errors do not add up along the track.
        at += note.beats * beat;
      }
    }
  } else {
    double end = 0;
    for (const synth::Layer& l : sound.layers) end = std::max(end, l.at + l.length + l.release);
    out.assign(static_cast<std::size_t>(std::ceil(end * kRate)) + 1, 0.0);
    for (const synth::Layer& l : sound.layers) {
      Render(l, 0, static_cast<std::int64_t>(std::llround(l.at * kRate)), out, false, seed++);
    }
  }
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  // Scaling to the requested peak makes layer volumes matter only relative to each other: a mix
  // reaching 1.6 with a peak of 0.8 is halved. Silence is left as it is, which avoids dividing by
  // zero.
  if (peak > 0) {
    for (double& v : out) v *= sound.peak / peak;
  }
  return out;
}

// Writes the low byte first, as WAV requires; masking makes negative samples come out in two's
// complement, so -2 becomes FE FF.
void Put16(std::string& s, int v) { s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255); }
void Put32(std::string& s, std::uint32_t v) { Put16(s, static_cast<int>(v & 0xffff)), Put16(s, static_cast<int>(v >> 16)); }

std::string Wav(const std::vector<double>& samples) {
  std::string s = "RIFF";
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header, then the samples.
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, kRate);
  Put32(s, kRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, bytes);
  for (double v : samples) Put16(s, static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: synth <source folder> <output folder>\n";
    return 2;
  }
  try {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
      if (entry.path().extension() == ".synth") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes a duplicate name get reported against the same
    // file each time.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
      for (const synth::Sound& sound : synth::ReadSynthSource(file)) {
        // Names are checked across all files, because two sounds with one name would write the
        // same output file.
        if (std::find(names.begin(), names.end(), sound.name) != names.end()) {
          throw std::runtime_error(file.filename().string() + ": sound \"" + sound.name + "\" is defined twice");
        }
        names.push_back(sound.name);
        generator::WriteIfChanged(std::filesystem::path(argv[2]) / (sound.name + ".wav"), Wav(Synthesise(sound)));
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "synth: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
