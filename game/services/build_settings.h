#pragma once
// Values of the build that the services send out: advert unit ids and the addresses and ids of the share, like
// and review links. An Android build puts its own registered values here; these are the desktop build's.
namespace game::build {

// The unit-based advert network's units.
inline constexpr const char* kInterstitialUnitId = "pokko-desktop/interstitial";
inline constexpr const char* kRewardedUnitId = "pokko-desktop/rewarded";

// Facebook: the maker's application id, the feed dialog, the home address (the dialog's redirect), and the deep
// link that opens the maker's page in the Facebook app.
inline constexpr const char* kFacebookAppId = "100000000000000";
inline constexpr const char* kFacebookFeedDialog = "https://www.facebook.com/dialog/feed";
inline constexpr const char* kFacebookHome = "https://www.facebook.com/";
inline constexpr const char* kFacebookPageLink = "fb://page/100000000000001";

// Twitter's tweet intent.
inline constexpr const char* kTwitterAddress = "https://twitter.com/intent/tweet";
inline constexpr const char* kTweetLanguage = "en";

// The game's store page, a short link to it, and the picture shared with it.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.pokkosworld.game";
inline constexpr const char* kStoreShortLink = "https://pokkosworld.example/get";
inline constexpr const char* kSharePicture = "https://pokkosworld.example/share.png";

}  // namespace game::build
