// The support library's character counting and trimming.
#include "platform/qpro.h"

#include <gtest/gtest.h>

namespace tq {
namespace {

TEST(SupportFunctions, CountCharactersAndTrimBlanks) {
  EXPECT_EQ(InCount(U"C:\\a\\b\\", U"\\"), 3);
  // ソ is 0x83 0x5C in code page 932: its trail byte is no backslash.
  EXPECT_EQ(InCount(U"C:\\ソ\\", U"\\"), 2);
  EXPECT_EQ(QPRTrim(U"  abc \t "), U"  abc");
}

}  // namespace
}  // namespace tq
