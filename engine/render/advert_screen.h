#pragma once
// The full-screen advert of a desktop run: every frame it advances the local advert networks by real time, covers
// the game while an advert is up (the runtime's `covered`: the game stands still and takes no input), draws the
// advert over everything but the debug window, and closes it on the player's close press: a click or tap on the
// close button, Escape (the phone's back key) or Submit (Enter, Space, pad A), once the advert may be closed.
//   auto& screen = rt.AddSystem(std::make_unique<engine::AdvertScreen>(adverts));  // after Input
// The interstitial is a card for the game itself over the Mountain's scenery; the rewarded video plays the
// Mountain's scenery scrolling by for 5 s, with its countdown, and says when the reward is earned.
#include "engine/core/system.h"
#include "engine/render/rect.h"

namespace engine {

class LocalAdverts;
class RenderContext;
struct AdvertScreenState;

class AdvertScreen : public System {
 public:
  static constexpr int kScreenPassOrder = 1000;  // after the overlay pass; the debug window draws later still

  // Graphics and this screen live and die with the runtime, so the drawing pass is never taken back.
  explicit AdvertScreen(LocalAdverts& adverts) : adverts_(adverts) {}

  // Where the close button is on the logical screen.
  static Rect CloseButtonRect();

  void BeginFrame() override;
  // An advert opened during the frame covers the game from the next frame's start, whatever the systems' order.
  void EndFrame() override;
  void Draw(RenderContext& ctx);

 private:
  void AttachToGraphics();
  bool ClosePressed() const;
  void DrawInterstitial(RenderContext& ctx, const AdvertScreenState& s);
  void DrawRewarded(RenderContext& ctx, const AdvertScreenState& s);
  void DrawScenery(RenderContext& ctx, float scroll);
  void DrawCloseButton(RenderContext& ctx, const AdvertScreenState& s);

  LocalAdverts& adverts_;
  bool attached_ = false;
};

}  // namespace engine
