// Every form's three specials, played on the real hero templates and clips: what each
// spawns and where, what it sounds, how it drives the camera, the clock and the field, and
// that it ends by itself with the hero free to move.
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "player_specials_harness.h"

namespace {

using namespace specials_test;
using wg::Key;

// Plays each special of each form to its end and compares what happened with a table. Rows()
// builds that table, one entry per character and attack; the Choreography test stages the hero,
// starts the attack, samples camera, pause, clock and health lock after every frame, then compares
// the probe's spawns and shakes and the sound log in order. It finishes by checking that the world
// is restored and the hero can walk. The smaller tests after it cover volleys whose animation cues
// never come or come too often.
enum class Field { Free, Frozen, FrozenSlow };  // ultimates freeze the field, most also slow time

// The character is the one the form should resolve to, and the test asserts it before attacking.
// Spawns and sounds are compared as whole sequences, so an extra, missing or reordered entry fails
// the row.
struct Row {
  const char* hero;
  int form;
  const char* character;
  int attack;
  std::vector<std::string> spawns;
  std::vector<std::string> sounds;
  Field field = Field::Free;
};

// The three overlays shared by the field-freezing ultimates, each spawned on the hero at its
// origin. S and T open the sequence; F comes later, after the row's own charging effect where it
// has one.
const std::string S = "Black@0.000,0.000", T = "Tension Line@0.000,0.000", F = "Hieu ung nhanh@0.000,0.000";

std::vector<std::string> Repeat(std::vector<std::string> v, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

// Each shot makes two records, an attached flash and a detached bullet, and the shots alternate
// between two poses.
std::vector<std::string> KairoShots() {
  const std::vector<std::string> pair{"Tia dan@0.370,0.030 r-41.968", "Dan@1.039,-0.588 r-41.968 d",
                                      "Tia dan@-0.150,-0.100 r-45.554", "Dan@0.480,-0.758 r-45.554 d"};
  std::vector<std::string> v = Repeat(pair, 3);
  // Three repeats of the two-shot pattern give twelve records; cutting to ten leaves five shots,
  // the last one in the first pose.
  v.resize(10);
  return v;
}

// Two records a shot and two shots a pattern, repeated twice: eight records for four shots,
// matching the four sounds in the rows.
std::vector<std::string> MiraxoShots() {
  return Repeat({"Tia dan@0.494,-0.218", "Dan@1.324,-0.162 d", "Tia dan@0.547,-0.178", "Dan@1.489,-0.171 d"}, 2);
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  // The third attack as a single wave with one sound, differing between these heroes just in the
  // effect and its place. Rysen's base form uses it as well.
  auto kairoLike = [&](const char* hero, int form, const char* ch, const char* wave) {
    rows.push_back({hero, form, ch, 3, {wave}, {"7/2"}});
  };
  for (int form : {1, 2}) {
    const char* ch = form == 1 ? "BaseKairo" : "AscKairo";
    kairoLike("Asc Kairo", form, ch, "Effect xanh skill@-3.930,-0.080");
    rows.push_back({"Asc Kairo", form, ch, 4, KairoShots(), Repeat({"8/2"}, 5)});
    rows.push_back({"Asc Kairo", form, ch, 5,
                    {S, T, "Xanh xoay@-0.697,0.137", F, "Xanh kill 2@18.700,0.000", "Tia sang xanh to@1.030,-0.130"},
                    {"10/4", "13/3", "11/4", "12/3"}, Field::FrozenSlow});
  }
  kairoLike("Asc Rysen", 1, "Rysen", "Effect xanh skill@-4.350,-0.150");
  rows.push_back({"Asc Rysen", 1, "Rysen", 4, {"Tia sang trang@0.030,0.530", "Vang skill 2@19.090,-0.020"}, {"23/2"}});
  rows.push_back({"Asc Rysen", 1, "Rysen", 5, {S, T, "Tron tim 2@-0.344,0.122", F, "Tia xanh skill 4@29.590,0.040"},
                  {"10/3", "11/4"}, Field::FrozenSlow});
  rows.push_back({"Asc Rysen", 2, "AscRysen", 3, {"Vang skill 3@0.260,-0.070"}, {"14/2", "7/3"}});
  rows.push_back({"Asc Rysen", 2, "AscRysen", 4, {"Tim skill@-2.050,0.220"}, {"24/2", "11/3"}});
  // The one ultimate that freezes the field but leaves the clock at full speed, hence Frozen and
  // not FrozenSlow.
  rows.push_back({"Asc Rysen", 2, "AscRysen", 5, {S, T, F, "Xanh cong skill@-0.830,0.820 d"},
                  {"29/3", "14/2", "26/0", "27/4", "11/2"}, Field::Frozen});
  rows.push_back({"Asc Tobin", 1, "Tobin", 3, {"Tobin Skill@1.435,-0.207"}, {"16/2"}});
  rows.push_back({"Asc Tobin", 2, "AscTobin", 3, Repeat({"Dan@1.145,-0.012 d"}, 3), {"30/2"}});
  for (int form : {1, 2}) {
    const char* ch = form == 1 ? "Tobin" : "AscTobin";
    rows.push_back({"Asc Tobin", form, ch, 4, {"Vang skill 2@18.760,-0.100"}, {"7/2"}});
  }
  rows.push_back({"Asc Tobin", 1, "Tobin", 5,
                  {S, T, "Xanh xoay@-0.190,-0.200", F, "Xanh kill 2@18.700,-0.070", "Tia sang xanh to@1.030,-0.190"},
                  {"10/4", "11/4"}, Field::FrozenSlow});
  rows.push_back({"Asc Tobin", 2, "AscTobin", 5,
                  {S, T, "Tron vang@-0.586,-0.200", F, "Vang skill to@18.700,-0.070", "Tia sang vang to@1.030,-0.190"},
                  {"10/4", "11/4"}, Field::FrozenSlow});
  for (int form : {1, 2}) {
    const char* ch = form == 1 ? "AscReltar" : "AscbReltar";
    rows.push_back({"Asc Reltar", form, ch, 3, {"Xanh vua dai@0.100,-0.080"}, {"31/2"}});
    rows.push_back({"Asc Reltar", form, ch, 4, {"Tim skill@-1.880,0.110"}, {"11/3"}});
    // This fifth attack leaves the field free and expects no sound. Its two effects share one
    // spot, but the second is detached, so it no longer follows the hero.
    rows.push_back({"Asc Reltar", form, ch, 5, {"Tron xanh to Fx@1.928,0.129", "Tron xanh to@1.928,0.129 d"}, {}});
  }
  for (int form : {1, 2}) {
    const char* ch = form == 1 ? "Harrow" : "AscHarrow";
    rows.push_back({"Asc Harrow", form, ch, 3, {"Vang vua dai@0.230,-0.100"}, {"31/2"}});
    rows.push_back({"Asc Harrow", form, ch, 4, {"Vang skill 3@0.385,-0.080"}, {"7/2"}});
    rows.push_back({"Asc Harrow", form, ch, 5,
                    {S, T, "Xanh xoay@-0.367,-0.226", F, "Xanh kill 2@18.780,-0.120", "Tia sang xanh to@1.150,-0.230"},
                    {"10/4", "11/4"}, Field::FrozenSlow});
  }
  for (int form : {1, 2}) {
    const bool gold = form == 1;
    const char* ch = gold ? "AscgKairo" : "AscbKairo";
    kairoLike("Asc Kairo Blue", form, ch, "Effect xanh skill@-4.140,-0.180");
    rows.push_back({"Asc Kairo Blue", form, ch, 4, {gold ? "Vang vua dai@0.000,0.000" : "Xanh vua dai@0.000,0.000"}, {"31/2"}});
    rows.push_back({"Asc Kairo Blue", form, ch, 5,
                    {S, T, gold ? "Xanh xoay@-0.672,0.079" : "Xanh xoay@-0.269,-0.289", F,
                     gold ? "Xanh kill 2@18.700,-0.150" : "Xanh kill 2@18.700,-0.070",
                     gold ? "Tia sang xanh to@1.030,-0.260" : "Tia sang xanh to@1.030,-0.210"},
                    {"10/4", "13/3", "11/4", "12/3"}, Field::FrozenSlow});
  }
  for (int form : {1, 2}) {
    const bool four = form == 2;
    const char* ch = four ? "Asc4Zephon" : "AscZephon";
    rows.push_back({"Asc Zephon", form, ch, 3, {four ? "Xanh vua dai@-0.064,-0.148" : "Vang vua dai@-0.064,-0.148"}, {"31/2"}});
    rows.push_back({"Asc Zephon", form, ch, 4, {"Vang skill 3@-0.040,-0.080"}, {"7/2"}});
    std::vector<std::string> hole{"Zephon hole@0.960,0.000"};
    // The hole is attached to the hero and comes first; the five detached blasts follow at the
    // same point.
    for (const std::string& s : Repeat({"Tron xanh to 2@0.960,0.000 d"}, 5)) hole.push_back(s);
    rows.push_back({"Asc Zephon", form, ch, 5, hole, {"32/1"}});
  }
  for (int form : {1, 2}) {
    const bool three = form == 2;
    const char* ch = three ? "Asc3Miraxo" : "AscMiraxo";
    rows.push_back({"Asc Miraxo", form, ch, 3, MiraxoShots(), Repeat({"8/1"}, 4)});
    rows.push_back({"Asc Miraxo", form, ch, 4, {three ? "Xanh vua dai@-0.080,-0.300" : "Vang vua dai@-0.080,-0.300"}, {"7/1"}});
    rows.push_back({"Asc Miraxo", form, ch, 5, Repeat({"Ghost@0.438,0.163 d"}, 5), Repeat({"33/1"}, 5)});
  }
  return rows;
}

// The strengths of the camera shakes a row starts, in order.
std::vector<float> Shakes(const Row& r) {
  // A std::string, so that the comparisons below look at the text and not at the pointers.
  const std::string c = r.character;
  const bool kairoLike = c == "BaseKairo" || c == "AscKairo" || c == "AscgKairo" || c == "AscbKairo";
  // Named characters are the exceptions; whoever is not listed falls to the single 0.15 shake at
  // the end of the case. Where two strengths are given their order counts: AscRysen's third attack
  // shakes at 0.1 and then at 0.2.
  switch (r.attack) {
    case 3:
      if (kairoLike || c == "Rysen") return {0.2f};
      if (c == "AscRysen") return {0.1f, 0.2f};
      if (c == "Tobin") return {0.1f};
      if (c == "AscTobin" || c == "Asc3Miraxo" || c == "AscMiraxo") return {};
      return {0.15f};
    case 4:
      if (c == "BaseKairo" || c == "AscKairo" || c == "Asc3Miraxo" || c == "AscMiraxo") return {};
      if (c == "Rysen") return {0.1f, 0.2f};
      return {0.15f};
    default:
      if (c == "Rysen") return {0.2f};
      if (c == "AscRysen") return {0.15f, 0.2f};
      if (c == "Asc4Zephon" || c == "AscZephon" || c == "Asc3Miraxo" || c == "AscMiraxo") return {};
      return {0.15f};
  }
}

// An effect that has no template yet spawns nothing; the row expects only what exists.
std::vector<std::string> Existing(const std::vector<std::string>& spawns) {
  std::vector<std::string> out;
  for (const std::string& s : spawns)
    if (wg::Templates::Load("Effects/" + s.substr(0, s.find('@')))) out.push_back(s);
  return out;
}

// The fixture already derives from a gtest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Choreography : public specials_test::SpecialsWorld, public ::testing::WithParamInterface<Row> {};

TEST_P(Choreography, SpawnsSoundsDrivesTheFieldAndEndsWithTheHeroFree) {
  const Row& row = GetParam();
  SpecialsStage(row.hero);
  Form(row.form);
  ASSERT_STREQ(ToString(hero_->GetComponent<Attacks>()->character), row.character);
  // Staging and the form switch may already have made sounds or effects. Clearing after them
  // leaves just the special's own, and the probe still remembers objects it has seen, so old ones
  // are not recorded again.
  wg::AudioBackend::ClearLog();
  probe_->spawns.clear();
  probe_->shakes.clear();
  InFrame([&] { ctl_->StartAttacks(row.attack); });
  ASSERT_EQ(ctl_->CurrentAttack, row.attack);

  bool zoomed = false, paused = false, slowed = false, locked = false;
  // The cap of 900 frames turns a special that never finishes into a failure at the assertion
  // below.
  for (int i = 0; i < 900 && ctl_->CurrentAttack != 0; ++i) {
    Frames(1);
    // These conditions hold for just part of the attack, so each frame is OR-ed in; looking once
    // at the end would miss them.
    zoomed |= CameraSize() == 3;
    paused |= Library::IsPause;
    slowed |= wg::Time::TimeScale() == 0.5f;
    locked |= hm_->OnLockHealth;
  }
  ASSERT_EQ(ctl_->CurrentAttack, 0) << "the attack never ended";
  EXPECT_EQ(probe_->spawns, Existing(row.spawns));
  EXPECT_EQ(Sounds(), row.sounds);
  EXPECT_EQ(probe_->shakes, Shakes(row));
  // Without the effect it waits for, a phase passes inside one frame and cannot be seen.
  if (Existing(row.spawns).size() == row.spawns.size()) {
    EXPECT_EQ(zoomed, row.field != Field::Free);
    EXPECT_EQ(paused, row.field != Field::Free);
    EXPECT_EQ(locked, row.field != Field::Free);
    EXPECT_EQ(slowed, row.field == Field::FrozenSlow);
  }

  // Everything is back as it was.
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  EXPECT_FALSE(Library::IsPause);
  EXPECT_FALSE(hm_->OnLockHealth);
  EXPECT_EQ(CameraSize(), 5);
  EXPECT_FALSE(mc_->MoveCamera);
  EXPECT_FALSE(mc_->IsLockCamera);
  EXPECT_EQ(mc_->SmoothTimeX, mc_->DefSmoothTimeX);
  EXPECT_EQ(anim_->speed, 1);
  for (const char* overlay : {"Black(Clone)", "Tension Line(Clone)", "Hieu ung nhanh(Clone)"})
    EXPECT_EQ(hero_->Find(overlay), nullptr) << overlay << " left on screen";

  // Free to move: it lands and walks.
  for (int i = 0; i < 240 && !(ctl_->IsGround && rgb_->velocity().y == 0); ++i) Frames(1);
  const float x = hero_->transform().Position().x;
  Hold(Key::D, true);
  Frames(20);
  Hold(Key::D, false);
  // More than one unit in twenty frames means real walking, not a leftover slide of a few
  // hundredths.
  EXPECT_GT(hero_->transform().Position().x, x + 1);
}

// Found by gtest through the argument's namespace; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.character << " attack " << r.attack; }

// gtest needs unique names of letters, digits and underscores. Character plus attack is unique
// because no two heroes or forms in the table share a character.
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.character) + "_Attack" + std::to_string(info.param.attack);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, Choreography, ::testing::ValuesIn(Rows()), RowName);

}  // namespace

