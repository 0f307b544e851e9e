// Jobs prepared side by side and placed in order, on threads that live as long as their worker.
#include "run/commit_worker.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tq {

CommitWorker::CommitWorker(std::size_t threads) : threadLimit_(std::max<std::size_t>(threads, 1)) {}

CommitWorker::~CommitWorker() {
  std::deque<Entry> notBegun;
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
    // The jobs not begun go now, outside the lock: undoing a job may take the disk.
    while (firstEntry_ + entries_.size() > nextToBegin_) {
      notBegun.push_front(std::move(entries_.back()));
      entries_.pop_back();
    }
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::size_t CommitWorker::DefaultThreads() {
  constexpr std::size_t kMostThreads = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
}

void CommitWorker::Start(std::unique_ptr<CommitJob> job) {
  {
    std::lock_guard guard(mutex_);
    entries_.push_back({std::move(job), nullptr, false});
    std::uint64_t notBegun = firstEntry_ + entries_.size() - nextToBegin_;
    if (notBegun > idle_ && threads_.size() < threadLimit_) threads_.emplace_back([this] { Serve(); });
  }
  ++inHand_;
  changed_.notify_all();
}

void CommitWorker::Collect() {
  if (inHand_ == 0) return;
  --inHand_;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return entries_.front().ended; });
  std::exception_ptr failure = std::move(entries_.front().outcome);
  entries_.pop_front();
  ++firstEntry_;
  lock.unlock();
  if (failure) std::rethrow_exception(failure);
}

void CommitWorker::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    changed_.wait(lock, [this] { return stopping_ || nextToBegin_ < firstEntry_ + entries_.size(); });
    --idle_;
    if (nextToBegin_ == firstEntry_ + entries_.size()) return;
    RunJob(lock, nextToBegin_++);
  }
}

// Prepares job number beside the others, then waits for its turn to place it. Called and
// returning with the lock held.
void CommitWorker::RunJob(std::unique_lock<std::mutex>& lock, std::uint64_t number) {
  // Entries move in their deque as others are handed over, so the job is held by its address.
  CommitJob* job = EntryOf(number).job.get();
  std::exception_ptr failure;
  bool prepared = false;
  if (!failed_ && !stopping_) {
    lock.unlock();
    try {
      job->Prepare();
      prepared = true;
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
  }
  changed_.wait(lock, [this, number] { return nextToPlace_ == number; });
  bool dropped = failed_ || (stopping_ && !failure);
  if (prepared && !dropped) {
    lock.unlock();
    try {
      job->Place();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
  }
  std::unique_ptr<CommitJob> done = std::move(EntryOf(number).job);
  if (dropped) failure = std::make_exception_ptr(std::logic_error("a job after a failed one was collected"));
  // The boring's bytes go, and a dropped job undoes its writing, before the next one is placed.
  lock.unlock();
  done.reset();
  lock.lock();
  failed_ = failed_ || (failure != nullptr && !dropped);
  Entry& entry = EntryOf(number);
  entry.outcome = std::move(failure);
  entry.ended = true;
  ++nextToPlace_;
  changed_.notify_all();
}

}  // namespace tq
