// The runs the batch benchmark times: a batch against its floor, and a crowded destination.
#include "batch/scenarios.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/borings.h"
#include "batch/share_mount.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Every generated boring has every section, so its folder receives this many files.
constexpr std::uintmax_t kFilesPerBoring = 12;

std::string Quoted(const fs::path& path) { return "「" + path.string() + "」"; }

void Require(const ChildRun& run, const std::string& name, const ChildSetup& setup) {
  if (run.timedOut) {
    throw std::runtime_error(setup.arguments[0] + " (" + name + ") が " + std::to_string(setup.deadline.count()) +
                             " 秒で終わらないため止めました。");
  }
  if (run.exitCode == 0) return;
  std::string errors = FileContents(setup.errors);
  if (errors.size() > 2000) errors = "…" + errors.substr(errors.size() - 2000);
  throw std::runtime_error(setup.arguments[0] + " (" + name + ") が終了コード " + std::to_string(run.exitCode) +
                           " で終わりました。0 のはずです。標準エラー" + Quoted(setup.errors) + ":\n" + errors);
}

// Runs one timed step with its output in work/name.out and work/name.err.
ChildRun Timed(const Tools& tools, std::vector<std::string> arguments, const fs::path& work, const std::string& name,
               int writers = 0) {
  // Pages an earlier step left dirty would otherwise be written back during this one.
  ::sync();
  ChildSetup setup{std::move(arguments),
                   work / (name + ".out"),
                   work / (name + ".err"),
                   {{"TECRIS2QUILLO_PROGRAM_FOLDER", work.string()}},
                   tools.deadline};
  if (writers > 0) setup.environment["TECRIS2QUILLO_WRITER_THREADS"] = std::to_string(writers);
  ChildRun run = RunChild(setup);
  Require(run, name, setup);
  return run;
}

// Learned soil names change the pattern data folder, so every conversion starts from its own copy.
ChildRun Convert(const Tools& tools, const fs::path& borings, const fs::path& destination, const fs::path& work,
                 const std::string& name, int writers = 0) {
  fs::path patterns = work / (name + "-patdat");
  WritePatternFolder(tools.examples, patterns);
  return Timed(tools,
               {tools.converter.string(), "convert", "--pattern-folder", patterns.string(), "--yes", borings.string(),
                destination.string()},
               work, name, writers);
}

std::vector<WritersRun> WritersRuns(const Tools& tools) {
  std::vector<WritersRun> runs;
  for (int writers : tools.writers) runs.push_back({writers, {}});
  return runs;
}

std::string WritersName(int writers) { return writers == 0 ? "default" : std::to_string(writers); }

void KeepFaster(ChildRun& best, const ChildRun& run, int repeat) {
  if (repeat == 1 || run.seconds < best.seconds) best = run;
}

void RequireFolders(const fs::path& destination, int expected) {
  int folders = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(destination)) folders += entry.is_directory() ? 1 : 0;
  if (folders == expected) return;
  throw std::runtime_error("変換先フォルダ" + Quoted(destination) + "のボーリングフォルダが " +
                           std::to_string(folders) + " 個です。" + std::to_string(expected) + " 個のはずです。");
}

// Hidden temporary files count too: one left behind is a fault of the run.
void MeasureOutput(const fs::path& destination, BatchResult& result) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(destination)) {
    if (!entry.is_regular_file()) continue;
    ++result.outputFiles;
    result.outputBytes += entry.file_size();
  }
  std::uintmax_t expected = kFilesPerBoring * static_cast<std::uintmax_t>(result.borings);
  if (result.outputFiles == expected) return;
  throw std::runtime_error("変換先フォルダ" + Quoted(destination) + "のファイルが " +
                           std::to_string(result.outputFiles) + " 個です。" + std::to_string(expected) +
                           " 個のはずです。");
}

// The floor reports what it wrote and its writing time: "folders F files N bytes B seconds S cpu C".
// It writes into a new folder `name` of `into`.
FloorRun RunFloorOnce(const Tools& tools, const std::string& name, const std::string& mode, const fs::path& reference,
                      const fs::path& work, const fs::path& into, std::uintmax_t files) {
  FloorRun floor{Timed(tools, {tools.floor.string(), mode, reference.string(), (into / name).string()}, work, name), 0};
  std::string report = FileContents(work / (name + ".out"));
  std::istringstream fields(report);
  std::string word;
  std::uintmax_t folders = 0, written = 0, bytes = 0;
  fields >> word >> folders >> word >> written >> word >> bytes >> word >> floor.writeSeconds >> word >>
      floor.writeCpuSeconds;
  if (fields && written == files) return floor;
  throw std::runtime_error("下限プログラムの報告「" + report + "」が読めないか、ファイル数が " + std::to_string(files) +
                           " 個ではありません。");
}

