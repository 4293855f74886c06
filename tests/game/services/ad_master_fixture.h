#pragma once
// The persistent "GameMaster" object as the splash scene makes it, with the advert scheduler, the privacy manager
// and the coin reward popup, over fake advert networks and a fake analytics service that share one call list.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "game/pickups/reward_chest.h"
#include "game/register_all.h"
#include "game/services/ad_master.h"
#include "game/services/optout_privacy_manager.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/play_setup.h"
#include "game/state/store_keys.h"
#include "tests/frame_limit.h"
#include "tests/game/services/fake_adverts.h"

namespace services_test {

class AdMasterFixture : public ::testing::Test {
 protected:
  AdMasterFixture() {
    game::RegisterAll();  // the consent replay is called by its name
    game::ResetSharedState();
  }
  ~AdMasterFixture() override { game::ResetSharedState(); }

  // Builds the object; it boots in the next frame.
  void Boot() {
    master = &engine::CreateObject(game::objects::kGameMaster);
    gm = &master->AddComponent<game::GameMaster>();
    ad = &master->AddComponent<game::AdMaster>();
    privacy = &master->AddComponent<game::OptoutPrivacyManager>();
    gm->addi = ad;
    ad->gmObject = gm;
    ad->optOutPm = privacy;
    popup = &engine::CreateObject("CoinRewardPopup");
    popup->transform().SetParent(&master->transform());
    popup->SetActive(false);
    popup->AddComponent<game::RewardChest>();
    ad->coinreward = popup;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60);
  }
  // Frames until `seconds` of game time have passed.
  void Run(float seconds) {
    float until = rt.time.time + seconds;
    for (int f = 0; rt.time.time + 1e-4f < until; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
      rt.Frame(1.0f / 60);
    }
  }
  engine::Store& store() { return rt.store(); }
  // Boots as a launch after an answered first one: "BU" 1 and the answer in "gcg" (0 given, 1 refused).
  void BootAnswered(int gcg) {
    store().SetInt(game::keys::kBootUps, 1);
    store().SetInt(game::keys::kConsent, gcg);
    Boot();
  }

  engine::Runtime rt;
  engine::LogCapture log;
  FakeAdverts ads;
  RecordingAnalytics analytics{ads.calls};
  engine::GameObject* master = nullptr;
  engine::GameObject* popup = nullptr;
  game::GameMaster* gm = nullptr;
  game::AdMaster* ad = nullptr;
  game::OptoutPrivacyManager* privacy = nullptr;
};

}  // namespace services_test
