// Calls that a run's thread hands to the view's thread: the window runs them in order when it is
// woken, and a question waits on the run's thread for the view's answer.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tq {

// Free of any toolkit: each window wakes its own thread in its own way (a queued invocation, a
// posted message) and calls Deliver there.
class ViewHandOver {
 public:
  // wake is called on the posting thread when a call is queued behind none; the window then has
  // its thread call Deliver soon. It must not wait for that thread.
  explicit ViewHandOver(std::function<void()> wake) : wake_(std::move(wake)) {}
  ViewHandOver(const ViewHandOver&) = delete;
  ViewHandOver& operator=(const ViewHandOver&) = delete;

  // Any thread but the view's: queues a call for the view's thread.
  void Post(std::function<void()> call);
  // Any thread but the view's: runs ask on the view's thread and waits for its answer; the
  // fallback when the hand-over is closed before it is answered.
  int Ask(std::function<int()> ask, int fallback);
  // The view's thread: runs the queued calls, oldest first, one at a time, so that a call that
  // waits in a modal loop (a message box), where Deliver runs again, keeps the order.
  void Deliver();
  // The view's thread, before the window goes: drops what is queued, gives every waiting
  // question its fallback and refuses later calls.
  void Close();

 private:
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<std::function<void()>> calls_;
  bool closed_ = false;
};

}  // namespace tq
