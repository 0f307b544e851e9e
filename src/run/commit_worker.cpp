// Jobs prepared side by side and placed in order, on threads that live as long as their worker.
#include "run/commit_worker.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/native_files.h"

namespace tq {
namespace {

template <typename Step>
std::exception_ptr FailureOf(Step step) {
  try {
    step();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The number of threads the batch benchmark asks for, if any.
std::optional<std::size_t> ThreadsAskedFor() {
  constexpr long kMostThreads = 16;
  std::optional<std::string> text = native::Environment("TECRIS2QUILLO_WRITER_THREADS");
  if (!text) return std::nullopt;
  char* end = nullptr;
  long threads = std::strtol(text->c_str(), &end, 10);
  if (*end != '\0' || threads < 1 || threads > kMostThreads) return std::nullopt;
  return static_cast<std::size_t>(threads);
}

}  // namespace

CommitWorker::CommitWorker(std::size_t threads) : threadLimit_(std::max<std::size_t>(threads, 1)) {}

CommitWorker::~CommitWorker() {
  std::deque<std::unique_ptr<CommitJob>> notBegun;  // never prepared: dropping them undoes nothing
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
    notBegun.swap(notBegun_);
  }
  handedOver_.notify_all();
  // The jobs begun are numbered before those dropped here, so every turn a thread waits for comes.
  for (std::thread& thread : threads_) thread.join();
}

std::size_t CommitWorker::DefaultThreads() {
  constexpr std::size_t kThreads = 4;
  if (std::optional<std::size_t> asked = ThreadsAskedFor()) return *asked;
  return kThreads;
}

void CommitWorker::Start(std::unique_ptr<CommitJob> job) {
  {
    std::lock_guard guard(mutex_);
    notBegun_.push_back(std::move(job));
    if (notBegun_.size() > idle_ && threads_.size() < threadLimit_) threads_.emplace_back([this] { Serve(); });
  }
  ++started_;
  handedOver_.notify_one();
}

void CommitWorker::Collect() {
  if (InHand() == 0) return;
  std::uint64_t number = collected_++;
  std::exception_ptr failure;
  {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return endedJobs_ > number; });
    // Every job up to this one has ended, so no failure can come before it any more.
    if (failedJob_ && *failedJob_ == number) failure = failure_;
    if (FailedBefore(number)) {
      failure = std::make_exception_ptr(std::logic_error("a job after a failed one was collected"));
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Takes the oldest job not begun, one at a time, until the worker ends.
void CommitWorker::Serve() {
  // The run's own thread, converting the next borings, is the one a batch waits for; when cores
  // are short, the writing gives way to it and takes the time it leaves.
  native::LowerThreadPriority();
  for (;;) {
    std::unique_ptr<CommitJob> job;
    std::uint64_t number = 0;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      handedOver_.wait(lock, [this] { return stopping_ || !notBegun_.empty(); });
      --idle_;
      if (notBegun_.empty()) return;
      job = std::move(notBegun_.front());
      notBegun_.pop_front();
      number = nextToBegin_++;
    }
    Commit(number, std::move(job));
  }
}

// One job from beginning to end, on the thread that took it; no lock is held while it writes.
void CommitWorker::Commit(std::uint64_t number, std::unique_ptr<CommitJob> job) {
  std::exception_ptr failure;
  if (MayGoOn(number)) failure = FailureOf([&] { job->Prepare(); });
  // Noted at once, so that later jobs are not begun meanwhile.
  if (failure) NoteFailure(number, failure);
  {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return endedJobs_ == number; });
  }
  // Its turn: every earlier job has ended, so none can fail any more before this one.
  if (!failure && MayGoOn(number)) {
    failure = FailureOf([&] { job->Place(); });
    if (failure) NoteFailure(number, failure);
  }
  // A job not placed undoes its writing here, before the next one is placed.
  job.reset();
  {
    std::lock_guard guard(mutex_);
    ++endedJobs_;
  }
  ended_.notify_all();
}

// Whether a job is still to be written: no earlier one has failed and the worker goes on.
bool CommitWorker::MayGoOn(std::uint64_t number) {
  std::lock_guard guard(mutex_);
  return !stopping_ && !FailedBefore(number);
}

void CommitWorker::NoteFailure(std::uint64_t number, std::exception_ptr failure) {
  std::lock_guard guard(mutex_);
  if (failedJob_ && *failedJob_ <= number) return;
  failedJob_ = number;
  failure_ = std::move(failure);
}

}  // namespace tq
