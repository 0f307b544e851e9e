// The worker that puts borings in place: order, failures, what is undone and what is dropped.
#include "run/commit_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

// What the jobs of one worker did, in the order they did it: "prepare 2", "place 2", "undo 2".
class Journal {
 public:
  void Note(const std::string& step) {
    std::lock_guard guard(mutex_);
    steps_.push_back(step);
  }
  std::vector<std::string> Steps() {
    std::lock_guard guard(mutex_);
    return steps_;
  }
  // The steps of one kind, in order: Of("place") gives {"place 1", "place 2", ...}.
  std::vector<std::string> Of(const std::string& kind) {
    std::vector<std::string> steps;
    for (const std::string& step : Steps()) {
      if (step.starts_with(kind + " ")) steps.push_back(step);
    }
    return steps;
  }
  bool Has(const std::string& step) {
    std::vector<std::string> steps = Steps();
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> steps_;
};

enum class Fails { kNever, kInPrepare, kInPlace };

class NotedJob : public CommitJob {
 public:
  NotedJob(Journal& journal, int number, Fails fails = Fails::kNever,
           std::chrono::milliseconds prepareTime = std::chrono::milliseconds(0))
      : journal_(journal), number_(number), fails_(fails), prepareTime_(prepareTime) {}
  ~NotedJob() override {
    if (prepared_ && !placed_) journal_.Note("undo " + std::to_string(number_));
  }
  void Prepare() override {
    std::this_thread::sleep_for(prepareTime_);
    journal_.Note("prepare " + std::to_string(number_));
    if (fails_ == Fails::kInPrepare) throw ConversionError(U"cannot write", 0);
    prepared_ = true;
  }
  void Place() override {
    journal_.Note("place " + std::to_string(number_));
    if (fails_ == Fails::kInPlace) throw ConversionError(U"cannot rename", 0);
    placed_ = true;
  }

