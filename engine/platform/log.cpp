/*
 * Cuts an overlong line, then gives it to the newest live capture or, failing that, to stderr and
 * the log file. Captures form a stack: each remembers the one before it and puts it back when
 * destroyed, so they must end in the reverse order of their making.
 */
#include "engine/platform/log.h"

#include <cstdio>

#include "engine/platform/message_text.h"

namespace engine {
namespace {
constexpr std::size_t kMostLine = 2000;
LogCapture* activeCapture = nullptr;
std::FILE* logFile = nullptr;
}  // namespace

void SetLogFile(std::FILE* file) { logFile = file; }

void Log(std::string_view whole) {
  // A line quoting a huge value (a name from a bad file) stays a line a person can read.
  const std::string shortened = whole.size() > kMostLine ? ShortenedMiddle(whole, kMostLine) : std::string();
  const std::string_view line = shortened.empty() ? whole : std::string_view(shortened);
  if (activeCapture) {
    activeCapture->lines_.emplace_back(line);
    // A silent capture ends the line's journey here: neither stderr, the log file nor an outer
    // capture gets it.
    if (!activeCapture->echo_) return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (logFile) {
    std::fprintf(logFile, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(logFile);
  }
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
