#pragma once
// The scene list (build indices) and scene loading: at once (at the end of the frame) or in the background with
// a progress value; the new scene replaces the old one only when it is complete. Objects kept across loads
// survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentLoader;
class ObjectRegistry;
struct PreparedScene;

// A background load under way.
struct SceneLoad {
  float progress = 0;  // 0 to 1
  bool isDone = false;
};

class SceneManager {
 public:
  SceneManager(ObjectRegistry& registry, ContentLoader& loader) : registry_(registry), loader_(loader) {}

  void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  int BuildIndexOf(const std::string& name) const;  // -1 when not in the list

  // Loads at the end of this frame. An unknown scene writes a log line and changes nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads over the next frames, reporting progress; the scene switches when the load is done.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Loads now, in the middle of the frame (start-up and tests).
  void LoadSceneNow(const std::string& name);

  int activeBuildIndex() const { return activeIndex_; }
  const std::string& activeName() const { return activeName_; }
  bool hasPending() const { return pending_ != nullptr; }

  // Called after a scene's objects are awake, before their Start.
  void AddLoadedListener(std::function<void(const std::string& name, int buildIndex)> listener) {
    listeners_.push_back(std::move(listener));
  }

  // The end of the frame: advances a background load and switches scenes.
  void ApplyPending();

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<SceneLoad> progress;
    std::unique_ptr<PreparedScene> prepared;
    int step = 0;
    bool async = false;
  };
  void Switch(Pending& pending);
  std::string FileOf(const std::string& name) const { return "scenes/" + name + ".json"; }

  ObjectRegistry& registry_;
  ContentLoader& loader_;
  std::vector<std::string> sceneList_;
  std::unique_ptr<Pending> pending_;
  std::string activeName_;
  int activeIndex_ = -1;
  std::vector<std::function<void(const std::string&, int)>> listeners_;
};

}  // namespace engine
