#pragma once
// The persistent key-value store: everything the game remembers between launches.
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One stored entry as text: integers in decimal, strings as they were stored.
struct StoreEntry {
  std::string key;
  std::string value;

  bool operator==(const StoreEntry&) const = default;
};

// One value to write: a 32-bit integer or a string.
struct StoreWrite {
  std::string key;
  std::variant<int, std::string> value;
};

// Named 32-bit integers and strings in one flat namespace: writing a key as one type replaces it as the other.
// Nothing here throws; trouble is logged and reads fall back to defaults.
class Store {
 public:
  virtual ~Store() = default;

  // Absent, stored as a string, or damaged (not a 32-bit integer) -> 0.
  virtual int GetInt(const std::string& key) = 0;
  // Absent, or stored as anything but a string -> defaultValue.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;

  // Writes `writes` in their order, all of them or none (one transaction). True when they landed. False when
  // they could not be written now (another program holds the file, the disk is full): they are kept, read back
  // as written, and written again before any later write, or at the next launch.
  virtual bool Write(const std::vector<StoreWrite>& writes) = 0;
  bool SetInt(const std::string& key, int value) { return Write({{key, value}}); }
  bool SetString(const std::string& key, const std::string& value) { return Write({{key, value}}); }

  virtual void DeleteAll() = 0;
  // Every entry, sorted by key (byte order).
  virtual std::vector<StoreEntry> Entries() = 0;
};

}  // namespace engine
