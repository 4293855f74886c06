#pragma once
// The developer's debug menu, on the persistent "GameMaster" object: live values of the game master and the
// advert scheduler, and buttons that reset the stored progress or change the coins. It lives in the debug window
// of a run started with --debug (F12 shows it); without --debug there is no window and no menu.
//
// Every frame `texti` is rewritten with the five lines of values (launches, advert frequency, the location-based
// readiness flags, the unit-based one, the consent), whether or not the window is shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIText;
}  // namespace engine

namespace game {

class GameMaster;
class AdMaster;

class DebugMenu : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DebugMenu>& t);
  static inline const std::string kPanelTitle = "Debug menu";
  static constexpr int kGiveCoinsSmall = 100;  // the amounts of the menu's two coin buttons
  static constexpr int kGiveCoinsLarge = 1000;

  engine::Ref<GameMaster> gmObject;
  engine::Ref<AdMaster> adObject;
  engine::ObjectRef debugWindow;      // a window of the scene, when it has one besides the debug window
  engine::Ref<engine::UIText> texti;  // its status text
  std::string statusText;             // what texti shows: the five lines

  void Start() override;
  void Update() override;

  void OpenDebugWindow(bool open);
  // Deletes every stored entry; the values in memory are written again at the next save point.
  void PfDeleteAll();
  // Back to 3 hearts and 5 stones of capacity, stored.
  void PfDeleteUpgrades();
  void PfDelteCoins();
  void PfGiveCoins(int coinAmount);

  // The five lines for these values.
  static std::string StatusText(int nrBU, int vfreq, bool cbCoins, bool cbSkip, bool admobCoins, int consent);
  bool inDebugWindow() const { return inDebugWindow_; }

 private:
  bool inDebugWindow_ = false;
};

}  // namespace game
