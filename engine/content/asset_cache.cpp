/*
 * Turns content paths into files under the root and reads them as text. Exists and ReadText both
 * go through Resolve, so a refused path throws ContentError from either, while Exists answers
 * false for a missing file.
 */
#include "engine/content/asset_cache.h"

#include "engine/content/content_error.h"
#include "engine/platform/file_reader.h"

namespace engine {

std::filesystem::path AssetCache::Resolve(const std::string& contentPath) const {
  std::filesystem::path relative(contentPath);
  if (contentPath.empty() || relative.is_absolute())
    throw ContentError(contentPath, "", "asset paths are relative to the content folder");
  // Compares whole path parts: `a/../b.json` is refused, `a..b/c.json` passes.
  for (const auto& part : relative)
    if (part == "..") throw ContentError(contentPath, "", "asset paths may not leave the content folder");
  return root_ / relative;
}

bool AssetCache::Exists(const std::string& contentPath) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(contentPath), ec);
}

std::string AssetCache::ReadText(const std::string& contentPath) const {
  FileContents text = ReadWholeFile(Resolve(contentPath), FileKind::kContent);
  if (!text.ok()) throw ContentError(contentPath, "", text.error + " (looked in " + root_.string() + ")");
  return std::move(text.bytes);
}

}  // namespace engine
