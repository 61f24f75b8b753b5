/*
 * Reads a JSON parameter file into a SoundDesc and writes the bank list. LoadSound parses the
 * file, picks the effect or music branch by `kind`, and hands nested objects down to the Read
 * functions, which start from the structs' defaults and replace what the file gives. A `where`
 * string grows on the way down, so an error names the file and the place inside it. Random seeds
 * are derived from the file name and passed down the same path, changed for each instrument and
 * layer. Problems found by the checks end in Fail, which throws ParamError.
 */
#include "params.hpp"

#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "rng.hpp"

namespace soundgen {
namespace {

using nlohmann::json;

// `where` reads like a path, for example `laser.json.layers[0].filter`. The noreturn mark matters
// to callers such as ReadWave, which use a lookup result straight after the failure branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ParamError(where + ": " + what);
}

// Typos in a parameter file would silently fall back to defaults; refuse unknown keys.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
    if (!j.is_object()) Fail(where, "expected an object");
    std::set<std::string> allowed(keys.begin(), keys.end());
    for (const auto& [k, v] : j.items()) {
        if (!allowed.count(k)) Fail(where, "unknown key \"" + k + "\"");
    }
}

// Far beyond any sound: a bigger number is a slip, and would ask for endless samples.
constexpr double kMaxMagnitude = 1e6;
constexpr double kMaxSeconds = 600;
// Limits the N of a "name*N" track entry, which would otherwise grow the track's list without
// bound.
constexpr int kMaxRepeats = 1000;

// A missing key gives `def` without checking it, while a key that is present must hold a number;
// null is refused rather than treated as missing.
double Num(const json& j, const char* key, double def, const std::string& where) {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) Fail(where, std::string(key) + " must be a number");
    const double v = j[key].get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) Fail(where, std::string(key) + " must be within +-1e6");
    return v;
}

// Whole numbers are range-checked as doubles before the cast.
int Int(const json& j, const char* key, int def, const std::string& where, int lo, int hi) {
    const double v = Num(j, key, def, where);
    // Checked before the cast because converting a double that does not fit an int is undefined
    // behaviour. The default passes through the same check, so it has to lie within the range too.
    if (v < lo || v > hi) Fail(where, std::string(key) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(v);
}

// A time in seconds; a negative one means "as long as it needs" where the key allows it.
double Seconds(const json& j, const char* key, double def, const std::string& where) {
    // Just the upper bound is tested here; what a negative time means is left to the caller, such
    // as ReadEffect, which refuses it as the duration of a loop.
    const double v = Num(j, key, def, where);
    if (v > kMaxSeconds) Fail(where, std::string(key) + " must be at most 600 seconds");
    return v;
}

// Accepts a plain number for a constant curve, or a list of points such as [[0, 880], [0.2, 220]].
// Points are handed to Curve in file order.
Curve ReadCurve(const json& j, Curve::Mode mode, const std::string& where) {
    // Tests the type before calling get, so text in a curve ends in a message with its place
    // instead of a JSON type error.
    auto finite = [&](const json& v) { return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= kMaxMagnitude; };
    if (j.is_number()) {
        if (!finite(j)) Fail(where, "must be within +-1e6");
        Curve c(j.get<double>());
        c.SetMode(mode);
        return c;
    }
    if (!j.is_array() || j.empty()) Fail(where, "expected a number or [[seconds, value], ...]");
    std::vector<std::pair<double, double>> pts;
    for (const auto& p : j) {
        if (!p.is_array() || p.size() != 2 || !finite(p[0]) || !finite(p[1])) {
            Fail(where, "curve points are [seconds, value]");
        }
        pts.emplace_back(p[0].get<double>(), p[1].get<double>());
    }
    return Curve(std::move(pts), mode);
}

// A wave added to the enum also needs a name in this table before a parameter file can select it.
Wave ReadWave(const std::string& s, const std::string& where) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},       {"square", Wave::Square},          {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},          {"pink", Wave::PinkNoise},
        {"brown", Wave::BrownNoise}, {"crackle", Wave::Crackle},       {"shepard", Wave::Shepard}};
    auto it = waves.find(s);
    if (it == waves.end()) Fail(where, "unknown wave \"" + s + "\"");
    return it->second;
}

