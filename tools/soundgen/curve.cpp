/*
 * Looks up values between time-ordered breakpoints; the constructor sorts them because the binary
 * search in At depends on that order.
 */
#include "curve.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

Curve::Curve(std::vector<std::pair<double, double>> points, Mode mode)
    : points_(std::move(points)), mode_(mode) {
    // Stable, so two inner points at one time keep their order and form a step to the second
    // value.
    std::stable_sort(points_.begin(), points_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

double Curve::At(double t) const {
    if (points_.empty()) return 0.0;
    if (t <= points_.front().first) return points_.front().second;
    if (t >= points_.back().first) return points_.back().second;
    auto hi = std::upper_bound(points_.begin(), points_.end(), t,
                               [](double v, const auto& p) { return v < p.first; });
    auto lo = hi - 1;
    double span = hi->first - lo->first;
    double u = span > 0.0 ? (t - lo->first) / span : 1.0;
    if (mode_ == Mode::Exponential && lo->second > 0.0 && hi->second > 0.0) {
        // Equal ratios in equal times: halfway from 100 to 400 is 200, not 250.
        return lo->second * std::pow(hi->second / lo->second, u);
    }
    return lo->second + (hi->second - lo->second) * u;
}

Curve Curve::Scaled(double factor) const {
    Curve c = *this;
    for (auto& p : c.points_) p.second *= factor;
    return c;
}

}  // namespace soundgen
