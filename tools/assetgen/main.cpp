// zephyrion-assetgen: draws every picture of the game and writes the Data folder.
//
//   zephyrion-assetgen --data DIR --music-source DIR   the whole Data folder
//   zephyrion-assetgen --images-only --data DIR        only the six image lists
//   zephyrion-assetgen --contact-sheet FILE            every image item on one PNG
//   zephyrion-assetgen --icons DIR                     the desktop icon in three sizes
//
// The options combine; the pictures are drawn once.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "tools/assetgen/contact_sheet.hpp"
#include "tools/assetgen/data_folder.hpp"
#include "tools/assetgen/icon.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace {

struct Options {
  std::optional<std::filesystem::path> dataDir, musicSource, contactSheet, icons;
  bool imagesOnly = false;
};

int Usage() {
  std::cerr << "usage: zephyrion-assetgen [--data DIR (--music-source DIR | --images-only)]"
               " [--contact-sheet FILE] [--icons DIR]\n";
  return 2;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--images-only") {
      options.imagesOnly = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::filesystem::path value = argv[++i];
    if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--music-source") {
      options.musicSource = value;
    } else if (arg == "--contact-sheet") {
      options.contactSheet = value;
    } else if (arg == "--icons") {
      options.icons = value;
    } else {
      return std::nullopt;
    }
  }
  const bool soundsNamed = options.musicSource.has_value() || options.imagesOnly;
  if (options.dataDir.has_value() != soundsNamed) return std::nullopt;
  if (!options.dataDir && !options.contactSheet && !options.icons) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) return Usage();
  try {
    namespace ag = zephyrion::assetgen;
    const std::vector<ag::ImageListFile> lists = ag::MakeImageLists();
    if (options->dataDir) {
      ag::WriteImageLists(lists, *options->dataDir);
      if (!options->imagesOnly) ag::WriteSoundsAndMusic(*options->musicSource, *options->dataDir);
    }
    if (options->contactSheet) ag::WriteContactSheet(lists, *options->contactSheet);
    if (options->icons) ag::WriteIcons(*options->icons);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
