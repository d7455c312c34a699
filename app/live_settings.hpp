// The settings in play: as the window and the form have them now (what settings.ini said,
// what the command line said for this run alone, and what the player has changed since),
// changed at once where the player changes them and kept in settings.ini. A value that the
// command line set and the player left alone is never written.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings.hpp"

namespace zephyrion {

class Host;
class Storage;
class TForm1;

class LiveSettings {
 public:
  LiveSettings(Host& host, TForm1& form, Storage& storage);

  // The values in play.
  Settings InPlay() const;
  // Puts the value of one key of the file (as `changed` has it) into play, and into the file.
  void Change(std::string_view key, const Settings& changed);
  // Why the file could not be written, once it could not; empty while it could.
  const std::string& SaveProblem() const { return saveProblem_; }

 private:
  Host& host_;
  TForm1& form_;
  Storage& storage_;
  std::string saveProblem_;
};

}  // namespace zephyrion
