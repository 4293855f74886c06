// pokko_art: makes every sprite sheet and tileset of the game from tools/art/data.
// Run by scripts/make-art; its output is committed under content/.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "art_build.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: pokko_art [--data DIR] [--out CONTENT_DIR]\n"); }

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = POKKO_ART_DATA_DIR;
  std::string outDir = "content";
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      outDir = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  try {
    const art::ArtBuild::Result result = art::ArtBuild::Run(dataDir, outDir);
    std::printf("pokko_art: wrote %d files (%zu sheets, %zu tilesets) to %s\n", result.filesWritten,
                result.sheets.size(), result.tilesets.size(), outDir.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pokko_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
