// Reading L2.txt and L4.TXT from the pattern data folder.
#include "patterns/lookup_tables.h"

#include <optional>
#include <string>

#include "common/errors.h"
#include "common/source_file.h"
#include "common/values.h"
#include "patterns/pattern_data.h"
#include "patterns/pattern_table.h"
#include "patterns/table_names.h"

namespace tq {

namespace {

// The entries of L2.txt up to the first that cannot be read: a last line without a name, or a
// code that is no number, ends the table.
std::vector<ParsedLookupTables::L2Entry> L2Entries(const std::string& bytes) {
  std::vector<ParsedLookupTables::L2Entry> entries;
  SourceFile table(bytes);
  try {
    while (!table.AtEnd()) {
      std::optional<std::int16_t> code = RoundToInt16(ValueOf(table.ReadField()));
      Text name = table.ReadField();
      entries.push_back({code, Trim(name)});
    }
  } catch (const ConversionError&) {
  }
  return entries;
}

L4Table L4TableOf(Text path, const std::string& bytes) {
  L4Table l4{std::move(path), {}};
  SourceFile file(bytes);
  TableRow row;
  while (ReadTableRow(file, l4.path, 2, U"番号と文字の 2 項目", row)) {
    l4.rows.push_back({row.fields[1], row.fields[2], row.line});
  }
  return l4;
}

}  // namespace

Text LookupL2Name(const PatternData& patterns, std::int16_t code) {
  if (!patterns.HasFolder()) return {};
  const FileSystem& fs = patterns.Files();
  Text path = patterns.PathOf(kL2TableName);
  const CachedTable* bytes = nullptr;
  try {
    // A missing L2.txt reads as an empty table.
    bytes = &patterns.Tables().Read(fs, path);
  } catch (const ConversionError&) {
    return {};  // an unreadable L2.txt, or a folder of that name, names no code
  }
  ParsedLookupTables& parsed = patterns.ParsedLookups();
  if (parsed.l2Version != bytes->version) {
    parsed.l2 = L2Entries(bytes->bytes);
    parsed.l2Version = bytes->version;
  }
  for (const ParsedLookupTables::L2Entry& entry : parsed.l2) {
    if (entry.code && *entry.code == code) return entry.name;
  }
  return {};
}

const L4Table& ParsedL4Table(const PatternData& patterns) {
  static const L4Table kNoTable;
  if (!patterns.HasFolder()) return kNoTable;
  Text path = patterns.PathOf(kL4TableName);
  const CachedTable& table = patterns.Tables().Read(patterns.Files(), path);
  ParsedLookupTables& parsed = patterns.ParsedLookups();
  if (parsed.l4Version != table.version) {
    parsed.l4 = L4TableOf(std::move(path), table.bytes);
    parsed.l4Version = table.version;
  }
  return parsed.l4;
}

std::int16_t L4Code(const L4Table& table, const L4Row& row) {
  std::optional<std::int16_t> code;
  try {
    code = RoundToInt16(ValueOf(row.number));
  } catch (const ConversionError&) {
    // A number too large even for a double is as far out of range as one beyond 16 bits.
  }
  if (code) return *code;
  throw ConversionError(U"パターンデータのファイル「" + Message::Path(table.path) + U"」の " + DecimalText(row.line) +
                        U" 行目の番号「" + row.number +
                        U"」が大きすぎます。-32768 から 32767 までの数でなければなりません。");
}

}  // namespace tq
