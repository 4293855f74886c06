/*
 * Feeds a panel of the debug window with live values and with buttons that change the player's
 * progress. Start finds the two components and registers the panel, Update rebuilds the status
 * text, and the panel's draw function shows that text and runs the method behind a pressed button.
 * The coin and upgrade methods set GameMaster's static counters and store the same values, while
 * the full delete touches the store alone.
 */
#include "game/services/debug_menu.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/render/debug_window.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/services/ad_master.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
const char* Flag(bool on) { return on ? "True" : "False"; }
constexpr int kBaseHearts = 3;
constexpr int kBaseStones = 5;
}  // namespace

void DebugMenu::Describe(engine::TypeBuilder<DebugMenu>& t) {
  t.Field("gmObject", &DebugMenu::gmObject)
      .Field("adObject", &DebugMenu::adObject)
      .Field("debugWindow", &DebugMenu::debugWindow)
      .Field("texti", &DebugMenu::texti)
      .Method("OpenDebugWindow", &DebugMenu::OpenDebugWindow)
      .Method("PfDeleteAll", &DebugMenu::PfDeleteAll)
      .Method("PfDeleteUpgrades", &DebugMenu::PfDeleteUpgrades)
      .Method("PfDelteCoins", &DebugMenu::PfDelteCoins)
      .Method("PfGiveCoins", &DebugMenu::PfGiveCoins);
}

std::string DebugMenu::StatusText(int nrBU, int vfreq, bool cbCoins, bool cbSkip, bool admobCoins, int consent) {
  // For the values 3, 5, true, false, false, 0 the lines read "nrBu: 3", "vfreq: 5", "cbCoins:
  // True cbSkip: False", "admobCoins: False" and "consent: 0".
  return "nrBu: " + std::to_string(nrBU) + "\nvfreq: " + std::to_string(vfreq) + "\ncbCoins: " + Flag(cbCoins) +
         " cbSkip: " + Flag(cbSkip) + "\nadmobCoins: " + Flag(admobCoins) + "\nconsent: " + std::to_string(consent);
}

// The panel lives as long as the window; it reaches this component through a checked reference, so a menu that
// is gone draws nothing.
void DebugMenu::Start() {
  // A reference that is already set is kept; only an empty one is looked up on this object.
  if (!gmObject) gmObject = gameObject().GetComponent<GameMaster>();
  if (!adObject) adObject = gameObject().GetComponent<AdMaster>();
  // Leaving here keeps inDebugWindow_ false, so the flag tells whether a panel was added.
  if (!engine::DebugWindow::Current()) return;
  inDebugWindow_ = true;
  engine::Ref<DebugMenu> self = this;
  engine::DebugWindow::AddPanel(kPanelTitle, [self](engine::DebugPanel& p) {
    DebugMenu* menu = self.Get();
    if (!menu) return;
    p.Text(menu->statusText);
    p.Text("coins: " + std::to_string(GameMaster::totalCoins) + "   hearts: " + std::to_string(GameMaster::maxHp) +
           "   stones: " + std::to_string(GameMaster::maxAmmo));
    p.Separator();
    if (p.Button("Give 100 coins")) menu->PfGiveCoins(kGiveCoinsSmall);
    if (p.Button("Give 1000 coins")) menu->PfGiveCoins(kGiveCoinsLarge);
    if (p.Button("Delete coins")) menu->PfDelteCoins();
    if (p.Button("Delete upgrades")) menu->PfDeleteUpgrades();
    if (p.Button("Delete all stored progress")) menu->PfDeleteAll();
  });
}

void DebugMenu::Update() {
  const GameMaster* gm = gmObject.Get();
  const AdMaster* ad = adObject.Get();
  // A missing component shows as 0 or False. A consent of 0 therefore does not prove that the
  // player agreed; AdMaster::hasConsentAnswer tells whether there was an answer.
  statusText = StatusText(GameMaster::nrBU, gm ? gm->vfreq : 0, ad && ad->cbadRdyCoins, ad && ad->cbadRdySkip,
                          ad && ad->admobRdyCoins, ad ? ad->userConsentGiven : 0);
  if (engine::UIText* text = texti.Get()) text->SetText(statusText);
}

void DebugMenu::OpenDebugWindow(bool open) {
  // The scene's window and the debug window are switched independently, and either may be absent.
  if (engine::GameObject* window = debugWindow.Get()) window->SetActive(open);
  if (engine::DebugWindow* window = engine::DebugWindow::Current()) window->SetShown(open);
}

void DebugMenu::PfDeleteAll() { engine::GameStore().DeleteAll(); }

void DebugMenu::PfDeleteUpgrades() {
  engine::Store& store = engine::GameStore();
  GameMaster::maxHp = kBaseHearts;
  store.SetInt(keys::kMaxHp, GameMaster::maxHp);
  GameMaster::maxAmmo = kBaseStones;
  store.SetInt(keys::kMaxAmmo, GameMaster::maxAmmo);
}

void DebugMenu::PfDelteCoins() {
  GameMaster::totalCoins = 0;
  engine::GameStore().SetInt(keys::kTotalCoins, GameMaster::totalCoins);
}

void DebugMenu::PfGiveCoins(int coinAmount) {
  // The sum stops at the largest int: 2147483000 coins plus 1000 gives 2147483647 instead of
  // wrapping to a negative number.
  GameMaster::totalCoins = SaturatingAdd(GameMaster::totalCoins, coinAmount);
  engine::GameStore().SetInt(keys::kTotalCoins, GameMaster::totalCoins);
}

}  // namespace game
