// Reading a run's source files ahead of their conversion.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/text.h"
#include "platform/file_system.h"

namespace tq {

// Reads the source files of a run, in the order they are converted, on a thread of its own a few
// files ahead: waiting for the disk, or for a network share, then overlaps converting the files
// before, instead of holding up the converting thread. What each file gives is what
// ReadSourceBytes gives when it is read in its turn.
class SourcePrefetch {
 public:
  // pathOf(k) names the k-th file TakeNext gives, for k below count. Paths are made as they are
  // read, so a run of any length holds only those of the files in hand.
  SourcePrefetch(const FileSystem& files, std::function<Text(std::size_t)> pathOf, std::size_t count);
  // Stops reading ahead and ends the thread.
  ~SourcePrefetch();
  SourcePrefetch(const SourcePrefetch&) = delete;
  SourcePrefetch& operator=(const SourcePrefetch&) = delete;

  // The bytes of the next file, as ReadSourceBytes gives them, or what it threw, thrown again.
  // Waits for the file when it has not been read yet.
  std::optional<std::string> TakeNext();

 private:
  struct Read {
    std::optional<std::string> bytes;
    std::exception_ptr failure;
  };

  void ReadAhead();
  bool RoomForMore() const;

  const FileSystem& files_;
  const std::function<Text(std::size_t)> pathOf_;
  const std::size_t count_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Read> ready_;      // read and not yet taken, in order
  std::size_t bytesReady_ = 0;  // of the files in ready_
  std::size_t nextToRead_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tq
