/*
 * Samples a keyframed Track into one Pose per frame. SampleTrack turns the frame number into a
 * time, finds the two keys around it and blends them with an eased weight, taking values a key
 * leaves unset from the track's base key. Waves, lights and raised bones are layered on top, and
 * planting comes last. The helpers keep no state between calls.
 */
#include "anim.hpp"

namespace artgen {

namespace {

// Cosine ease with zero slope at both ends, so motion slows into each key: 0.25 becomes about
// 0.15, while 0.5 stays 0.5.
float Ease(float u) { return 0.5f - 0.5f * std::cos(u * kPi); }

float Value(const PoseKey& k, const PoseKey& base, const std::string& bone) {
  auto it = k.angles.find(bone);
  if (it != k.angles.end()) return it->second;
  auto jt = base.angles.find(bone);
  return jt != base.angles.end() ? jt->second : 0.0f;
}

// has_root covers offset and rotation together, so a key that sets it must carry both; neither
// falls back alone.
Vec2 RootOffset(const PoseKey& k, const PoseKey& base) {
  return k.has_root ? k.root_offset : base.root_offset;
}

float RootRot(const PoseKey& k, const PoseKey& base) { return k.has_root ? k.root_rot : base.root_rot; }

// A loop of 4 frames gives 0, 0.25, 0.5, 0.75 and stops short of 1, where frame 0 follows. A
// one-shot of 4 gives 0, 1/3, 2/3, 1.
float TimeOf(const Track& tr, int frame) {
  if (tr.frames <= 1) return 0;
  if (tr.loop) return static_cast<float>(frame) / tr.frames;
  return static_cast<float>(frame) / (tr.frames - 1);
}

// Finds the keys around t; for looping tracks the first key repeats at t = 1.
void Bracket(const Track& tr, float t, const PoseKey** k0, const PoseKey** k1, float* u) {
  const auto& ks = tr.keys;
  *k0 = *k1 = &ks.front();
  *u = 0;
  for (size_t i = 0; i < ks.size(); ++i) {
    // Strictly greater, so a key exactly at t becomes k0 with u = 0. The scan relies on keys
    // sorted by t.
    if (ks[i].t > t) {
      *k1 = &ks[i];
      *k0 = i > 0 ? &ks[i - 1] : &ks[i];
      float span = (*k1)->t - (*k0)->t;
      *u = span > 0 ? (t - (*k0)->t) / span : 0;
      return;
    }
  }
  *k0 = &ks.back();
  // Past the last key a loop blends back to the first: keys at 0 and 0.5 with t = 0.75 give span
  // 0.5 and u = 0.5. A one-shot holds its last key.
  if (tr.loop) {
    *k1 = &ks.front();
    float span = 1.0f + ks.front().t - ks.back().t;
    *u = span > 0 ? (t - ks.back().t) / span : 0;
  } else {
    *k1 = *k0;
  }
}

// Only the radius is blended, and only when k1 has the same bone at the same index; position and
// colour come from k0.
void ApplyLights(const PoseKey& k0, const PoseKey& k1, float u, const Skeleton& s, Pose& p) {
  for (size_t i = 0; i < k0.lights.size(); ++i) {
    const PoseKey::Light& l = k0.lights[i];
    int bone = s.Find(l.bone);
    if (bone < 0) continue;
    float r = l.r;
    if (i < k1.lights.size() && k1.lights[i].bone == l.bone) r += (k1.lights[i].r - r) * u;
    p.lights.push_back({bone, l.at, r, l.color});
  }
}

}  // namespace

Pose SampleTrack(const Track& tr, const Rig& rig, int frame) {
  const Skeleton& s = rig.skeleton;
  Pose p;
  p.angle.assign(s.bones.size(), 0.0f);
  if (tr.keys.empty()) return p;
  float t = TimeOf(tr, frame);
  const PoseKey *k0, *k1;
  float u;
  Bracket(tr, t, &k0, &k1, &u);
  float e = Ease(u);
  for (size_t i = 0; i < s.bones.size(); ++i) {
    const std::string& name = s.bones[i].name;
    float a = Value(*k0, tr.base, name), b = Value(*k1, tr.base, name);
    p.angle[i] = a + (b - a) * e;
  }
  p.offset = Lerp(RootOffset(*k0, tr.base), RootOffset(*k1, tr.base), e);
  float r0 = RootRot(*k0, tr.base), r1 = RootRot(*k1, tr.base);
  // Root rotation goes into bone 0, so a track with keys needs a skeleton with at least one bone.
  p.angle[0] += r0 + (r1 - r0) * e;
  for (const Wave& w : tr.waves) {
    int b = s.Find(w.bone);
    // Uses t, not the eased weight, so the wave runs evenly across keys; a whole number of cycles
    // closes a loop without a jump.
    if (b >= 0) p.angle[static_cast<size_t>(b)] += w.amp * std::sin(2 * kPi * (w.cycles * t + w.phase));
  }
  // A face name can't be blended, so it switches halfway between the keys.
  const PoseKey& near = u < 0.5f ? *k0 : *k1;
  p.face = !near.face.empty() ? near.face : (!tr.base.face.empty() ? tr.base.face : "normal");
  float a0 = k0->alpha >= 0 ? k0->alpha : (tr.base.alpha >= 0 ? tr.base.alpha : 1);
  float a1 = k1->alpha >= 0 ? k1->alpha : (tr.base.alpha >= 0 ? tr.base.alpha : 1);
  p.alpha = a0 + (a1 - a0) * e;
  // Tint steps with k0 and isn't blended. An amount of 0 in the key still counts as set, which
  // turns off a tint in base.
  const PoseKey& tk = k0->tint_amt >= 0 ? *k0 : tr.base;
  if (tk.tint_amt > 0) p.tint = tk.tint, p.tint_amt = tk.tint_amt;
  ApplyLights(k0->lights.empty() ? tr.base : *k0, *k1, e, s, p);
  for (const std::string& b : tr.raise) {
    int i = s.Find(b);
    if (i >= 0) p.raised.push_back(i);
  }
  // Must follow the angle and offset steps, since a later change to either would move the planted
  // feet.
  if (tr.plant) PlantFeet(s, p, rig.contacts, rig.ground);
  return p;
}

// Frames past the end of the list reuse the last entry: with {80, 120}, frame 5 lasts 120 ms.
int FrameDuration(const Track& tr, int frame) {
  if (tr.durations.empty()) return 100;
  size_t i = std::min(static_cast<size_t>(frame), tr.durations.size() - 1);
  return tr.durations[i];
}

}  // namespace artgen
