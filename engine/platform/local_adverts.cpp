/*
 * Simulates two advert networks on top of one shared LocalAdverts, which owns the pending loads
 * and the single advert screen. A network asks for an advert through StartLoad, and a later
 * Advance runs the completion that marks it loaded or cached. Showing uses up that mark and calls
 * Open, after which Advance pays the reward and Close ends the screen. Completions and handlers
 * can outlive the objects that made them, so they hold weak references and check them before
 * acting.
 */
#include "engine/platform/local_adverts.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/log.h"

namespace engine {

// The match is exact and case-sensitive: "Always" gives nullopt.
std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "always") return AdFill::Always;
  if (text == "never") return AdFill::Never;
  if (text == "fail") return AdFill::Fail;
  return std::nullopt;
}

LocalAdSettings LocalAdSettings::FromText(const char* fill, const char* loadSeconds, AdFill defaultFill) {
  LocalAdSettings s;
  s.fill = defaultFill;
  if (fill && *fill) {
    if (auto parsed = ParseAdFill(fill)) s.fill = *parsed;
    else Log(std::string("Advert fill '") + fill + "' is not always, never or fail; keeping the default");
  }
  if (loadSeconds && *loadSeconds) {
    char* end = nullptr;
    float seconds = std::strtof(loadSeconds, &end);
    // The whole text must be a number: "2s" stops at the s and is refused. strtof also accepts
    // "inf" and "nan", hence isfinite. Zero is allowed and ends the load on the next Advance.
    if (end && *end == '\0' && std::isfinite(seconds) && seconds >= 0) s.loadSeconds = seconds;
    else Log(std::string("Advert load time '") + loadSeconds + "' is not a number of seconds; keeping the default");
  }
  return s;
}

