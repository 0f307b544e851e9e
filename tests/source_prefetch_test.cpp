// Source files read ahead of their conversion: the same bytes, in the same order, as read in turn.
#include "run/source_prefetch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/source_identity.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;

// More files than are read ahead at once, one larger than all the room ahead, and paths that name
// no plain file: each comes back as reading it in its turn gives it, in the order given.
TEST(SourcePrefetch, GivesEachFileAsReadingItInItsTurnWould) {
  TempDrive drive;
  std::vector<Text> paths;
  for (int k = 0; k < 20; ++k) {
    std::string name = "src/" + std::to_string(12345678000 + k).insert(8, ".");
    drive.Write(name, k == 7 ? std::string(5 << 20, 'x') : "\"A\",\"file " + std::to_string(k) + "\"\r\n");
    paths.push_back(U"T:\\" + test::T(name));
  }
  drive.MakeFolder("src/a folder");
  paths.insert(paths.begin() + 3, U"T:\\src\\missing.001");
  paths.insert(paths.begin() + 12, U"T:\\src\\a folder");
  paths.push_back(U"T:\\nowhere\\12345678.999");

  SourcePrefetch prefetch(
      drive.Files(), [&](std::size_t k) { return paths[k]; }, paths.size());
  for (const Text& path : paths) {
    SCOPED_TRACE(test::U8(path));
    EXPECT_EQ(prefetch.TakeNext(), ReadSourceBytes(drive.Files(), path));
  }
}

// A run that stops early leaves files untaken, with the reading thread waiting for room: ending
// it must neither hang nor fail.
TEST(SourcePrefetch, EndsWithFilesUntaken) {
  TempDrive drive;
  std::vector<Text> paths;
  for (int k = 0; k < 100; ++k) {
    std::string name = "src/" + std::to_string(k) + ".txt";
    drive.Write(name, std::string(1 << 20, 'x'));
    paths.push_back(U"T:\\" + test::T(name));
  }
  SourcePrefetch prefetch(
      drive.Files(), [&](std::size_t k) { return paths[k]; }, paths.size());
  EXPECT_EQ(prefetch.TakeNext()->size(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace tq
