// The game master's review and sharing: the rate buttons spawn a review prompt, and the share and like controls
// hand a Facebook or Twitter address to the system's URL handler (nothing is posted by the game itself). The
// addresses and ids are values of the build (build_settings.h); every parameter is URL-encoded.
#include "engine/core/api.h"
#include "engine/platform/app_services.h"
#include "game/services/build_settings.h"
#include "game/services/url_query.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"

namespace game {

namespace {
constexpr const char* kShareName = "Pokko's World (Google Play)";
constexpr const char* kShareCaption = "Get it now on Google Play.";
constexpr const char* kShareDescription = "Fun and challenging Jump and Run game. Get it for free on Google Play.";
constexpr const char* kTweetText =
    "Check out Pokko's World! A fun and challenging Jump and Run game. Get it now for free on GooglePlay: ";
constexpr const char* kTweetTags = "  #android #apps";
}  // namespace

// Every press spawns a prompt of its own, and the automatic prompt never comes after one.
void GameMaster::Rate() {
  rated = 1;
  savePoints::Rated();
  engine::Instantiate(iaRev, transform().position());
}

void GameMaster::ShareFB() {
  engine::App().OpenURL(url::WithQuery(build::kFacebookFeedDialog, {
                                                                       {"_path", "feed"},
                                                                       {"app_id", build::kFacebookAppId},
                                                                       {"link", build::kStorePage},
                                                                       {"picture", build::kSharePicture},
                                                                       {"name", kShareName},
                                                                       {"caption", kShareCaption},
                                                                       {"description", kShareDescription},
                                                                       {"redirect_uri", build::kFacebookHome},
                                                                   }));
}

void GameMaster::ShareTwi() { ShareTwitter(std::string(kTweetText) + build::kStoreShortLink + kTweetTags); }

void GameMaster::ShareTwitter(const std::string& textToDisplay) {
  engine::App().OpenURL(url::WithQuery(build::kTwitterAddress, {{"text", textToDisplay}, {"lang", build::kTweetLanguage}}));
}

}  // namespace game
