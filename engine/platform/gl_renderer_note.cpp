#include "engine/platform/gl_renderer_note.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/platform/file_reader.h"
#include "engine/platform/private_files.h"

namespace engine {

namespace {
// What picks the OpenGL a window gets, besides the files: the display and the values drivers read.
constexpr const char* kEnvironment[] = {
    "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_OPENGL_LIBRARY", "LIBGL_ALWAYS_SOFTWARE",
    "LIBGL_ALWAYS_INDIRECT", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "DRI_PRIME", "__GLX_VENDOR_LIBRARY_NAME",
    "__EGL_VENDOR_LIBRARY_FILENAMES", "__NV_PRIME_RENDER_OFFLOAD"};
constexpr const char* kDeviceFolder = "/dev/dri";
constexpr const char* kRendererLine = "renderer ";

// "file size mtime", or "file -" when it is not there.
std::string FileFact(const std::string& file) {
  struct stat s {};
  if (stat(file.c_str(), &s) != 0) return file + " -";
  return file + " " + std::to_string(s.st_size) + " " + std::to_string(s.st_mtim.tv_sec) + "." +
         std::to_string(s.st_mtim.tv_nsec);
}

// "device number", or "device -": a device node's times change as it is used.
std::string DeviceFact(const std::string& device) {
  struct stat s {};
  if (stat(device.c_str(), &s) != 0) return device + " -";
  return device + " " + std::to_string(static_cast<unsigned long long>(s.st_rdev));
}

// The facts of today that do not come from the probe, one a line.
std::vector<std::string> MachineFacts() {
  std::vector<std::string> facts;
  for (const char* name : kEnvironment) {
    const char* value = std::getenv(name);
    facts.push_back(std::string("env ") + name + (value ? "=" + std::string(value) : " unset"));
  }
  std::vector<std::string> devices;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kDeviceFolder, ec)) devices.push_back(entry.path());
  for (const char* nvidia : {"/dev/nvidia0", "/dev/nvidiactl"}) devices.push_back(nvidia);
  std::sort(devices.begin(), devices.end());
  for (const std::string& d : devices) facts.push_back("dev " + DeviceFact(d));
  return facts;
}
}  // namespace

std::optional<std::string> RememberedGlRenderer(const std::filesystem::path& note) {
  FileContents text = ReadWholeFile(note, FileKind::kMachineNote);
  if (!text.ok()) return std::nullopt;
  std::istringstream lines(text.bytes);
  std::string first, line;
  if (!std::getline(lines, first) || first.rfind(kRendererLine, 0) != 0) return std::nullopt;
  std::vector<std::string> facts;
  while (std::getline(lines, line)) {
    if (line.rfind("lib ", 0) == 0) {
      // "lib FILE SIZE MTIME": the file must still be the one the probe loaded.
      const std::string fact = line.substr(4);
      const std::string file = fact.substr(0, fact.find(' '));
      if (FileFact(file) != fact) return std::nullopt;
    } else {
      facts.push_back(line);
    }
  }
  if (facts != MachineFacts()) return std::nullopt;
  std::string name = first.substr(std::string(kRendererLine).size());
  if (name.empty()) return std::nullopt;
  return name;
}

std::string RememberGlRenderer(const std::filesystem::path& note, const std::string& renderer,
                               const std::vector<std::string>& libraries) {
  if (renderer.empty() || renderer.find('\n') != std::string::npos) return "no name to remember";
  std::string text = kRendererLine + renderer + "\n";
  for (const std::string& fact : MachineFacts()) text += fact + "\n";
  for (const std::string& file : libraries)
    if (file.find(' ') == std::string::npos && file.find('\n') == std::string::npos) text += "lib " + FileFact(file) + "\n";
  std::string error;
  WriteFileWhole(note, text, error);
  return error;
}

}  // namespace engine
