// Level start-up (the profile mark, the joystick's resting size, the hero spawned from the
// level's roster at "Point (0)") and the single tap that opens the in-level offer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/Library.h"
#include "game/player/Controller.h"
#include "game/player/LevelManager.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::Input;
using wg::Key;
using wg::Vec2;

// Stands in for the advert offer: counts the taps forwarded to it.
class OfferProbe : public wg::Component {
  WG_COMPONENT(OfferProbe)
 public:
  // Counts calls, so the tests can tell one forwarded tap from two.
  int shown = 0;
  // The operation is offered by name, and a call by that name raises the counter.
  void Operations(wg::OperationTable& t) override {
    t("ShowAds", [this] { ++shown; });
  }
};
WG_REGISTER_COMPONENT(OfferProbe);

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;
constexpr Vec2 kScreenCentre{640, 360};  // the camera sits at the world origin
// The joystick counts as let go while the knob has this scale; the tests push it by setting {1,
// 1}.
constexpr Vec2 kKnobRest{0.8f, 0.8f};

// What a test may vary about a level. "Roster/Rysen" comes first, so a manager that simply took
// the first entry would spawn the wrong hero for "Asc Kairo".
struct LevelSetup {
  std::vector<std::string> characters{"Roster/Rysen", "Roster/First", "Roster/Second"};
  bool isActive = true;
  bool offer = true;  // a "Launch" object under the screen centre
};

// Writes three small hero templates to a temporary folder, then builds by hand the few objects the
// level manager looks up. Level() makes a new scene around a LevelManager, Frames() runs it, and
// Tap() plays a finger. The results are read from the spawned hero, the manager's fields, the
// Library state and the probe's counter.
class LevelStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::path(::testing::TempDir()) / ("wg_player_levelmanager_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // Two heroes share the selected name; the roster order decides.
    Template("Roster/First", "Asc Kairo", 11);
    Template("Roster/Second", "Asc Kairo", 12);
    Template("Roster/Rysen", "Rysen", 13);
    // The roots have to be set before the physics settings are loaded. The templates written above
    // lie under dir_.
    wg::AssetPaths::SetRoots(kRepoAssets, dir_);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    // The selected hero and the profile mark stay in memory and leave no file behind.
    wg::PreferenceStore::Instance().OpenInMemory();
    // Keeps whatever is logged above Info, which is how a test sees a warning. The lambda holds
    // this, so the sink must be put back before the fixture goes.
    oldSink_ = wg::SetLogSink([this](wg::LogLevel level, const std::string& m) {
      if (level != wg::LogLevel::Info) warnings_.push_back(m);
    });
  }

  // The scene goes first, while the log sink and the template folder still exist. The old sink is
  // put back afterwards, and the folder is removed last.
  void TearDown() override {
    scene_.reset();
    wg::SetLogSink(oldSink_);
    fs::remove_all(dir_);
  }

  // The speed serves as a mark: it is the field that tells a copy of one template from a copy of
  // another with the same hero name.
  void Template(const std::string& file, const std::string& name, float speed) {
    const fs::path p = dir_ / "templates" / (file + ".json");
    // The file name has a folder in it, such as "Roster/First", which must exist before the stream
    // can open the file.
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a template is loaded.
    std::ofstream(p) << R"({"name": ")" << name << R"(", "tag": "Player", "layer": "Player",
      "components": [{"type": "Controller", "Speed": )" << speed << "}]}";
  }

  // The objects a level frame provides, then the level manager, created the way a scene
  // load creates it: fields first, then its creation call.
  void Level(const LevelSetup& s = {}) {
    scene_.reset();
    scene_ = std::make_unique<wg::Scene>();
    wg::GameObject* cam = scene_->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>()->orthographicSize = 5;
    point_ = scene_->CreateObject("Point (0)");
    point_->transform().localPosition = {3, 2};
    // The depth and the rotation are set to values other than zero so that the spawn test can see
    // they are not passed on to the hero.
    point_->transform().localZ = 4;
    point_->transform().localRotation = 30;
    wg::GameObject* parent = scene_->CreateObject("Touch Overlay");
    // Each pass hangs the new object under the one before. After the loop, parent is the
    // innermost, "Joystick-Hat", which is the knob.
    for (const char* n : {"Overlay-Canvas", "Overlay-Panel", "Arcade-8-way-Joystick", "Joystick-Hat"})
      parent = scene_->CreateObject(n, parent);
    knob_ = parent;
    knob_->transform().localScale = kKnobRest;
    if (s.offer) {
      wg::GameObject* offer = scene_->CreateObject("Launch");
      offer->layer = wg::Layers::NameToLayer("Launch");
      // The box is one unit high around y = -0.4, so it reaches from -0.9 to 0.1 and covers the
      // origin, where a tap on the screen centre lands.
      offer->transform().localPosition = {0, -0.4f};
      offer->AddComponent<wg::BoxCollider2D>()->SetSize({2, 1});
      offer_ = offer->AddComponent<OfferProbe>();
    }
    auto go = std::make_unique<wg::GameObject>("Level Manager");
    lm_ = go->AddComponent<LevelManager>();
    lm_->characters = s.characters;
    lm_->IsActive = s.isActive;
    // The scene takes ownership here; lm_ stays valid as a plain pointer for as long as the scene
    // lives.
    scene_->AddRoot(std::move(go));
    Frames(1);
  }

  // Input is advanced before the scene, so a touch fed in before the call is seen by the scene in
  // the first of these frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      scene_->Frame(kDt);
    }
  }

  // A finger that lands and lifts within one frame.
  void Tap(Vec2 at = kScreenCentre) {
    Input::TouchDown(0, at);
    Input::TouchUp(0);
    Frames(1);
  }

  // Found by tag, which the templates above set to "Player".
  std::vector<wg::GameObject*> Heroes() const { return scene_->FindAllWithTag("Player"); }

  fs::path dir_;
  wg::LogSink oldSink_;
  std::vector<std::string> warnings_;
  std::unique_ptr<wg::Scene> scene_;
  wg::GameObject* point_ = nullptr;
  wg::GameObject* knob_ = nullptr;
  OfferProbe* offer_ = nullptr;
  LevelManager* lm_ = nullptr;
};

