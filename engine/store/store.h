#pragma once
// The persistent key-value store: everything the game remembers between launches.
#include <string>
#include <vector>

namespace engine {

// One stored entry as text: integers in decimal, strings as they were stored.
struct StoreEntry {
  std::string key;
  std::string value;

  bool operator==(const StoreEntry&) const = default;
};

// Named 32-bit integers and strings in one flat namespace: writing a key as one type replaces it as the other.
// Nothing here throws or fails from the caller's point of view; trouble is logged and reads fall back to defaults.
class Store {
 public:
  virtual ~Store() = default;

  // Absent, stored as a string, or damaged (not a 32-bit integer) -> 0.
  virtual int GetInt(const std::string& key) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  // Absent, or stored as anything but a string -> defaultValue.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteAll() = 0;
  // Every entry, sorted by key (byte order).
  virtual std::vector<StoreEntry> Entries() = 0;
};

}  // namespace engine
