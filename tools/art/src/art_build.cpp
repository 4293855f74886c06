/*
 * Turns the data folder into written sheets and tilesets, and keeps the results by name for later
 * steps. Run makes four passes whose order matters: hand-drawn sheets, tile libraries, tilesets
 * that look up a library by name, then painted pictures, which are handed the sheets gathered so
 * far. The sheet map in the result is the shared state, so a pass finds only what an earlier step
 * has stored. The first fault ends the run as an exception, and files written before it stay on
 * disk.
 */
#include "art_build.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "arcade_painter.h"
#include "art_error.h"
#include "drifts_painter.h"
#include "hills_painter.h"
#include "palette.h"
#include "peaks_painter.h"
#include "sheet_writer.h"
#include "sky_painter.h"
#include "spires_painter.h"
#include "sprite_script.h"
#include "text_file.h"
#include "title_card_painter.h"

namespace art {

namespace fs = std::filesystem;

namespace {

// Files of one extension in a folder, sorted so every run writes in the same order.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  // A missing folder counts as an empty one, so a data set may leave out sprites, tilesets or
  // painted pictures.
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

nlohmann::json ReadJson(const fs::path& path) {
  try {
    return nlohmann::json::parse(TextFile::Read(path.string()));
  } catch (const nlohmann::json::exception& e) {
    throw ArtError(path.string() + ": " + e.what());
  }
}

// A tileset's tiles as frames, so painted sheets can place tiles by name.
SpriteSheet TilesAsLibrary(const Tileset& tileset) {
  SpriteSheet library;
  library.name = "tiles_" + tileset.name;
  library.written = false;
  for (std::size_t id = 0; id < tileset.tileNames.size(); ++id) {
    const int size = 16;
    // Ids run left to right, then down: with 8 columns, tile 17 is cut from x = 1 * 16 = 16 and y
    // = 2 * 16 = 32.
    const int x = static_cast<int>(id) % tileset.columns * size;
    const int y = static_cast<int>(id) / tileset.columns * size;
    library.frames.push_back({tileset.tileNames[id], tileset.image.Cropped(x, y, size, size), 0.5, 0.0, {}});
  }
  return library;
}

// Only the title painter is given the sheets; the others work from parameters and palette alone.
// An unknown name throws without a file name, which Run adds.
Image Paint(const std::string& painter, const nlohmann::json& params, const Palette& palette,
            const std::map<std::string, SpriteSheet>& sheets) {
  if (painter == "sky") return SkyPainter::Paint(params, palette);
  if (painter == "peaks") return PeaksPainter::Paint(params, palette);
  if (painter == "hills") return HillsPainter::Paint(params, palette);
  if (painter == "arcade") return ArcadePainter::Paint(params, palette);
  if (painter == "spires") return SpiresPainter::Paint(params, palette);
  if (painter == "drifts") return DriftsPainter::Paint(params, palette);
  if (painter == "title") return TitleCardPainter::Paint(params, palette, sheets);
  throw ArtError("unknown painter '" + painter + "'");
}

}  // namespace

ArtBuild::Result ArtBuild::Run(const std::string& dataDir, const std::string& outDir) {
  Result result;
  const fs::path data(dataDir);
  const fs::path spritesOut = fs::path(outDir) / "sprites";
  const fs::path tilesetsOut = fs::path(outDir) / "stages" / "tilesets";
  fs::create_directories(spritesOut);
  fs::create_directories(tilesetsOut);

  const Palette palette = Palette::Load((data / "palette.txt").string());

  for (const fs::path& file : FilesIn(data / "sprites", ".txt")) {
    SpriteSheet sheet = SpriteScript::Load(file.string(), palette);
    if (result.sheets.count(sheet.name)) throw ArtError(file.string() + ": sheet '" + sheet.name + "' exists twice");
    if (sheet.written) {
      SheetWriter::Write(sheet, spritesOut.string());
      result.filesWritten += 2;
    }
    // The map copies the name as its key before the assignment moves the sheet out, since
    // std::move by itself moves nothing.
    result.sheets[sheet.name] = std::move(sheet);
  }
  for (const fs::path& file : FilesIn(data / "tilesets", ".txt")) {
    SpriteSheet library = SpriteScript::Load(file.string(), palette);
    result.sheets[library.name] = std::move(library);
  }

  for (const fs::path& file : FilesIn(data / "tilesets", ".json")) {
    // Parsed outside the try, because ReadJson already names the file and the handlers below would
    // name it twice.
    const nlohmann::json params = ReadJson(file);
    try {
      const std::string decorations = params.at("decorations").get<std::string>();
      const auto found = result.sheets.find(decorations);
      if (found == result.sheets.end()) throw ArtError("no library '" + decorations + "'");
      Tileset tileset = TilesetBuilder::Build(params, palette, found->second);
      TilesetBuilder::Write(tileset, tilesetsOut.string());
      result.filesWritten += 2;
      // This must come before the move below, which empties the tileset the library is cropped
      // from.
      result.sheets[TilesAsLibrary(tileset).name] = TilesAsLibrary(tileset);
      result.tilesets[tileset.name] = std::move(tileset);
    } catch (const nlohmann::json::exception& e) {
      throw ArtError(file.string() + ": " + e.what());
    } catch (const ArtError& e) {
      throw ArtError(file.string() + ": " + e.what());
    }
  }

  for (const fs::path& file : FilesIn(data / "painted", ".json")) {
    const nlohmann::json params = ReadJson(file);
    // The object's keys are the sheet names. nlohmann::json keeps them sorted, so pictures are
    // painted in name order, not in the order of the file.
    for (const auto& [name, sheetParams] : params.items()) {
      try {
        SpriteSheet sheet;
        sheet.name = name;
        sheet.pixelsPerUnit = sheetParams.value("pixelsPerUnit", 16);
        sheet.uiScale = sheetParams.value("uiScale", 0);
        Frame frame;
        frame.name = "main";
        frame.image = Paint(sheetParams.at("painter").get<std::string>(), sheetParams, palette, result.sheets);
        if (sheetParams.contains("pivot")) {
          frame.pivotX = sheetParams.at("pivot").at(0).get<double>();
          frame.pivotY = sheetParams.at("pivot").at(1).get<double>();
        }
        // The width has to be read before the frame is moved away. As the row limit, it gives the
        // single frame exactly the room it needs.
        sheet.maxWidth = frame.image.Width();
        sheet.frames.push_back(std::move(frame));
        SheetWriter::Write(sheet, spritesOut.string());
        result.filesWritten += 2;
        result.sheets[name] = std::move(sheet);
      } catch (const nlohmann::json::exception& e) {
        throw ArtError(file.string() + ": " + name + ": " + e.what());
      } catch (const ArtError& e) {
        throw ArtError(file.string() + ": " + name + ": " + e.what());
      }
    }
  }
  return result;
}

}  // namespace art
