// Source files read on a thread of their own, a few files ahead of the conversion.
#include "run/source_prefetch.h"

#include <utility>

#include "run/source_identity.h"

namespace tq {
namespace {

// Enough to keep the disk busy while a file is converted, little enough to cost no memory to
// speak of; a file larger than the room is still read, on its own.
constexpr std::size_t kMostFilesAhead = 8;
constexpr std::size_t kMostBytesAhead = 4 << 20;

}  // namespace

SourcePrefetch::SourcePrefetch(const FileSystem& files, std::function<Text(std::size_t)> pathOf, std::size_t count)
    : files_(files), pathOf_(std::move(pathOf)), count_(count) {
  if (count_ > 0) thread_ = std::thread([this] { ReadAhead(); });
}

SourcePrefetch::~SourcePrefetch() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::optional<std::string> SourcePrefetch::TakeNext() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty(); });
  Read read = std::move(ready_.front());
  ready_.pop_front();
  bytesReady_ -= read.bytes ? read.bytes->size() : 0;
  lock.unlock();
  changed_.notify_all();
  if (read.failure) std::rethrow_exception(read.failure);
  return std::move(read.bytes);
}

bool SourcePrefetch::RoomForMore() const {
  return ready_.empty() || (ready_.size() < kMostFilesAhead && bytesReady_ < kMostBytesAhead);
}

void SourcePrefetch::ReadAhead() {
  std::unique_lock lock(mutex_);
  while (nextToRead_ < count_) {
    changed_.wait(lock, [this] { return stopping_ || RoomForMore(); });
    if (stopping_) return;
    std::size_t index = nextToRead_++;
    lock.unlock();
    Read read;
    try {
      read.bytes = ReadSourceBytes(files_, pathOf_(index));
    } catch (...) {
      read.failure = std::current_exception();
    }
    lock.lock();
    bytesReady_ += read.bytes ? read.bytes->size() : 0;
    ready_.push_back(std::move(read));
    changed_.notify_all();
  }
}

}  // namespace tq
