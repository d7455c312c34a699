// Where the installed game finds its Data folder, wherever a package put it.
#include "platform/paths.hpp"

#include <gtest/gtest.h>

namespace zephyrion {
namespace {

TEST(Paths, TheInstalledDataFolderIsFoundFromTheProgramsFolder) {
  struct Case {
    const char *exeDir, *installed, *data;
  };
  for (const Case& c :
       {Case{"/usr/local/bin", "../share/zephyrion", "/usr/local/share/zephyrion/Data"},
        Case{"/usr/games", "../share/games/zephyrion", "/usr/share/games/zephyrion/Data"},
        Case{"/opt/z/bin", "/usr/share/games/zephyrion", "/usr/share/games/zephyrion/Data"}}) {
    EXPECT_EQ(InstalledDataDir(c.exeDir, c.installed), c.data) << c.exeDir << " + " << c.installed;
  }
}

}  // namespace
}  // namespace zephyrion
