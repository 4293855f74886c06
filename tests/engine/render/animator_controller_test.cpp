// Animator controller files: what a good file reads as, and errors that name the file and the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/type_registry.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/render/animator_controller.h"
#include "engine/render/sprite.h"

namespace {

using engine::AnimatorController;

// Gives JSON text to AnimatorController::Parse and checks either the controller that comes out or
// the ContentError that is thrown. The fixture's asset cache reads the real content folder, so
// sprite names in the JSON must exist in sprites/hero.json. Most tests never touch a controller
// file on disk; the last one writes its own and loads it through a cache, which also covers
// sharing and missing files.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  // The engine types are registered before anything is parsed, because "enabled" tracks find their
  // component by its type name, such as "SpriteRenderer".
  AnimatorControllerTest() : cache(POKKO_TEST_SOURCE_DIR "/content") { engine::RegisterEngineTypes(); }
  std::unique_ptr<AnimatorController> Parse(const std::string& json) {
    // The path is only a label for text that comes from memory; the error test expects to find it
    // again in the exception.
    return AnimatorController::Parse(cache, "animators/test.json", json);
  }
  engine::AssetCache cache;
};

TEST_F(AnimatorControllerTest, ReadsStatesClipsAndTransitions) {
  auto c = Parse(R"({
    "parameters":[{"name":"Speed","type":"float","default":0.5},{"name":"Flip","type":"int","default":3},
                  {"name":"Ground","type":"bool","default":true},{"name":"punch","type":"trigger"}],
    "defaultState":"run",
    "states":[
      {"name":"idle","clip":{"frames":["sprites/hero.json#idle_0","sprites/hero.json#idle_1"],"fps":4}},
      {"name":"run","speed":1.5,"clip":{"sheet":"sprites/hero.json","frames":["run_0","run_1","run_2"],"fps":12,
        "tracks":[{"property":"position","keys":[[0,[0,0,0]],[0.5,[0,1,2]]]}]}},
      {"name":"fade","clip":{"loop":false,"tracks":[
        {"property":"color","keys":[[0,[1,1,1]],[0.75,[1,1,1,0]]]},
        {"property":"enabled","target":"Body","component":"SpriteRenderer","keys":[[0,true]]}]}},
      {"name":"empty"}],
    "transitions":[
      {"from":"idle","to":"run","conditions":[{"parameter":"Speed","mode":"greater","value":0.01}]},
      {"from":"AnyState","to":"fade","canTransitionToSelf":false,"conditions":[{"parameter":"punch"}]},
      {"from":"fade","to":"idle","hasExitTime":true,"exitTime":0.9,"duration":0}]})");
  ASSERT_EQ(c->parameters.size(), 4u);
  // Defaults of every parameter type are held as numbers, so the int reads as 3 and the bool true
  // as 1.
  EXPECT_EQ(c->parameters[0].defaultValue, 0.5);
  EXPECT_EQ(c->parameters[1].defaultValue, 3);
  EXPECT_EQ(c->parameters[2].defaultValue, 1);
  EXPECT_EQ(c->parameters[3].type, engine::AnimatorParameterType::Trigger);
  // defaultState is an index into the states; here it picks the second one, not simply the first
  // in the file.
  EXPECT_EQ(c->states[c->defaultState].name, "run");

  // Lengths: from the frames, from the last key, and a second for a clip with nothing in it.
  const auto& idle = c->states[0].clip;
  ASSERT_EQ(idle.frames.size(), 2u);
  EXPECT_EQ(idle.frames[1]->frameName, "idle_1");
  // Two frames at 4 fps last 0.5 s.
  EXPECT_FLOAT_EQ(idle.length, 0.5f);
  // Three frames at 12 fps would last only 0.25 s, but the position track has a key at 0.5 s, so
  // the later end gives the length.
  EXPECT_FLOAT_EQ(c->states[1].clip.length, 0.5f);
  // The state's speed is kept beside the clip and does not shorten the length checked above.
  EXPECT_FLOAT_EQ(c->states[1].speed, 1.5f);
  // This clip has no frames, so its last colour key at 0.75 s sets the length.
  EXPECT_FLOAT_EQ(c->states[2].clip.length, 0.75f);
  EXPECT_FLOAT_EQ(c->states[3].clip.length, 1);

  const auto& color = c->states[2].clip.tracks[0];
  EXPECT_EQ(color.keys[0].value[3], 1);  // alpha 1 when left out
  EXPECT_EQ(c->states[2].clip.tracks[1].component->name, "SpriteRenderer");
  // Tracks are counted over the whole controller, not for each state: one in "run" and two in
  // "fade".
  EXPECT_EQ(c->trackCount, 3);

  // A transition from "AnyState" goes into a list of its own, which is why "fade" below holds just
  // the one that leaves it.
  ASSERT_EQ(c->anyStateTransitions.size(), 1u);
  EXPECT_FALSE(c->anyStateTransitions[0].canTransitionToSelf);
  ASSERT_EQ(c->states[2].transitions.size(), 1u);
  EXPECT_TRUE(c->states[2].transitions[0].hasExitTime);
  EXPECT_FLOAT_EQ(c->states[2].transitions[0].exitTime, 0.9f);
}

