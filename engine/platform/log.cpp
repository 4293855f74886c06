#include "engine/platform/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* activeCapture = nullptr;
}

void Log(std::string_view line) {
  if (activeCapture) {
    activeCapture->lines_.emplace_back(line);
    if (!activeCapture->echo_) return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
