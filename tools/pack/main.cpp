// zephyrion-pack: inspect, unpack and repack the image lists (.dxg) and the sound list
// (.dxw) of the Data folder.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/file_io.hpp"
#include "tools/pack/asset_list.hpp"
#include "tools/pack/list_view.hpp"
#include "tools/pack/manifest.hpp"

namespace {

using namespace zephyrion::pack;

// The exit statuses let a script tell a command that ran and failed (1) from a command line that
// was not understood (2).
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Builds the list in memory and compares kinds before it writes, so a mismatch leaves the target
// file untouched.
void PackInto(const std::filesystem::path& dir, const std::filesystem::path& file) {
  const AssetList list = Pack(dir);
  const std::optional<ListKind> extensionKind = KindFromExtension(file);
  // Only an extension of the other kind is refused: an image manifest packed to "a.dxw" throws,
  // while "a.bin" is accepted.
  if (extensionKind && *extensionKind != list.kind) {
    throw std::runtime_error("the manifest holds " + std::string(KindName(list.kind)) + " but '" +
                             file.string() + "' has the extension of the other kind");
  }
  try {
    SaveAssetList(list, file);
  } catch (const zephyrion::AssetFormatError& e) {
    // The error concerns what the folder holds, so the message names the folder and not the file
    // being written. Other exceptions pass through unchanged.
    throw std::runtime_error("cannot pack '" + dir.string() + "': " + e.what());
  }
}

// Sets up the command line, parses it and carries out the one command chosen. Usage errors are
// answered here with a status, while failures of the command itself leave as exceptions for main
// to report.
int Run(int argc, char** argv) {
  CLI::App app{"", "zephyrion-pack"};
  const std::string usage =
      "Usage: zephyrion-pack list [--json] FILE\n"
      "       zephyrion-pack unpack FILE DIR\n"
      "       zephyrion-pack pack DIR FILE";
  zephyrion::UseHelpFormat(app, usage, 14);
  app.description(
      "Inspects, unpacks and packs the image lists (.dxg) and the sound list (.dxw) of\n"
      "the Data folder. FILE is an image list or a sound list; its kind is read from\n"
      "the file's magic.");
  app.set_help_flag("-h,--help", "show this text (COMMAND --help: the command's own)");
  app.require_subcommand(1);
  // The commands can share these because only one is parsed per run. CLI11 keeps references to
  // them, so they must outlive app.parse.
  std::string file, dir;
  bool json = false;

  CLI::App* list =
      app.add_subcommand("list",
                         "prints index, name, picture size, pattern size, pattern count and\n"
                         "transparent colour of each image (index, name and length in ms of\n"
                         "each sound); --json prints the same as a JSON array");
  list->add_flag("--json", json, "print a JSON array");
  list->add_option("FILE", file, "the image or sound list")->required()->type_name("");

  CLI::App* unpack =
      app.add_subcommand("unpack",
                         "writes each item to DIR as a PNG or WAV file under a safe file name,\n"
                         "plus manifest.json with the order, names and settings; DIR must not\n"
                         "exist yet or be empty");
  unpack->add_option("FILE", file, "the image or sound list")->required()->type_name("");
  unpack->add_option("DIR", dir, "the folder to write")->required()->type_name("");

  CLI::App* pack =
      app.add_subcommand("pack",
                         "builds FILE from DIR's manifest.json and files; packing what unpack\n"
                         "wrote gives the original file byte for byte");
  pack->add_option("DIR", dir, "the folder that unpack wrote")->required()->type_name("");
  pack->add_option("FILE", file, "the list to write")->required()->type_name("");
  for (CLI::App* command : {list, unpack, pack}) {
    // Takes the command's own line out of the common usage text, so for pack the result is "Usage:
    // zephyrion-pack pack DIR FILE". A new command needs a line there too: otherwise find gives
    // npos and substr throws.
    const size_t line = usage.find("zephyrion-pack " + command->get_name());
    // The last usage line has no newline, so the length comes out far too large and substr cuts it
    // at the end of the text.
    zephyrion::UseHelpFormat(*command,
                             "Usage: " + usage.substr(line, usage.find('\n', line) - line), 17);
    command->set_help_flag("-h,--help", "show this text");
  }

  const auto known = [&](const char* name) {
    return std::ranges::any_of(std::array{list, unpack, pack},
                               [name](const CLI::App* c) { return c->check_name(name); });
  };
  // Names a mistyped command before CLI11 sees it. An argument that starts with '-' is left to the
  // parser, since it may be --help, and so is a call without arguments.
  if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
    std::cerr << "zephyrion-pack: unknown command '" << argv[1] << "'\n\n" << usage << '\n';
    return kUsageError;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp is itself a ParseError, so it has to be caught first. exit prints the help text
    // and returns 0, which keeps a request for help from counting as a usage error.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "zephyrion-pack: " << e.what() << "\n\n" << usage << '\n';
    return kUsageError;
  }
  if (list->parsed()) {
    const AssetList assets = LoadAssetList(file);
    json ? PrintJson(assets, std::cout) : PrintTable(assets, std::cout);
  } else if (unpack->parsed()) {
    const AssetList assets = LoadAssetList(file);
    Unpack(assets, dir);
    const size_t count =
        assets.kind == ListKind::kImages ? assets.images.size() : assets.sounds.size();
    std::cout << "unpacked " << count << ' ' << KindName(assets.kind) << " into " << dir << '\n';
  } else {
    // require_subcommand(1) lets exactly one command through, so only pack is left here.
    PackInto(dir, file);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int status = Run(argc, argv);
    // Stands inside the try, so an exception thrown while finishing the output is also reported
    // and ends with status 1.
    zephyrion::FinishStandardOutput();
    return status;
  } catch (const std::exception& e) {
    // Errors go to standard error, so JSON piped from standard output is not mixed with messages.
    std::cerr << "zephyrion-pack: " << zephyrion::FailureText(e) << '\n';
    return kFailed;
  }
}
