/*
 * Renders a described effect to mono audio. Layers are mixed into one buffer, which then runs
 * through filter, drive, echo, reverb and a DC-removing high-pass. After that the paths part: a
 * loop has its overhang folded into its start, while a one-shot is trimmed if its length was open,
 * and faded. Normalizing comes last, so the requested peak holds for the finished clip.
 */
#include "effect.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

double EchoTail(const EchoParams& e) {
    if (e.delay <= 0 || e.mix <= 0) return 0.0;
    // Counts repeats until the echo has dropped by 60 dB: feedback 0.3 needs about 5.7, so a 0.2 s
    // delay gets a tail near 1.35 s.
    double repeats = e.feedback > 0.01 ? std::log(0.001) / std::log(e.feedback) : 1.0;
    return std::min(3.0, e.delay * (repeats + 1));
}

double ReverbTail(const ReverbParams& r) { return r.mix > 0 ? 0.6 + 1.6 * r.size : 0.0; }

// A held layer in a loop sounds for the whole clip unless it says otherwise.
double LoopGate(const EffectDesc& e, const Layer& l) {
    // A negative result means no gate was given, and the layer's own settings then decide its
    // length.
    return e.loop && l.length < 0 ? e.duration + e.crossfade - l.start : -1.0;
}

std::vector<double> MixLayers(const EffectDesc& e, std::size_t& frames) {
    double content = 0;
    for (const auto& l : e.layers) content = std::max(content, l.start + LayerDuration(l, LoopGate(e, l)));
    // A loop is rendered longer by the crossfade, which CloseLoop uses up. A fixed duration gets
    // no added tail; only an open one-shot makes room for echo and reverb.
    double total = e.loop ? e.duration + e.crossfade
                          : (e.duration > 0 ? e.duration : content + EchoTail(e.echo) + ReverbTail(e.reverb));
    frames = static_cast<std::size_t>(std::ceil(total * kSampleRate));
    std::vector<double> mix(frames, 0.0);
    for (const auto& l : e.layers) {
        auto buf = RenderLayer(l, 0.0, LoopGate(e, l), 1.0);
        auto at = static_cast<std::size_t>(std::lround(l.start * kSampleRate));
        // Whatever a layer plays past the end of the mix is dropped.
        for (std::size_t i = 0; i < buf.size() && at + i < frames; ++i) mix[at + i] += buf[i];
    }
    return mix;
}

void MasterChain(const EffectDesc& e, std::vector<double>& x) {
    Filter f(e.filterType, e.q);
    Filter dc(FilterType::Highpass1, 0);
    dc.SetCutoff(18.0);
    Echo echo(e.echo);
    Reverb verb(e.reverb);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i % 16 == 0) f.SetCutoff(e.cutoff.At(double(i) / kSampleRate));
        double s = SoftClip(f.Process(x[i]), e.drive);
        if (e.echo.delay > 0 && e.echo.mix > 0) {
            double l, r;
            echo.Process(s, s, l, r);
            s += e.echo.mix * l;
        }
        if (e.reverb.mix > 0) {
            double l, r;
            verb.Process(s, l, r);
            // Both reverb sides are averaged, as the output is mono.
            s += e.reverb.mix * 0.5 * (l + r);
        }
        x[i] = dc.Process(s);
    }
}

// Blends the overhang past the loop end into the head with equal power.
std::vector<double> CloseLoop(const EffectDesc& e, const std::vector<double>& x) {
    auto len = static_cast<std::size_t>(std::lround(e.duration * kSampleRate));
    // MixLayers rounds its length up, so with a crossfade of zero or more x is no shorter than len
    // and the unsigned subtraction cannot wrap.
    auto fade = std::min(x.size() - len, static_cast<std::size_t>(std::lround(e.crossfade * kSampleRate)));
    std::vector<double> out(x.begin(), x.begin() + long(len));
    for (std::size_t i = 0; i < fade; ++i) {
        double u = double(i) / double(fade) * kPi * 0.5;
        // At i = 0 the result is x[len], the sample that followed the last one kept, so the wrap
        // has no seam. The squared weights add up to 1.
        out[i] = x[i] * std::sin(u) + x[len + i] * std::cos(u);
    }
    return out;
}

// Reverb and echo tails are sized generously; drop what rings on below -60 dB of the peak.
void TrimTail(std::vector<double>& x) {
    double peak = 0;
    for (double s : x) peak = std::max(peak, std::abs(s));
    // In pure silence the peak is 0 and nothing compares below it, so the length stays as it is.
    // Otherwise up to 441 samples are kept after the last loud one.
    std::size_t end = x.size();
    while (end > 1 && std::abs(x[end - 1]) < peak * 1e-3) --end;
    const auto pad = static_cast<std::size_t>(0.01 * kSampleRate);
    x.resize(std::min(x.size(), end + pad));
}

void Fades(const EffectDesc& e, std::vector<double>& x) {
    auto in = std::min(x.size(), static_cast<std::size_t>(e.fadeIn * kSampleRate));
    for (std::size_t i = 0; i < in; ++i) x[i] *= double(i) / double(in);
    auto out = std::min(x.size(), static_cast<std::size_t>(e.fadeOut * kSampleRate));
    // Counts back from the end, so the final sample becomes exactly zero.
    for (std::size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= double(i) / double(out);
}

}  // namespace

Audio RenderEffect(const EffectDesc& e) {
    std::size_t frames = 0;
    auto x = MixLayers(e, frames);
    MasterChain(e, x);
    if (e.loop) {
        x = CloseLoop(e, x);
    } else {
        // Trimming must precede the fades, or the fade-out would be spent on a tail that is then
        // cut off.
        if (e.duration <= 0) TrimTail(x);
        Fades(e, x);
    }
    Audio a;
    a.channels = 1;
    a.samples.assign(x.begin(), x.end());
    Normalize(a, e.peakDb);
    return a;
}

}  // namespace soundgen
