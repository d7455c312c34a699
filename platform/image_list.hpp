// Image lists: each item a picture cut into patterns, looked up by index or by name.
//
// Loading checks every picture but decodes none: a thread of idle priority decodes them
// shortly after the load, and a picture drawn before the thread got to it is decoded on
// the spot, so that the first frame waits only for the pictures it shows.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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

  // Decodes the picture unless that is done; the decoder thread and a draw may both be
  // at it, and the first to finish keeps its picture.
  void Decode() const;

 private:
  bool PatternRect(int32_t pattern, Rect& source) const;
  // The decoded picture; throws std::runtime_error naming the list's file and the item
  // when it cannot be decoded.
  const Picture& Decoded() const;

  std::string place_;  // "Images2.dxg item 3 ('Enemy03')", for messages
  std::string name_;
  int32_t patternWidth_, patternHeight_;
  int32_t itemWidth_, itemHeight_, patternCount_, pictureWidth_;
  bool transparent_;
  Rgb transparentColor_;
  const std::vector<uint8_t> png_;  // never changes, so decoders read it without a lock
  struct Decoding {
    std::unique_ptr<Picture> picture;
    std::exception_ptr failure;
  };
  // Owned; set once, by the first decode to finish. No lock: a draw must never wait for
  // a decoder thread that other programs keep from the processor.
  mutable std::atomic<Decoding*> decoded_ = nullptr;
};

class TDXImageList {
 public:
  explicit TDXImageList(std::string name) : name_(std::move(name)) {}
  ~TDXImageList();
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
  void StopDecoder();
  void DecodeAll();

  std::string name_;
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
  std::thread decoder_;
  std::mutex stopLock_;
  std::condition_variable stop_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace zephyrion
