#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include "sound_desc.hpp"

// Parameter file format (assets/sounds/<name>.json, one clip each; unknown keys are errors).
//
// Effect or loop:
//   {"kind": "effect" | "loop", "bank_index": N (level bank position; omit outside the bank),
//    "layers": [layer...], "duration": s (required for loops), "crossfade": s (loop seam),
//    "fade_in"/"fade_out": s, "filter": filter, "drive": k, "peak_db": dB,
//    "echo": {"delay": s, "feedback", "mix", "damp": Hz, "ping_pong"},
//    "reverb": {"mix", "size", "damp", "width"}}
// Layer:
//   {"wave": sine|square|saw|triangle|noise|pink|brown|crackle|shepard,
//    "freq": Hz or "ratio": of the note (instruments), either a number or [[s, value], ...],
//    "start": s, "length": s (gate; default attack + decay, or the note),
//    "env": {"a", "d", "s", "r", "curve"}, "gain": number or curve, "duty", "unison",
//    "detune": cents, "vibrato": {"rate", "depth": semitones, "delay"}, "am": {"rate", "depth"},
//    "fm": {"ratio", "index": number or curve}, "density" (crackle), "octaves", "period",
//    "direction" (shepard), "filter": {"type": lowpass|highpass|bandpass|lowpass1|highpass1,
//    "cutoff": Hz curve or "ratio": of the note, "q"}, "drive", "pan", "seed"}
// Music:
//   {"kind": "music", "tempo", "beats_per_bar", "bars", "stereo", "reverb", "echo" (delay in
//    beats), "drive", "peak_db", "instruments": {name: {"layers", "gain", "pan", "reverb",
//    "echo" (send levels), "gate", "one_shot", "humanize", "note"}},
//    "patterns": {name: {"instrument", "steps_per_beat", "velocity", "transpose",
//    "notes": "C4 - . E4+G4 x X o |" or an array of such strings}},
//    "tracks": [[pattern or "pattern*N", ...], ...]}
//   Notes: a name plays, "-" holds, "." rests, "+" joins a chord, x/X/o hit the instrument's
//   note softly, hard or as a ghost, "|" is ignored.

namespace soundgen {

struct ParamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one parameter file; throws ParamError naming the file and the bad key.
SoundDesc LoadSound(const std::filesystem::path& file);

// Parses a note name such as "C4", "F#2" or "Bb3" to a midi number; -1 when it is none.
int ParseNote(const std::string& token);

// Writes the bank list: {"clips": [...]} in index order.
void WriteBank(const std::filesystem::path& file, const std::vector<std::string>& clips);

}  // namespace soundgen
