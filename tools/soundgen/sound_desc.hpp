#pragma once
#include <map>
#include <string>
#include <vector>

#include "layer.hpp"

namespace soundgen {

// A one-shot effect or a seamless loop, built from layers and a master chain.
struct EffectDesc {
    std::vector<Layer> layers;
    bool loop = false;
    double duration = -1.0;  // < 0: as long as the layers and tails ring
    double crossfade = 0.2;  // loop seam blend, seconds
    double fadeIn = 0.0, fadeOut = 0.005;
    FilterType filterType = FilterType::None;
    Curve cutoff = Curve(1000.0);
    double q = 0.707;
    double drive = 0.0;
    EchoParams echo;
    ReverbParams reverb;
    double peakDb = -1.0;
};

struct Instrument {
    std::vector<Layer> layers;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.0;  // send levels
    double echo = 0.0;
    double gate = 1.0;  // share of the written length a note is held
    bool oneShot = false;  // drums and plucks ring out their envelope whatever the length
    double humanize = 0.04;
    int note = 60;      // pitch of drum hits written as x / X / o
};

struct Step {
    enum Kind { Rest, Hold, Play } kind = Rest;
    std::vector<int> notes;  // midi
    double velocity = 1.0;
};

struct Pattern {
    std::string instrument;
    double stepsPerBeat = 4.0;
    double velocity = 1.0;
    int transpose = 0;
    std::vector<Step> steps;
};

struct MusicDesc {
    double tempo = 120.0;
    int beatsPerBar = 4;
    int bars = 16;
    bool stereo = true;
    ReverbParams reverb;
    EchoParams echo;  // delay given in beats in the file, seconds here
    double drive = 0.0;
    double peakDb = -1.0;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<std::vector<std::string>> tracks;  // pattern names in time order, per track
};

struct SoundDesc {
    std::string name;
    int bankIndex = -1;
    bool music = false;
    EffectDesc effect;
    MusicDesc song;
};

}  // namespace soundgen