 private:
  Journal& journal_;
  int number_;
  Fails fails_;
  std::chrono::milliseconds prepareTime_;
  bool prepared_ = false;
  bool placed_ = false;
};

// Later jobs prepare faster than earlier ones, so with several threads they are prepared out of
// order; they must still be placed and collected in the order handed over.
TEST(CommitWorker, JobsArePlacedAndCollectedInTheOrderHandedOver) {
  for (std::size_t threads : {1, 2, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    Journal journal;
    CommitWorker worker(threads);
    for (int k = 1; k <= 5; ++k) {
      worker.Start(std::make_unique<NotedJob>(journal, k, Fails::kNever, std::chrono::milliseconds(10 * (5 - k))));
    }
    EXPECT_EQ(worker.InHand(), 5u);
    for (int k = 1; k <= 5; ++k) worker.Collect();
    EXPECT_EQ(worker.InHand(), 0u);
    EXPECT_EQ(journal.Of("place"), (std::vector<std::string>{"place 1", "place 2", "place 3", "place 4", "place 5"}));
    EXPECT_EQ(journal.Of("prepare").size(), 5u);
    EXPECT_TRUE(journal.Of("undo").empty());
    worker.Collect();  // nothing in hand: returns at once
  }
}

// Whether the failure comes while writing or while placing, nothing after the failed job is
// placed, and what a later job had prepared is undone.
TEST(CommitWorker, NoJobAfterAFailedOneIsPlaced) {
  for (Fails fails : {Fails::kInPrepare, Fails::kInPlace}) {
    for (std::size_t threads : {1, 3}) {
      SCOPED_TRACE((fails == Fails::kInPrepare ? "prepare fails, " : "place fails, ") + std::to_string(threads) +
                   " threads");
      Journal journal;
      {
        CommitWorker worker(threads);
        worker.Start(std::make_unique<NotedJob>(journal, 1));
        // The failing job takes a while, so that the later ones are prepared before it fails.
        worker.Start(std::make_unique<NotedJob>(journal, 2, fails, std::chrono::milliseconds(30)));
        worker.Start(std::make_unique<NotedJob>(journal, 3));
        worker.Start(std::make_unique<NotedJob>(journal, 4));
        EXPECT_NO_THROW(worker.Collect());
        EXPECT_THROW(worker.Collect(), ConversionError);
        EXPECT_THROW(worker.Collect(), std::logic_error);  // a dropped job is no outcome to report
      }
      std::vector<std::string> placed = journal.Of("place");
      EXPECT_EQ(placed.front(), "place 1");
      EXPECT_EQ(placed.size(), fails == Fails::kInPlace ? 2u : 1u);
      // Each later job was either never begun or undone.
      for (const char* later : {"3", "4"}) {
        EXPECT_EQ(journal.Has(std::string("prepare ") + later), journal.Has(std::string("undo ") + later))
            << "job " << later;
      }
    }
  }
}

// A run that unwinds leaves jobs uncollected: ending the worker waits for the jobs in hand, throws
// nothing of their failures and undoes what was prepared and not yet placed.
TEST(CommitWorker, EndingWaitsForTheJobsInHandAndUndoesTheUnplaced) {
  Journal journal;
  std::promise<void> begun;
  class SlowFirstJob : public NotedJob {
   public:
    SlowFirstJob(Journal& journal, std::promise<void>& begun) : NotedJob(journal, 1), begun_(begun) {}
    void Prepare() override {
      begun_.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      NotedJob::Prepare();
    }

   private:
    std::promise<void>& begun_;
  };
  {
    CommitWorker worker(2);
    worker.Start(std::make_unique<SlowFirstJob>(journal, begun));
    worker.Start(std::make_unique<NotedJob>(journal, 2, Fails::kInPrepare));
    begun.get_future().wait();
  }
  EXPECT_TRUE(journal.Has("prepare 1")) << "the job in hand was not waited for";
  EXPECT_TRUE(journal.Of("place").empty()) << "a job nobody will collect was placed";
  EXPECT_TRUE(journal.Has("undo 1"));
}

// A later job that fails first stops the jobs after it, not the one before it, which is still
// being prepared: that one is placed and collected as usual.
TEST(CommitWorker, AFailureStopsOnlyTheJobsAfterIt) {
  Journal journal;
  {
    CommitWorker worker(3);
    worker.Start(std::make_unique<NotedJob>(journal, 1, Fails::kNever, std::chrono::milliseconds(40)));
    worker.Start(std::make_unique<NotedJob>(journal, 2, Fails::kInPrepare));
    worker.Start(std::make_unique<NotedJob>(journal, 3, Fails::kNever, std::chrono::milliseconds(20)));
    worker.Start(std::make_unique<NotedJob>(journal, 4));
    EXPECT_NO_THROW(worker.Collect());
    EXPECT_THROW(worker.Collect(), ConversionError);
    EXPECT_THROW(worker.Collect(), std::logic_error);
    EXPECT_THROW(worker.Collect(), std::logic_error);
  }
  EXPECT_EQ(journal.Of("place"), std::vector<std::string>{"place 1"});
  EXPECT_TRUE(journal.Has("prepare 1"));
  for (const char* later : {"3", "4"}) {
    EXPECT_EQ(journal.Has(std::string("prepare ") + later), journal.Has(std::string("undo ") + later))
        << "job " << later;
  }
}

// When two jobs fail, the earlier one's failure is the one reported, whichever came first.
TEST(CommitWorker, TheEarliestFailureIsReported) {
  Journal journal;
  CommitWorker worker(2);
  worker.Start(std::make_unique<NotedJob>(journal, 1, Fails::kInPrepare, std::chrono::milliseconds(30)));
  worker.Start(std::make_unique<NotedJob>(journal, 2, Fails::kInPrepare));
  try {
    worker.Collect();
    ADD_FAILURE() << "the first job's failure was not reported";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.Cause(), U"cannot write");
  }
  EXPECT_THROW(worker.Collect(), std::logic_error);
  EXPECT_TRUE(journal.Of("place").empty());
}

// Up to `threads` jobs are prepared at once, never more.
TEST(CommitWorker, PreparesGoOnSideBySide) {
  for (std::size_t threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::mutex mutex;
    std::condition_variable changed;
    int preparing = 0;
    int most = 0;
    class MeetingJob : public CommitJob {
     public:
      MeetingJob(std::mutex& mutex, std::condition_variable& changed, int& preparing, int& most, int meet)
          : mutex_(mutex), changed_(changed), preparing_(preparing), most_(most), meet_(meet) {}
      // Waits for `meet` jobs to be preparing together, or for long enough to tell they never are.
      void Prepare() override {
        std::unique_lock lock(mutex_);
        most_ = std::max(most_, ++preparing_);
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return most_ >= meet_; });
        --preparing_;
      }
      void Place() override {}

     private:
      std::mutex& mutex_;
      std::condition_variable& changed_;
      int& preparing_;
      int& most_;
      int meet_;
    };
    CommitWorker worker(threads);
    for (int k = 0; k < 6; ++k) {
      worker.Start(std::make_unique<MeetingJob>(mutex, changed, preparing, most, static_cast<int>(threads)));
    }
    for (int k = 0; k < 6; ++k) worker.Collect();
    EXPECT_EQ(most, static_cast<int>(threads));
  }
}

TEST(CommitWorker, TheBatchBenchmarkChoosesTheNumberOfThreads) {
  const std::size_t fourWhateverTheCores = 4;
  test::SetEnvironment("TECRIS2QUILLO_WRITER_THREADS", "3");
  EXPECT_EQ(CommitWorker::DefaultThreads(), 3u);
  test::SetEnvironment("TECRIS2QUILLO_WRITER_THREADS", "16");
  EXPECT_EQ(CommitWorker::DefaultThreads(), 16u);
  for (const char* ignored : {"0", "17", "2x", "-1"}) {
    test::SetEnvironment("TECRIS2QUILLO_WRITER_THREADS", ignored);
    EXPECT_EQ(CommitWorker::DefaultThreads(), fourWhateverTheCores) << ignored;
  }
  test::SetEnvironment("TECRIS2QUILLO_WRITER_THREADS", "");
  EXPECT_EQ(CommitWorker::DefaultThreads(), fourWhateverTheCores);
}

}  // namespace
}  // namespace tq