TEST_F(LevelStart, SpawnsTheFirstRosterTemplateNamedLikeTheSelectedHeroAtThePoint) {
  // A selected name and the hero it should bring. The roster is the usual one unless the row gives
  // its own.
  struct Row {
    std::string selected;
    std::optional<float> speed;  // which template was copied; none: no hero
    std::string name;
    bool warned = false;  // an unknown name plays the default hero, with a warning
    std::vector<std::string> roster = LevelSetup{}.characters;
  } rows[] = {
      {"Asc Kairo", 11.0f, "Asc Kairo(Clone)"},  // "Roster/First", not the later "Roster/Second"
      {"Rysen", 13.0f, "Rysen(Clone)"},
      {"asc kairo", 11.0f, "Asc Kairo(Clone)", true},  // names compare exactly
      {"Asc Kairo ", 11.0f, "Asc Kairo(Clone)", true},
      {"Miraxo", 11.0f, "Asc Kairo(Clone)", true},
      {"Miraxo", std::nullopt, "", true, {"Roster/Rysen"}},  // not even the default is there
  };
  for (const Row& r : rows) {
    Library::CurrentCharcter(r.selected);
    // Clears what the row before left in the Library, such as the point at {3, 2}; the row without
    // a hero expects {0, 0}.
    Library::ResetRunState();
    Library::isPlayed(false);
    // Emptied right before the level starts, so that what is collected belongs to this row.
    warnings_.clear();
    Level({.characters = r.roster});
    EXPECT_TRUE(Library::isPlayed()) << r.selected;
    EXPECT_EQ(!warnings_.empty(), r.warned) << r.selected;
    std::vector<wg::GameObject*> heroes = Heroes();
    // The row whose roster has neither the selected hero nor the default one. The level must still
    // run and take a tap without a controller to ask.
    if (!r.speed) {
      EXPECT_TRUE(heroes.empty()) << r.selected;
      EXPECT_FALSE(lm_->ctl) << r.selected;
      EXPECT_FALSE(warnings_.empty()) << r.selected << ": a level without its hero is worth a warning";
      EXPECT_EQ(Library::Point, (Vec2{0, 0})) << r.selected;
      Frames(10);
      Tap();
      EXPECT_EQ(offer_->shown, 0) << r.selected << ": the level runs on without a hero";
      continue;
    }
    // Fatal, since heroes[0] is read next. It also shows that a second template with the same hero
    // name was not spawned as well.
    ASSERT_EQ(heroes.size(), 1u) << r.selected;
    wg::GameObject* hero = heroes[0];
    EXPECT_EQ(hero->name, r.name);
    EXPECT_EQ(hero->GetComponent<Controller>()->Speed, *r.speed) << r.selected;
    EXPECT_EQ(hero->transform().Position(), (Vec2{3, 2})) << r.selected;
    EXPECT_EQ(hero->transform().localZ, 0.0f) << r.selected << ": z is always 0";
    EXPECT_EQ(hero->transform().Rotation(), 0.0f) << r.selected << ": the point's rotation is not taken";
    EXPECT_EQ(hero->Parent(), nullptr) << r.selected;
    EXPECT_EQ(Library::Point, (Vec2{3, 2})) << r.selected << ": a revival before any save point returns here";
    // The manager keeps the controller of the spawned copy, which it needs to judge later whether
    // the hero stands still.
    EXPECT_EQ(lm_->ctl.Get(), hero->GetComponent<Controller>()) << r.selected;
  }
}

