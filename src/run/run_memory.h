// What a run keeps from one source file to the next.
#pragma once

#include <set>

#include "common/text.h"
#include "run/identifiers_seen.h"

namespace tq {

// Everything else a file's conversion reads and writes belongs to the section chain of that
// file and ends with it; a short title section, say, never carries another boring's title into
// this one. Only the findings of later files depend on earlier ones.
struct RunMemory {
  // The identifier of each file converted, with its file name: a later file with the same one
  // writes into the same boring folder, which its finding says.
  IdentifiersSeen identifiersSeen;
  // The soil names already reported as to be learned, so that a batch names each once.
  std::set<Text> soilNamesNoted;
};

}  // namespace tq
