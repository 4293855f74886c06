#pragma once
// The log of the last few launches, kept in the data folder so a player can send it with a bug report: while a
// LogFile is open, every log line also goes to "pokko.log" there; at each launch the earlier logs move down one
// ("pokko.1.log" is the launch before, and so on) and the oldest beyond `keep` is removed.
//   engine::LogFile logFile(dataDir);   // for the whole run
// A folder that cannot be written leaves the game running with its log on stderr only.
#include <cstdio>
#include <filesystem>

namespace engine {

class LogFile {
 public:
  static constexpr int kKeep = 5;  // this launch and the four before it

  explicit LogFile(const std::filesystem::path& folder, int keep = kKeep);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  static std::filesystem::path NameOf(const std::filesystem::path& folder, int age);  // 0: this launch

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine
