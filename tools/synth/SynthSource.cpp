/*
 * Parses the text format for sounds and music into Sound values, one line at a time. A "sound" or
 * "music" line opens a new entry, and the lines after it fill the entry opened last: layers for a
 * sound, tracks and their notes for music. Attribute words of the form key=value go through one
 * shared routine, so layers and track instruments accept the same keys. Numbers are stored as
 * given, while note names become semitones from A4 or frequencies. A line that does not fit stops
 * the whole read with an exception that carries its file and line.
 */
#include "SynthSource.h"

#include "../common/GeneratorFiles.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw std::runtime_error(where + ": " + message);
}

double Number(const std::string& text, const std::string& where) { return generator::ParseNumber(text, where); }

/// Semitones from A4: "A4" = 0, "C5" = 3, "F#3" = -15.
double Semitones(const std::string& text, const std::string& where) {
  // Indexed by letter from A, but counted from C, because octave numbers change at C and not at A.
  static const int kFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') Fail(where, "not a note: \"" + text + "\"");
  int midi = kFromC[text[0] - 'A'];
  std::size_t i = 1;
  if (i < text.size() && text[i] == '#') midi += 1, ++i;
  if (i < text.size() && text[i] == 'b') midi -= 1, ++i;
  // Octave -1 starts at MIDI note 0, hence the + 1. For "C5" this gives 0 + 12 * 6 = 72, and for
  // "F#3" it gives 6 + 12 * 4 = 54.
  midi += 12 * (static_cast<int>(Number(text.substr(i), where)) + 1);
  // A4 is MIDI note 69, so the two examples end at 3 and -15.
  return midi - 69;
}

// A leading capital A to G marks a note name, anything else is read as plain Hz. "C5" gives 440 *
// 2^(3/12), about 523.25 Hz.
double Frequency(const std::string& text, const std::string& where) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'G') return 440.0 * std::pow(2.0, Semitones(text, where) / 12.0);
  return Number(text, where);
}

// Writes one attribute into the layer and leaves the others at their defaults. A repeated key
// replaces the earlier value, except "arp", which appends. For "sweep", every value other than
// "lin" selects the exponential curve.
void SetAttribute(Layer& layer, const std::string& key, const std::string& value, const std::string& where) {
  if (key == "wave") {
    if (value != "sine" && value != "square" && value != "triangle" && value != "saw" && value != "noise") {
      Fail(where, "unknown wave \"" + value + "\" (sine, square, triangle, saw, noise)");
    }
    layer.wave = value;
  } else if (key == "at") layer.at = Number(value, where);
  else if (key == "len") layer.length = Number(value, where);
  else if (key == "freq") layer.freq = Frequency(value, where);
  else if (key == "to") layer.to = Frequency(value, where);
  else if (key == "sweep") layer.expSweep = value != "lin";
  else if (key == "vol") layer.volume = Number(value, where);
  else if (key == "a") layer.attack = Number(value, where);
  else if (key == "d") layer.decay = Number(value, where);
  else if (key == "s") layer.sustain = Number(value, where);
  else if (key == "r") layer.release = Number(value, where);
  else if (key == "duty") layer.duty = Number(value, where);
  else if (key == "lp") layer.lowpass = Number(value, where);
  else if (key == "gate") layer.gate = Number(value, where);
  else if (key == "vib") {
    const auto comma = value.find(',');
    if (comma == std::string::npos) Fail(where, "vib=<semitones>,<Hz>");
    layer.vibratoDepth = Number(value.substr(0, comma), where);
    layer.vibratoRate = Number(value.substr(comma + 1), where);
  } else if (key == "arp") {
    std::istringstream parts(value);
    // "0,4,7" adds three offsets, which Render cycles through only if "arprate" is above 0 as
    // well.
    for (std::string part; std::getline(parts, part, ',');) layer.arp.push_back(Number(part, where));
  } else if (key == "arprate") layer.arpRate = Number(value, where);
  else Fail(where, "unknown attribute \"" + key + "\"");
}