namespace {

using namespace specials_test;

// Holds the animation going whatever the clip asks: no key pose is ever seen.
class NeverPose : public wg::Component {
 public:
  const char* TypeName() const override { return "NeverPose"; }
  wg::Handle<wg::Animator> anim;
  // Late in the frame, so that it overrides a stop the clip asked for earlier in the same frame.
  void LateUpdate() override {
    if (anim) anim->speed = 1;
  }
};

class SpecialMoves : public SpecialsWorld {
 protected:
  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 is a starts-with test. Callers include the '@' in the prefix, so
    // "Dan@" cannot match a longer effect name.
    for (const std::string& s : probe_->spawns) n += s.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(SpecialMoves, KairoStillFiresItsFiveShotsWhenThePoseNeverComes) {
  SpecialsStage("Asc Kairo");
  Form(2);
  probe_->spawns.clear();
  InFrame([&] { ctl_->StartAttacks(4); });
  // The first shot is reached normally, which proves the volley has begun before the poses are
  // taken away.
  for (int i = 0; i < 120 && Count("Dan@") == 0; ++i) Frames(1);
  ASSERT_EQ(Count("Dan@"), 1);
  // From the second shot on the clip's poses are never seen.
  scene_->CreateObject("Never pose")->AddComponent<NeverPose>()->anim = anim_;
  int frames = 0;
  // The counter starts after the first shot, so it measures the four that remain. More than 120
  // frames means that they waited for their poses, and finishing below 600 that the wait gives up.
  for (; frames < 600 && ctl_->CurrentAttack != 0; ++frames) Frames(1);
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  EXPECT_EQ(Count("Dan@"), 5);
  EXPECT_GT(frames, 4 * 30) << "each missing pose waits its fifty tests";
}

// The attack number, the record prefix of its projectile and how many must be fired in total.
struct ExtraShots {
  int attack;
  const char* shot;
  int expected;
};

class MiraxoCounts : public SpecialMoves, public ::testing::WithParamInterface<ExtraShots> {};

// Shot events keep coming long after the volley is full: it still fires exactly its count.
TEST_P(MiraxoCounts, FiresExactlyItsCountWhateverTheEventsAfter) {
  SpecialsStage("Asc Miraxo");
  Form(2);
  probe_->spawns.clear();
  InFrame([&] { ctl_->StartAttacks(GetParam().attack); });
  auto* attacks = hero_->GetComponent<Attacks>();
  // One continue event per frame gives forty for a volley of four or five, so the special must
  // count its own shots, ignore the surplus and end within these frames.
  for (int i = 0; i < 40; ++i) {
    attacks->SetContinue();
    Frames(1);
  }
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  EXPECT_EQ(Count(GetParam().shot), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(SpecialMoves, MiraxoCounts,
                         ::testing::Values(ExtraShots{3, "Dan@", 4}, ExtraShots{5, "Ghost@", 5}),
                         [](const ::testing::TestParamInfo<ExtraShots>& i) {
                           return "Attack" + std::to_string(i.param.attack);
                         });

}  // namespace
