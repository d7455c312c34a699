// zephyrion-assetgen: draws every picture of the game and writes the Data folder.
//
//   zephyrion-assetgen --data DIR --music-source DIR   the whole Data folder
//                      [--web-data DIR]               and the web page's (lighter music)
//   zephyrion-assetgen --images-only --data DIR        only the six image lists
//   zephyrion-assetgen --contact-sheet FILE            every image item on one PNG
//   zephyrion-assetgen --icons DIR                     the desktop icon in three sizes
//
// The options combine; the pictures are drawn once.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/cli.hpp"
#include "tools/assetgen/contact_sheet.hpp"
#include "tools/assetgen/data_folder.hpp"
#include "tools/assetgen/icon.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace {

struct Options {
  std::optional<std::filesystem::path> dataDir, musicSource, webDataDir, contactSheet, icons;
  bool imagesOnly = false;
};

// The options, or nothing (after saying why) when they are wrong; exits after --help.
std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  CLI::App app{"", "zephyrion-assetgen"};
  zephyrion::UseHelpFormat(
      app,
      "Usage: zephyrion-assetgen --data DIR --music-source DIR [--web-data DIR]\n"
      "       zephyrion-assetgen --data DIR --images-only\n"
      "       zephyrion-assetgen --contact-sheet FILE\n"
      "       zephyrion-assetgen --icons DIR",
      22);
  app.description(
      "Draws every picture of the game, synthesizes its sounds and renders its music,\n"
      "and writes them; the options combine, and the pictures are drawn once.");
  app.set_help_flag("-h,--help", "show this text");
  CLI::Option* data =
      app.add_option("--data", options.dataDir, "write the Data folder's files into DIR")
          ->type_name("DIR");
  CLI::Option* music = app.add_option("--music-source", options.musicSource,
                                      "the music's note files (tools/assetgen/music)")
                           ->type_name("DIR");
  CLI::Option* web =
      app.add_option("--web-data", options.webDataDir,
                     "the web page's Data folder into DIR too (its music at a lower bit rate)")
          ->type_name("DIR");
  CLI::Option* imagesOnly =
      app.add_flag("--images-only", options.imagesOnly, "write only the six image lists");
  CLI::Option* sheet =
      app.add_option("--contact-sheet", options.contactSheet, "every image item on one PNG picture")
          ->type_name("FILE");
  CLI::Option* icons =
      app.add_option("--icons", options.icons, "the desktop icon in three sizes, into DIR")
          ->type_name("DIR");
  try {
    app.parse(argc, argv);
    if (data->count() && music->count() == imagesOnly->count()) {
      throw CLI::ParseError("--data takes --music-source DIR or --images-only", 2);
    }
    if ((music->count() || imagesOnly->count()) && !data->count()) {
      throw CLI::ParseError("--music-source and --images-only go with --data", 2);
    }
    if (web->count() && !music->count()) {
      throw CLI::ParseError("--web-data goes with --data and --music-source", 2);
    }
    if (!data->count() && !sheet->count() && !icons->count()) {
      throw CLI::ParseError("nothing to write: --data, --contact-sheet or --icons", 2);
    }
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    std::exit(0);
  } catch (const CLI::ParseError& e) {
    std::cerr << "zephyrion-assetgen: " << e.what() << "\n\n" << app.help();
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) return 2;
    namespace ag = zephyrion::assetgen;
    const std::vector<ag::ImageListFile> lists = ag::MakeImageLists();
    if (options->dataDir) {
      ag::WriteImageLists(lists, *options->dataDir);
      if (options->webDataDir) ag::WriteImageLists(lists, *options->webDataDir);
      if (!options->imagesOnly) {
        ag::WriteSoundsAndMusic(*options->musicSource, *options->dataDir, options->webDataDir);
      }
    }
    if (options->contactSheet) ag::WriteContactSheet(lists, *options->contactSheet);
    if (options->icons) ag::WriteIcons(*options->icons);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
