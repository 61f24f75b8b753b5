/*
 * Processes sound one sample at a time through filters, envelopes, soft clipping, echo and reverb.
 * Filters, echo and reverb carry state from call to call, so each signal needs its own object and
 * its samples must arrive in order. Echo builds on Filter to darken its repeats, while Reverb
 * keeps a simpler low-pass inside each comb. The envelope and the clipper hold no running state
 * and can be evaluated at any point.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Filter::SetCutoff(double hz) {
    // The upper limit is 19845 Hz, which stays below half the sample rate, where the formulas
    // below break down.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    if (type_ == FilterType::Lowpass1 || type_ == FilterType::Highpass1) {
        // This is the share of the old output kept per sample; at 18 Hz it is about 0.9974.
        onePoleA_ = std::exp(-2.0 * kPi * hz / kSampleRate);
        return;
    }
    if (type_ == FilterType::None) return;
    double w0 = 2.0 * kPi * hz / kSampleRate;
    double cw = std::cos(w0);
    // The floor on q keeps the division finite when q is zero.
    double alpha = std::sin(w0) / (2.0 * std::max(q_, 0.05));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case FilterType::Lowpass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = b0;
            break;
        case FilterType::Highpass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = b0;
            break;
        case FilterType::Bandpass:  // 0 dB peak
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        default:
            break;
    }
    // Dividing all by a0 here saves Process a division per sample. The z1_ and z2_ state is left
    // untouched, so a cutoff change does not restart the filter.
    double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

double Filter::Process(double x) {
    switch (type_) {
        case FilterType::None:
            return x;
        case FilterType::Lowpass1:
            onePoleY_ = x + onePoleA_ * (onePoleY_ - x);
            return onePoleY_;
        case FilterType::Highpass1:
            onePoleY_ = x + onePoleA_ * (onePoleY_ - x);
            // The high-pass is whatever the one-pole low-pass leaves over.
            return x - onePoleY_;
        default: {
            // Transposed direct form II keeps the moving cutoff stable.
            double y = b0_ * x + z1_;
            z1_ = b1_ * x - a1_ * y + z2_;
            z2_ = b2_ * x - a2_ * y;
            return y;
        }
    }
}

double Adsr::Held(double t) const {
    if (t < attack) return attack > 0 ? t / attack : 1.0;
    double u = decay > 0 ? (t - attack) / decay : 1.0;
    if (u >= 1.0) return sustain;
    // With sustain 0.5 and curve 2, halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
    return sustain + (1.0 - sustain) * std::pow(1.0 - u, curve);
}

double Adsr::At(double t, double gate) const {
    if (t < 0) return 0.0;
    if (t < gate) return Held(t);
    double u = release > 0 ? (t - gate) / release : 1.0;
    if (u >= 1.0) return 0.0;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump.
    return Held(gate) * std::pow(1.0 - u, curve);
}

double SoftClip(double x, double drive) {
    if (drive <= 0) return x;
    // Dividing by tanh(drive) maps an input of 1 to exactly 1 at any positive drive.
    return std::tanh(x * drive) / std::tanh(drive);
}

Echo::Echo(const EchoParams& p) : p_(p), dampL_(FilterType::Lowpass1, 0), dampR_(FilterType::Lowpass1, 0) {
    // At least one sample, so that indexing by pos_ stays valid even with a delay of 0.
    auto n = static_cast<std::size_t>(std::max(1.0, p.delay * kSampleRate));
    bufL_.assign(n, 0.0);
    bufR_.assign(n, 0.0);
    dampL_.SetCutoff(p.damp);
    dampR_.SetCutoff(p.damp);
}

void Echo::Process(double inL, double inR, double& outL, double& outR) {
    // Read before the slot is overwritten: what lies here was stored one full delay ago. Both
    // lines have equal length and share pos_.
    double dl = bufL_[pos_];
    double dr = bufR_[pos_];
    if (p_.pingPong) {
        // Mono input enters the left line, then bounces across.
        bufL_[pos_] = (inL + inR) * 0.5 + dampR_.Process(dr) * p_.feedback;
        bufR_[pos_] = dampL_.Process(dl) * p_.feedback;
    } else {
        bufL_[pos_] = inL + dampL_.Process(dl) * p_.feedback;
        bufR_[pos_] = inR + dampR_.Process(dr) * p_.feedback;
    }
    if (++pos_ == bufL_.size()) pos_ = 0;
    outL = dl;
    outR = dr;
}

namespace {
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(const ReverbParams& p) : p_(p) {
    // Ranges from 0.7 to 0.98; staying under 1 is what makes the combs die away.
    feedback_ = 0.7 + 0.28 * std::clamp(p.size, 0.0, 1.0);
    damp_ = std::clamp(p.damp, 0.0, 1.0) * 0.4;
    for (int len : kCombLengths) {
        // Right-hand lines are 23 samples longer, so the two channels ring differently from the
        // same mono input.
        combsL_.push_back({std::vector<double>(len, 0.0)});
        combsR_.push_back({std::vector<double>(len + kStereoSpread, 0.0)});
    }
    for (int len : kAllpassLengths) {
        allL_.push_back({std::vector<double>(len, 0.0)});
        allR_.push_back({std::vector<double>(len + kStereoSpread, 0.0)});
    }
}

double Reverb::RunComb(Comb& c, double in) const {
    double out = c.buf[c.pos];
    // The low-pass sits inside the loop, so high frequencies fade faster with every pass.
    c.store = out * (1 - damp_) + c.store * damp_;
    c.buf[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return out;
}

double Reverb::RunAllpass(Allpass& a, double in) {
    double buffered = a.buf[a.pos];
    double out = buffered - in;
    a.buf[a.pos] = in + buffered * 0.5;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return out;
}

void Reverb::Process(double in, double& outL, double& outR) {
    double x = in * 0.015;
    double l = 0, r = 0;
    for (auto& c : combsL_) l += RunComb(c, x);
    for (auto& c : combsR_) r += RunComb(c, x);
    for (auto& a : allL_) l = RunAllpass(a, l);
    for (auto& a : allR_) r = RunAllpass(a, r);
    // Width 1 gives weights 1 and 0, full separation; width 0 gives 0.5 and 0.5, the same signal
    // on both sides.
    double w1 = 0.5 * (1 + p_.width), w2 = 0.5 * (1 - p_.width);
    outL = l * w1 + r * w2;
    outR = r * w1 + l * w2;
}

}  // namespace soundgen
