#include "platform/image_list.hpp"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/formats/asset_names.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/lookup_error.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

namespace {

constexpr std::chrono::milliseconds kDecoderDelay{200};

}  // namespace

void ThrowListIndexError(int index) {
  throw LookupError("List index out of bounds (" + std::to_string(index) + ")");
}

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

TPictureCollectionItem::~TPictureCollectionItem() {
  delete decoded_.load();
}

// The decoder thread and a draw may decode the same picture at once: the first to finish
// keeps its picture, so that a draw never waits for the decoder.
void TPictureCollectionItem::Decode() const {
  if (decoded_.load(std::memory_order_acquire) != nullptr) return;
  auto decoding = std::make_unique<Decoding>();
  try {
    decoding->picture = std::make_unique<Picture>(png_, transparent_, transparentColor_);
  } catch (const std::exception& e) {
    decoding->failure = std::make_exception_ptr(std::runtime_error(place_ + ": " + FailureText(e)));
  }
  Decoding* none = nullptr;
  if (decoded_.compare_exchange_strong(none, decoding.get(), std::memory_order_acq_rel)) {
    static_cast<void>(decoding.release());  // decoded_ owns it now
  }
}

const Picture& TPictureCollectionItem::Decoded() const {
  if (decoded_.load(std::memory_order_acquire) == nullptr) Decode();
  const Decoding& decoding = *decoded_.load(std::memory_order_acquire);
  if (decoding.failure) std::rethrow_exception(decoding.failure);
  return *decoding.picture;
}

bool TPictureCollectionItem::PatternRect(int32_t pattern, Rect& source) const {
  if (pattern < 0 || pattern >= patternCount_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
  const int32_t columns = std::max(1, pictureWidth_ / itemWidth_);
  const int32_t left = (pattern % columns) * itemWidth_;
  const int32_t top = (pattern / columns) * itemHeight_;
  source = {left, top, left + itemWidth_, top + itemHeight_};
  return true;
}

void TPictureCollectionItem::DrawPattern(Surface& surface, int32_t x, int32_t y,
                                         int32_t pattern) const {
  Rect source;
  if (PatternRect(pattern, source)) surface.Blit(Decoded(), source, x, y);
}

void TPictureCollectionItem::DrawPatternScaled(Surface& surface, const Rect& target,
                                               int32_t pattern, int32_t alpha) const {
  Rect source;
  if (PatternRect(pattern, source)) surface.BlitScaled(Decoded(), source, target, alpha);
}

std::optional<PixelView> TPictureCollectionItem::PatternPixels(int32_t pattern) const {
  Rect source;
  if (!PatternRect(pattern, source)) return std::nullopt;
  const Picture& picture = Decoded();
  // A pattern grid that runs past the picture (a malformed list) is cut to it.
  source.Right = std::min(source.Right, picture.Width());
  source.Bottom = std::min(source.Bottom, picture.Height());
  if (source.Width() <= 0 || source.Height() <= 0) return std::nullopt;
  return picture.View(source);
}

TDXImageList::~TDXImageList() {
  StopDecoder();
}

void TDXImageList::StopDecoder() {
  if (!decoder_.joinable()) return;
  // Whoever stops the decoder waits for it: it finishes its picture at normal priority,
  // not starved by other programs.
  const sched_param normal{};
  pthread_setschedparam(decoder_.native_handle(), SCHED_OTHER, &normal);
  {
    const std::lock_guard<std::mutex> lock(stopLock_);
    stopping_ = true;
  }
  stop_.notify_all();
  decoder_.join();
  stopping_ = false;
}

void TDXImageList::LoadFromFile(const std::filesystem::path& path) {
  StopDecoder();
  items_.clear();
  std::vector<ImageRecord> records = ParseImageList(ReadFileBytes(path));
  std::vector<std::unique_ptr<TPictureCollectionItem>> loaded;
  loaded.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    loaded.push_back(std::make_unique<TPictureCollectionItem>(
        path.filename().string(), static_cast<int>(i), std::move(records[i])));
  }
  items_ = std::move(loaded);
  decoder_ = std::thread([this] { DecodeAll(); });
}

void TDXImageList::DecodeAll() {
  // Idle priority: the decoder never delays a frame, it only fills the frames' pauses.
  const sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
  // Even an idle thread slows the start on a single core (the two share the process's
  // memory map), so the decoder starts once the first frames are out.
  std::unique_lock<std::mutex> lock(stopLock_);
  if (stop_.wait_for(lock, kDecoderDelay, [this] { return stopping_.load(); })) return;
  lock.unlock();
  for (const auto& item : items_) {
    if (stopping_) return;
    item->Decode();
  }
  // The decoder's scratch memory goes back to the system instead of staying resident.
  malloc_trim(0);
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
