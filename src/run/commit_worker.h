// Putting borings in place on threads of their own while the next ones are converted.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tq {

// One boring's way into place. Prepare does the writing nobody sees yet and may run beside the
// Prepare of other jobs; Place makes it seen. A job whose Place is not to come is destroyed
// without it, so destroying a prepared job must undo what Prepare did.
class CommitJob {
 public:
  virtual ~CommitJob() = default;
  virtual void Prepare() = 0;
  virtual void Place() = 0;
};

// Converting a boring is work for the processor, putting its files in place work for the disk,
// so a run overlaps the two: while borings go into place, the next ones are converted. Several
// borings are written side by side, each on a thread of the worker, yet they appear in the order
// handed over: each job's Place comes after the Place of the one before, and outcomes are
// collected in that order. No thread waits for its turn to place: a prepared job whose turn has
// not come is left ready, and whichever thread places the one before it places it too, so the
// threads go on preparing later jobs meanwhile. Once a job has thrown, the jobs after it are never
// placed: those not yet begun are not begun, those prepared are undone. Threads start as jobs need
// them and end with the worker.
class CommitWorker {
 public:
  // At most threads jobs are prepared at once (at least one).
  explicit CommitWorker(std::size_t threads = DefaultThreads());
  // Drops the jobs not yet begun, waits for those in hand and undoes those whose Place had not
  // begun (their failures are dropped), and ends the threads.
  ~CommitWorker();
  CommitWorker(const CommitWorker&) = delete;
  CommitWorker& operator=(const CommitWorker&) = delete;

  // As many as the processor has cores for, up to four: the writing of files is the system's
  // work, which spreads over cores well, and more borings in flight only hold more memory.
  static std::size_t DefaultThreads();

  // Hands over a job to place after the ones handed over before.
  void Start(std::unique_ptr<CommitJob> job);
  // Jobs handed over and not yet collected.
  std::size_t InHand() const { return inHand_; }
  // Waits for the oldest job not yet collected and rethrows what it threw; does nothing when
  // there is none. A job dropped after an earlier failure throws std::logic_error: the caller
  // stops at the first failure and collects nothing after it.
  void Collect();

 private:
  enum class Stage { kWaiting, kPreparing, kReady, kEnded };
  struct Entry {
    std::unique_ptr<CommitJob> job;
    Stage stage = Stage::kWaiting;
    bool prepared = false;       // Prepare went through
    std::exception_ptr outcome;  // what Prepare or Place threw
  };

  void Serve();
  void Prepare(std::unique_lock<std::mutex>& lock, std::uint64_t number);
  void PlaceReadyJobs(std::unique_lock<std::mutex>& lock);
  void PlaceOrDrop(std::unique_lock<std::mutex>& lock, Entry& entry);
  std::uint64_t EndOfEntries() const { return firstEntry_ + entries_.size(); }
  Entry& EntryOf(std::uint64_t number) { return entries_[static_cast<std::size_t>(number - firstEntry_)]; }

  const std::size_t threadLimit_;
  std::mutex mutex_;
  std::condition_variable workToBegin_;  // for threads waiting for a job
  std::condition_variable jobEnded_;     // for Collect
  std::deque<Entry> entries_;            // handed over and not yet collected, oldest first
  std::uint64_t firstEntry_ = 0;         // the number of the job at the front of entries_
  std::uint64_t nextToBegin_ = 0;        // jobs are begun in order, so those begun are a prefix
  std::uint64_t nextToPlace_ = 0;        // and placed in order
  bool placing_ = false;                 // a thread is placing the jobs ready in turn
  std::size_t idle_ = 0;                 // threads waiting for a job to begin
  bool failed_ = false;                  // a job has thrown: the later ones are dropped
  bool stopping_ = false;
  std::size_t inHand_ = 0;  // used by the handing thread only
  std::vector<std::thread> threads_;
};

}  // namespace tq
