// The longest common subsequence of two sequences by the O(ND) difference
// algorithm in linear space (the middle snake found from both ends, then
// each half the same way), in time proportional to the lengths times the
// differences. A part whose differences pass `most` is taken as wholly
// changed: an alignment still, if not the shortest, in bounded time.
#pragma once

#include <cstdint>
#include <vector>

namespace trajecta::compare {

// For every element of the first sequence (n of them), the index of its
// partner in the second (m of them), or -1: the partners rise with the
// indices, and same(i, j) holds for each. `most` bounds the differences
// looked for in one part.
template <class Same>
std::vector<long long> commonSubsequence(long long n, long long m, Same same, long long most = 1 << 14);

namespace detail {

struct Part {
  long long a0, a1, b0, b1;
};

// Finds where a shortest edit script of part `p` crosses its middle: the
// split point (x, y), true; false when none is found within `most`
// differences.
template <class Same>
bool middleSnake(const Part& p, Same& same, long long most, std::vector<long long>& v1,
                 std::vector<long long>& v2, long long& splitX, long long& splitY) {
  long long n = p.a1 - p.a0, m = p.b1 - p.b0;
  long long maxD = (n + m + 1) / 2;
  if (maxD > most) maxD = most;
  long long offset = maxD + 1, size = 2 * offset + 2;
  v1.assign(std::size_t(size), -1);
  v2.assign(std::size_t(size), -1);
  v1[std::size_t(offset + 1)] = 0;
  v2[std::size_t(offset + 1)] = 0;
  long long delta = n - m;
  bool front = (delta & 1) != 0;
  long long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
  for (long long d = 0; d < maxD; ++d) {
    for (long long k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
      long long at = offset + k1;
      long long x1 = k1 == -d || (k1 != d && v1[at - 1] < v1[at + 1]) ? v1[at + 1] : v1[at - 1] + 1;
      long long y1 = x1 - k1;
      while (x1 < n && y1 < m && same(p.a0 + x1, p.b0 + y1)) ++x1, ++y1;
      v1[at] = x1;
      if (x1 > n) {
        k1end += 2;
      } else if (y1 > m) {
        k1start += 2;
      } else if (front) {
        long long other = offset + delta - k1;
        if (other >= 0 && other < size && v2[other] != -1 && x1 >= n - v2[other]) {
          splitX = x1, splitY = y1;
          return true;
        }
      }
    }
    for (long long k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
      long long at = offset + k2;
      long long x2 = k2 == -d || (k2 != d && v2[at - 1] < v2[at + 1]) ? v2[at + 1] : v2[at - 1] + 1;
      long long y2 = x2 - k2;
      while (x2 < n && y2 < m && same(p.a0 + n - x2 - 1, p.b0 + m - y2 - 1)) ++x2, ++y2;
      v2[at] = x2;
      if (x2 > n) {
        k2end += 2;
      } else if (y2 > m) {
        k2start += 2;
      } else if (!front) {
        long long other = offset + delta - k2;
        if (other >= 0 && other < size && v1[other] != -1) {
          long long x1 = v1[other];
          long long y1 = offset + x1 - other;
          if (x1 >= n - x2) {
            splitX = x1, splitY = y1;
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace detail

template <class Same>
std::vector<long long> commonSubsequence(long long n, long long m, Same same, long long most) {
  std::vector<long long> partner(std::size_t(n), -1);
  std::vector<detail::Part> parts{{0, n, 0, m}};
  std::vector<long long> v1, v2;
  while (!parts.empty()) {
    detail::Part p = parts.back();
    parts.pop_back();
    // The common head and tail of the part.
    while (p.a0 < p.a1 && p.b0 < p.b1 && same(p.a0, p.b0)) partner[std::size_t(p.a0++)] = p.b0++;
    while (p.a0 < p.a1 && p.b0 < p.b1 && same(p.a1 - 1, p.b1 - 1)) partner[std::size_t(--p.a1)] = --p.b1;
    if (p.a0 == p.a1 || p.b0 == p.b1) continue;
    long long x, y;
    if (!detail::middleSnake(p, same, most, v1, v2, x, y)) continue;  // wholly changed
    parts.push_back({p.a0, p.a0 + x, p.b0, p.b0 + y});
    parts.push_back({p.a0 + x, p.a1, p.b0 + y, p.b1});
  }
  return partner;
}

}  // namespace trajecta::compare
