/*
 * Renders one layer of a sound to mono samples. Slowly moving controls are worked out once per
 * block of 16 samples and interpolated, while the sound source runs at full rate. For each sample
 * the source, be it noise, crackle, a Shepard glide or a bank of detuned oscillators, passes
 * through filter and drive, then takes its envelope and gain. The length is the gate plus the
 * release, and LayerDuration reports that same span to callers that must plan a buffer.
 */
#include "layer.hpp"

#include <algorithm>
#include <cmath>

#include "rng.hpp"

namespace soundgen {
namespace {

// 16 samples are about 0.36 ms. Sampled, Lerp, ControlRate and the filter update must all use the
// same block size.
constexpr int kControlBlock = 16;

double EffectiveGate(const Layer& l, double gate) {
    // The layer's own length wins over the caller's gate; with neither, the note lasts just
    // through attack and decay.
    if (l.length >= 0) return l.length;
    if (gate >= 0) return gate;
    return l.env.attack + l.env.decay;
}

// Curve values sampled every control block, so per-sample work stays a lerp.
std::vector<double> Sampled(const Curve& c, std::size_t n, double scale) {
    // Two spare entries because Lerp reads one past the current block: for n = 40 there are 4
    // entries, and sample 39 reads entries 2 and 3.
    std::vector<double> v(n / kControlBlock + 2);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = c.At(double(i * kControlBlock) / kSampleRate) * scale;
    return v;
}

double Lerp(const std::vector<double>& v, std::size_t i) {
    std::size_t b = i / kControlBlock;
    double f = double(i % kControlBlock) / kControlBlock;
    return v[b] + (v[b + 1] - v[b]) * f;
}

// The filter memories start at zero and carry over between samples, so one object must serve the
// whole layer.
struct NoiseState {
    Rng rng;
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;

    double White() { return rng.Bipolar(); }
    double Pink() {  // Kellet's economy filter
        double w = White();
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        return (b0 + b1 + b2 + w * 0.1848) * 0.22;
    }
    double Brown() {
        // Dividing by 1.02 leaks a little of the sum away each step, which keeps the random walk
        // from drifting off.
        brown = (brown + 0.02 * White()) / 1.02;
        return brown * 3.5;
    }
};

// Octave-spaced partials under a bell-shaped window that glide forever in one direction.
class Shepard {
public:
    Shepard(const Layer& l, double baseHz) : l_(l), base_(baseHz) {
        int n = std::max(1, int(l.octaves));
        phase_.resize(n);
        // Each partial starts where its lower neighbour will be one period later, so a clip
        // whose length is a whole number of periods loops without a seam.
        double acc = 0;
        for (int k = 0; k < n; ++k) {
            phase_[k] = acc - std::floor(acc);
            // Falling partials move to the lower neighbour instead, hence the sign.
            acc += l.direction * base_ * std::pow(2.0, k) * l.period / std::log(2.0);
        }
    }

    double Next(double t) {
        int n = int(phase_.size());
        double travel = l_.direction * t / l_.period;
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            double pos = k + travel;
            // Folds the position into 0 to n, also for falling glides: with n = 8, -0.25 becomes
            // 7.75.
            double wrapped = pos - n * std::floor(pos / n);
            double f = base_ * std::pow(2.0, wrapped);
            // The window is zero at both ends of the range, so a partial is silent when it jumps
            // from the top octave to the bottom one.
            double w = 0.5 - 0.5 * std::cos(2.0 * kPi * wrapped / n);
            sum += w * std::sin(2.0 * kPi * phase_[k]);
            // Phase is accumulated rather than computed from t, so a changing frequency bends the
            // wave without breaking it.
            phase_[k] += f / kSampleRate;
            phase_[k] -= std::floor(phase_[k]);
        }
        return sum / std::sqrt(double(n));
    }

private:
    // Only a reference is kept, so the layer must outlive this object; OscBank has the same need.
    const Layer& l_;
    double base_;
    std::vector<double> phase_;
};

double Oscillate(Wave w, double phase, double inc, double duty) {
    switch (w) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * phase);
        case Wave::Square:
            return OscSquare(phase, inc, duty);
        case Wave::Saw:
            return OscSaw(phase, inc);
        case Wave::Triangle:
            return OscTriangle(phase);
        default:
            return 0.0;
    }
}

// The detuned copies of a pitched layer, each with its own phase (and FM modulator).
class OscBank {
public:
    explicit OscBank(const Layer& l) : l_(l) {
        const int voices = std::max(1, l.unison);
        Rng rng(l.seed);
        phase_.resize(voices);
        fmPhase_.resize(voices);
        detune_.resize(voices, 1.0);
        for (int v = 0; v < voices; ++v) {
            // A single voice starts at phase 0; several start at random phases so they do not all
            // peak together on the first samples.
            phase_[v] = voices > 1 ? rng.Uniform() : 0.0;
            // Voices spread evenly around the pitch: three with a detune of 20 sit at -10, 0 and
            // 10 cents. The test also avoids dividing by zero for one voice.
            double cents = voices > 1 ? l.detune * (double(v) / (voices - 1) - 0.5) : 0.0;
            detune_[v] = std::pow(2.0, cents / 1200.0);
        }
        // Scaling by the square root holds loudness roughly level as voices with unrelated phases
        // are added.
        norm_ = 1.0 / std::sqrt(double(voices));
    }