TEST_F(AnimatorControllerTest, TracksSampleStepAndLinear) {
  auto c = Parse(R"({"states":[{"name":"s","clip":{"tracks":[
      {"property":"rotation","keys":[[0.5,10],[1.5,30]]},
      {"property":"rotation","interpolation":"step","keys":[[0.5,10],[1.5,30]]},
      {"property":"visible","keys":[[0,false],[1,true]]}]}}]})");
  const auto& tracks = c->states[0].clip.tracks;
  struct Case {
    float at, linear, step, visible;
  };
  // Worked for the linear track: at 1.25 s it is three quarters of the way from the key at 0.5 s
  // to the one at 1.5 s, so 10 + 0.75 * 20 = 25. The step track holds 10 until 1.5 s is reached.
  // Before the first key and after the last, the nearest key's value is held.
  const Case cases[] = {{0, 10, 10, 0}, {0.5f, 10, 10, 0}, {1, 20, 10, 1}, {1.25f, 25, 10, 1}, {2, 30, 30, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.at);
    EXPECT_FLOAT_EQ(tracks[0].Sample(k.at)[0], k.linear);
    EXPECT_FLOAT_EQ(tracks[1].Sample(k.at)[0], k.step);
    // Without an interpolation key a true/false track still steps: it reads 0 at 0.5 s and never a
    // value in between.
    EXPECT_FLOAT_EQ(tracks[2].Sample(k.at)[0], k.visible);
  }
}

