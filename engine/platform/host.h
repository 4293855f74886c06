#pragma once
// What differs between the systems the game runs on: the desktop, and a web page (with its node twin that CI
// replays runs on). The rest of the engine and the app ask here instead of asking how they were built; each
// build links one of desktop/host.cpp and web/host.cpp.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/renderer_choice.h"

namespace engine::host {

// The content shipped with the game: the folder beside the binary on the desktop, the packed folder in a page.
std::filesystem::path BuiltInContentDir();

// Runs `step` once a frame until it returns false, then returns `finish()`. The desktop, and every headless run,
// loop right here. A page must give each frame back to the browser: there `step` becomes the page's frame
// callback and this returns 0 at once, so whatever `step` and `finish` use has to outlive the caller; the page
// hears the exit code from `finish` when the game ends.
int RunFrameLoop(bool headless, std::function<bool()> step, std::function<int()> finish);

// What main returns, passed on as the exit code. A page hears it when the game ended before its frame loop began
// (a bad option, a content error at launch), which would otherwise leave it blank.
int MainEnds(int code);

// The host shows each frame when it is ready and no frame may sleep (a page: the browser calls every frame and
// stands still while one runs). The desktop paces and idles its own loop.
bool FramesPacedByHost();

// The window's renderer when the player names none: the desktop looks at what its OpenGL is (Auto: the software
// renderer where OpenGL is only a software rasteriser); a page always draws with its WebGL (Gpu), never probing.
RendererRequest DefaultRendererRequest();

// The screen is made to be touched: the on-screen controls show before the player has pressed anything.
bool TouchFirst();

// Opens the address with the system's URL handler (no shell involved). Returns an empty string, or what went
// wrong.
std::string OpenInUrlHandler(const std::string& address);

// Files in the data folder were just written (a save point committed). A page copies its data folder to the
// browser's lasting storage; the desktop's files already are lasting.
void DataFolderWritten();

}  // namespace engine::host
