/*
 * Holds a picture list in which each item stays compressed until something needs its pixels.
 * Loading fills the items from parsed records. Drawing or asking for pixels first turns a pattern
 * number into a rectangle, then calls Decode, which caches either the picture or the error. That
 * cache is mutable state behind const methods, so even a const call can change an item.
 */
#include "platform/image_list.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/formats/asset_names.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/lookup_error.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

void ThrowListIndexError(int index) {
  throw LookupError("List index out of bounds (" + std::to_string(index) + ")");
}

// Each read of the record comes before the move of its png. Members are initialised in the order
// the class declares them, so png_ must stay declared after the others.
TPictureCollectionItem::TPictureCollectionItem(const std::string& listFile, int index,
                                               ImageRecord record)
    : place_(Printable(listFile) + " item " + std::to_string(index) + " ('" +
             Printable(record.name) + "')"),
      name_(record.name),
      patternWidth_(record.patternWidth),
      patternHeight_(record.patternHeight),
      itemWidth_(record.ItemWidth()),
      itemHeight_(record.ItemHeight()),
      patternCount_(record.PatternCount()),
      pictureWidth_(record.PictureWidth()),
      transparent_(record.transparent),
      transparentColor_(record.transparentColor),
      png_(std::move(record.png)) {}

TPictureCollectionItem::~TPictureCollectionItem() = default;

// After the first call one of picture_ and failure_ is set, and later calls only return the one or
// rethrow the other.
const Picture& TPictureCollectionItem::Decode() const {
  if (!picture_ && !failure_) {
    try {
      picture_ = std::make_unique<Picture>(png_, transparent_, transparentColor_);
    } catch (const std::exception& e) {
      failure_ = std::make_exception_ptr(std::runtime_error(place_ + ": " + FailureText(e)));
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. It happens
    // after a failure too, so a second attempt would have no bytes to work on; failure_ prevents
    // one.
    std::vector<uint8_t>().swap(png_);
  }
  if (failure_) std::rethrow_exception(failure_);
  return *picture_;
}

// Patterns are numbered row by row from the top left. With a picture 100 wide and items of 32 by
// 32 there are 3 columns, so pattern 4 is column 1, row 1: {32, 32, 64, 64}.
bool TPictureCollectionItem::PatternRect(int32_t pattern, Rect& source) const {
  if (pattern < 0 || pattern >= patternCount_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
  // An item wider than the picture would give 0 columns and a division by zero below.
  const int32_t columns = std::max(1, pictureWidth_ / itemWidth_);
  const int32_t left = (pattern % columns) * itemWidth_;
  const int32_t top = (pattern / columns) * itemHeight_;
  source = {left, top, left + itemWidth_, top + itemHeight_};
  return true;
}

// On a surface that nobody looks at, drawing a picture only decodes it (Surface); once it
// is decoded, nothing is left to do.
bool TPictureCollectionItem::NothingToDraw(const Surface& surface) const {
  // A picture that failed to decode leaves picture_ null, so drawing goes on to Decode and reports
  // the error even on an unseen surface.
  return picture_ && !surface.PixelsDrawn();
}

void TPictureCollectionItem::DrawPattern(Surface& surface, int32_t x, int32_t y,
                                         int32_t pattern) const {
  if (NothingToDraw(surface)) return;
  Rect source;
  if (PatternRect(pattern, source)) surface.Blit(Decode(), source, x, y);
}

void TPictureCollectionItem::DrawPatternScaled(Surface& surface, const Rect& target,
                                               int32_t pattern, int32_t alpha) const {
  if (NothingToDraw(surface)) return;
  Rect source;
  if (PatternRect(pattern, source)) surface.BlitScaled(Decode(), source, target, alpha);
}

std::optional<PixelView> TPictureCollectionItem::PatternPixels(int32_t pattern) const {
  Rect source;
  if (!PatternRect(pattern, source)) return std::nullopt;
  const Picture& picture = Decode();
  // A pattern grid that runs past the picture (a malformed list) is cut to it.
  source.Right = std::min(source.Right, picture.Width());
  source.Bottom = std::min(source.Bottom, picture.Height());
  // A pattern that begins beyond the edge ends up with no size or a negative one: top 64 in a
  // picture 60 high is cut to bottom 60.
  if (source.Width() <= 0 || source.Height() <= 0) return std::nullopt;
  return picture.View(source);
}

// References obtained earlier from ImageAt or ImageNamed die here, since the old items are
// destroyed before the file is even read.
void TDXImageList::LoadFromFile(const std::filesystem::path& path) {
  items_.clear();
  std::vector<ImageRecord> records = ParseImageList(ReadFileBytes(path));
  std::vector<std::unique_ptr<TPictureCollectionItem>> loaded;
  loaded.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    loaded.push_back(std::make_unique<TPictureCollectionItem>(
        path.filename().string(), static_cast<int>(i), std::move(records[i])));
  }
  // The list is taken over only once each item is built, so a throw above leaves items_ empty
  // rather than half filled.
  items_ = std::move(loaded);
}

const TPictureCollectionItem& TDXImageList::ImageAt(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return *items_[index];
}

// Searches in list order, so the first of several items with the same name wins.
const TPictureCollectionItem& TDXImageList::ImageNamed(std::string_view name) const {
  for (const auto& item : items_) {
    if (SameAssetName(item->Name(), name)) return *item;
  }
  throw LookupError("画像 '" + std::string(name) + "' が見つかりません");
}

}  // namespace zephyrion