TEST_F(AnimatorControllerTest, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    // Both texts are matched as parts of the real ones, so a row may give just the tail of a long
    // place, such as "clip.fps".
    const char* place;
    const char* what;
  };
  // Each row should hold a single fault, so that the error it gets is the one it names. The two
  // large numbers differ on purpose: 1e999 does not fit a double and fails as JSON, while 1e39
  // fits a double but not a float and is refused at its key.
  const Case cases[] = {
      {R"({"states":[)", "line 1", "not valid JSON"},
      {"{\n\"states\":[{\"name\":\"a\",\"speed\":1e999}]}", "line 2", "not valid JSON"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"rotation","keys":[[0,1e39]]}]}}]})",
       "states[0] (\"a\").clip.tracks[0].keys[0]", "too large"},
      {R"({"states":[]})", "states", "at least one state"},
      {R"({"states":[{"name":"a"}],"transitons":[]})", "the file", "unknown key \"transitons\""},
      {R"({"parameters":[{"name":"x","type":"double"}],"states":[{"name":"a"}]})", "parameters[0].type", "double"},
      {R"({"parameters":[{"name":"x","type":"int"},{"name":"x","type":"bool"}],"states":[{"name":"a"}]})",
       "parameters[1]", "declared twice"},
      {R"({"parameters":[{"name":"n","type":"int","default":1.5}],"states":[{"name":"a"}]})", "parameters[0].default",
       "whole number"},
      {R"({"states":[{"name":"a"},{"name":"a"}]})", "states[1] (\"a\")", "two states"},
      {R"({"states":[{"name":"AnyState"}]})", "states[0]", "every state"},
      {R"({"states":[{"name":"a"}],"defaultState":"b"})", "defaultState", "no state \"b\""},
      {R"({"states":[{"name":"a","clip":{"frames":["sprites/hero.json#nope"]}}]})", "states[0] (\"a\").clip.frames[0]",
       "no such frame"},
      {R"({"states":[{"name":"a","clip":{"fps":0}}]})", "clip.fps", "above 0"},
      {R"({"states":[{"name":"a","clip":{"length":0.5,"tracks":[{"property":"visible","keys":[[1,true]]}]}}]})",
       "clip.length", "after the clip's end"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"wobble","keys":[[0,1]]}]}}]})",
       "tracks[0].property", "wobble"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"enabled","component":"Nope","keys":[[0,true]]}]}}]})",
       "tracks[0].component", "no component type \"Nope\""},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"enabled","keys":[[0,true]]}]}}]})", "tracks[0]",
       "\"component\" is missing"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"visible","interpolation":"linear","keys":[[0,true]]}]}}]})",
       "tracks[0].interpolation", "only step"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"scale","keys":[[0.5,[1,1]],[0.2,[2,2]]]}]}}]})",
       "tracks[0].keys[1]", "rising time order"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"scale","keys":[[0,[1,1]],[1,[2,2,2]]]}]}}]})",
       "tracks[0].keys[1]", "same number of values"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"color","keys":[[0,[1,1]]]}]}}]})",
       "tracks[0].keys[0]", "[r, g, b]"},
      {R"({"states":[{"name":"a","clip":{"tracks":[{"property":"active","keys":[[0,1]]}]}}]})", "tracks[0].keys[0]",
       "true or false"},
      {R"({"states":[{"name":"a","clip":{"events":[{"method":"Go"}]}}]})", "events[0]", "\"time\" is missing"},
      {R"({"states":[{"name":"a"}],"transitions":[{"from":"b","to":"a","hasExitTime":true}]})", "transitions[0].from",
       "no state \"b\""},
      {R"({"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a"}]})", "transitions[0]",
       "conditions or an exit time"},
      {R"({"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a","hasExitTime":true,"duration":0.25}]})",
       "transitions[0].duration", "at once"},
      {R"({"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a","exitTime":0.5}]})", "transitions[0].exitTime",
       "hasExitTime"},
      {R"({"states":[{"name":"a"}],"transitions":[{"from":"a","to":"a","conditions":[{"parameter":"ghost"}]}]})",
       "conditions[0].parameter", "no parameter \"ghost\""},
      {R"({"parameters":[{"name":"g","type":"bool"}],"states":[{"name":"a"}],
          "transitions":[{"from":"a","to":"a","conditions":[{"parameter":"g","mode":"greater","value":true}]}]})",
       "conditions[0].mode", "\"equals\" or \"notEqual\""},
      {R"({"parameters":[{"name":"n","type":"int"}],"states":[{"name":"a"}],
          "transitions":[{"from":"a","to":"a","conditions":[{"parameter":"n","mode":"less","value":0.5}]}]})",
       "conditions[0].value", "whole number"},
      {R"({"parameters":[{"name":"t","type":"trigger"}],"states":[{"name":"a"}],
          "transitions":[{"from":"a","to":"a","conditions":[{"parameter":"t","value":true}]}]})",
       "conditions[0].value", "no value"},
      {R"({"parameters":[{"name":"f","type":"float"}],"states":[{"name":"a"}],
          "transitions":[{"from":"a","to":"a","conditions":[{"parameter":"f","mode":"greater"}]}]})",
       "conditions[0]", "\"value\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Parse(c.json);
      // Reached only when Parse accepted the text, since a throw skips it.
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      // Only a ContentError is caught; any other exception leaves the loop and fails the test, so
      // the remaining rows are not run.
      EXPECT_EQ(e.file(), "animators/test.json");
      EXPECT_NE(e.place().find(c.place), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnimatorControllerTest, LoadsThroughTheAssetCache) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  auto root = std::filesystem::temp_directory_path() / ("pokko-animators-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "animators");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the cache reads it.
  std::ofstream(root / "animators" / "door.json") << R"({"states":[{"name":"shut"},{"name":"open"}]})";
  engine::AssetCache files(root);
  const auto* door = files.Get<AnimatorController>("animators/door.json");
  EXPECT_EQ(door->path, "animators/door.json");
  // The same pointer comes back, so a controller is loaded once and shared.
  EXPECT_EQ(door, files.Get<AnimatorController>("animators/door.json"));
  // FindState gives the index in file order.
  EXPECT_EQ(door->FindState("open"), 1);
  // A missing file is reported with the same exception type as a bad one, so callers need a single
  // handler.
  EXPECT_THROW(files.Get<AnimatorController>("animators/missing.json"), engine::ContentError);
  std::filesystem::remove_all(root);
}

}  // namespace
