#include "tools/pilot/forked_trials.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace zephyrion {
namespace {

// A child shares the parent's open files and their read positions: the font that the
// text renderer reads its glyphs from on demand would be read by several children at
// once. The child reopens every file it only reads, at the same position.
void ReopenReadOnlyFiles() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return;
  std::vector<int> fds;
  while (const dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    if (fd > 2 && fd != dirfd(dir)) fds.push_back(fd);
  }
  closedir(dir);
  for (const int fd : fds) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if ((fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY) continue;
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path.data(), path.size() - 1);
    if (length <= 0) continue;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const int copy = open(path.data(), O_RDONLY | O_CLOEXEC);
    if (copy < 0) continue;
    lseek(copy, at, SEEK_SET);
    dup2(copy, fd);
    close(copy);
  }
}

// A child has only the thread that forked it: a lock that another thread held at that
// moment (the picture decoder's, SDL's) would never be released in the child. The game's
// helper threads end once their work is done, so the trials wait for that.
void WaitUntilSingleThreaded() {
  for (;;) {
    int threads = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
      while (const dirent* entry = readdir(dir))
        threads += entry->d_name[0] != '.';
      closedir(dir);
    }
    if (threads <= 1) return;
    usleep(10'000);
  }
}

}  // namespace

std::vector<double> RunForkedTrials(int count, int jobs, const std::function<double(int)>& trial) {
  constexpr double kLowest = std::numeric_limits<double>::lowest();
  std::vector<double> results(count, kLowest);
  struct Child {
    int trial;
    int pipe;
  };
  std::map<pid_t, Child> running;
  auto reapOne = [&] {
    int status = 0;
    const pid_t pid = wait(&status);
    const auto it = running.find(pid);
    if (it == running.end()) return;
    double value = kLowest;
    if (read(it->second.pipe, &value, sizeof value) != sizeof value) value = kLowest;
    close(it->second.pipe);
    results[it->second.trial] = value;
    running.erase(it);
  };
  WaitUntilSingleThreaded();
  int next = 0;
  while (next < count || !running.empty()) {
    if (next >= count || static_cast<int>(running.size()) >= jobs) {
      reapOne();
      continue;
    }
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) throw std::runtime_error("cannot make a pipe");
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
      close(fds[0]);
      ReopenReadOnlyFiles();
      const double value = trial(next);
      const bool written = write(fds[1], &value, sizeof value) == sizeof value;
      _exit(written ? 0 : 1);  // no destructors: the parent's threads are not here
    }
    close(fds[1]);
    running[pid] = {next, fds[0]};
    ++next;
  }
  return results;
}

}  // namespace zephyrion
