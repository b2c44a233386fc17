#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

/// One voice of a sound, or the instrument of a music track: a waveform shaped by an envelope.
struct Layer {
  std::string wave = "sine";  // sine, square, triangle, saw, noise
  double at = 0;              // start, seconds
  double length = 0.1;        // seconds until release
  double freq = 440;          // Hz
  double to = 0;              // sweep end (Hz); 0 = no sweep
  bool expSweep = true;
  double volume = 0.5;
  double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.05;
  double duty = 0.5;          // square pulse width
  double lowpass = 0;         // Hz; 0 = off
  double vibratoDepth = 0, vibratoRate = 0;  // semitones, Hz
  std::vector<double> arp;    // semitone offsets cycled at arpRate
  double arpRate = 0;
  double gate = 0.9;          // music: part of each note's beats that sounds before release
};

/// A music track: an instrument and its notes (semitones from A4, or a rest, in beats).
struct Track {
  Layer instrument;
  struct Note {
    bool rest = false;
    double semitones = 0;  // from A4 = 440 Hz
    double beats = 1;
  };
  std::vector<Note> notes;
};

/// A sound effect (layers) or a music loop (tracks over `beats` at `bpm`, wrapping seamlessly).
struct Sound {
  std::string name;
  double peak = 0.8;  // loudest sample after normalising, 0..1
  std::vector<Layer> layers;
  bool music = false;
  double bpm = 120, beats = 16;
  std::vector<Track> tracks;
};

/// Reads a ".synth" source (see assets/audio/src/README.md). Throws std::runtime_error with
/// "file:line: message" on a mistake.
std::vector<Sound> ReadSynthSource(const std::filesystem::path& file);

}  // namespace synth
