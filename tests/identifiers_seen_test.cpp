// The identifiers a run has converted: a repeat names the file that first gave the identifier,
// however the two were kept.
#include "run/identifiers_seen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace tq {
namespace {

struct Noted {
  const char* identifier;
  const char* name;
  std::optional<const char*> earlier;  // the file named as having given it first
};

TEST(IdentifiersSeen, ARepeatNamesTheFirstFileWhateverTheFormOfEither) {
  const std::vector<Noted> notes = {
      {"12345678001", "12345678.001", std::nullopt},
      {"12345678001", "12345678.001", "12345678.001"},  // the same file selected twice
      {"12345678001", "99999999.999", "12345678.001"},  // named after it, then another name
      {"12345678002", "99999999.998", std::nullopt},
      {"12345678002", "12345678.002", "99999999.998"},  // another name, then named after it
      {"00000000001", "00000000.001", std::nullopt},    // leading zeros are part of the name
      {"00000000001", "x", "00000000.001"},
      {"1234567800１", "12345678.001", std::nullopt},  // a full-width digit is another identifier
      {"1234567800１", "a", "12345678.001"},
      {"ABCDEFGHIJK", "ABCDEFGH.IJK", std::nullopt},
      {"ABCDEFGHIJK", "b", "ABCDEFGH.IJK"},
      {"1234567800", "12345678.00", std::nullopt},  // ten digits
      {"1234567800", "c", "12345678.00"},
  };
  IdentifiersSeen seen;
  for (const Noted& note : notes) {
    SCOPED_TRACE(std::string(note.identifier) + " from " + note.name);
    std::optional<Text> earlier = seen.Note(test::T(note.identifier), test::T(note.name));
    ASSERT_EQ(earlier.has_value(), note.earlier.has_value());
    if (earlier) {
      EXPECT_EQ(test::U8(*earlier), *note.earlier);
    }
  }
}

// Enough files to grow the table many times: none is taken for another, and every one is kept.
TEST(IdentifiersSeen, AFolderOfManyFilesKeepsEveryIdentifier) {
  IdentifiersSeen seen;
  auto identifier = [](int k) { return std::to_string(10000000000LL + 7LL * k); };
  auto name = [&](int k) { return identifier(k).insert(8, "."); };
  constexpr int kFiles = 100000;
  for (int k = 0; k < kFiles; ++k) {
    ASSERT_EQ(seen.Note(test::T(identifier(k)), test::T(name(k))), std::nullopt) << k;
  }
  for (int k = 0; k < kFiles; k += 997) {
    EXPECT_EQ(seen.Note(test::T(identifier(k)), U"other"), test::T(name(k))) << k;
  }
}

}  // namespace
}  // namespace tq
