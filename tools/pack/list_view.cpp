/*
 * Renders an AssetList as aligned text columns or as a JSON array. For the table, each item first
 * becomes a row of strings, and PrintColumns then measures them all before it prints the first,
 * since any row may widen a column. Widths are counted in terminal columns rather than bytes, so
 * that names in wide scripts line up. The JSON output takes names and numbers straight from the
 * records, without the table's text formatting.
 */
#include "tools/pack/list_view.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/formats/utf8_text.hpp"
#include "tools/pack/manifest.hpp"

namespace zephyrion::pack {
namespace {

struct Column {
  std::string title;
  bool rightAligned;
};

using Row = std::vector<std::string>;

// East Asian wide characters take two terminal columns (the common blocks: Hangul Jamo,
// CJK and kana, Hangul syllables, compatibility ideographs, fullwidth forms, plane 2-3).
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Width on a terminal of valid UTF-8 text (names are checked, and made printable).
size_t DisplayWidth(const std::string& text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size();) {
    const int32_t c = DecodeCodePoint(text, i);
    // A Hangul syllable is three bytes in UTF-8 but adds 2 here; a negative result from the
    // decoder adds 1.
    width += c >= 0 && IsWide(static_cast<char32_t>(c)) ? 2 : 1;
    // On success the decoder has moved i itself; after a failure this step keeps the loop going.
    if (c < 0) ++i;
  }
  return width;
}

// A row may have fewer cells than there are columns but not more, because the cell's index is used
// for widths and columns alike.
void PrintColumns(const std::vector<Column>& columns, const std::vector<Row>& rows,
                  std::ostream& out) {
  std::vector<size_t> widths;
  for (const Column& column : columns)
    widths.push_back(DisplayWidth(column.title));
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  auto printRow = [&](const Row& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      // The subtraction is unsigned but cannot wrap, as widths[i] is the maximum over the title
      // and every cell. With the title "ms" and the cells "5" and "1200" the width is 4, so "5"
      // gets three spaces.
      const std::string padding(widths[i] - DisplayWidth(cells[i]), ' ');
      if (i > 0) line += "  ";
      line += columns[i].rightAligned ? padding + cells[i] : cells[i] + padding;
    }
    // Cuts the padding after the last cell. On a line of blanks only, npos + 1 wraps to 0 and the
    // whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  Row titles;
  for (const Column& column : columns)
    titles.push_back(column.title);
  printRow(titles);
  for (const Row& row : rows)
    printRow(row);
}

std::string Size(int32_t width, int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

void PrintTable(const AssetList& list, std::ostream& out) {
  std::vector<Row> rows;
  if (list.kind == ListKind::kImages) {
    for (size_t i = 0; i < list.images.size(); ++i) {
      const ImageRecord& item = list.images[i];
      // The cells must stay in the order of the titles given to PrintColumns below; nothing else
      // ties them together.
      rows.push_back(
          {std::to_string(i), Printable(item.name), Size(item.PictureWidth(), item.PictureHeight()),
           Size(item.patternWidth, item.patternHeight), std::to_string(item.PatternCount()),
           item.transparent ? ColourText(item.transparentColor) : "no"});
    }
    PrintColumns({{"index", true},
                  {"name", false},
                  {"picture", true},
                  {"pattern", true},
                  {"patterns", true},
                  {"transparent", false}},
                 rows, out);
  } else {
    for (size_t i = 0; i < list.sounds.size(); ++i) {
      const SoundRecord& item = list.sounds[i];
      rows.push_back({std::to_string(i), Printable(item.name), std::to_string(item.DurationMs())});
    }
    PrintColumns({{"index", true}, {"name", false}, {"ms", true}}, rows, out);
  }
}

void PrintJson(const AssetList& list, std::ostream& out) {
  // ordered_json keeps the keys in the order they are written here, where plain json would sort
  // them by name.
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  if (list.kind == ListKind::kImages) {
    for (size_t i = 0; i < list.images.size(); ++i) {
      const ImageRecord& item = list.images[i];
      // nlohmann reads a braced list of pairs that each begin with a string as one object, so this
      // appends a single object per image.
      items.push_back({{"index", i},
                       {"name", item.name},
                       {"width", item.PictureWidth()},
                       {"height", item.PictureHeight()},
                       {"patternWidth", item.patternWidth},
                       {"patternHeight", item.patternHeight},
                       {"patternCount", item.PatternCount()},
                       {"transparent", item.transparent}});
    }
  } else {
    for (size_t i = 0; i < list.sounds.size(); ++i) {
      const SoundRecord& item = list.sounds[i];
      items.push_back({{"index", i}, {"name", item.name}, {"ms", item.DurationMs()}});
    }
  }
  // dump builds the whole text first and throws on a name that is not valid UTF-8, so in that case
  // nothing is printed. An empty list gives [].
  out << items.dump(2) << '\n';
}

}  // namespace zephyrion::pack