TEST_F(LevelStart, AnInactiveManagerSpawnsNobodyAndTheLevelStillRuns) {
  // Cleared first, so that the true below can come from nowhere but the level's start.
  Library::isPlayed(false);
  Level({.isActive = false});
  EXPECT_TRUE(Library::isPlayed()) << "the profile is marked whether or not a hero comes";
  EXPECT_TRUE(Heroes().empty());
  EXPECT_FALSE(lm_->ctl);
  Frames(30);
  Tap();
  Frames(2);
  EXPECT_EQ(offer_->shown, 0) << "no hero, no offer";
}

TEST_F(LevelStart, RemembersTheJoystickKnobAtRest) {
  Level();
  EXPECT_EQ(lm_->Joystick_Hat.Get(), knob_);
  EXPECT_EQ(lm_->DefJoystick_Hat.x, kKnobRest.x);
  EXPECT_EQ(lm_->DefJoystick_Hat.y, kKnobRest.y);
  EXPECT_TRUE(lm_->GetJoystick());
  knob_->transform().localScale = {1, 1};
  EXPECT_FALSE(lm_->GetJoystick()) << "a knob that is held grows";
  // This float lies about two steps above 0.8f, so a plain comparison with == would call the knob
  // moved.
  knob_->transform().localScale = {0.8f + 1e-7f, 0.8f};
  EXPECT_TRUE(lm_->GetJoystick()) << "equal within the engine's approximate equality";
}

TEST_F(LevelStart, ATapOpensTheOfferOnlyWhileTheHeroStandsAndNoControlIsUsed) {
  // A tap and one possible obstacle to it. Apart from the first, each row changes a single thing,
  // so a failure points at one condition.
  struct Row {
    const char* what;
    std::optional<Key> held;
    bool knobPushed;
    Vec2 at;
    int shown;
  } rows[] = {
      {"standing, nothing held", std::nullopt, false, kScreenCentre, 1},
      {"walking right", Key::D, false, kScreenCentre, 0},
      {"walking left", Key::A, false, kScreenCentre, 0},
      {"J held", Key::J, false, kScreenCentre, 0},
      {"K held", Key::K, false, kScreenCentre, 0},
      {"L held", Key::L, false, kScreenCentre, 0},
      {"charging (I held)", Key::I, false, kScreenCentre, 0},
      {"defending (U held)", Key::U, false, kScreenCentre, 0},
      {"joystick pushed", std::nullopt, true, kScreenCentre, 0},
      {"tap away from the offer", std::nullopt, false, {640, 100}, 0},
  };
  for (const Row& r : rows) {
    // A new level for each row, which starts the offer's counter at zero again.
    Level();
    // Without a hero the offer stays shut anyway, and the rows that expect 0 would pass for the
    // wrong reason.
    ASSERT_TRUE(lm_->ctl) << r.what;
    if (r.held) Input::SetKey(Input::Source::Script, *r.held, true);
    if (r.knobPushed) knob_->transform().localScale = {1, 1};
    // Gives the hero time to act on the held key before the finger lands.
    Frames(5);
    Tap(r.at);
    Frames(2);
    EXPECT_EQ(offer_->shown, r.shown) << r.what;
    // Input is not part of the scene, so a key left down would still be held in the next row.
    if (r.held) Input::SetKey(Input::Source::Script, *r.held, false);
  }
}

