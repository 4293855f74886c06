#pragma once
// Which SDL renderer a window draws with, and why (the log says both).
//
// Where the only OpenGL is a software rasteriser (Mesa's llvmpipe, softpipe or swrast: a virtual display, a machine
// without a graphics driver), SDL's OpenGL renderer spends most of a core rasterising what SDL's software renderer
// draws for a fraction of it, straight into the window's surface. So by itself the game draws with the software
// renderer there and with the GPU renderer everywhere else, unless the player (--renderer) or the environment
// (POKKO_RENDERER, or SDL's own SDL_RENDER_DRIVER) asks for one.
//
//   RendererRequest r = ParseRendererRequest("auto").value();
//   if (NeedsGlProbe(r, getenv("SDL_RENDER_DRIVER"))) ... GlProbe (gl_probe.h) tells what the OpenGL is ...
//   RendererChoice c = ChooseRenderer(r, getenv("SDL_RENDER_DRIVER"), glRendererName);
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererRequest { Auto, Gpu, Software };

// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);

struct RendererChoice {
  enum class Kind {
    Gpu,       // SDL's accelerated renderer (the one SDL_RENDER_DRIVER names, if set), vsynced
    Software,  // SDL's software renderer drawing into the window's own surface: no OpenGL loaded at all
  };
  Kind kind = Kind::Gpu;
  std::string reason;  // for the log: "the only OpenGL here is llvmpipe ..., a software rasteriser"
};

// Mesa's software rasterisers, by the name OpenGL gives itself (GL_RENDERER).
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether the choice depends on what the OpenGL is (worth starting a probe for).
bool NeedsGlProbe(RendererRequest request, const char* sdlRenderDriver);

// `sdlRenderDriver`: the environment's SDL_RENDER_DRIVER (null or empty when unset). `glRenderer`: what the OpenGL
// calls itself, or empty when that is unknown, with `probeError` saying why.
RendererChoice ChooseRenderer(RendererRequest request, const char* sdlRenderDriver, std::string_view glRenderer,
                              std::string_view probeError = {});

}  // namespace engine
