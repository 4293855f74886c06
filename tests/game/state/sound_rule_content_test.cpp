// Every sound effect plays only while sounds are on, and game code asks that rule before it plays: so no sound
// source of the game's content may start by itself when it is switched on ("playOnAwake"), in a template, a scene
// or a stage map's object properties; a rotor's hum is started by its own sound script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every place in the file that makes a sound source play on its own.
std::vector<std::string> SelfStartingSources(const nlohmann::json& doc) {
  std::vector<std::string> found;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                            const std::string& at) {
    if (j.is_object()) {
      if (j.value("type", "") == "AudioSource" && j.value("playOnAwake", false)) found.push_back(at);
      if (j.value("name", "") == "AudioSource.playOnAwake" && j.value("value", false)) found.push_back(at);
      for (const auto& [key, value] : j.items()) walk(value, at + "/" + key);
    } else if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i) walk(j[i], at + "/" + std::to_string(i));
    }
  };
  walk(doc, "");
  return found;
}

TEST(SoundRuleContent, NoSoundSourceStartsByItself) {
  const fs::path content = fs::path(POKKO_TEST_SOURCE_DIR) / "content";
  int files = 0;
  for (const char* folder : {"prefabs", "scenes", "stages"}) {
    for (const auto& entry : fs::directory_iterator(content / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".json" && ext != ".tmj") continue;
      std::ifstream in(entry.path());
      const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path();
      ++files;
      for (const std::string& at : SelfStartingSources(doc)) ADD_FAILURE() << entry.path().filename() << " " << at;
    }
  }
  EXPECT_GT(files, 40) << "the templates, scenes and maps were read";
}

}  // namespace