// None has no name here: a sound goes unfiltered by leaving out the filter object.
FilterType ReadFilterType(const std::string& s, const std::string& where) {
    static const std::map<std::string, FilterType> types = {
        {"lowpass", FilterType::Lowpass},   {"highpass", FilterType::Highpass},
        {"bandpass", FilterType::Bandpass}, {"lowpass1", FilterType::Lowpass1},
        {"highpass1", FilterType::Highpass1}};
    auto it = types.find(s);
    if (it == types.end()) Fail(where, "unknown filter \"" + s + "\"");
    return it->second;
}

// Keys left out keep the Adsr defaults, so a file can change the release alone.
Adsr ReadEnv(const json& j, const std::string& where) {
    OnlyKeys(j, where, {"a", "d", "s", "r", "curve"});
    Adsr e;
    e.attack = Num(j, "a", e.attack, where);
    e.decay = Num(j, "d", e.decay, where);
    e.sustain = Num(j, "s", e.sustain, where);
    e.release = Num(j, "r", e.release, where);
    e.curve = Num(j, "curve", e.curve, where);
    return e;
}

// Shared result of ReadFilter for layers and whole effects, which copy the fields into their own
// structs. `relative` makes the cutoff a multiple of the note's frequency, so ReadEffect has to
// refuse it.
struct FilterRead {
    FilterType type = FilterType::None;
    Curve cutoff = Curve(1000.0);
    double q = 0.707;
    bool relative = false;
};

FilterRead ReadFilter(const json& j, const std::string& where) {
    OnlyKeys(j, where, {"type", "cutoff", "ratio", "q"});
    FilterRead f;
    if (!j.contains("type") || !j["type"].is_string()) Fail(where, "filter needs a type");
    f.type = ReadFilterType(j["type"].get<std::string>(), where);
    // `ratio` is tested first and wins if `cutoff` is given as well. A ratio of 2 puts the cutoff
    // at 880 Hz for a 440 Hz note.
    if (j.contains("ratio")) {
        f.cutoff = ReadCurve(j["ratio"], Curve::Mode::Exponential, where + ".ratio");
        f.relative = true;
    } else if (j.contains("cutoff")) {
        f.cutoff = ReadCurve(j["cutoff"], Curve::Mode::Exponential, where + ".cutoff");
    } else {
        Fail(where, "filter needs a cutoff or a ratio");
    }
    f.q = Num(j, "q", f.q, where);
    return f;
}

