/*
 * Checks that faulty templates and faulty overrides produce nothing but one error that says where
 * the fault is. Faults that can be seen in the file are table-driven: BadTemplateTest loads each
 * path in kBadAtLoad and looks for the listed fragments in the logged line. Faults that show only
 * when a copy is built go through BadBuildTest, which loads a good template first, starts a log
 * capture and then calls Instantiate. Both also count the scene's objects, so a half-built copy
 * left behind fails the test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using assetstest::AssetsFixture;
using engine::LogLevel;
using engine::Prefab;
using nlohmann::json;

struct BadTemplate {
  const char* path;
  // Fragments are matched separately and in any order, so the wording between them can change
  // without breaking the test.
  std::vector<std::string> expected;  // each must appear in the one error line
};

// Each bad file fails at load (none returned) with one error that names the file, the object path
// and the field; templates a copy cannot be built from fail at Instantiate the same way.
const std::vector<BadTemplate> kBadAtLoad = {
    {"Template/Bad/Syntax", {"Template/Bad/Syntax.json", "JSON syntax error", "line 3"}},
    {"Template/Bad/UnknownComponent", {"UnknownComponent.json", "object 'Enemy/Body'", "component 'Nope'", "field 'type'", "unknown component type"}},
    {"Template/Bad/WrongType", {"WrongType.json", "object 'Enemy/Body/Legs'", "component 'Mover'", "field 'speed'", "expected a number, got string \"fast\""}},
    {"Template/Bad/UnknownField", {"UnknownField.json", "object 'Enemy'", "component 'Mover'", "field 'sped'", "unknown field", "speed, dir"}},
    {"Template/Bad/BadReference", {"BadReference.json", "object 'Enemy/Body'", "component 'Linker'", "field 'target'", "no object at path \"Body/Tail\""}},
    {"Template/Bad/MissingTemplate", {"MissingTemplate.json", "object 'Enemy'", "field 'spawn'", "\"Template/Nowhere\" not found"}},
    {"Template/Bad/BrokenDependency", {"BrokenDependency.json", "field 'spawn'", "Syntax.json", "JSON syntax error"}},
    {"Template/Bad/BadLayer", {"BadLayer.json", "object 'Enemy/Shield'", "field 'layer'", "0..31"}},
    {"Template/Bad/UnknownKey", {"UnknownKey.json", "object 'Enemy/Shield'", "field 'compnents'", "unknown key"}},
    {"Template/Bad/BadEnum", {"BadEnum.json", "field 'mood'", "\"Sleepy\"", "one of Calm, Angry"}},
    {"Template/Bad/BadName", {"BadName.json", "object 'Enemy/GameObject'", "field 'name'", "without '/'"}},
};

// AssetsFixture already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class BadTemplateTest : public AssetsFixture, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, FailsAtLoadWithOneErrorNamingFileObjectAndField) {
  const BadTemplate& bad = GetParam();
  engine::LogCapture log;
  EXPECT_EQ(assets().Load<Prefab>(bad.path), nullptr);
  // Asserted so that front() is not reached on an empty log. As front() is the first line of any
  // level, nothing else may be logged ahead of the error.
  ASSERT_EQ(ErrorCount(log), 1u);
  const std::string& line = log.Lines().front().text;
  for (const std::string& part : bad.expected) EXPECT_NE(line.find(part), std::string::npos) << part << "\n in: " << line;
  EXPECT_EQ(ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadTemplateTest, ::testing::ValuesIn(kBadAtLoad),
                         [](const ::testing::TestParamInfo<BadTemplate>& param) {
                           // Names the test after the last part of the path, so
                           // "Template/Bad/Syntax" becomes "Syntax". The framework wants unique
                           // names without slashes, so the file names in the table must differ and
                           // stay plain.
                           const std::string path = param.param.path;
                           return path.substr(path.rfind('/') + 1);
                         });

class BadBuildTest : public AssetsFixture {
 protected:
  // Something already in the scene, which a failed build must leave alone.
  void SetUp() override {
    // The base set-up makes the world, so it has to run before an object can be created in it.
    AssetsFixture::SetUp();
    engine::GameObject::Create("bystander");
  }
  void ExpectOneErrorAndNothingBuilt(const engine::LogCapture& log, const std::vector<std::string>& expected) {
    ASSERT_EQ(ErrorCount(log), 1u);
    const std::string& line = log.Lines().front().text;
    for (const std::string& part : expected) EXPECT_NE(line.find(part), std::string::npos) << part << "\n in: " << line;
    // The one object is the bystander: 0 would mean the failed build removed it, 2 or more that
    // parts of the copy were left behind.
    EXPECT_EQ(ObjectCount(), 1u);
  }
};

TEST_F(BadBuildTest, ReferenceToAMissingComponentFailsTheBuild) {
  auto enemy = assets().Load<Prefab>("Template/Bad/NotAComponentRef");
  // The load succeeds because 'Enemy/Shield' exists. That it lacks the wanted component comes out
  // only when the reference is resolved on a copy.
  ASSERT_TRUE(enemy);
  engine::LogCapture log;
  EXPECT_EQ(enemy->Instantiate(), nullptr);
  ExpectOneErrorAndNothingBuilt(log, {"NotAComponentRef.json", "object 'Enemy'", "component 'Linker'", "field 'mover'",
                                      "'Enemy/Shield' has no component"});
}

TEST_F(BadBuildTest, BadOverridesFailTheBuildWithOneError) {
  struct Case {
    json overrides;
    std::vector<std::string> expected;
  };
  // Overrides are keyed by object path below the root, with "" for the root itself, then by
  // component, then by field. The cases go wrong one level at a time: object, component, field
  // name, value type, reference path. "Body/Eye" is a valid path to an object without the
  // component, so its error comes from the build and lacks the "override of" prefix. The last case
  // is an array where an object is needed.
  const std::vector<Case> cases = {
      {json{{"Body/Nose", {{"Mover", {{"speed", 1}}}}}}, {"Coin.json", "override of object 'Coin/Body/Nose'", "no such object"}},
      {json{{"Body", {{"Mover", {{"speed", 1}}}}}}, {"override of object 'Coin/Body'", "component 'Mover'", "no such component"}},
      {json{{"", {{"Mover", {{"sped", 1}}}}}}, {"override of object 'Coin'", "component 'Mover'", "field 'sped'", "unknown field"}},
      {json{{"", {{"Mover", {{"speed", "fast"}}}}}}, {"override of object 'Coin'", "field 'speed'", "expected a number"}},
      {json{{"Body", {{"Linker", {{"mover", "Sparkle/Nope"}}}}}}, {"override of object 'Coin/Body'", "field 'mover'", "no object at path"}},
      {json{{"Body", {{"Linker", {{"mover", "Body/Eye"}}}}}}, {"object 'Coin/Body'", "field 'mover'", "'Coin/Body/Eye' has no component"}},
      {json::array({1, 2}), {"Coin.json", "overrides must be"}},
  };
  // Loaded once for all cases, so a failed build must also leave the template fit for the next
  // one.
  auto coin = assets().Load<Prefab>("Template/Coin");
  ASSERT_TRUE(coin);
  for (const Case& c : cases) {
    // The checks sit in a shared helper, so without the trace a failure would not tell which
    // overrides caused it.
    SCOPED_TRACE(c.overrides.dump());
    engine::LogCapture log;
    EXPECT_EQ(coin->Instantiate(engine::Vec3(), engine::Quat::Identity(), nullptr, c.overrides), nullptr);
    // The scene carries over from case to case, so anything left by an earlier failure would raise
    // the count here as well.
    ExpectOneErrorAndNothingBuilt(log, c.expected);
  }
}

}  // namespace
