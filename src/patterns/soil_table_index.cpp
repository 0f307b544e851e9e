// Indexing the rows of a soil pattern table by name.
#include "patterns/soil_table_index.h"

#include "common/source_file.h"

namespace tq {
namespace {

// Passed with every row read, as the description of a well-formed row for ReadTableRow's error
// when a row does not have its six fields.
const Text kRowExpected = U"コード、土質名と 4 つの項目の計 6 項目";
constexpr int kRowFields = 6;

}  // namespace

SoilTableIndex::TableIndex SoilTableIndex::BuildIndex(const Text& path, const CachedTable& table) {
  TableIndex index;
  index.version = table.version;
  SourceFile rows(table.bytes);
  TableRow row;
  try {
    while (ReadTableRow(rows, path, kRowFields, kRowExpected, row)) {
      // Field 2 holds the soil name; try_emplace leaves an existing entry alone, so a name
      // repeated further down the table never replaces its first row.
      index.firstRowByName.try_emplace(row.fields[2], row);
    }
  } catch (const ConversionError& error) {
    // Kept so that each later search of this reading rethrows it without reading the bytes again.
    index.fault = error;
  }
  return index;
}

const TableRow* SoilTableIndex::FindRow(const Text& path, const CachedTable& table, const Text& name) {
  auto cached = indexes_.find(path);
  if (cached == indexes_.end() || cached->second.version != table.version) {
    // Assigning a new index frees the old rows, so a pointer from an earlier search of this path
    // no longer holds.
    cached = indexes_.insert_or_assign(path, BuildIndex(path, table)).first;
  }
  const TableIndex& index = cached->second;
  // Thrown whatever the name, even one whose row was read before the fault.
  if (index.fault) throw *index.fault;
  auto found = index.firstRowByName.find(name);
  if (found == index.firstRowByName.end()) return nullptr;
  return &found->second;
}

}  // namespace tq