// The run with the shortest writing time: the floor is what the disk allows at its best.
void RunFloorRound(const Tools& tools, const std::string& mode, const fs::path& reference, const fs::path& work,
                   const fs::path& into, std::uintmax_t files, int repeat, FloorRun& best) {
  FloorRun run =
      RunFloorOnce(tools, "floor-" + mode + "-" + std::to_string(repeat), mode, reference, work, into, files);
  if (repeat == 1 || run.writeSeconds < best.writeSeconds) best = run;
}

ChildRun RunList(const Tools& tools, const fs::path& borings, const fs::path& work, int expected) {
  ChildRun run = Timed(tools, {tools.converter.string(), "list", borings.string()}, work, "list");
  std::string listed = FileContents(work / "list.out");
  auto lines = std::count(listed.begin(), listed.end(), '\n');
  if (lines == expected) return run;
  throw std::runtime_error("変換元フォルダ" + Quoted(borings) + "の list が " + std::to_string(lines) + " 行です。" +
                           std::to_string(expected) + " 行のはずです。");
}

// Identifiers that no generated boring has.
void MakeBoringFolders(const fs::path& destination, int count) {
  fs::create_directories(destination);
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "9%010d", i);
    fs::create_directory(destination / name);
  }
}

}  // namespace

BatchResult RunBatch(const Tools& tools, const fs::path& scratch, int borings) {
  fs::path work = scratch / ("batch-" + std::to_string(borings));
  fs::path source = work / "borings";
  fs::path destination = work / "out";
  BatchResult result;
  result.borings = borings;
  result.sourceBytes = WriteBorings(source, borings);
  result.converts = WritersRuns(tools);
  // Best of the repeats like the floors, each into a fresh destination; the first one's output
  // is the tree the floors write again. The conversions and the floors take turns, so that a slow
  // spell of a shared machine falls on all of them rather than on one.
  for (int r = 1; r <= tools.repeats; ++r) {
    for (WritersRun& run : result.converts) {
      bool first = r == 1 && &run == &result.converts.front();
      std::string name = "convert-" + WritersName(run.writers) + "-" + std::to_string(r);
      fs::path into = first ? destination : work / ("out-" + WritersName(run.writers) + "-" + std::to_string(r));
      KeepFaster(run.convert, Convert(tools, source, into, work, name, run.writers), r);
      RequireFolders(into, borings);
      if (first) MeasureOutput(destination, result);
      if (!first) fs::remove_all(into);
    }
    RunFloorRound(tools, "plain", destination, work, work, result.outputFiles, r, result.plainFloor);
    RunFloorRound(tools, "rename", destination, work, work, result.outputFiles, r, result.renameFloor);
  }
  result.list = RunList(tools, source, work, borings);
  return result;
}

ShareResult RunShare(const Tools& tools, const fs::path& scratch, int borings) {
  fs::path work = scratch / "share";
  fs::path source = work / "borings";
  WriteBorings(source, borings);
  ShareMount share(tools.share, tools.shareDelayMs, work / "backing", work / "mount", work);
  fs::path mount = work / "mount";
  ShareResult result{borings, tools.shareDelayMs, WritersRuns(tools), {}};
  std::uintmax_t files = kFilesPerBoring * static_cast<std::uintmax_t>(borings);
  fs::path reference;  // the first conversion's output, which the floor writes again
  for (int r = 1; r <= tools.repeats; ++r) {
    for (WritersRun& run : result.converts) {
      std::string name = "share-" + WritersName(run.writers) + "-" + std::to_string(r);
      fs::path into = mount / name;
      KeepFaster(run.convert, Convert(tools, source, into, work, name, run.writers), r);
      RequireFolders(into, borings);
      if (reference.empty()) reference = into;
    }
    RunFloorRound(tools, "plain", reference, work, mount, files, r, result.floor);
  }
  return result;
}

CrowdedResult RunCrowded(const Tools& tools, const fs::path& scratch, int borings, int folders) {
  fs::path work = scratch / "crowded";
  fs::path source = work / "borings";
  WriteBorings(source, borings);
  // A hundred borings take a few hundredths of a second, where a stray pause of the machine weighs
  // as much as the destination could: such short runs need more tries than the batches.
  constexpr int kFewestCrowdedRepeats = 5;
  CrowdedResult result{borings, folders, std::max(tools.repeats, kFewestCrowdedRepeats), {}, {}};
  // Each run has a crowd of its own: removing what a run added would slow the next one's creates.
  for (int r = 1; r <= result.repeats; ++r) {
    std::string run = std::to_string(r);
    fs::path empty = work / ("empty-out-" + run);
    fs::path crowded = work / ("crowded-out-" + run);
    MakeBoringFolders(crowded, folders);
    KeepFaster(result.empty, Convert(tools, source, empty, work, "empty-" + run), r);
    RequireFolders(empty, borings);
    KeepFaster(result.crowded, Convert(tools, source, crowded, work, "crowded-" + run), r);
    RequireFolders(crowded, folders + borings);
  }
  return result;
}

}  // namespace bench
