/*
 * Turns a parsed song into the finished samples of a loop. RenderMusic sizes a Bus to the loop
 * length, Schedule expands the tracks' patterns into timed notes, and RenderNote adds them to the
 * bus, carrying samples past the end round to the start. Returns then feeds the send channels
 * through echo and reverb and adds the result to the dry sound, so it has to run after the last
 * note is mixed. Soft clipping, the stereo or mono output and Normalize come last.
 */
#include "music.hpp"

#include <algorithm>
#include <cmath>

#include "rng.hpp"

namespace soundgen {
namespace {

// Longer than any echo or reverb tail takes to fall below -60 dB.
constexpr double kWarmupSeconds = 6.0;

// `inst` points into the song's instrument map, so the MusicDesc must outlive the scheduled notes.
struct Note {
    const Instrument* inst;
    int midi;
    double start;   // seconds
    double length;  // held seconds; < 0 lets the envelope run its course
    double velocity;
};

struct Bus {
    std::size_t frames;
    std::vector<double> left, right, reverbSend, echoSend;

    explicit Bus(std::size_t n) : frames(n), left(n), right(n), reverbSend(n), echoSend(n) {}
};

// Expands one pattern starting at `t0`; a note lasts until the next played or resting step.
void PatternNotes(const Pattern& p, const Instrument& inst, double t0, double beat, std::vector<Note>& out) {
    const double step = beat / p.stepsPerBeat;
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
        const Step& s = p.steps[i];
        if (s.kind != Step::Play) continue;
        // Counts this step plus the holds straight after it; a hold after a rest or at the start
        // of a pattern lengthens nothing. With a 0.5 s beat and 4 steps per beat, "C4 - - ." holds
        // 3 steps of 0.125 s, or 0.375 s before the gate factor.
        std::size_t held = 1;
        while (i + held < p.steps.size() && p.steps[i + held].kind == Step::Hold) ++held;
        for (int midi : s.notes) {
            const double length = inst.oneShot ? -1.0 : double(held) * step * inst.gate;
            out.push_back({&inst, midi + p.transpose, t0 + double(i) * step, length, s.velocity * p.velocity});
        }
    }
}

std::vector<Note> Schedule(const MusicDesc& m, double beat) {
    const double bar = beat * m.beatsPerBar;
    std::vector<Note> notes;
    for (std::size_t t = 0; t < m.tracks.size(); ++t) {
        double at = 0;
        for (const auto& name : m.tracks[t]) {
            const Pattern& p = m.patterns.at(name);
            PatternNotes(p, m.instruments.at(p.instrument), at, beat, notes);
            at += double(p.steps.size()) / (p.stepsPerBeat * m.beatsPerBar) * bar;
        }
        // The tracks loop together, so each must fill the song exactly; the tolerance absorbs
        // rounding from adding up pattern lengths.
        if (std::abs(at - m.bars * bar) > 1e-6) {
            throw MusicError("track " + std::to_string(t) + " lasts " + std::to_string(at / bar) + " bars, the song " +
                             std::to_string(m.bars));
        }
    }
    return notes;
}

void RenderNote(const Note& n, std::size_t index, std::uint64_t seed, Bus& bus) {
    // Seeding by schedule position makes the variation repeatable, but inserting a note changes it
    // for the notes that follow.
    Rng rng(seed ^ (index * 0x9E3779B97F4A7C15ULL));
    const double hz = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
    const double vel = n.velocity * (1.0 + n.inst->humanize * rng.Bipolar()) * n.inst->gain;
    const auto start = static_cast<std::size_t>(std::lround(n.start * kSampleRate));
    for (const Layer& base : n.inst->layers) {
        Layer l = base;
        l.seed = base.seed + index * 7919;
        auto buf = RenderLayer(l, hz, n.length, vel);
        const double pan = std::clamp(n.inst->pan + l.pan, -1.0, 1.0);
        // Equal-power panning: the centre gives about 0.707 on both sides, -1 gives 1 and 0, and
        // the squares add up to 1.
        const double gl = std::cos((pan + 1) * kPi / 4), gr = std::sin((pan + 1) * kPi / 4);
        const auto at = start + static_cast<std::size_t>(std::lround(l.start * kSampleRate));
        // The modulo handles a start beyond the loop's end; the reset inside the loop handles
        // tails, even ones longer than the whole loop.
        std::size_t k = at % bus.frames;
        for (std::size_t i = 0; i < buf.size(); ++i, ++k) {
            if (k == bus.frames) k = 0;
            const double s = buf[i];
            bus.left[k] += s * gl;
            bus.right[k] += s * gr;
            bus.reverbSend[k] += s * n.inst->reverb;
            bus.echoSend[k] += s * n.inst->echo;
        }
    }
}

// Runs the effect returns over the end of the loop first, then over the whole loop, so the
// tails left at the end are what the start of the loop hears.
void Returns(const MusicDesc& m, Bus& bus) {
    Echo echo(m.echo);
    Reverb verb(m.reverb);
    const bool useEcho = m.echo.delay > 0 && m.echo.mix > 0;
    const bool useVerb = m.reverb.mix > 0;
    std::vector<double> wetL(bus.frames), wetR(bus.frames);
    const auto warmup = std::min(bus.frames, static_cast<std::size_t>(kWarmupSeconds * kSampleRate));
    for (int pass = 0; pass < 2; ++pass) {
        // Echo and reverb keep their state between passes. Pass 0 just fills them, since pass 1
        // overwrites its wet samples; a loop shorter than the warm-up is run through in full
        // twice.
        for (std::size_t i = pass == 0 ? bus.frames - warmup : 0; i < bus.frames; ++i) {
            double l = 0, r = 0, el = 0, er = 0, vl = 0, vr = 0;
            if (useEcho) {
                echo.Process(bus.echoSend[i], bus.echoSend[i], el, er);
                l += m.echo.mix * el;
                r += m.echo.mix * er;
            }
            if (useVerb) {
                verb.Process(bus.reverbSend[i] + 0.3 * (el + er), vl, vr);
                l += m.reverb.mix * vl;
                r += m.reverb.mix * vr;
            }
            wetL[i] = l;
            wetR[i] = r;
        }
    }
    for (std::size_t i = 0; i < bus.frames; ++i) {
        bus.left[i] += wetL[i];
        bus.right[i] += wetR[i];
    }
}

}  // namespace

Audio RenderMusic(const MusicDesc& m, std::uint64_t seed) {
    const double beat = 60.0 / m.tempo;
    const auto frames = static_cast<std::size_t>(std::lround(m.bars * m.beatsPerBar * beat * kSampleRate));
    Bus bus(frames);
    const auto notes = Schedule(m, beat);
    for (std::size_t i = 0; i < notes.size(); ++i) RenderNote(notes[i], i, seed, bus);
    Returns(m, bus);

    Audio a;
    a.channels = m.stereo ? 2 : 1;
    a.samples.resize(frames * a.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        double l = SoftClip(bus.left[i], m.drive), r = SoftClip(bus.right[i], m.drive);
        if (m.stereo) {
            a.samples[2 * i] = float(l);
            a.samples[2 * i + 1] = float(r);
        } else {
            a.samples[i] = float(0.5 * (l + r));
        }
    }
    // Comes last because the mix, the drive and the mono average all change the peak.
    Normalize(a, m.peakDb);
    return a;
}

}  // namespace soundgen
