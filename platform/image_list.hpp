// Image lists: each item a picture cut into patterns, looked up by index or by name.
//
// Loading checks every picture but decodes none: a picture is decoded when it is first
// drawn, and its compressed bytes then go. The first frame waits only for the pictures
// it shows, and a game holds in memory only the pictures it has shown.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/asset_files.hpp"
#include "platform/geometry.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

class TPictureCollectionItem {
 public:
  // listFile names the list's file in messages.
  TPictureCollectionItem(const std::string& listFile, int index, ImageRecord record);
  ~TPictureCollectionItem();

  const std::string& Name() const { return name_; }

  int32_t PatternWidth() const { return patternWidth_; }
  int32_t PatternHeight() const { return patternHeight_; }
  // PatternWidth (PatternHeight) when positive, else the whole picture's.
  int32_t ItemWidth() const { return itemWidth_; }
  int32_t ItemHeight() const { return itemHeight_; }
  int32_t PatternCount() const { return patternCount_; }

  // Draws one pattern unscaled with its top-left corner at (x, y); a pattern outside
  // 0..PatternCount-1 draws nothing.
  void DrawPattern(Surface& surface, int32_t x, int32_t y, int32_t pattern) const;
  // Draws one pattern scaled into target with opacity alpha (255 opaque).
  void DrawPatternScaled(Surface& surface, const Rect& target, int32_t pattern,
                         int32_t alpha) const;

  // The pixels of one pattern; empty for a pattern outside 0..PatternCount-1.
  std::optional<PixelView> PatternPixels(int32_t pattern) const;

 private:
  bool PatternRect(int32_t pattern, Rect& source) const;
  bool NothingToDraw(const Surface& surface) const;
  // The picture, decoded on the first call; throws std::runtime_error naming the list's
  // file and the item, then and on every later call, when it cannot be decoded.
  const Picture& Decode() const;

  std::string place_;  // "Images2.dxg item 3 ('Enemy03')", for messages
  std::string name_;
  int32_t patternWidth_, patternHeight_;
  int32_t itemWidth_, itemHeight_, patternCount_, pictureWidth_;
  bool transparent_;
  Rgb transparentColor_;
  mutable std::vector<uint8_t> png_;  // until the picture is decoded
  mutable std::unique_ptr<Picture> picture_;
  mutable std::exception_ptr failure_;
};

class TDXImageList {
 public:
  explicit TDXImageList(std::string name) : name_(std::move(name)) {}
  TDXImageList(const TDXImageList&) = delete;
  TDXImageList& operator=(const TDXImageList&) = delete;

  // Replaces the items with those of an image-list file; throws on any failure and then
  // holds no items.
  void LoadFromFile(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Throws LookupError for an index out of range.
  const TPictureCollectionItem& ImageAt(int index) const;
  // Matches the name without regard to case; throws LookupError
  // "画像 '<name>' が見つかりません" when there is none.
  const TPictureCollectionItem& ImageNamed(std::string_view name) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};

}  // namespace zephyrion
