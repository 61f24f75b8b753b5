// What a player reads in a fight: damage numbers that never stack into one blur, and the
// hero blinking red when struck.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "player_combat_harness.h"

using namespace wg;

namespace {

class Readable : public combat_test::CombatWorld {};

// Three blows at the combo's rhythm: each number has risen clear of the next before that one
// appears, and each has faded out before it goes.
TEST_F(Readable, DamageNumbersRiseApartAndFadeOut) {
  Stage();
  const wg::GameObject* t = wg::Templates::Load("Enemies/Husk");
  ASSERT_NE(t, nullptr);
  wg::GameObject* husk = scene_->Instantiate(*t, wg::Vec2{6, 1});
  Frames(2);
  wg::GameObject* ui = husk->Find("UI");
  ASSERT_NE(ui, nullptr);
  std::vector<wg::Handle<wg::GameObject>> pops;
  float lowestFade = 1;
  for (int blow = 0; blow < 3; ++blow) {
    InFrame([&] { husk->GetComponent<EnemyHealth>()->TakeDamage(10, 0, 100); });
    ASSERT_EQ(ui->ChildCount(), pops.size() + 1 - std::count_if(pops.begin(), pops.end(), [](auto& h) { return !h; }));
    pops.emplace_back(ui->Child(ui->ChildCount() - 1));
    for (int f = 0; f < 18; ++f) {
      Frames(1);
      for (auto& h : pops)
        if (h)
          if (auto* text = h->Find("Text")->GetComponent<wg::Text>()) lowestFade = std::min(lowestFade, text->color.a);
    }
    if (blow > 0 && pops[blow - 1]) {
      const float gap = pops[blow - 1]->transform().localPosition.y - pops[blow]->transform().localPosition.y;
      EXPECT_GT(gap, 0.5f) << "a line of text is about a third of a unit tall";
    }
  }
  Frames(60);
  for (auto& h : pops) EXPECT_FALSE(h) << "each number removes itself";
  EXPECT_LT(lowestFade, 0.2f) << "the numbers fade before they go";
}

TEST_F(Readable, TheHeroBlinksRedWhenStruck) {
  Stage();
  auto* sr = hero_->Find("Sprites")->GetComponent<wg::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->color, wg::Color::White());
  // A light hit: no hit reaction, still a blink.
  hm_->BreakKnock = true;
  InFrame([&] { hm_->TakeDamage(10, 2, 1, false); });
  Frames(1);
  EXPECT_LT(sr->color.g, 0.8f) << "tinted red";
  EXPECT_EQ(sr->color.r, 1);
  Frames(20);
  EXPECT_EQ(sr->color, wg::Color::White());
}

}  // namespace
