#pragma once
#include <vector>

namespace soundgen {

// A value over time given as breakpoints (seconds, value). Before the first point and after
// the last the end values hold. Pitches and cutoffs glide exponentially, gains linearly.
class Curve {
public:
    enum class Mode { Linear, Exponential };

    Curve() = default;
    Curve(double constant) : points_{{0.0, constant}} {}  // NOLINT: a plain number is a curve
    Curve(std::vector<std::pair<double, double>> points, Mode mode);

    double At(double t) const;
    bool Empty() const { return points_.empty(); }
    bool Constant() const { return points_.size() <= 1; }
    // Multiplies every value (exponential curves stay positive).
    Curve Scaled(double factor) const;
    void SetMode(Mode mode) { mode_ = mode; }

private:
    std::vector<std::pair<double, double>> points_;
    Mode mode_ = Mode::Linear;
};

}  // namespace soundgen
