/*
 * Checks how JSON templates become live object trees: building, filling component fields,
 * resolving references and tuning single copies through overrides. Many tests load "Template/Coin"
 * through the asset system, instantiate it and compare the result with values held in the template
 * data, so a change to that data has to be matched here. Fields are in place before Awake runs,
 * which the Mover component makes visible by copying its speed there. Overrides are JSON keyed by
 * object path, then component type, then field; a loader can check them early and build with them
 * later.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/DataPrefab.h"
#include "engine/assets/Prefab.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using assetstest::Armored;
using assetstest::AssetsFixture;
using assetstest::Linker;
using assetstest::Marker;
using assetstest::Mood;
using assetstest::Mover;
using assetstest::Stateful;
using engine::GameObject;
using engine::Prefab;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

class DataPrefabTest : public AssetsFixture {
 protected:
  // Loads through the shared asset system, so repeated calls return the same cached template; the
  // async test compares pointers to prove it. Instantiate then makes fresh objects from it.
  std::shared_ptr<const Prefab> Coin() {
    auto coin = assets().Load<Prefab>("Template/Coin");
    EXPECT_TRUE(coin);
    return coin;
  }
};

TEST_F(DataPrefabTest, BuildsTheTreeInTemplateOrderWithObjectSettings) {
  GameObject* coin = Coin()->Instantiate();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_EQ(coin->tag(), "Coin");
  EXPECT_EQ(coin->layer(), 8);
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(coin->transform().localEulerAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(coin->transform().localScale(), Vec3(2, 2, 1));
  ASSERT_EQ(coin->childCount(), 2u);
  GameObject* body = coin->GetChild(0);
  EXPECT_EQ(body->name(), "Body");
  EXPECT_EQ(coin->GetChild(1)->name(), "Sparkle");
  EXPECT_EQ(coin->GetChild(1)->tag(), "Effect");
  ASSERT_EQ(body->childCount(), 2u);
  GameObject* eye = body->GetChild(0);
  EXPECT_EQ(eye->name(), "Eye");
  EXPECT_EQ(body->GetChild(1)->name(), "Mouth");
  EXPECT_FALSE(eye->activeSelf());
  EXPECT_EQ(eye->transform().localPosition(), Vec3(0.5f, 0.25f, 0));
  // Coin, Body, Eye, Mouth and Sparkle make five; the inactive Eye is counted as well.
  EXPECT_EQ(ObjectCount(), 5u);
}

TEST_F(DataPrefabTest, AppliesEveryKindOfFieldBeforeAwake) {
  GameObject* coin = Coin()->Instantiate();
  ASSERT_NE(coin, nullptr);
  const Mover* mover = coin->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->Speed(), 3.5f);
  // Awake copied the speed, so 3.5 here proves that the template value was written first. With the
  // order reversed this would read 2, the declared default.
  EXPECT_FLOAT_EQ(mover->speedAtAwake, 3.5f);
  EXPECT_EQ(mover->Dir(), Vec2(0, 1));
  EXPECT_EQ(mover->Hits(), 4);
  EXPECT_TRUE(mover->Loop());
  EXPECT_EQ(mover->Label(), "gold");
  EXPECT_EQ(mover->Offset(), Vec3(1, 2, 3));
  EXPECT_EQ(mover->Tint(), engine::Color(1, 0, 0, 128.0f / 255.0f));
  ASSERT_EQ(mover->Curve().Keys().size(), 2u);
  EXPECT_FLOAT_EQ(mover->Curve().Evaluate(1), 2.0f);
  EXPECT_FLOAT_EQ(mover->Curve().Keys()[0].outTangent, 1.0f);
  EXPECT_EQ(mover->GetMood(), Mood::Angry);
  EXPECT_EQ(mover->Stops(), (std::vector<float>{0.5f, 1.5f}));
  ASSERT_EQ(mover->Path().size(), 2u);
  EXPECT_EQ(mover->Path()[1], Vec2(1, 2));
  // 1280 is 1024 + 256, the mask with bits 8 and 10 set.
  EXPECT_EQ(mover->LayerMask(), 1280);
  EXPECT_EQ(mover->Flags(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(mover->Moods(), (std::vector<Mood>{Mood::Angry, Mood::Calm}));

  const Armored* armored = coin->GetComponent<Armored>();
  ASSERT_NE(armored, nullptr);
  EXPECT_FLOAT_EQ(armored->hp, 7);  // declared on the base class
  EXPECT_FLOAT_EQ(armored->armor, 2);

  const Stateful* stateful = coin->GetChild(0)->GetChild(1)->GetComponent<Stateful>();
  ASSERT_NE(stateful, nullptr);
  EXPECT_EQ(stateful->state, Stateful::State::Run);
  EXPECT_FALSE(stateful->enabled());

  // Untouched fields keep the declared defaults.
  const Mover* sparkleMover = coin->GetChild(1)->GetComponent<Mover>();
  ASSERT_NE(sparkleMover, nullptr);
  EXPECT_FLOAT_EQ(sparkleMover->Speed(), 2);
  EXPECT_EQ(sparkleMover->Label(), "mover");
}

TEST_F(DataPrefabTest, ResolvesReferencesInsideEachCopyAndToAssets) {
  auto coinTemplate = Coin();
  GameObject* first = coinTemplate->Instantiate();
  GameObject* second = coinTemplate->Instantiate();
  ASSERT_TRUE(first && second);
  // Both copies are checked against their own objects: a reference settled once for the template
  // rather than per copy would make one of them point into the other's tree.
  for (GameObject* coin : {first, second}) {
    const Linker* linker = coin->GetChild(0)->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.Get(), coin->GetChild(0)->GetChild(0));
    EXPECT_EQ(linker->mover.Get(), coin->GetComponent<Mover>());
    ASSERT_EQ(linker->targets.size(), 3u);
    EXPECT_EQ(linker->targets[0].Get(), coin->GetChild(1));
    EXPECT_EQ(linker->targets[1].Get(), coin);
    EXPECT_FALSE(linker->targets[2]);
    ASSERT_TRUE(linker->spawn);
    // Asset references are shared, unlike object references: both copies hold the very template
    // that the asset system returns for this path.
    EXPECT_EQ(linker->spawn.get(), assets().Load<Prefab>("Template/Spark").get());
    ASSERT_TRUE(linker->table);
    EXPECT_EQ(linker->table->text(), "map,score\n1,300\n2,450\n");
  }
  // The referenced template builds too; its root is named after its file.
  GameObject* spark = first->GetChild(0)->GetComponent<Linker>()->spawn->Instantiate();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark");
  EXPECT_NE(spark->GetComponent<Marker>(), nullptr);
}

TEST_F(DataPrefabTest, OverridesReplaceTuningValuesOfOneCopyOnly) {
  auto coinTemplate = Coin();
  // The outer key is the object's path below the root, such as "Body/Mouth"; the first entry tunes
  // the root itself. Inside come component type and field. nlohmann turns a list of pairs that
  // start with a string into an object, so the braces must keep that shape.
  const json overrides = {
      {"", {{"Mover", {{"speed", 9}, {"mood", "Calm"}}}, {"Armored", {{"hp", 1}}}}},
      {"Body/Mouth", {{"Stateful", {{"state", "Idle"}}}}},
      {"Body", {{"Linker", {{"target", "Sparkle"}}}}},
  };
  EXPECT_EQ(coinTemplate->CheckOverrides(overrides), "");
  GameObject* tuned = coinTemplate->Instantiate(Vec3(10, 0, 0), engine::Quat::Identity(), nullptr, overrides);
  ASSERT_NE(tuned, nullptr);
  EXPECT_EQ(tuned->transform().position(), Vec3(10, 0, 0));
  const Mover* mover = tuned->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(mover->Speed(), 9);
  // Overrides, like template values, are in place before Awake: it saw 9, not 3.5.
  EXPECT_FLOAT_EQ(mover->speedAtAwake, 9);
  EXPECT_EQ(mover->GetMood(), Mood::Calm);
  EXPECT_EQ(mover->Label(), "gold");  // not overridden
  EXPECT_FLOAT_EQ(tuned->GetComponent<Armored>()->hp, 1);
  EXPECT_EQ(tuned->GetChild(0)->GetChild(1)->GetComponent<Stateful>()->state, Stateful::State::Idle);
  // "Sparkle" is looked up from the root of the copy, not from Body, which holds the Linker and
  // has no child of that name.
  EXPECT_EQ(tuned->GetChild(0)->GetComponent<Linker>()->target.Get(), tuned->GetChild(1));

  // A copy made afterwards from the same template still has 3.5, so the overrides are not written
  // back into it.
  GameObject* plain = coinTemplate->Instantiate();
  EXPECT_FLOAT_EQ(plain->GetComponent<Mover>()->Speed(), 3.5f);
}

// What a map resolver does: load the templates its placed objects name, check their overrides
// while loading (on the worker for async loads), and build them under one root later.
void RegisterPlacedCoinResolver() {
  engine::AssetLoaders::Register<Prefab>(
      "test placed coins", "Placed/", [](engine::AssetLoadContext& context) -> std::shared_ptr<const Prefab> {
        std::string error;
        auto coin = context.Load<Prefab>("Template/Coin", error);
        if (!coin) {
          context.Fail(error);
          return nullptr;
        }
        // Speed is a float, so the check must refuse the text "fast", while 5 is accepted.
        const json speed = context.path() == "Placed/Bad" ? json("fast") : json(5);
        const json overrides = {{"", {{"Mover", {{"speed", speed}}}}}};
        if (std::string problem = coin->CheckOverrides(overrides, context); !problem.empty()) {
          context.Fail("Section '" + std::string(context.path()) + "': " + problem);
          return nullptr;
        }
        // The lambda runs when the section is instantiated, after this loader has returned, so it
        // captures by value: the shared pointer keeps the coin template alive and the JSON is its
        // own copy. Its result tells whether the coin could be built.
        return Prefab::FromBuilder("Section", [coin, overrides](GameObject& root) {
          return coin->Instantiate(&root, overrides) != nullptr;
        });
      });
}

TEST_F(DataPrefabTest, ALoaderChecksOverridesWhileLoadingAndBuildsWithThemLater) {
  RegisterPlacedCoinResolver();
  // In lockstep mode the single frame below is enough to finish both requests, so the test needs
  // no waiting loop.
  assets().SetLockstep(true);
  auto good = assets().LoadAsync<Prefab>("Placed/Good");
  auto bad = assets().LoadAsync<Prefab>("Placed/Bad");
  engine::LogCapture log;
  Frames(1);
  ASSERT_TRUE(good.isDone() && bad.isDone());
  EXPECT_EQ(bad.asset(), nullptr);
  EXPECT_NE(bad.error().find("Section 'Placed/Bad'"), std::string::npos) << bad.error();
  EXPECT_NE(bad.error().find("override of object 'Coin', component 'Mover', field 'speed'"), std::string::npos);
  EXPECT_EQ(ErrorCount(log), 1u);
  ASSERT_TRUE(good.asset());
  GameObject* section = good.asset()->Instantiate();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->childCount(), 1u);
  EXPECT_FLOAT_EQ(section->GetChild(0)->GetComponent<Mover>()->Speed(), 5);
}

TEST_F(DataPrefabTest, InstantiateUnderAParentKeepsTheTemplatePoseLocally) {
  GameObject& parent = GameObject::Create("parent");
  parent.transform().SetPosition(Vec3(100, 0, 0));
  GameObject* coin = Coin()->Instantiate(&parent, json{{"", {{"Mover", {{"hits", 1}}}}}});
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->parent(), &parent);
  // The parent stands at x = 100, yet the local position is the template's own (1, 2, 3); keeping
  // the world position instead would give a local x of -99.
  EXPECT_EQ(coin->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(coin->GetComponent<Mover>()->Hits(), 1);
}

TEST_F(DataPrefabTest, AsyncTemplateLoadBuildsLikeASyncOne) {
  assets().SetLockstep(true);
  auto request = assets().LoadAsync<Prefab>("Template/Coin");
  Frames(1);
  ASSERT_TRUE(request.isDone());
  ASSERT_TRUE(request.asset());
  EXPECT_EQ(request.asset().get(), Coin().get());
  GameObject* coin = request.asset()->Instantiate();
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->GetComponent<Mover>()->Speed(), 3.5f);
}

TEST_F(DataPrefabTest, InactiveRootStaysOffAndAsleep) {
  std::string error;
  // json::array makes the component list an array explicitly instead of leaving nlohmann to deduce
  // it from the braces. No speed is given, so Mover keeps its default of 2.
  auto sleeper = engine::DataPrefab::FromJson(
      json{{"name", "Sleeper"}, {"active", false}, {"components", json::array({{{"type", "Mover"}}})}}, "inline", error);
  ASSERT_TRUE(sleeper) << error;
  GameObject* copy = sleeper->Instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FLOAT_EQ(copy->GetComponent<Mover>()->speedAtAwake, -1);
  // Activation runs Awake within the call: no frame is stepped before the next check.
  copy->SetActive(true);
  EXPECT_FLOAT_EQ(copy->GetComponent<Mover>()->speedAtAwake, 2);
}

TEST_F(DataPrefabTest, TemplateFromMemoryNamesItsSourceInErrors) {
  std::string error;
  auto good = engine::DataPrefab::FromJson(json{{"name", "Inline"}, {"children", json::array({{{"name", "A"}}})}},
                                           "inline test", error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->objectCount(), 2u);
  auto bad = engine::DataPrefab::FromJson(json{{"name", "Inline"}, {"layer", "front"}}, "inline test", error);
  EXPECT_FALSE(bad);
  EXPECT_EQ(error, "Template 'inline test': object 'Inline', field 'layer': expected an integer 0..31, got string \"front\"");
}

TEST_F(DataPrefabTest, CircularTemplateReferencesFailInsteadOfLooping) {
  engine::LogCapture log;
  // Following the references without a check would never end. The load returns null instead, and
  // the whole cycle yields one logged error rather than one per level.
  EXPECT_EQ(assets().Load<Prefab>("Template/Loop"), nullptr);
  ASSERT_EQ(ErrorCount(log), 1u);
  EXPECT_TRUE(log.Contains("circular reference", engine::LogLevel::Error));
}

TEST_F(DataPrefabTest, TemplatesMadeInCodeRefuseOverrides) {
  auto made = Prefab::FromBuilder("Made", [](GameObject&) { return true; });
  engine::LogCapture log;
  // A builder function has no component data for overrides to replace, so the call is refused; an
  // empty JSON object, as in the last check, is accepted.
  EXPECT_EQ(made->Instantiate(nullptr, json{{"", {{"Mover", {{"speed", 1}}}}}}), nullptr);
  EXPECT_EQ(ErrorCount(log), 1u);
  EXPECT_EQ(ObjectCount(), 0u);
  EXPECT_NE(made->Instantiate(nullptr, json::object()), nullptr);
}

}  // namespace
