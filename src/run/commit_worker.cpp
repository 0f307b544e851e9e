// Jobs prepared side by side and placed in order, on threads that live as long as their worker.
#include "run/commit_worker.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/native_files.h"

namespace tq {

CommitWorker::CommitWorker(std::size_t threads) : threadLimit_(std::max<std::size_t>(threads, 1)) {}

CommitWorker::~CommitWorker() {
  std::deque<Entry> notBegun;
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
    while (EndOfEntries() > nextToBegin_) {
      notBegun.push_front(std::move(entries_.back()));
      entries_.pop_back();
    }
  }
  workToBegin_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::size_t CommitWorker::DefaultThreads() {
  constexpr std::size_t kMostThreads = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
}

void CommitWorker::Start(std::unique_ptr<CommitJob> job) {
  {
    std::lock_guard guard(mutex_);
    entries_.emplace_back().job = std::move(job);
    std::uint64_t notBegun = EndOfEntries() - nextToBegin_;
    if (notBegun > idle_ && threads_.size() < threadLimit_) threads_.emplace_back([this] { Serve(); });
  }
  ++inHand_;
  workToBegin_.notify_one();
}

void CommitWorker::Collect() {
  if (inHand_ == 0) return;
  --inHand_;
  std::unique_lock lock(mutex_);
  jobEnded_.wait(lock, [this] { return entries_.front().stage == Stage::kEnded; });
  std::exception_ptr failure = std::move(entries_.front().outcome);
  entries_.pop_front();
  ++firstEntry_;
  lock.unlock();
  if (failure) std::rethrow_exception(failure);
}

void CommitWorker::Serve() {
  // The run's own thread, converting the next borings, is the one a batch waits for; when cores
  // are short, the writing gives way to it and takes the time it leaves.
  native::LowerThreadPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    workToBegin_.wait(lock, [this] { return stopping_ || nextToBegin_ < EndOfEntries(); });
    --idle_;
    if (nextToBegin_ == EndOfEntries()) return;
    Prepare(lock, nextToBegin_++);
    PlaceReadyJobs(lock);
  }
}

// Prepares a job unless it is to be dropped; called and returning with the lock held.
void CommitWorker::Prepare(std::unique_lock<std::mutex>& lock, std::uint64_t number) {
  Entry& entry = EntryOf(number);
  entry.stage = Stage::kPreparing;
  if (!failed_ && !stopping_) {
    // Entries keep their place in the deque as others are handed over, so entry stays valid.
    lock.unlock();
    try {
      entry.job->Prepare();
      entry.prepared = true;
    } catch (...) {
      entry.outcome = std::current_exception();
    }
    lock.lock();
  }
  entry.stage = Stage::kReady;
}

// Places, in turn, every job whose turn has come and that is ready, unless another thread is at
// it already; that thread then places this thread's job too.
void CommitWorker::PlaceReadyJobs(std::unique_lock<std::mutex>& lock) {
  if (placing_) return;
  placing_ = true;
  while (nextToPlace_ < EndOfEntries() && EntryOf(nextToPlace_).stage == Stage::kReady) {
    PlaceOrDrop(lock, EntryOf(nextToPlace_));
    ++nextToPlace_;
    jobEnded_.notify_one();
  }
  placing_ = false;
}

// Called and returning with the lock held.
void CommitWorker::PlaceOrDrop(std::unique_lock<std::mutex>& lock, Entry& entry) {
  bool dropped = failed_ || (stopping_ && !entry.outcome);
  std::unique_ptr<CommitJob> job = std::move(entry.job);
  std::exception_ptr failure = std::move(entry.outcome);
  lock.unlock();
  if (entry.prepared && !dropped) {
    try {
      job->Place();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // The boring's bytes go, and a dropped job undoes its writing, before the next one is placed.
  job.reset();
  if (dropped) failure = std::make_exception_ptr(std::logic_error("a job after a failed one was collected"));
  lock.lock();
  failed_ = failed_ || (failure != nullptr && !dropped);
  entry.outcome = std::move(failure);
  entry.stage = Stage::kEnded;
}

}  // namespace tq
