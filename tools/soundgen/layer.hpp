#pragma once
#include <cstdint>
#include <vector>

#include "curve.hpp"
#include "dsp.hpp"

namespace soundgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, PinkNoise, BrownNoise, Crackle, Shepard };

// One voice of a sound: a source, its envelope, filter and shaping.
struct Layer {
    Wave wave = Wave::Sine;
    // Hz for effects and drums; for pitched instruments a ratio of the note's frequency
    // when `relative` is set.
    Curve freq = Curve(440.0);
    bool relative = false;
    double start = 0.0;    // seconds after the sound (or note) begins
    double length = -1.0;  // gate in seconds; < 0 means attack + decay, or the note length
    Adsr env;
    Curve gain = Curve(1.0);
    double duty = 0.5;
    int unison = 1;
    double detune = 0.0;  // cents between the outermost unison voices
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;  // depth in semitones
    double amRate = 0.0, amDepth = 0.0;
    double fmRatio = 0.0;
    Curve fmIndex = Curve(0.0);
    double density = 300.0;  // crackle clicks per second
    double octaves = 5.0;    // shepard span
    double period = 1.0;     // shepard seconds per octave of travel
    double direction = 1.0;  // shepard: +1 rises, -1 falls
    FilterType filterType = FilterType::None;
    Curve cutoff = Curve(1000.0);
    double q = 0.707;
    bool cutoffRelative = false;  // cutoff is a ratio of the note's frequency
    double drive = 0.0;
    double pan = 0.0;
    std::uint64_t seed = 1;
};

// Renders one layer. `noteHz` scales relative layers; `gate` overrides a negative length.
// The result starts at the layer's own start time (the caller offsets it by `start`).
std::vector<float> RenderLayer(const Layer& layer, double noteHz, double gate, double velocity);

// Seconds the layer sounds for, from its own start, for the given gate.
double LayerDuration(const Layer& layer, double gate);

}  // namespace soundgen