// Builds one layer from its defaults and the keys present. `seed` is the fallback for layers that
// do not set their own. The `comment` key is accepted so that files can carry notes, and its value
// is not read.
Layer ReadLayer(const json& j, const std::string& where, std::uint64_t seed) {
    OnlyKeys(j, where,
             {"wave", "freq", "ratio", "start", "length", "env", "gain", "duty", "unison", "detune",
              "vibrato", "am", "fm", "density", "octaves", "period", "direction", "filter", "drive",
              "pan", "seed", "comment"});
    Layer l;
    l.seed = seed;
    if (!j.contains("wave") || !j["wave"].is_string()) Fail(where, "layer needs a wave");
    l.wave = ReadWave(j["wave"].get<std::string>(), where);
    // As with filters, `ratio` wins over `freq`. With neither, the layer keeps its default of 440
    // Hz, and just the curve mode is set so that it matches the other two branches.
    if (j.contains("ratio")) {
        l.freq = ReadCurve(j["ratio"], Curve::Mode::Exponential, where + ".ratio");
        l.relative = true;
    } else if (j.contains("freq")) {
        l.freq = ReadCurve(j["freq"], Curve::Mode::Exponential, where + ".freq");
    } else {
        l.freq.SetMode(Curve::Mode::Exponential);
    }
    l.start = Seconds(j, "start", l.start, where);
    l.length = Seconds(j, "length", l.length, where);
    if (j.contains("env")) l.env = ReadEnv(j["env"], where + ".env");
    if (j.contains("gain")) l.gain = ReadCurve(j["gain"], Curve::Mode::Linear, where + ".gain");
    l.duty = Num(j, "duty", l.duty, where);
    l.unison = Int(j, "unison", l.unison, where, 0, 64);
    l.detune = Num(j, "detune", l.detune, where);
    if (j.contains("vibrato")) {
        const auto& v = j["vibrato"];
        OnlyKeys(v, where + ".vibrato", {"rate", "depth", "delay"});
        // Writing the object is what turns vibrato on: the fallbacks here differ from the zeros in
        // Layer, so an empty `{}` gives 5 Hz at 0.2 semitones. The `am` object works the same way.
        l.vibratoRate = Num(v, "rate", 5.0, where);
        l.vibratoDepth = Num(v, "depth", 0.2, where);
        l.vibratoDelay = Num(v, "delay", 0.0, where);
    }
    if (j.contains("am")) {
        const auto& v = j["am"];
        OnlyKeys(v, where + ".am", {"rate", "depth"});
        l.amRate = Num(v, "rate", 10.0, where);
        l.amDepth = Num(v, "depth", 0.5, where);
    }
    if (j.contains("fm")) {
        const auto& v = j["fm"];
        OnlyKeys(v, where + ".fm", {"ratio", "index"});
        l.fmRatio = Num(v, "ratio", 1.0, where);
        // Unlike the ratio, the index has no fallback of its own: without this key it stays at the
        // layer's 0.
        if (v.contains("index")) l.fmIndex = ReadCurve(v["index"], Curve::Mode::Linear, where + ".fm.index");
    }
    l.density = Num(j, "density", l.density, where);
    l.octaves = Num(j, "octaves", l.octaves, where);
    l.period = Num(j, "period", l.period, where);
    // Reduces the number to a sign: anything below zero falls, while zero and above rise.
    l.direction = Num(j, "direction", l.direction, where) < 0 ? -1.0 : 1.0;
    if (j.contains("filter")) {
        auto f = ReadFilter(j["filter"], where + ".filter");
        l.filterType = f.type;
        l.cutoff = f.cutoff;
        l.q = f.q;
        l.cutoffRelative = f.relative;
    }
    l.drive = Num(j, "drive", l.drive, where);
    l.pan = Num(j, "pan", l.pan, where);
    // A fixed seed replaces the one derived from the file name, so the layer keeps it when the
    // file is renamed or layers are reordered. A value of 3 becomes 3 * 7919 + 1 = 23758, and 0
    // becomes 1.
    if (j.contains("seed")) l.seed = static_cast<std::uint64_t>(Int(j, "seed", 0, where, 0, 1000000)) * 7919 + 1;
    // The period is in seconds per octave of travel, so zero or less would describe no usable
    // speed. The check covers all waves, and the default of 1 passes it.
    if (l.period <= 0) Fail(where, "period must be positive");
    return l;
}

std::vector<Layer> ReadLayers(const json& j, const std::string& where, std::uint64_t seed) {
    if (!j.is_array() || j.empty()) Fail(where, "layers must be a non-empty array");
    std::vector<Layer> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Layer 0 keeps the seed as given and later ones are offset by their position, so two
        // noise layers get different seeds. The unsigned arithmetic may wrap, which is well
        // defined. Inserting a layer changes the derived seeds of those after it.
        out.push_back(ReadLayer(j[i], where + "[" + std::to_string(i) + "]", seed + i * 0x9E3779B97F4A7C15ULL));
    }
    return out;
}

// `delayScale` sets the unit of the delay: effects pass 1 for seconds, songs pass the length of a
// beat. At tempo 120 a beat is 0.5 s, so a delay of 0.75 becomes 0.375 s. The fallback of 0.2 is
// scaled as well.
EchoParams ReadEcho(const json& j, const std::string& where, double delayScale) {
    OnlyKeys(j, where, {"delay", "feedback", "mix", "damp", "ping_pong"});
    EchoParams e;
    e.delay = Num(j, "delay", 0.2, where) * delayScale;
    e.feedback = Num(j, "feedback", e.feedback, where);
    e.mix = Num(j, "mix", e.mix, where);
    e.damp = Num(j, "damp", e.damp, where);
    e.pingPong = j.value("ping_pong", false);
    // At 1 or more the repeats would not die away, and a song's loop relies on tails that fade.
    if (e.feedback >= 1.0) Fail(where, "feedback must stay below 1");
    return e;
}

