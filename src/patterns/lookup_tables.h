// The small lookup tables of the pattern data folder: L2.txt for the title, L4.TXT for X3.txt.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/text.h"

namespace tq {

class PatternData;

// The name of a code in PatternFolder's L2.txt, trimmed; empty when the code is not there.
Text LookupL2Name(const PatternData& patterns, std::int16_t code);

// A row of L4.TXT: a number and the one character it codes.
struct L4Row {
  Text number;
  Text character;
  long line = 0;
};

// Every row of L4.TXT in file order, and the path it was read from for messages about a row.
struct L4Table {
  Text path;
  std::vector<L4Row> rows;
};

// A missing L4.TXT is an empty table. Throws ConversionError for a table cut short in a row.
// Parsed once for each reading of L4.TXT (see TableCache) and kept by the pattern data, so that
// the borings of a run share it; valid until the next use.
const L4Table& ParsedL4Table(const PatternData& patterns);

// L2.txt and L4.TXT as last parsed, each with the reading of its bytes it was parsed from.
struct ParsedLookupTables {
  struct L2Entry {
    std::optional<std::int16_t> code;  // nothing for a code that cannot be a 16-bit integer
    Text name;                         // trimmed
  };
  std::optional<std::uint64_t> l2Version;
  std::vector<L2Entry> l2;  // the entries before the first that cannot be read, in file order
  std::optional<std::uint64_t> l4Version;
  L4Table l4;
};

// The number of a row as a 16-bit code; throws ConversionError naming the row's line when it
// does not fit.
std::int16_t L4Code(const L4Table& table, const L4Row& row);

}  // namespace tq
