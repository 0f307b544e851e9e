// Messages of words and paths.
#include "common/message.h"

#include <gtest/gtest.h>

namespace tq {
namespace {

// Word pieces next to each other merge and an empty Message adds nothing, so the result is "ab",
// then the path, then "cd". Equality also compares the path flag, so the same text as a word and
// as a path is not equal.
TEST(Message, WordsNextToWordsAreOnePieceAndAPathStaysApart) {
  Message message = U"a" + Message(U"b") + Message() + Message::Path(U"T:\\x") + U"c" + U"d";
  ASSERT_EQ(message.Pieces().size(), 3u);
  EXPECT_EQ(message.Pieces()[0].text, U"ab");
  EXPECT_TRUE(message.Pieces()[1].isPath);
  EXPECT_EQ(message.Pieces()[2].text, U"cd");
  EXPECT_EQ(Message(U"ab"), U"a" + Message(U"b"));
  EXPECT_NE(Message(U"T:\\x"), Message::Path(U"T:\\x"));
  EXPECT_TRUE(Message(Text()).Empty());
}

}  // namespace
}  // namespace tq
