/*
 * Maps content paths to files under the root folder and reads them. Exists and ReadText both go
 * through Resolve, so a refused path throws from either.
 */
#include "engine/content/asset_cache.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"

namespace engine {

std::filesystem::path AssetCache::Resolve(const std::string& contentPath) const {
  std::filesystem::path relative(contentPath);
  if (contentPath.empty() || relative.is_absolute())
    throw ContentError(contentPath, "", "asset paths are relative to the content folder");
  // Even "a/../b" is refused, though it would end up inside the root.
  for (const auto& part : relative)
    if (part == "..") throw ContentError(contentPath, "", "asset paths may not leave the content folder");
  return root_ / relative;
}

bool AssetCache::Exists(const std::string& contentPath) const {
  // With an error code, a failed file check gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(contentPath), ec);
}

std::string AssetCache::ReadText(const std::string& contentPath) const {
  std::ifstream in(Resolve(contentPath), std::ios::binary);
  if (!in) throw ContentError(contentPath, "", "cannot open the file (looked in " + root_.string() + ")");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
