#include "platform/batch_queue.h"

namespace trajecta {

// A waiter is woken only by the change it waits for, and a batch published
// wakes one worker: every thread woken for nothing costs a system call.

long BatchQueue::nextToFill() {
  std::unique_lock<std::mutex> hold(lock_);
  freed_.wait(hold, [this] { return published_ - released_ < slots_ || closed_; });
  return closed_ ? -1 : published_;
}

void BatchQueue::publish() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    worked_[published_ % slots_] = false;
    ++published_;
  }
  canTake_.notify_one();
}

void BatchQueue::close() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
  }
  canTake_.notify_all();
  canUse_.notify_all();
  freed_.notify_all();
}

long BatchQueue::take() {
  std::unique_lock<std::mutex> hold(lock_);
  canTake_.wait(hold, [this] { return taken_ < published_ || closed_; });
  return taken_ < published_ ? taken_++ : -1;
}

void BatchQueue::worked(long number) {
  bool oldest;
  {
    std::lock_guard<std::mutex> hold(lock_);
    worked_[number % slots_] = true;
    oldest = number == released_;
  }
  if (oldest) canUse_.notify_all();
}

long BatchQueue::nextWorked() {
  std::unique_lock<std::mutex> hold(lock_);
  canUse_.wait(hold, [this] {
    return (released_ < published_ && worked_[released_ % slots_]) ||
           (closed_ && released_ == published_);
  });
  return released_ < published_ ? released_ : -1;
}

void BatchQueue::waitTurn(long number) {
  std::unique_lock<std::mutex> hold(lock_);
  freed_.wait(hold, [this, number] { return released_ == number; });
}

void BatchQueue::release() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    ++released_;
  }
  freed_.notify_all();
  canUse_.notify_all();
}

}  // namespace trajecta
