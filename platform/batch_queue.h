// Batches of work handed between threads through a ring of slots. One
// thread fills the batches; any number of threads work on them, in any
// order; and they are used, each when the ones before it are, by one
// thread or by the working threads in turn. The batches are numbered from
// 0 in the order they are filled; a batch's slot is its number modulo the
// ring's size, free again once the batch is released.
#pragma once

#include <functional>
#include <memory>

#include "platform/sync.h"

namespace trajecta {

class BatchQueue {
 public:
  // REQUIRES: slots >= 1.
  explicit BatchQueue(int slots) : slots_(slots), worked_(new bool[slots]()) {}
  BatchQueue(const BatchQueue&) = delete;
  BatchQueue& operator=(const BatchQueue&) = delete;

  // Filling: waits until the slot of the next batch is free and gives the
  // batch's number; -1 once the queue is closed.
  long nextToFill();
  // Filling: the batch nextToFill() gave is ready for work.
  void publish();
  // No batch follows: take() and nextWorked() give -1 once every batch
  // published is taken or released, and nextToFill() gives -1. The filling
  // thread closes the queue at its end; another may close it to stop it.
  void close();

  // Working: the number of the oldest batch published and not yet taken,
  // waiting for one; -1 once the queue is closed and no batch is left.
  long take();
  // Working: the work on batch `number` is done.
  void worked(long number);

  // Using, in order: the number of the oldest batch not yet released, once
  // it is worked; -1 once the queue is closed and every batch released.
  long nextWorked();
  // Using, by the working threads themselves: waits until every batch
  // before `number` is released.
  void waitTurn(long number);
  // Using: the oldest batch not yet released is done with; its slot is
  // free again.
  void release();

  // Following, by the working threads themselves, a step that each batch
  // takes in turn, before its use: waits until every batch before
  // `number` has taken it.
  void waitToFollow(long number);
  // Following: the batch waitToFollow() gave the turn to has taken it.
  void followed();

 private:
  Mutex lock_;
  Condition canTake_;  // take() waits on it
  Condition canUse_;   // nextWorked() waits on it
  Condition freed_;    // nextToFill() and waitTurn() wait on it
  Condition canFollow_;  // waitToFollow() waits on it
  const int slots_;
  std::unique_ptr<bool[]> worked_;  // by slot, for the batches not yet released
  long published_ = 0;
  long taken_ = 0;
  long released_ = 0;
  long followed_ = 0;
  bool closed_ = false;
};

// The processors this program may run on, as the system tells it once (a
// question that costs a file read on some systems).
int processorCount();

// The threads that work on one stream's batches. They come from threads
// kept by the process from one stream to the next, so that a program that
// converts many control programs starts each thread once, not once a
// conversion.
class ThreadGroup {
 public:
  ThreadGroup() = default;
  ~ThreadGroup() { join(); }
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // Runs `body` on up to `count` threads at once; gives how many it got,
  // the others' part being left to the caller.
  int start(int count, const std::function<void()>& body);
  // Waits until every body started here has returned.
  void join();

  // A body started here has returned (called by the thread that ran it).
  void ended();

 private:
  Mutex lock_;
  Condition allEnded_;
  int running_ = 0;
};

}  // namespace trajecta