TEST_F(LevelStart, TheSameTapWorksOnceTheHeroStopsAndTheStickIsLetGo) {
  Level();
  Input::SetKey(Input::Source::Script, Key::D, true);
  knob_->transform().localScale = {1, 1};
  Frames(5);
  Tap();
  Frames(2);
  EXPECT_EQ(offer_->shown, 0);
  Input::SetKey(Input::Source::Script, Key::D, false);
  knob_->transform().localScale = kKnobRest;
  // A few frames for the hero to come to rest after D is released.
  Frames(3);
  Tap();
  // Exactly one: the tap refused while walking was dropped, not kept for later.
  EXPECT_EQ(offer_->shown, 1);
}

TEST_F(LevelStart, OneTapPerRunOfTouches) {
  Level();
  Frames(3);
  Input::TouchDown(0, kScreenCentre);
  Frames(1);
  // The offer opens as the finger lands, without waiting for it to lift. IsTouch then blocks
  // further taps until the screen is free.
  EXPECT_EQ(offer_->shown, 1);
  EXPECT_TRUE(lm_->IsTouch);
  // A second finger lands while the first stays: not a new tap.
  Input::TouchDown(1, kScreenCentre);
  Frames(3);
  // Finger 1 is still down, so lifting finger 0 does not end the run.
  Input::TouchUp(0);
  Frames(3);
  EXPECT_EQ(offer_->shown, 1);
  // The first finger gone, another lands while the second still touches: still the same run.
  Input::TouchDown(2, kScreenCentre);
  Frames(2);
  EXPECT_EQ(offer_->shown, 1);
  EXPECT_TRUE(lm_->IsTouch);
  Input::TouchUp(1);
  Input::TouchUp(2);
  Frames(2);
  EXPECT_FALSE(lm_->IsTouch) << "every finger has left the screen";
  // With IsTouch cleared, a new tap is forwarded again and the count goes from 1 to 2.
  Tap();
  EXPECT_EQ(offer_->shown, 2);
}

TEST_F(LevelStart, ATapThatHitsNothingStillEndsTheRun) {
  Level();
  Frames(3);
  // A point below or above the offer's box, level with its middle. The tap hits nothing, yet it
  // sets IsTouch.
  Input::TouchDown(0, {640, 100});
  Frames(1);
  EXPECT_TRUE(lm_->IsTouch);
  // Sliding onto the offer is not a tap.
  Input::TouchDown(0, kScreenCentre);
  Frames(2);
  EXPECT_EQ(offer_->shown, 0);
}

TEST_F(LevelStart, ALaunchObjectWithoutTheOfferIsIgnored) {
  Level({.offer = false});
  wg::GameObject* plain = scene_->CreateObject("Plain");
  plain->layer = wg::Layers::NameToLayer("Launch");
  // Stands at the origin on the "Launch" layer, so the tap finds it, but it has no component that
  // offers "ShowAds".
  plain->AddComponent<wg::BoxCollider2D>()->SetSize({2, 2});
  // An offer on another layer under the same spot is not hit either.
  wg::GameObject* other = scene_->CreateObject("Elsewhere");
  // Placed under the same tap but left off the "Launch" layer, so its probe stays at zero as long
  // as the hit test goes by layer.
  other->transform().localPosition = {0, -0.5f};
  other->AddComponent<wg::BoxCollider2D>();
  auto* probe = other->AddComponent<OfferProbe>();
  Frames(3);
  Tap();
  EXPECT_TRUE(lm_->IsTouch) << "the tap was handled, with nothing to forward it to";
  Frames(2);
  EXPECT_EQ(probe->shown, 0);
}

// A panel over the level (the lose screen, the pause menu) takes the tap: the offer behind
// it is not reached; once the panel goes, the next tap is.
TEST_F(LevelStart, APanelUnderTheFingerKeepsTheTapFromTheOffer) {
  Level();
  wg::GameObject* canvas = scene_->CreateObject("Information");
  canvas->AddComponent<wg::Canvas>();
  wg::GameObject* panel = scene_->CreateObject("Lose Menu", canvas);
  auto* rect = panel->AddComponent<wg::UIRect>();
  // Anchors at opposite corners with no extra size stretch the panel over its whole parent, so it
  // lies under the finger wherever the tap falls.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<wg::Image>();
  Frames(3);
  Tap();
  Frames(2);
  EXPECT_EQ(offer_->shown, 0);
  // Hiding the panel is enough to let taps through; it need not be destroyed.
  panel->SetActive(false);
  Frames(2);
  Tap();
  // The count is 1 and not 2: the tap taken by the panel was not held back and forwarded later.
  EXPECT_EQ(offer_->shown, 1);
}

}  // namespace
