#pragma once
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr double kSampleRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

enum class FilterType { None, Lowpass, Highpass, Bandpass, Lowpass1, Highpass1 };

// RBJ biquad (and one-pole variants) whose cutoff may move while it runs.
class Filter {
public:
    Filter() = default;
    Filter(FilterType type, double q) : type_(type), q_(q) {}
    void SetCutoff(double hz);
    double Process(double x);
    FilterType Type() const { return type_; }

private:
    FilterType type_ = FilterType::None;
    double q_ = 0.707;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
    double onePoleA_ = 0, onePoleY_ = 0;
};

struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
    double curve = 2.0;  // exponent of the decay and release shapes; 1 is a straight line

    // Level at time t of a note held for `gate` seconds.
    double At(double t, double gate) const;
    double Held(double t) const;
};

// Band-limited step correction for saw and square edges. Inline: they run per voice sample.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double OscSaw(double phase, double inc) { return 2.0 * phase - 1.0 - PolyBlep(phase, inc); }

inline double OscSquare(double phase, double inc, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, inc);
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1.0;
    // A pulse that is not half and half carries DC; take it out.
    return v - PolyBlep(shifted, inc) - (2.0 * duty - 1.0);
}

inline double OscTriangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

double SoftClip(double x, double drive);

// Feedback delay with a low-passed feedback path.
struct EchoParams {
    double delay = 0.0;  // seconds; 0 disables
    double feedback = 0.3;
    double mix = 0.3;
    double damp = 5000.0;  // Hz of the feedback low-pass
    bool pingPong = false;
};

class Echo {
public:
    explicit Echo(const EchoParams& p);
    // Returns the wet signal for one channel pair; left only for mono.
    void Process(double inL, double inR, double& outL, double& outR);

private:
    EchoParams p_;
    std::vector<double> bufL_, bufR_;
    std::size_t pos_ = 0;
    Filter dampL_, dampR_;
};

struct ReverbParams {
    double mix = 0.0;  // 0 disables
    double size = 0.75;
    double damp = 0.4;
    double width = 1.0;
};

// Eight parallel combs and four series all-passes per channel.
class Reverb {
public:
    explicit Reverb(const ReverbParams& p);
    void Process(double in, double& outL, double& outR);

private:
    struct Comb {
        std::vector<double> buf;
        std::size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> buf;
        std::size_t pos = 0;
    };
    double RunComb(Comb& c, double in) const;
    static double RunAllpass(Allpass& a, double in);

    ReverbParams p_;
    double feedback_ = 0.8;
    double damp_ = 0.2;
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allL_, allR_;
};

}  // namespace soundgen
