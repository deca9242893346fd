// The spooled lists the figures keep (platform/spool.h): items in chunks,
// read back in their order as often as asked.
#include <vector>

#include <gtest/gtest.h>

#include "platform/spool.h"

namespace trajecta {
namespace {

struct Item {
  long long number;
  double twice;
};

std::vector<long long> numbersOf(Spool<Item>& spool) {
  std::vector<long long> got;
  spool.forEach([&got](const Item& item) {
    EXPECT_EQ(item.twice, 2.0 * double(item.number));
    got.push_back(item.number);
  });
  return got;
}

TEST(Spool, ItemsComeBackInTheirOrderBeyondOneChunk) {
  const int chunk = Spool<Item>::kChunk;
  for (int count : {0, 1, chunk - 1, chunk, chunk + 1, 3 * chunk + 17}) {
    Spool<Item> spool;
    std::vector<long long> want;
    auto push = [&](int n) {
      for (int k = 0; k < n; ++k) {
        long long number = (long long)want.size();
        spool.push({number, 2.0 * double(number)});
        want.push_back(number);
      }
    };
    push(count);
    EXPECT_EQ(spool.size(), count);
    EXPECT_EQ(numbersOf(spool), want) << count;
    // Pushed to again after a reading, and read again from the first.
    push(chunk + 5);
    EXPECT_EQ(spool.size(), (long long)want.size());
    EXPECT_EQ(numbersOf(spool), want) << count;
    EXPECT_EQ(numbersOf(spool), want) << count;
  }
}

}  // namespace
}  // namespace trajecta