    double Next(double hz, double fmIndex) {
        double s = 0;
        for (std::size_t v = 0; v < phase_.size(); ++v) {
            const double inc = hz * detune_[v] / kSampleRate;
            double p = phase_[v];
            if (l_.fmRatio > 0 && fmIndex != 0) {
                // The modulation shifts the phase, not the frequency. The index is in radians and
                // is divided by 2 pi because phases here count whole cycles.
                p += fmIndex * std::sin(2.0 * kPi * fmPhase_[v]) / (2.0 * kPi);
                // The oscillator shapes expect a phase from 0 to 1, and modulation can push it out
                // on either side.
                p -= std::floor(p);
                fmPhase_[v] += inc * l_.fmRatio;
                if (fmPhase_[v] >= 1.0) fmPhase_[v] -= std::floor(fmPhase_[v]);
            }
            s += Oscillate(l_.wave, p, inc, l_.duty);
            phase_[v] += inc;
            // One subtraction is enough as long as the voice stays below the sample rate.
            if (phase_[v] >= 1.0) phase_[v] -= 1.0;
        }
        return s * norm_;
    }

private:
    const Layer& l_;
    std::vector<double> phase_, fmPhase_, detune_;
    double norm_ = 1.0;
};

// Envelope and tremolo, then vibrato as a pitch factor, once per control block: they move
// slowly enough for a lerp in between.
void ControlRate(const Layer& l, double gate, std::size_t n, std::vector<double>& amp, std::vector<double>& vib) {
    amp.assign(n / kControlBlock + 2, 0.0);
    vib.assign(amp.size(), 1.0);
    for (std::size_t b = 0; b < amp.size(); ++b) {
        const double t = double(b * kControlBlock) / kSampleRate;
        double a = l.env.At(t, gate);
        // Tremolo only lowers the level: a depth of 0.5 swings it between 1 and 0.5.
        if (l.amDepth > 0) a *= 1.0 - l.amDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * l.amRate * t));
        amp[b] = a;
        if (l.vibratoDepth > 0 && t >= l.vibratoDelay) {
            // Time counts from the end of the delay, so the sine starts at 0 and the pitch does
            // not jump. The depth is in semitones; 1 gives a factor of up to about 1.059.
            vib[b] = std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(2.0 * kPi * l.vibratoRate * (t - l.vibratoDelay)));
        }
    }
}

}  // namespace

double LayerDuration(const Layer& layer, double gate) { return EffectiveGate(layer, gate) + layer.env.release; }

std::vector<float> RenderLayer(const Layer& l, double noteHz, double gate, double velocity) {
    const double g = EffectiveGate(l, gate);
    // Rounded up, so a release that ends between two samples is not cut short.
    const auto n = static_cast<std::size_t>(std::ceil((g + l.env.release) * kSampleRate));
    std::vector<float> out(n, 0.0f);
    if (n == 0) return out;

    // For a relative layer the curve holds multiples of the note: a value of 2 at 220 Hz plays 440
    // Hz. Otherwise its values are taken as Hz.
    const double freqScale = l.relative ? noteHz : 1.0;
    const auto freq = Sampled(l.freq, n, freqScale);
    const auto gain = Sampled(l.gain, n, velocity);
    const auto cutoff = Sampled(l.cutoff, n, l.cutoffRelative ? noteHz : 1.0);
    const auto fmIndex = Sampled(l.fmIndex, n, 1.0);

    // OscBank seeds its generator with the plain seed, so this altered one gives the noise a
    // different starting point.
    NoiseState noise{Rng(l.seed * 2654435761ULL + 17)};
    OscBank osc(l);
    // The glide takes its base pitch from time 0 alone; later points of the frequency curve do not
    // affect it.
    Shepard shepard(l, l.freq.At(0) * freqScale);
    Filter filter(l.filterType, l.q);
    std::vector<double> amp, vib;
    ControlRate(l, g, n, amp, vib);

    for (std::size_t i = 0; i < n; ++i) {
        // Filter coefficients are costly to compute, so they change only at block starts, where
        // Lerp returns the stored curve value itself.
        if (i % kControlBlock == 0) filter.SetCutoff(Lerp(cutoff, i));
        double s = 0;
        switch (l.wave) {
            case Wave::Noise:
                s = noise.White();
                break;
            case Wave::PinkNoise:
                s = noise.Pink();
                break;
            case Wave::BrownNoise:
                s = noise.Brown();
                break;
            case Wave::Crackle:
                // The density is a rate per second: 441 makes the threshold 0.01 for each sample.
                s = noise.rng.Uniform() < l.density / kSampleRate ? noise.White() * 4.0 : 0.0;
                break;
            case Wave::Shepard:
                s = shepard.Next(double(i) / kSampleRate);
                break;
            default:
                s = osc.Next(Lerp(freq, i) * Lerp(vib, i), Lerp(fmIndex, i));
        }
        s = filter.Process(s);
        s = SoftClip(s, l.drive);
        // Envelope and gain come after the drive, so a fading note gets quieter without its
        // distortion changing.
        out[i] = static_cast<float>(s * Lerp(amp, i) * Lerp(gain, i));
    }
    return out;
}

}  // namespace soundgen
