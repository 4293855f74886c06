/*
 * Decides between the two renderers from plain arguments, without calling SDL or OpenGL itself. An
 * explicit request wins, then a driver named in the environment, then what OpenGL calls itself.
 * Each outcome carries its reason as text for the log.
 */
#include "engine/platform/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {
bool Named(const char* text) { return text && *text; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}
}  // namespace

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
  if (text == "auto") return RendererRequest::Auto;
  if (text == "gpu") return RendererRequest::Gpu;
  if (text == "software") return RendererRequest::Software;
  return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  // Mesa names them "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer" (swrast).
  static constexpr std::array<std::string_view, 4> kNames = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  const std::string name = Lower(glRenderer);
  // Searches within the name, since versions and other details may surround it: "llvmpipe (LLVM
  // 15.0.6, 256 bits)" matches on its first word.
  return std::any_of(kNames.begin(), kNames.end(), [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

// True exactly when ChooseRenderer would go on to look at `glRenderer`, so the two must change
// together.
bool NeedsGlProbe(RendererRequest request, const char* sdlRenderDriver) {
  return request == RendererRequest::Auto && !Named(sdlRenderDriver);
}

RendererChoice ChooseRenderer(RendererRequest request, const char* sdlRenderDriver, std::string_view glRenderer,
                              std::string_view probeError) {
  using Kind = RendererChoice::Kind;
  switch (request) {
    case RendererRequest::Gpu: return {Kind::Gpu, "asked for the GPU renderer"};
    case RendererRequest::Software: return {Kind::Software, "asked for the software renderer"};
    case RendererRequest::Auto: break;
  }
  if (Named(sdlRenderDriver)) return {Kind::Gpu, std::string("SDL_RENDER_DRIVER=") + sdlRenderDriver + " names it"};
  // An unknown OpenGL is not taken for a software one: the choice stays with the GPU renderer.
  if (glRenderer.empty()) {
    std::string why = probeError.empty() ? "no answer" : std::string(probeError);
    return {Kind::Gpu, "OpenGL did not say what it is (" + why + "), so SDL picks"};
  }
  if (IsSoftwareRasteriser(glRenderer))
    return {Kind::Software, "the only OpenGL here is " + std::string(glRenderer) + ", a software rasteriser"};
  return {Kind::Gpu, "OpenGL here is " + std::string(glRenderer)};
}

}  // namespace engine