// Starts at index `from` so that the caller can skip the keyword. Each word is split at its first
// '='.
void SetAttributes(Layer& layer, const std::vector<std::string>& words, std::size_t from, const std::string& where) {
  for (std::size_t i = from; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string::npos) Fail(where, "expected key=value, got \"" + words[i] + "\"");
    SetAttribute(layer, words[i].substr(0, equals), words[i].substr(equals + 1), where);
  }
}

}  // namespace

std::vector<Sound> ReadSynthSource(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  std::vector<Sound> sounds;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A comment starts with a '#' that begins a word (a sharp, as in "F#3", does not).
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.resize(i);
        break;
      }
    }
    // Extraction treats any whitespace as a separator, so tabs, repeated spaces and a trailing
    // carriage return do not end up in the words.
    std::istringstream stream(line);
    std::vector<std::string> w;
    for (std::string word; stream >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string where = file.filename().string() + ":" + std::to_string(number);
    if (w[0] == "sound" || w[0] == "music") {
      if (w.size() < 2) Fail(where, w[0] + " needs a name");
      Sound sound;
      sound.name = w[1];
      sound.music = w[0] == "music";
      // The lower default for music is set before the attributes are read, so an explicit "peak"
      // still wins.
      if (sound.music) sound.peak = 0.7;
      for (std::size_t i = 2; i < w.size(); ++i) {
        const auto equals = w[i].find('=');
        // For a word without '=', substr takes npos as "to the end", so the whole word becomes the
        // key.
        const std::string key = w[i].substr(0, equals), value = equals == std::string::npos ? "" : w[i].substr(equals + 1);
        if (key == "peak") sound.peak = Number(value, where);
        else if (key == "bpm" && sound.music) sound.bpm = Number(value, where);
        else if (key == "beats" && sound.music) sound.beats = Number(value, where);
        else Fail(where, "unknown attribute \"" + key + "\"");
      }
      // Stored as soon as its header is read, because the branches below add to sounds.back().
      sounds.push_back(sound);
    } else if (sounds.empty()) {
      Fail(where, "\"" + w[0] + "\" before any sound or music");
    } else if (w[0] == "layer" && !sounds.back().music) {
      Layer layer;
      SetAttributes(layer, w, 1, where);
      sounds.back().layers.push_back(layer);
    } else if (w[0] == "track" && sounds.back().music) {
      // The track's attributes describe its instrument; the notes come from the "notes" lines
      // after it. Several such lines continue the same track, since they append to the last one.
      Track track;
      SetAttributes(track.instrument, w, 1, where);
      sounds.back().tracks.push_back(track);
    } else if (w[0] == "notes" && sounds.back().music && !sounds.back().tracks.empty()) {
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto colon = w[i].find(':');
        if (colon == std::string::npos) Fail(where, "a note is <pitch>:<beats>, got \"" + w[i] + "\"");
        Track::Note note;
        const std::string pitch = w[i].substr(0, colon);
        // "r" is a rest: it keeps its beats, so the following notes still start at the right time.
        note.rest = pitch == "r";
        note.beats = Number(w[i].substr(colon + 1), where);
        if (pitch == "x") {
          note.semitones = 0;  // a hit at the instrument's own frequency
        } else if (!note.rest) {
          // Render applies these semitones on top of the instrument's own freq, so a note sounds
          // at its written pitch only when that freq is 440, the default. An instrument at 220 Hz
          // plays an octave lower.
          note.semitones = Semitones(pitch, where);
        }
        sounds.back().tracks.back().notes.push_back(note);
      }
    } else {
      // Known keywords in the wrong place also arrive here, such as a "layer" inside music, a
      // "track" inside a sound, or "notes" before the first track.
      Fail(where, "unexpected \"" + w[0] + "\" here");
    }
  }
  return sounds;
}

}  // namespace synth
