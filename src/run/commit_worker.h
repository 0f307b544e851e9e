// Putting borings in place on threads of their own while the next ones are converted.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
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
// so a run overlaps the two: while borings go into place, the next ones are converted.
//
// Jobs are numbered in the order handed over. A thread of the worker takes the oldest job not
// begun and owns it from then on: it prepares it, waits for the job's turn (every earlier job
// has ended), then places it, or drops it when an earlier job failed or the worker is ending, and
// the turn passes to the next number. So up to `threads` jobs are prepared side by side, while
// they are placed, and end, one after another in the order handed over. Once a job has thrown,
// no later job is placed: those not yet begun are not begun, those prepared are undone by being
// destroyed unplaced. Threads start as jobs need them and end with the worker.
class CommitWorker {
 public:
  // At most threads jobs are prepared at once (at least one).
  explicit CommitWorker(std::size_t threads = DefaultThreads());
  // Drops the jobs not yet begun, waits for those in hand and undoes those whose Place had not
  // begun (their failures are dropped), and ends the threads.
  ~CommitWorker();
  CommitWorker(const CommitWorker&) = delete;
  CommitWorker& operator=(const CommitWorker&) = delete;

  // Four, whatever the number of cores: a writing thread mostly waits, for the disk or for the
  // server of a shared folder, so on a share four threads put borings in place nearly four times
  // as fast as one, and on a local disk no slower than one a core; more borings in flight would
  // only hold more memory. The batch benchmark compares numbers of threads through
  // TECRIS2QUILLO_WRITER_THREADS (1 to 16), which it sets; it is no setting for users.
  static std::size_t DefaultThreads();

  // Hands over a job to place after the ones handed over before.
  void Start(std::unique_ptr<CommitJob> job);
  // Jobs handed over and not yet collected.
  std::size_t InHand() const { return started_ - collected_; }
  // Waits for the oldest job not yet collected to end and rethrows what it threw; does nothing
  // when there is none. A job dropped after an earlier failure throws std::logic_error: the
  // caller stops at the first failure and collects nothing after it.
  void Collect();

 private:
  void Serve();
  void Commit(std::uint64_t number, std::unique_ptr<CommitJob> job);
  bool MayGoOn(std::uint64_t number);
  void NoteFailure(std::uint64_t number, std::exception_ptr failure);
  // Called with the lock held.
  bool FailedBefore(std::uint64_t number) const { return failedJob_ && *failedJob_ < number; }

  const std::size_t threadLimit_;
  std::mutex mutex_;                                 // guards the members down to threads_
  std::condition_variable handedOver_;               // for threads waiting for a job
  std::condition_variable ended_;                    // for threads waiting for their turn, and for Collect
  std::deque<std::unique_ptr<CommitJob>> notBegun_;  // oldest first; a thread takes it out to begin it
  std::uint64_t nextToBegin_ = 0;                    // the number of the job at the front of notBegun_
  std::uint64_t endedJobs_ = 0;                      // jobs end in order: this is the number whose turn it is
  std::optional<std::uint64_t> failedJob_;           // the earliest job that threw
  std::exception_ptr failure_;                       // what it threw
  std::size_t idle_ = 0;                             // threads waiting for a job
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  // Used by the handing thread only.
  std::uint64_t started_ = 0;
  std::uint64_t collected_ = 0;
};

}  // namespace tq
