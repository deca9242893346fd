#include "platform/batch_queue.h"

#if !defined(__wasi__)
#include <system_error>
#include <thread>
#include <vector>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace trajecta {

// A waiter is woken only by the change it waits for, and a batch published
// wakes one worker: every thread woken for nothing costs a system call.

#if defined(__wasi__)

// No threads: every body is left to the caller, which does the same work
// on its own thread.
int ThreadGroup::start(int, const std::function<void()>&) { return 0; }

int processorCount() { return 1; }

#else

namespace {

// A body waiting for a thread, and the group it belongs to.
struct Task {
  std::function<void()> body;
  ThreadGroup* group;
};

// The threads kept for the groups: each runs one task at a time and then
// waits for the next. Never destroyed, as its threads wait on it to the end.
struct Pool {
  Mutex lock;
  Condition work;
  std::vector<Task> tasks;  // waiting for a thread
  int idle = 0;             // threads waiting for a task
};

Pool& pool() {
  static Pool* const instance = new Pool;
  return *instance;
}

void serve(Pool& p) {
  Hold hold(p.lock);
  ++p.idle;
  for (;;) {
    p.work.wait(hold, [&p] { return !p.tasks.empty(); });
    --p.idle;
    Task task = std::move(p.tasks.back());
    p.tasks.pop_back();
    hold.unlock();
    task.body();
    task.body = nullptr;
    // Idle again before the group hears that its body ended: a group
    // started as soon as this one is joined finds the thread waiting,
    // instead of starting another beside it.
    hold.lock();
    ++p.idle;
    task.group->ended();
  }
}

}  // namespace

int ThreadGroup::start(int count, const std::function<void()>& body) {
  Pool& p = pool();
  int started = 0;
  for (; started < count; ++started) {
    Guard hold(p.lock);
    // Every task gets a thread of its own at once: the bodies wait for
    // each other, so none may wait for a thread.
    if (p.idle <= int(p.tasks.size())) {
      try {
        std::thread(serve, std::ref(p)).detach();
      } catch (const std::system_error&) {
        break;
      }
    }
    p.tasks.push_back({body, this});
    {
      Guard mine(lock_);
      ++running_;
    }
    p.work.notify_one();
  }
  return started;
}

int processorCount() {
  static const int count = [] {
#if defined(__linux__)
    // The processors this process may run on (taskset, a container's
    // share), which may be fewer than the machine's.
    cpu_set_t mine;
    if (sched_getaffinity(0, sizeof mine, &mine) == 0) return CPU_COUNT(&mine);
#endif
    return int(std::thread::hardware_concurrency());
  }();
  return count;
}

#endif

void ThreadGroup::ended() {
  Guard hold(lock_);
  if (--running_ == 0) allEnded_.notify_all();
}

void ThreadGroup::join() {
  Hold hold(lock_);
  allEnded_.wait(hold, [this] { return running_ == 0; });
}

long BatchQueue::nextToFill() {
  Hold hold(lock_);
  freed_.wait(hold, [this] { return published_ - released_ < slots_ || closed_; });
  return closed_ ? -1 : published_;
}

void BatchQueue::publish() {
  {
    Guard hold(lock_);
    worked_[published_ % slots_] = false;
    ++published_;
  }
  canTake_.notify_one();
}

void BatchQueue::close() {
  {
    Guard hold(lock_);
    closed_ = true;
  }
  canTake_.notify_all();
  canUse_.notify_all();
  freed_.notify_all();
}

long BatchQueue::take() {
  Hold hold(lock_);
  canTake_.wait(hold, [this] { return taken_ < published_ || closed_; });
  return taken_ < published_ ? taken_++ : -1;
}

void BatchQueue::worked(long number) {
  bool oldest;
  {
    Guard hold(lock_);
    worked_[number % slots_] = true;
    oldest = number == released_;
  }
  if (oldest) canUse_.notify_all();
}

long BatchQueue::nextWorked() {
  Hold hold(lock_);
  canUse_.wait(hold, [this] {
    return (released_ < published_ && worked_[released_ % slots_]) ||
           (closed_ && released_ == published_);
  });
  return released_ < published_ ? released_ : -1;
}

void BatchQueue::waitTurn(long number) {
  Hold hold(lock_);
  freed_.wait(hold, [this, number] { return released_ == number; });
}

void BatchQueue::waitToFollow(long number) {
  Hold hold(lock_);
  canFollow_.wait(hold, [this, number] { return followed_ == number; });
}

void BatchQueue::followed() {
  {
    Guard hold(lock_);
    ++followed_;
  }
  canFollow_.notify_all();
}

void BatchQueue::release() {
  {
    Guard hold(lock_);
    ++released_;
  }
  freed_.notify_all();
  canUse_.notify_all();
}

}  // namespace trajecta