ReverbParams ReadReverb(const json& j, const std::string& where) {
    OnlyKeys(j, where, {"mix", "size", "damp", "width"});
    ReverbParams r;
    // An empty `reverb` object is enough to hear it, because the mix falls back to 0.25 here.
    r.mix = Num(j, "mix", 0.25, where);
    r.size = Num(j, "size", r.size, where);
    r.damp = Num(j, "damp", r.damp, where);
    r.width = Num(j, "width", r.width, where);
    return r;
}

// Unknown keys are not checked here, because LoadSound has already done so on this same object. A
// missing `layers` makes `at` throw a JSON exception, which LoadSound turns into a ParamError.
EffectDesc ReadEffect(const json& j, const std::string& where, std::uint64_t seed) {
    EffectDesc e;
    e.loop = j.value("kind", std::string("effect")) == "loop";
    e.layers = ReadLayers(j.at("layers"), where + ".layers", seed);
    e.duration = Seconds(j, "duration", e.duration, where);
    e.crossfade = Seconds(j, "crossfade", e.crossfade, where);
    e.fadeIn = Seconds(j, "fade_in", e.fadeIn, where);
    e.fadeOut = Seconds(j, "fade_out", e.fadeOut, where);
    if (j.contains("filter")) {
        auto f = ReadFilter(j["filter"], where + ".filter");
        // A ratio needs a note to relate to, and an effect as a whole is not played at one.
        if (f.relative) Fail(where, "an effect filter needs a cutoff in Hz");
        e.filterType = f.type;
        e.cutoff = f.cutoff;
        e.q = f.q;
    }
    e.drive = Num(j, "drive", e.drive, where);
    if (j.contains("echo")) e.echo = ReadEcho(j["echo"], where + ".echo", 1.0);
    if (j.contains("reverb")) e.reverb = ReadReverb(j["reverb"], where + ".reverb");
    e.peakDb = Num(j, "peak_db", e.peakDb, where);
    if (e.loop && e.duration <= 0) Fail(where, "a loop needs a duration");
    // Exactly half is still allowed: a 2 s loop can take a crossfade of up to 1 s.
    if (e.loop && e.crossfade * 2 > e.duration) Fail(where, "crossfade longer than half the loop");
    return e;
}

