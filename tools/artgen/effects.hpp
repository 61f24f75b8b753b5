// One frame of each effect at phase t in [0, 1].
#pragma once

#include "canvas.hpp"

namespace artgen {

// These functions return a new Canvas by value, so the caller owns the picture and can move it
// straight into Atlas::Add.
Canvas OrbFrame(Color c, float t);
Canvas EnergyBallFrame(Color c, float t);
Canvas BeamBodyFrame(Color c, float t);  // tiles horizontally
Canvas BeamHeadFrame(Color c, float t);
Canvas BulletFrame(Color c, float t);
Canvas DiscFrame(Color c, float t);
Canvas RingFrame(Color c, float t);
Canvas ShockwaveFrame(Color c, float t);
Canvas SparksFrame(Color c, float t);
Canvas ImpactFrame(Color c, Color rim, float t);
Canvas DustFrame(Color c, float t);
Canvas SpeedLinesFrame(Color c, float t);
// Takes no colour, so callers can vary it only through t; the same goes for FlameFrame and
// TensionLinesFrame.
Canvas ExplosionFrame(float t);
Canvas LightningFrame(Color c, float t);
Canvas HealFrame(Color c, float t);
Canvas RevivalFrame(Color c, float t);
Canvas FlameFrame(float t);
Canvas StarFxFrame(Color c, float t);
Canvas ChargeFrame(Color c, float t);
Canvas TensionLinesFrame(float t);

}  // namespace artgen
