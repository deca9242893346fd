/*
 * Checks how doubles and integers are turned into text. Two helpers format into a stack buffer and
 * give the text back as a string, so that the cases read as plain pairs of value and text. The
 * cases cover rounding, signs, padding and the ends of the number ranges.
 */
#include "numbers/number_format.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace trajecta {
namespace {

std::string fixed(double v, int decimals) {
  char out[kFixedTextSize];
  int n = formatFixed(v, decimals, out);
  // The returned length leaves out the closing NUL, where std::string stops too.
  EXPECT_EQ(n, int(std::string(out).size()));
  return out;
}

std::string integer(long long v, int digits) {
  char out[kIntegerTextSize];
  formatInteger(v, digits, out);
  return out;
}

// At seventeen digits 1.115 is 1.1150000000000000 and goes up to 1.12, while 2.675 is
// 2.6749999999999998 and goes down to 2.67. A minus sign stays even when the digits round to zero.
TEST(FormatFixed, RoundsTheSeventeenDigitFormHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0, 2, "0.00"},          {12.5, 2, "12.50"},     {-0.3, 2, "-0.30"},
      {5, 3, "5.000"},         {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},
      {0.125, 3, "0.125"},     {1.115, 2, "1.12"},     {2.675, 2, "2.67"},
      {-0.001, 2, "-0.00"},    {-0.0, 2, "-0.00"},     {-0.005, 2, "-0.01"},
      {-0.0049, 2, "-0.00"},   {0.995, 2, "1.00"},     {9.5, 0, "10"},     
      {99.9996, 3, "100.000"}, {0.0005, 3, "0.001"},   {0.0004, 3, "0.000"},
      {1e-300, 2, "0.00"},     {0.05, 1, "0.1"},       {0.5, 0, "1"},
      {123456789012345678.0, 2, "123456789012345680.00"},
      {1e20, 2, "100000000000000000000.00"},
      {12.300000190734863, 2, "12.30"},
      {5.000000000000001, 3, "5.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixed(c.value, c.decimals), c.text) << c.value;
}

TEST(FormatFixed, InfinityAndNanStayNumbers) {
  double inf = std::numeric_limits<double>::infinity();
  std::string largest = fixed(std::numeric_limits<double>::max(), 2);
  EXPECT_EQ(largest.substr(0, 18), "179769313486231570");
  // 309 digits stand before the point; the point and two decimals make the other 3.
  EXPECT_EQ(largest.size(), 309u + 3u);
  EXPECT_EQ(fixed(inf, 2), largest);
  EXPECT_EQ(fixed(-inf, 3), "-" + largest + "0");
  // NaN comes out as zero, without a sign even when negated.
  EXPECT_EQ(fixed(std::nan(""), 2), "0.00");
  EXPECT_EQ(fixed(-std::nan(""), 3), "0.000");
}

TEST(FormatInteger, ZeroFillsAfterTheSign) {
  EXPECT_EQ(integer(7, 3), "007");
  EXPECT_EQ(integer(42, 3), "042");
  EXPECT_EQ(integer(1234, 3), "1234");
  EXPECT_EQ(integer(-7, 3), "-007");
  EXPECT_EQ(integer(0, 3), "000");
  EXPECT_EQ(integer(7, 0), "7");
  EXPECT_EQ(integer(0, 0), "0");
  // Eight digits and nine, either side of the quick way.
  EXPECT_EQ(integer(99999999, 3), "99999999");
  EXPECT_EQ(integer(-10203040, 0), "-10203040");
  EXPECT_EQ(integer(5, 8), "00000005");
  EXPECT_EQ(integer(100000000, 3), "100000000");
  EXPECT_EQ(integer(5, 9), "000000005");
  EXPECT_EQ(integer(-2147483648LL - 1, 3), "-2147483649");
  // The least value has no positive counterpart in long long, so plain negation would overflow.
  EXPECT_EQ(integer(std::numeric_limits<long long>::min(), 0), "-9223372036854775808");
}

}  // namespace
}  // namespace trajecta
