// The hand-over from a run's thread to the view's thread.
#include "form/view_hand_over.h"

#include <memory>
#include <optional>

namespace tq {

void ViewHandOver::Post(std::function<void()> call) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    // Once closed, a call is dropped without a word; an Ask waiting on it then returns its
    // fallback.
    if (closed_) return;
    first = calls_.empty();
    calls_.push_back(std::move(call));
  }
  // A queue that was not empty already has a wake on its way, so only the first call wakes the
  // window.
  if (first) wake_();
}

int ViewHandOver::Ask(std::function<int()> ask, int fallback) {
  // Shared so that the posted call can still write the answer after Ask has left with its
  // fallback.
  auto answer = std::make_shared<std::optional<int>>();
  Post([this, ask = std::move(ask), answer] {
    int value = ask();
    // The answer is set under the mutex so that the wait below cannot miss it.
    std::lock_guard lock(mutex_);
    *answer = value;
    answered_.notify_all();
  });
  std::unique_lock lock(mutex_);
  answered_.wait(lock, [&] { return answer->has_value() || closed_; });
  return answer->value_or(fallback);
}

void ViewHandOver::Deliver() {
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    // Each call runs without the lock, so a call that posts or runs Deliver again in a modal loop
    // does not deadlock.
    call();
  }
}

void ViewHandOver::Close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Swapped out so the dropped calls and what they capture are destroyed after the lock is
    // released.
    dropped.swap(calls_);
    answered_.notify_all();
  }
}

}  // namespace tq
