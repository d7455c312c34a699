// The replays, over the frozen title: the table of the ten best games, then the games kept
// (newest first) with their date, score, how far they went and how long they lasted; a
// file that cannot be read is listed with the reason and never stops the list. Up and down
// choose, Z watches the chosen game, Del deletes its replay (after a yes), Esc goes back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "platform/panel.hpp"
#include "platform/replay_shelf.hpp"
#include "platform/score_table.hpp"

namespace zephyrion {

class Host;

class ReplaysPanel : public Panel {
 public:
  // `shown`: the look and language that the game is watched in.
  ReplaysPanel(Host& window, ReplayShelf shelf, Storage& scores, FormOptions shown);

  void Draw(Surface& surface) override;
  bool Handle(const PanelInput& input) override;

 private:
  struct Row {
    std::string text;
    std::string replay;  // the file watched from it; empty: none
    bool heading = false;
  };
  void Read();
  void Watch(const std::string& replay);
  void Delete(const std::string& replay);

  Host& window_;
  ReplayShelf shelf_;
  Storage& scores_;
  FormOptions shown_;
  std::vector<Row> rows_;
  size_t chosen_ = 0;
  size_t first_ = 0;     // the first row shown
  bool asking_ = false;  // whether to delete the chosen replay
  std::string said_;
};

}  // namespace zephyrion
