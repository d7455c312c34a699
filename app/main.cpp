// The program entry: reads the command line, opens the window, creates the form and runs
// the message loop until the form closes.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/main_form.hpp"
#include "platform/paths.hpp"
#include "platform/sdl_host.hpp"

int main(int argc, char** argv) {
  using namespace zephyrion;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "zephyrion: " << line.error << "\n\n" << Usage();
    return 2;
  }
  if (line.help) {
    std::cout << Usage();
    return 0;
  }
  if (line.version) {
    std::cout << "zephyrion " << ZEPHYRION_VERSION << '\n';
    return 0;
  }
  try {
    SdlHost host({.scale = line.scale, .fullScreen = line.fullScreen});
    TForm1 form(host, {.dataDir = line.dataDir.empty() ? DefaultDataDir()
                                                       : std::filesystem::path(line.dataDir),
                       .fullScreen = line.fullScreen,
                       .seed = line.seed});
    // After a failed load the message has been shown; the form closes at once.
    if (form.LoadFailed) return 1;
    host.Run();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: " << e.what() << '\n';
    return 1;
  }
}
