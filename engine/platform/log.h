#pragma once
// The diagnostic log: plain text lines to stderr, and to the log file of the launch (log_file.h) while one is
// open. Tests capture it to check the game's log lines.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line to the log (stderr and the log file, or every active capture).
void Log(std::string_view line);
// Where lines go besides stderr (LogFile sets it); nullptr for none. Each line is flushed, so a crash keeps it.
void SetLogFile(std::FILE* file);

// While alive, every log line is also kept here (and not echoed unless asked), so a test can read it.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines_;
  bool echo_;
  LogCapture* previous_;
};

}  // namespace engine
