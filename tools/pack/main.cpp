// zephyrion-pack: inspect, unpack and repack the image lists (.dxg) and the sound list
// (.dxw) of the Data folder.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/asset_list.hpp"
#include "tools/pack/list_view.hpp"
#include "tools/pack/manifest.hpp"

namespace {

using namespace zephyrion::pack;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: zephyrion-pack list [--json] FILE\n"
    "       zephyrion-pack unpack FILE DIR\n"
    "       zephyrion-pack pack DIR FILE\n"
    "\n"
    "FILE is an image list (.dxg) or a sound list (.dxw); its kind is read from the\n"
    "file's magic.\n"
    "\n"
    "  list     prints index, name, picture size, pattern size, pattern count and\n"
    "           transparent colour of each image (index, name and length in ms of each\n"
    "           sound); --json prints the same as a JSON array.\n"
    "  unpack   writes each item to DIR as a PNG or WAV file under a safe file name,\n"
    "           plus manifest.json with the order, names and settings. DIR must not\n"
    "           exist yet or be empty.\n"
    "  pack     builds FILE from DIR's manifest.json and files; packing what unpack\n"
    "           wrote gives the original file byte for byte.\n";

int Usage(const std::string& problem) {
  std::cerr << "zephyrion-pack: " << problem << "\n" << kUsage;
  return kUsageError;
}

void PackInto(const std::filesystem::path& dir, const std::filesystem::path& file) {
  const AssetList list = Pack(dir);
  const std::optional<ListKind> extensionKind = KindFromExtension(file);
  if (extensionKind && *extensionKind != list.kind) {
    throw std::runtime_error("the manifest holds " + std::string(KindName(list.kind)) + " but '" +
                             file.string() + "' has the extension of the other kind");
  }
  try {
    SaveAssetList(list, file);
  } catch (const zephyrion::AssetFormatError& e) {
    throw std::runtime_error("cannot pack '" + dir.string() + "': " + e.what());
  }
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "list") {
    const bool json = args.size() == 3 && args[1] == "--json";
    if (args.size() != 2 && !json) return Usage("list takes [--json] FILE");
    const AssetList list = LoadAssetList(args.back());
    json ? PrintJson(list, std::cout) : PrintTable(list, std::cout);
    return 0;
  }
  if (command == "unpack") {
    if (args.size() != 3) return Usage("unpack takes FILE DIR");
    const AssetList list = LoadAssetList(args[1]);
    Unpack(list, args[2]);
    const size_t count = list.kind == ListKind::kImages ? list.images.size() : list.sounds.size();
    std::cout << "unpacked " << count << ' ' << KindName(list.kind) << " into " << args[2] << '\n';
    return 0;
  }
  if (command == "pack") {
    if (args.size() != 3) return Usage("pack takes DIR FILE");
    PackInto(args[1], args[2]);
    return 0;
  }
  return Usage("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run({argv + 1, argv + argc});
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-pack: " << e.what() << '\n';
    return kFailed;
  }
}