// Splits the text at whitespace into one step per token. `x`, `X` and `o` strike the instrument's
// own note at three strengths, which suits drums; other tokens are note names, joined by `+` for a
// chord, so "C4+E4+G4" is a single step with three notes.
std::vector<Step> ParseSteps(const std::string& text, const Instrument& inst, const std::string& where) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        // Bar lines are there for the reader and take no time, so they must not count towards the
        // whole-bar check in ReadMusic.
        if (tok == "|") continue;
        Step s;
        if (tok == ".") {
            s.kind = Step::Rest;
        } else if (tok == "-") {
            s.kind = Step::Hold;
        } else if (tok == "x" || tok == "X" || tok == "o") {
            s.kind = Step::Play;
            s.notes = {inst.note};
            s.velocity = tok == "X" ? 1.0 : tok == "x" ? 0.75 : 0.45;
        } else {
            s.kind = Step::Play;
            std::stringstream parts(tok);
            std::string name;
            while (std::getline(parts, name, '+')) {
                int midi = ParseNote(name);
                if (midi < 0) Fail(where, "bad note \"" + name + "\"");
                s.notes.push_back(midi);
            }
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

// Has to run before the patterns that use the instrument are parsed, since ParseSteps takes `note`
// from it for drum hits.
Instrument ReadInstrument(const json& j, const std::string& where, std::uint64_t seed) {
    OnlyKeys(j, where, {"layers", "gain", "pan", "reverb", "echo", "gate", "one_shot", "humanize", "note", "comment"});
    Instrument inst;
    inst.layers = ReadLayers(j.at("layers"), where + ".layers", seed);
    inst.gain = Num(j, "gain", inst.gain, where);
    inst.pan = Num(j, "pan", inst.pan, where);
    inst.reverb = Num(j, "reverb", inst.reverb, where);
    inst.echo = Num(j, "echo", inst.echo, where);
    inst.gate = Num(j, "gate", inst.gate, where);
    inst.humanize = Num(j, "humanize", inst.humanize, where);
    inst.oneShot = j.value("one_shot", false);
    if (j.contains("note")) {
        // ParseNote signals a bad name with -1, so the result is tested before ParseSteps can use
        // it.
        inst.note = ParseNote(j["note"].get<std::string>());
        if (inst.note < 0) Fail(where, "bad note");
    }
    return inst;
}

std::string JoinNotes(const json& j, const std::string& where) {
    if (j.is_string()) return j.get<std::string>();
    if (!j.is_array()) Fail(where, "notes must be a string or an array of strings");
    std::string all;
    // The added space keeps the last token of one string apart from the first of the next; without
    // it "C4" and "D4" would join into "C4D4".
    for (const auto& bar : j) all += bar.get<std::string>() + " ";
    return all;
}

// The order of reading matters: tempo comes before the echo, whose delay is in beats, instruments
// before the patterns that name them, and patterns before the tracks that play them.
MusicDesc ReadMusic(const json& j, const std::string& where, std::uint64_t seed) {
    MusicDesc m;
    m.tempo = Num(j, "tempo", m.tempo, where);
    m.beatsPerBar = Int(j, "beats_per_bar", m.beatsPerBar, where, 1, 64);
    m.bars = Int(j, "bars", m.bars, where, 1, 1000);
    m.stereo = j.value("stereo", true);
    m.drive = Num(j, "drive", m.drive, where);
    m.peakDb = Num(j, "peak_db", m.peakDb, where);
    if (m.tempo < 20 || m.tempo > 1000) Fail(where, "tempo must be from 20 to 1000 beats a minute");
    // 300 bars of 4 beats at tempo 120 last exactly 600 s and still pass.
    if (m.bars * m.beatsPerBar * 60.0 / m.tempo > kMaxSeconds) Fail(where, "the song must last at most 600 seconds");
    if (j.contains("reverb")) m.reverb = ReadReverb(j["reverb"], where + ".reverb");
    const double beat = 60.0 / m.tempo;
    if (j.contains("echo")) m.echo = ReadEcho(j["echo"], where + ".echo", beat);
    std::size_t n = 0;
    for (const auto& [name, ij] : j.at("instruments").items()) {
        // `items()` walks the keys in sorted order, not file order, so adding an instrument shifts
        // the seeds of those whose names sort after it.
        m.instruments[name] = ReadInstrument(ij, where + ".instruments." + name, seed + (++n) * 104729);
    }
    for (const auto& [name, pj] : j.at("patterns").items()) {
        std::string pw = where + ".patterns." + name;
        OnlyKeys(pj, pw, {"instrument", "steps_per_beat", "velocity", "transpose", "notes"});
        Pattern p;
        p.instrument = pj.at("instrument").get<std::string>();
        auto it = m.instruments.find(p.instrument);
        if (it == m.instruments.end()) Fail(pw, "unknown instrument \"" + p.instrument + "\"");
        p.stepsPerBeat = Num(pj, "steps_per_beat", p.stepsPerBeat, pw);
        // The lower bound keeps out zero, since Schedule and PatternNotes divide by this value. At
        // 0.25 one step lasts four beats.
        if (!(p.stepsPerBeat >= 0.25 && p.stepsPerBeat <= 64)) Fail(pw, "steps_per_beat must be from 0.25 to 64");
        p.velocity = Num(pj, "velocity", p.velocity, pw);
        p.transpose = Int(pj, "transpose", 0, pw, -48, 48);
        p.steps = ParseSteps(JoinNotes(pj.at("notes"), pw), it->second, pw);
        // 32 steps at 4 per beat in a bar of 4 beats make 2 bars. With 30 steps the result is
        // 1.875 and the pattern is refused. The small tolerance allows for rounding when the step
        // rate is a fraction.
        double bars = p.steps.size() / (p.stepsPerBeat * m.beatsPerBar);
        if (p.steps.empty() || std::abs(bars - std::round(bars)) > 1e-9) {
            Fail(pw, "holds " + std::to_string(p.steps.size()) + " steps, not whole bars");
        }
        m.patterns[name] = std::move(p);
    }
    // Flattens the tracks into plain lists of pattern names, so "verse*4" becomes four entries.
    // Whether a track fills the song is not tested here; Schedule does that at render time and
    // throws MusicError.
    for (const auto& tj : j.at("tracks")) {
        std::vector<std::string> track;
        for (const auto& e : tj) {
            std::string name = e.get<std::string>();
            int times = 1;
            if (auto star = name.find('*'); star != std::string::npos) {
                const std::string n = name.substr(star + 1);
                // Limiting the text to four digits first means stoi has a number to read and
                // cannot overflow. A count of 0 is accepted and adds nothing to the track.
                if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(n) > kMaxRepeats)
                    Fail(where + ".tracks", "a repeat is \"name*N\" with N up to 1000");
                times = std::stoi(n);
                name = name.substr(0, star);
            }
            if (!m.patterns.count(name)) Fail(where + ".tracks", "unknown pattern \"" + name + "\"");
            for (int i = 0; i < times; ++i) track.push_back(name);
        }
        m.tracks.push_back(std::move(track));
    }
    return m;
}

}  // namespace

