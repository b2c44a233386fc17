/*
 * Places a sprite with a probe on the same object, moves the sprite or the camera between frames,
 * and compares the journal of visibility callbacks with the expected one. The probes of a test
 * share one journal, so it shows the order of the calls but not which object got them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/render/RenderTest.h"

namespace {

using rendertest::RenderTest;

/// Writes "visible" / "invisible" for each event its object gets.
class VisibilityProbe : public engine::Component {
 public:
  // The journal is held by reference and must outlive the probe.
  explicit VisibilityProbe(std::vector<std::string>& journal, bool switchOffWhenGone = false)
      : journal_(journal), switchOffWhenGone_(switchOffWhenGone) {}
  void OnBecameVisible() override { journal_.push_back("visible"); }
  void OnBecameInvisible() override {
    journal_.push_back("invisible");
    if (switchOffWhenGone_) gameObject().SetActive(false);  // what a pooled shot does
  }

 private:
  std::vector<std::string>& journal_;
  bool switchOffWhenGone_;
};

class Visibility : public RenderTest {
 protected:
  engine::SpriteRenderer& Watched(engine::Vec3 at, bool switchOff = false) {
    auto& renderer = MakeSprite("watched", at);
    renderer.gameObject().AddComponent<VisibilityProbe>(journal, switchOff);
    return renderer;
  }
  std::vector<std::string> journal;
};

// The camera sees x in [-8.89, 8.89] and y in [-5, 5]; the coin is about 0.5 units wide.
TEST_F(Visibility, ASpawnOutsideTheViewNeverReports) {
  Watched({30, 0, 0});
  Frames(5);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Visibility, LeavingTheViewReportsOnceAfterBeingSeen) {
  auto& r = Watched({0, 0, 0});
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"visible"});
  EXPECT_TRUE(r.isVisible());
  r.transform().SetPosition({20, 0, 0});
  // Three frames out of view add just one entry, because a report follows a change and not the
  // state.
  Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "invisible"}));
  EXPECT_FALSE(r.isVisible());
}

TEST_F(Visibility, TheCameraMovingAwayCountsToo) {
  Watched({0, 0, 0});
  Frames(1);
  // The view now spans y from 35 to 45, so the sprite leaves it without having moved.
  camera().transform().SetPosition({0, 40, -10});
  Frames(1);
  camera().transform().SetPosition({0, 0, -10});
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(Visibility, PartlyInsideCounts) {
  // The centre is at 9.19 and half the width is 0.32, so the left edge at 8.87 lies just inside
  // the border at 8.89.
  auto& r = Watched({8.89f + 0.3f, 0, 0});  // the coin (0.64 wide) pokes in at the right border
  Frames(1);
  EXPECT_TRUE(r.isVisible());
}

TEST_F(Visibility, SwitchingOffForgetsWithoutReporting) {
  auto& r = Watched({0, 0, 0});
  Frames(1);
  r.gameObject().SetActive(false);
  Frames(2);
  r.transform().SetPosition({50, 0, 0});
  // Had the earlier "visible" been remembered, coming back at x = 50 would add an "invisible" for
  // a sprite that was not seen since.
  r.gameObject().SetActive(true);  // a pooled copy respawned off screen
  Frames(2);
  EXPECT_EQ(journal, std::vector<std::string>{"visible"});
}

TEST_F(Visibility, AHandlerMaySwitchItsObjectOff) {
  auto& r = Watched({0, 0, 0}, true);
  auto& other = Watched({0, 1, 0}, true);
  Frames(1);
  // Both sprites leave in the same frame. The first handler switches its object off while reports
  // are still going out, and the second must get its call all the same.
  r.transform().SetPosition({90, 0, 0});
  other.transform().SetPosition({90, 1, 0});
  Frames(2);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_FALSE(other.gameObject().activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "visible", "invisible", "invisible"}));
}

TEST_F(Visibility, OnlyTheGameplayCameraCounts) {
  auto& r = Watched({0, 0, 0});
  r.gameObject().SetLayer(8);
  camera().cullingMask = ~(1u << 8);  // a background layer the gameplay camera does not draw
  engine::GameObject& other = engine::GameObject::Create("Background Camera");
  other.transform().SetPosition({0, 0, -10});
  // The two masks are complements: bit 8 is drawn by this camera alone. The sprite therefore
  // yields one quad while the journal stays empty.
  other.AddComponent<engine::Camera>().cullingMask = 1u << 8;
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(device().frame().size(), 1u) << "drawn by the background camera";
}

TEST_F(Visibility, NoGameplayCameraMeansNothingIsSeen) {
  Watched({0, 0, 0});
  Frames(1);
  // The camera still exists, but without its tag it no longer counts as the gameplay camera, so
  // the sprite is reported as gone.
  camera().gameObject().SetTag("Untagged");
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "invisible"}));
}

}  // namespace
