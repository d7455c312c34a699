#include "platform/image_list.hpp"

#include <algorithm>
#include <string>

#include "platform/formats/asset_names.hpp"
#include "platform/lookup_error.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

void ThrowListIndexError(int index) {
  throw LookupError("List index out of bounds (" + std::to_string(index) + ")");
}

TPictureCollectionItem::TPictureCollectionItem(int index, const ImageRecord& record)
    : index_(index),
      name_(record.name),
      patternWidth_(record.patternWidth),
      patternHeight_(record.patternHeight),
      itemWidth_(record.ItemWidth()),
      itemHeight_(record.ItemHeight()),
      patternCount_(record.PatternCount()),
      transparent_(record.transparent),
      picture_(std::make_unique<Picture>(record.png, record.transparent, record.transparentColor)) {
}

TPictureCollectionItem::~TPictureCollectionItem() = default;

bool TPictureCollectionItem::PatternRect(int32_t pattern, Rect& source) const {
  if (pattern < 0 || pattern >= patternCount_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
  const int32_t columns = std::max(1, picture_->Width() / itemWidth_);
  const int32_t left = (pattern % columns) * itemWidth_;
  const int32_t top = (pattern / columns) * itemHeight_;
  source = {left, top, left + itemWidth_, top + itemHeight_};
  return true;
}

void TPictureCollectionItem::DrawPattern(Surface& surface, int32_t x, int32_t y,
                                         int32_t pattern) const {
  Rect source;
  if (PatternRect(pattern, source)) surface.Blit(*picture_, source, x, y);
}

void TPictureCollectionItem::DrawPatternScaled(Surface& surface, const Rect& target,
                                               int32_t pattern, int32_t alpha) const {
  Rect source;
  if (PatternRect(pattern, source)) surface.BlitScaled(*picture_, source, target, alpha);
}

void TDXImageList::LoadFromFile(const std::filesystem::path& path) {
  items_.clear();
  const std::vector<ImageRecord> records = ParseImageList(ReadFileBytes(path));
  std::vector<std::unique_ptr<TPictureCollectionItem>> loaded;
  loaded.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    loaded.push_back(std::make_unique<TPictureCollectionItem>(static_cast<int>(i), records[i]));
  }
  items_ = std::move(loaded);
}

const TPictureCollectionItem& TDXImageList::ImageAt(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return *items_[index];
}

const TPictureCollectionItem& TDXImageList::ImageNamed(std::string_view name) const {
  for (const auto& item : items_) {
    if (SameAssetName(item->Name(), name)) return *item;
  }
  throw LookupError("画像 '" + std::string(name) + "' が見つかりません");
}

}  // namespace zephyrion