// Turns a name such as "C4" or "Bb3" into a MIDI number, or returns -1 if it cannot be read. A4
// gives 12 * 5 + 9 = 69, the note RenderNote plays at 440 Hz, and Bb3 gives 12 * 4 + 11 - 1 = 58.
int ParseNote(const std::string& t) {
    // Semitones above C, because octave numbers change at C; that is why A and B hold the highest
    // values.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t.size() < 2) return -1;
    char letter = char(std::toupper(static_cast<unsigned char>(t[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semis = base[letter - 'A'];
    std::size_t i = 1;
    while (i < t.size() && (t[i] == '#' || t[i] == 'b')) semis += t[i++] == '#' ? 1 : -1;
    // A name without an octave, such as "C#", ends here.
    if (i >= t.size()) return -1;
    std::size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(t.substr(i), &used);
    } catch (const std::exception&) {
        return -1;
    }
    // stoi stops at the first character that is not part of the number, so "C4x" has to be caught
    // by comparing lengths.
    if (i + used != t.size()) return -1;
    // Accidentals may cross an octave: B#3 gives 48 + 12 = 60, the same as C4. A name that lands
    // below 0 looks like a failure to the callers.
    return 12 * (octave + 1) + semis;
}

// The file's stem becomes the clip's name, which also names the output WAV and feeds the seed, so
// renaming a file changes the random parts of its sound unless a layer fixes its seed.
SoundDesc LoadSound(const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    std::ifstream in(file);
    if (!in) Fail(where, "cannot open");
    json j;
    try {
        // The last two arguments make the parser throw on bad input and skip comments in the JSON.
        j = json::parse(in, nullptr, true, true);
    } catch (const json::exception& e) {
        Fail(where, e.what());
    }
    SoundDesc d;
    d.name = file.stem().string();
    const auto seed = HashName(d.name);
    const std::string kind = j.value("kind", std::string("effect"));
    try {
        if (kind == "music") {
            OnlyKeys(j, where, {"kind", "comment", "tempo", "beats_per_bar", "bars", "stereo", "reverb",
                                "echo", "drive", "peak_db", "instruments", "patterns", "tracks"});
            d.music = true;
            d.song = ReadMusic(j, where, seed);
        } else if (kind == "effect" || kind == "loop") {
            OnlyKeys(j, where, {"kind", "comment", "bank_index", "layers", "duration", "crossfade",
                                "fade_in", "fade_out", "filter", "drive", "echo", "reverb", "peak_db"});
            // The default of -1 leaves the clip out of the bank. Songs do not accept this key at
            // all.
            d.bankIndex = Int(j, "bank_index", -1, where, -1, 10000);
            d.effect = ReadEffect(j, where, seed);
        } else {
            Fail(where, "unknown kind \"" + kind + "\"");
        }
    } catch (const json::exception& e) {
        // Catches missing keys and wrong types from `at`, `get` and `value` deeper down, and adds
        // the file name they lack.
        Fail(where, e.what());
    }
    return d;
}

// The position in the array is the clip's bank index, so `clips` must arrive in the order
// BankOrder gives.
void WriteBank(const std::filesystem::path& file, const std::vector<std::string>& clips) {
    json j;
    j["clips"] = clips;
    std::ofstream out(file);
    out << j.dump(2) << "\n";
    // Covers a failed open as well, since writing to a stream that did not open leaves it in a
    // failed state.
    if (!out) throw ParamError(file.string() + ": cannot write");
}

}  // namespace soundgen