int AdvertScreenState::secondsLeft() const {
  float length = kind == Kind::Rewarded ? kRewardedLength : kInterstitialClosableAfter;
  float left = length - elapsed;
  // Rounded up, so a video at 4.2 s still shows 1 and reaches 0 only at its full 5 s.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

// --- the shared screen and loads --------------------------------------------------------------------------------

void LocalAdverts::Advance(float realSeconds) {
  // Completions may start new loads: those wait for the next call.
  std::vector<Load> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    it->left -= realSeconds;
    if (it->left <= 0) {
      // Ended loads are moved out and run after the loop, since a completion that calls StartLoad
      // would grow loads_ and invalidate the iterator.
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  // The fill setting is read when a load ends, not when it starts. "fail" counts as filled here;
  // Open is what refuses it.
  for (Load& load : due) load.done(settings_.fill != AdFill::Never);

  if (!screen_) return;
  screen_->state.elapsed += realSeconds;
  AdvertScreenState& s = screen_->state;
  if (s.kind == AdvertScreenState::Kind::Rewarded && !s.rewardEarned && s.elapsed >= s.kRewardedLength) {
    // Set before the handler runs, so the reward is paid once however long the video stays up
    // afterwards.
    s.rewardEarned = true;
    if (screen_->onEarned) screen_->onEarned();
  }
}

void LocalAdverts::Close() {
  // A rewarded video passes this test at any time. Closed early, it pays nothing, because the
  // earned handler is called only from Advance while the screen is up.
  if (!screen_ || !screen_->state.closable()) return;
  // Taken off first: the close handler may well ask for the next advert.
  std::unique_ptr<Screen> closing = std::move(screen_);
  if (closing->onClosed) closing->onClosed();
}

void LocalAdverts::StartLoad(std::function<void(bool)> done) { loads_.push_back({settings_.loadSeconds, std::move(done)}); }

bool LocalAdverts::Open(AdvertScreenState state, std::function<void()> onEarned, std::function<void()> onClosed) {
  // Only one advert can be up: a second is refused, not queued.
  if (settings_.fill == AdFill::Fail || screen_) return false;
  state.elapsed = 0;
  state.rewardEarned = false;
  screen_ = std::make_unique<Screen>(Screen{std::move(state), std::move(onEarned), std::move(onClosed)});
  return true;
}

// --- the unit-based network -------------------------------------------------------------------------------------

namespace {

// Only the value "1" turns personalisation off; a missing "npa" or any other value leaves it on.
bool Personalised(const AdRequest& request) {
  auto it = request.extras.find("npa");
  return it == request.extras.end() || it->second != "1";
}

// The loads of one advert object: a newer load replaces an older one still under way.
struct LoadState {
  bool loaded = false;
  bool personalised = true;
  // Number of the latest load. If a second Load starts while the first is pending, serial is 2,
  // and the first completion, which carries 1, is ignored.
  int serial = 0;
};

class LocalInterstitial : public UnitInterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(LocalAdverts& adverts) : adverts_(adverts) {}

  void Load(const AdRequest& request) override {
    state_.loaded = false;
    state_.personalised = Personalised(request);
    const int serial = ++state_.serial;
    // Weak, so a pending load does not keep a dropped advert alive; its completion then finds
    // nothing to lock and does nothing.
    std::weak_ptr<LocalInterstitial> self = weak_from_this();
    adverts_.StartLoad([self, serial](bool filled) {
      auto ad = self.lock();
      if (ad && ad->state_.serial == serial) ad->state_.loaded = filled;
    });
  }
  bool IsLoaded() const override { return state_.loaded; }
  void Show() override {
    if (!state_.loaded) return;
    state_.loaded = false;  // an advert is shown once
    AdvertScreenState screen{.kind = AdvertScreenState::Kind::Interstitial, .network = "unit",
                             .personalised = state_.personalised};
    if (!adverts_.Open(screen, nullptr, nullptr)) Log("The interstitial could not be shown");
  }

 private:
  LocalAdverts& adverts_;
  LoadState state_;
};

// Unlike the interstitial, it reports each stage through callbacks: loaded or failed to load, then
// opening or failed to show, then the reward if the video runs to its end, and closed.
class LocalRewarded : public UnitRewardedAd, public std::enable_shared_from_this<LocalRewarded> {
 public:
  explicit LocalRewarded(LocalAdverts& adverts) : adverts_(adverts) {}

  void Load(const AdRequest& request) override {
    state_.loaded = false;
    state_.personalised = Personalised(request);
    const int serial = ++state_.serial;
    std::weak_ptr<LocalRewarded> self = weak_from_this();
    adverts_.StartLoad([self, serial](bool filled) {
      auto ad = self.lock();
      if (!ad || ad->state_.serial != serial) return;
      // Updated before the callbacks, so an onLoaded handler can call Show straight away.
      ad->state_.loaded = filled;
      if (filled && ad->onLoaded) ad->onLoaded();
      if (!filled && ad->onFailedToLoad) ad->onFailedToLoad("No fill");
    });
  }
  bool IsLoaded() const override { return state_.loaded; }
  void Show() override {
    if (!state_.loaded) {
      if (onFailedToShow) onFailedToShow("The advert is not loaded");
      return;
    }
    // Cleared before Open, so a refused show uses the advert up too and a new Load is needed.
    state_.loaded = false;
    std::weak_ptr<LocalRewarded> self = weak_from_this();
    AdvertScreenState screen{.kind = AdvertScreenState::Kind::Rewarded, .network = "unit",
                             .personalised = state_.personalised};
    bool shown = adverts_.Open(
        screen,
        [self] {
          if (auto ad = self.lock(); ad && ad->onUserEarnedReward) ad->onUserEarnedReward(LocalUnitAdNetwork::kRewardAmount);
        },
        [self] {
          if (auto ad = self.lock(); ad && ad->onClosed) ad->onClosed();
        });
    if (!shown) {
      if (onFailedToShow) onFailedToShow("The advert could not be shown");
      return;
    }
    if (onOpening) onOpening();
  }

 private:
  LocalAdverts& adverts_;
  LoadState state_;
};

}  // namespace

void LocalUnitAdNetwork::Initialize(std::function<void()> done) {
  // Start-up takes as long as a load and ignores the fill result, so it completes under "never" as
  // well.
  adverts_.StartLoad([done = std::move(done)](bool) {
    if (done) done();
  });
}

std::shared_ptr<UnitInterstitialAd> LocalUnitAdNetwork::CreateInterstitial(const std::string&) {
  // Load relies on weak_from_this, which is empty unless a shared_ptr owns the object.
  return std::make_shared<LocalInterstitial>(adverts_);
}

std::shared_ptr<UnitRewardedAd> LocalUnitAdNetwork::CreateRewarded(const std::string&) {
  return std::make_shared<LocalRewarded>(adverts_);
}

// --- the location-based network ---------------------------------------------------------------------------------

bool LocalLocationAdNetwork::Cached(const Cache& cache, const std::string& location) {
  auto it = cache.find(location);
  return it != cache.end() && it->second == Slot::Cached;
}

// Asking again while an advert is cached or on its way changes nothing.
void LocalLocationAdNetwork::CacheAt(Cache& cache, const std::string& location) {
  // A location asked for the first time gets a new entry, which starts as Missing and so goes on
  // to load.
  Slot& slot = cache[location];
  if (slot != Slot::Missing) return;
  slot = Slot::Loading;
  // Expires with the network. The completion refers to a map inside the network, so it must test
  // this before touching the cache.
  std::weak_ptr<bool> alive = alive_;
  adverts_.StartLoad([alive, &cache, location](bool filled) {
    if (alive.expired()) return;
    cache[location] = filled ? Slot::Cached : Slot::Missing;
  });
}

void LocalLocationAdNetwork::CacheInterstitial(const std::string& location) { CacheAt(interstitials_, location); }
bool LocalLocationAdNetwork::HasInterstitial(const std::string& location) const {
  return Cached(interstitials_, location);
}
void LocalLocationAdNetwork::CacheRewardedVideo(const std::string& location) { CacheAt(videos_, location); }
bool LocalLocationAdNetwork::HasRewardedVideo(const std::string& location) const { return Cached(videos_, location); }

void LocalLocationAdNetwork::ShowInterstitial(const std::string& location) {
  if (!Cached(interstitials_, location)) return;
  // The slot is emptied even if Open then refuses, so the location must be cached again before
  // another try.
  interstitials_[location] = Slot::Missing;
  // With no GDPR consent given, the empty optional differs from GdprNonBehavioral and the advert
  // counts as personalised.
  AdvertScreenState screen{.kind = AdvertScreenState::Kind::Interstitial, .network = "location",
                           .personalised = gdpr_ != DataUseConsent::GdprNonBehavioral};
  if (!adverts_.Open(screen, nullptr, nullptr)) Log("The interstitial at " + location + " could not be shown");
}

void LocalLocationAdNetwork::ShowRewardedVideo(const std::string& location) {
  if (!Cached(videos_, location)) return;
  videos_[location] = Slot::Missing;
  std::weak_ptr<bool> alive = alive_;
  AdvertScreenState screen{.kind = AdvertScreenState::Kind::Rewarded, .network = "location",
                           .personalised = gdpr_ != DataUseConsent::GdprNonBehavioral};
  // Runs only when the video reaches its end. No close handler is passed to Open, so subscribers
  // hear nothing of an early close.
  auto completed = [this, alive, location] {
    if (alive.expired()) return;
    // A copy: a callback may unsubscribe.
    auto callbacks = completed_;
    for (auto& [id, callback] : callbacks) callback(location, kRewardAmount);
  };
  if (!adverts_.Open(screen, completed, nullptr)) Log("The rewarded video at " + location + " could not be shown");
}

void LocalLocationAdNetwork::AddDataUseConsent(DataUseConsent consent) {
  if (consent == DataUseConsent::GdprBehavioral || consent == DataUseConsent::GdprNonBehavioral) gdpr_ = consent;
  else ccpa_ = consent;
}

int LocalLocationAdNetwork::SubscribeRewardedVideoCompleted(CompletedCallback callback) {
  // Ids count up from 1 and are not reused, so unsubscribing an old id cannot remove a newer
  // callback.
  completed_[nextId_] = std::move(callback);
  return nextId_++;
}

void LocalLocationAdNetwork::Unsubscribe(int id) { completed_.erase(id); }

}  // namespace engine
