// The boring identifiers a run has converted, and the file each was first read from.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

namespace tq {

// A batch can hold hundreds of thousands of files, and every identifier is kept to the end of the
// run, so the usual one, eleven digits read from the file named after them ("12345678001" from
// 12345678.001), is kept as one number in a flat table: 16 to 32 bytes a file. Any other is
// kept with its file name.
class IdentifiersSeen {
 public:
  // Notes that the file name gave identifier. When a file before it gave the same identifier,
  // returns that file's name and notes nothing.
  std::optional<Text> Note(const Text& identifier, const Text& name);

 private:
  bool ContainsNumber(std::uint64_t number) const;
  void InsertNumber(std::uint64_t number);  // one not yet there
  void Grow();

  std::vector<std::uint64_t> slots_;  // open addressing; kEmpty marks a free slot
  std::size_t numbers_ = 0;
  std::map<std::string, std::string> others_;  // UTF-8 identifier -> UTF-8 file name
};

}  // namespace tq
