// The pattern data of one converter: where the tables are, how they are read, what a lookup reports.
#pragma once

#include <chrono>
#include <utility>

#include "common/text.h"
#include "patterns/lookup_tables.h"
#include "patterns/soil_table_index.h"
#include "patterns/table_cache.h"
#include "platform/file_system.h"

namespace tq {

// Everything the lookups in the pattern data folder need, held by the converter that uses them,
// so that two converters in one process share nothing.
class PatternData {
 public:
  // programFolder: the folder of the running program, where the pattern-added marker goes.
  PatternData(const FileSystem& files, Text programFolder) : files_(files), programFolder_(std::move(programFolder)) {}

  const FileSystem& Files() const { return files_; }

  // PatternFolder: the pattern data folder with its trailing backslash, set at start-up.
  const Text& Folder() const { return folder_; }
  // Without a folder (a check made without a setting) no table is read: the lookups give no
  // pattern code, no L2 name and no L4 code, and no soil name is learned.
  bool HasFolder() const { return !folder_.empty(); }
  void SetFolder(Text folder) { folder_ = std::move(folder); }
  // A table of the pattern data folder: the folder text followed by the bare name.
  Text PathOf(const Text& name) const { return folder_ + name; }

  const Text& ProgramFolder() const { return programFolder_; }
  void SetProgramFolder(Text folder) { programFolder_ = std::move(folder); }

  // How long a lookup waits for another converter's lock on the soil pattern tables.
  std::chrono::milliseconds LockWait() const { return lockWait_; }
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  SoilTableIndex& SoilIndex() { return soilIndex_; }

  // Temporaries of killed converters are looked for at the first lock of a run, not at every
  // lock: StartRun makes the next lock look, and NeedsStaleCleanup says (once) that it must.
  void StartRun() { staleCleanupDone_ = false; }
  bool NeedsStaleCleanup() { return !std::exchange(staleCleanupDone_, true); }
  // The tables of the pattern data folder as last read (see TableCache).
  TableCache& Tables() const { return tables_; }
  // L2.txt and L4.TXT as last parsed from those readings.
  ParsedLookupTables& ParsedLookups() const { return parsedLookups_; }
  // A converter that only looks (the check command) reads the soil pattern tables but never
  // writes them, nor their lock file, nor the pattern-added marker.
  bool LooksOnly() const { return looksOnly_; }
  void SetLooksOnly(bool looksOnly) { looksOnly_ = looksOnly; }

 private:
  const FileSystem& files_;
  Text folder_;
  Text programFolder_;
  std::chrono::milliseconds lockWait_{30000};
  SoilTableIndex soilIndex_;
  bool staleCleanupDone_ = false;
  // Reading a table changes nothing the converter's user sees, so const lookups may read them.
  mutable TableCache tables_;
  mutable ParsedLookupTables parsedLookups_;
  bool looksOnly_ = false;
};

}  // namespace tq
