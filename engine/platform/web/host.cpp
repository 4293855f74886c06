// A web page (and the node twin of the same build, which runs headless for CI): the packed content folder, the
// browser's frame callback, the browser's own way of opening addresses, and a data folder that lives in memory
// and is copied to IndexedDB (data_folder.js).
#include "engine/platform/host.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

namespace engine::host {

namespace {

EM_JS(int, RunsInPage, (), { return ENVIRONMENT_IS_WEB ? 1 : 0; });
EM_JS(void, TellPageGameEnded, (int code), { if (Module.onGameEnded) Module.onGameEnded(code); });
EM_JS(void, TellPageDataWritten, (), { if (Module.pokkoDataWritten) Module.pokkoDataWritten(); });
// A file of the page's own file system (the local analytics' events, say) has no address a browser can open:
// its text opens in a new tab instead.
EM_JS(int, OpenFileInNewTab, (const char* fileUrl), {
  var path = decodeURIComponent(UTF8ToString(fileUrl).slice('file://'.length));
  var text;
  try {
    text = FS.readFile(path, { encoding: 'utf8' });
  } catch (e) {
    text = 'Nothing has been recorded in this browser yet.';
  }
  var address = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
  return window.open(address, '_blank') ? 1 : 0;
});

bool InPage() {
  static const bool page = RunsInPage() != 0;
  return page;
}

bool loopRunning = false;  // the browser calls the game's frames

struct FrameLoop {
  std::function<bool()> step;
  std::function<int()> finish;
};

void RunOneFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  if (loop->step()) return;
  emscripten_cancel_main_loop();
  loopRunning = false;
  std::unique_ptr<FrameLoop> ended(loop);
  int code = ended->finish();
  DataFolderWritten();  // whatever the last frames wrote
  TellPageGameEnded(code);
}

}  // namespace

std::filesystem::path BuiltInContentDir() { return "/content"; }

int RunFrameLoop(bool headless, std::function<bool()> step, std::function<int()> finish) {
  if (headless || !InPage()) {
    while (step()) {
    }
    return finish();
  }
  // The browser calls a frame at each display refresh (0: its own rate) and nothing here waits: the game's
  // state lives in `FrameLoop`, not on the caller's stack, which is gone once this returns.
  loopRunning = true;
  emscripten_set_main_loop_arg(RunOneFrame, new FrameLoop{std::move(step), std::move(finish)}, 0, 0);
  return 0;
}

int MainEnds(int code) {
  if (InPage() && !loopRunning) TellPageGameEnded(code);
  return code;
}

bool FramesPacedByHost() { return InPage(); }

// The canvas has its WebGL; there is no other process to ask anything of.
RendererRequest DefaultRendererRequest() { return RendererRequest::Gpu; }

bool TouchFirst() { return InPage(); }

std::string OpenInUrlHandler(const std::string& address) {
  // A new tab; the press that asked for it is recent enough for the browser to allow one.
  if (address.starts_with("file://"))
    return OpenFileInNewTab(address.c_str()) ? std::string() : "the browser refused a new tab";
  return SDL_OpenURL(address.c_str()) == 0 ? std::string() : SDL_GetError();
}

void DataFolderWritten() { TellPageDataWritten(); }

}  // namespace engine::host
