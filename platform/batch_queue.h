// Batches of work handed between threads through a ring of slots. One
// thread fills the batches; any number of threads work on them, in any
// order; and they are used, each when the ones before it are, by one
// thread or by the working threads in turn. The batches are numbered from
// 0 in the order they are filled; a batch's slot is its number modulo the
// ring's size, free again once the batch is released.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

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

 private:
  std::mutex lock_;
  std::condition_variable canTake_;  // take() waits on it
  std::condition_variable canUse_;   // nextWorked() waits on it
  std::condition_variable freed_;    // nextToFill() and waitTurn() wait on it
  const int slots_;
  std::unique_ptr<bool[]> worked_;  // by slot, for the batches not yet released
  long published_ = 0;
  long taken_ = 0;
  long released_ = 0;
  bool closed_ = false;
};

// Starts up to `count` threads running `body` into threads[0..]; gives how
// many the system let start, the others' work being left to the caller.
template <class Body>
int startThreads(std::thread* threads, int count, Body body) {
  int started = 0;
  try {
    for (; started < count; ++started) threads[started] = std::thread(body);
  } catch (const std::system_error&) {
  }
  return started;
}

}  // namespace trajecta
