#include "platform/batch_queue.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace trajecta {
namespace {

constexpr int kSlots = 3;
constexpr long kBatches = 500;

// Now and then a short pause, so that the threads meet in every order.
void dawdle(long number) {
  if (number % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
  if (number % 3 == 0) std::this_thread::yield();
}

// Fills kBatches batches, each slot holding its batch's number.
void fillAll(BatchQueue& queue, std::atomic<long>* slots) {
  for (long n = queue.nextToFill(); n >= 0 && n < kBatches; n = queue.nextToFill()) {
    slots[n % kSlots] = n;
    dawdle(n);
    queue.publish();
  }
  queue.close();
}

// Three threads that take batches until the queue is closed and empty,
// each doing `work` on every batch it takes.
template <class Work>
std::vector<std::thread> startWorkers(BatchQueue& queue, Work work) {
  std::vector<std::thread> workers;
  for (int k = 0; k < 3; ++k)
    workers.emplace_back([&queue, work, k] {
      for (long n = queue.take(); n >= 0; n = queue.take()) {
        dawdle(n + k);
        work(n);
      }
    });
  return workers;
}

TEST(BatchQueue, WorkedBatchesAreUsedInOrderAndTheirSlotsKeptUntilReleased) {
  BatchQueue queue(kSlots);
  std::atomic<long> slots[kSlots];
  std::atomic<long> worked{0};
  std::thread filler(fillAll, std::ref(queue), slots);
  std::vector<std::thread> workers = startWorkers(queue, [&](long n) {
    EXPECT_EQ(slots[n % kSlots], n);
    ++worked;
    queue.worked(n);
  });
  long expected = 0;
  for (long n = queue.nextWorked(); n >= 0; n = queue.nextWorked(), ++expected) {
    ASSERT_EQ(n, expected);
    EXPECT_EQ(slots[n % kSlots], n);  // not filled again before its release
    dawdle(n);
    queue.release();
  }
  filler.join();
  for (auto& w : workers) w.join();
  EXPECT_EQ(expected, kBatches);
  EXPECT_EQ(worked, kBatches);
}

TEST(BatchQueue, WorkersThatWaitForTheirTurnEndInOrder) {
  BatchQueue queue(kSlots);
  std::atomic<long> slots[kSlots];
  std::vector<long> ended;  // written only by the worker whose turn it is
  std::thread filler(fillAll, std::ref(queue), slots);
  std::vector<std::thread> workers = startWorkers(queue, [&](long n) {
    queue.waitTurn(n);
    EXPECT_EQ(slots[n % kSlots], n);
    ended.push_back(n);
    queue.release();
  });
  filler.join();
  for (auto& w : workers) w.join();
  ASSERT_EQ(long(ended.size()), kBatches);
  for (long n = 0; n < kBatches; ++n) EXPECT_EQ(ended[size_t(n)], n);
}

TEST(BatchQueue, ClosingStopsAFillerWaitingForASlot) {
  BatchQueue queue(2);
  std::atomic<long> last{0};
  std::thread filler([&] {
    for (long n = queue.nextToFill(); n >= 0; n = queue.nextToFill()) {
      last = n;
      queue.publish();
    }
  });
  EXPECT_EQ(queue.take(), 0);
  EXPECT_EQ(queue.take(), 1);  // both slots used, none released
  queue.close();
  filler.join();
  EXPECT_EQ(last, 1);
  EXPECT_EQ(queue.take(), -1);
  EXPECT_EQ(queue.nextToFill(), -1);
}

TEST(BatchQueue, AClosedQueueGivesWhatWasPublishedFirst) {
  BatchQueue queue(4);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(queue.nextToFill(), k);
    queue.publish();
  }
  queue.close();
  EXPECT_EQ(queue.take(), 0);
  queue.worked(0);
  EXPECT_EQ(queue.nextWorked(), 0);
  queue.release();
  EXPECT_EQ(queue.take(), 1);
  queue.worked(1);
  EXPECT_EQ(queue.nextWorked(), 1);
  queue.release();
  EXPECT_EQ(queue.take(), -1);
  EXPECT_EQ(queue.nextWorked(), -1);
}

// The threads of this process, as Linux counts them.
int threadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

TEST(ThreadGroup, RunsItsBodiesAtOnceAndTheNextGroupOnThreadsKeptFromTheLast) {
  // The bodies wait for each other, as a stream's reader and workers do:
  // they end only when all three run at once.
  auto runThree = [] {
    std::atomic<int> arrived{0};
    std::atomic<int> threads{0};
    ThreadGroup group;
    int started = group.start(3, [&] {
      if (++arrived == 3) threads = threadCount();
      while (arrived < 3) std::this_thread::yield();
    });
    group.join();
    EXPECT_EQ(started, 3);
    return int(threads);
  };
  runThree();
  int kept = threadCount();
  EXPECT_EQ(runThree(), kept);
}

}  // namespace
}  // namespace trajecta
