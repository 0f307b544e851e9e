// bench_batch: the command line over generated borings, timed against the disk's floor.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/borings.h"
#include "batch/machine.h"
#include "batch/scenarios.h"
#include "batch/share_mount.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Printed to standard output for --help alone, and to standard error after every parsing problem.
const char kUsage[] =
    "使い方: bench_batch [--writers N,N,...] [--share-borings N] [--share-delay-ms ミリ秒]\n"
    "                   [--crowded-folders N] [--crowded-borings N] [--repeats N] [--deadline 秒] [--keep]\n"
    "                   [--converter PATH] [--floor PATH] [--share PATH] [--examples DIR] [ボーリング数 ...]\n"
    "ボーリング数を省略すると 1000 と 10000 です。作業フォルダは TMPDIR（既定 /tmp）の下に作り、\n"
    "1000 本あたり小さなファイル約 9 万個、ディスク約 350 MB を使います（終わると消します。--keep で残します）。\n"
    "--writers: 変換ごとの書き込みスレッド数（0 は変換プログラムの既定、既定は 0,1）。\n"
    "--share-borings: 共有の代わり（bench_share、メタデータ操作ごとに --share-delay-ms、既定 1 ミリ秒待つ\n"
    "FUSE）へ変換するボーリング数（既定 300、0 で省きます。bench_share は libfuse3 があるときだけ作られます）。\n"
    "--crowded-folders 0 で、ボーリングフォルダの多い変換先への変換を省きます。\n";

// The tool paths start from values fixed when the program was built; counts stays empty until
// Parse fills in the defaults.
struct Options {
  Tools tools{TQ_BENCH_CONVERTER, TQ_BENCH_FLOOR, TQ_BENCH_EXAMPLES, TQ_BENCH_SHARE};
  std::vector<int> counts;
  // Zero skips the crowded-destination run in Run, and zero shareBorings likewise skips the share.
  int crowdedFolders = 20000;
  int crowdedBorings = 100;
  int shareBorings = 300;
  bool keep = false;  // leave the scratch folder with every generated and written file behind
};

// Exit status 2 marks a usage problem, which keeps it apart from the 1 that Run returns when a run
// fails.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "bench_batch: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Despite its name it accepts 0; it takes 0 to 999000 and rejects empty text, negative values and
// trailing characters, so "12x" and "" both fail.
bool ParsePositive(const char* text, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0 || parsed > 999000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "1,2,4": each from 0 to 16.
bool ParseWriters(const std::string& text, std::vector<int>& writers) {
  writers.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int number = 0;
    if (!ParsePositive(item.c_str(), number) || number > 16) return false;
    writers.push_back(number);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Fractions are allowed, so "0.5" gives half a millisecond; the range is 0 to 1000.
bool ParseMilliseconds(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= 0 && value <= 1000;
}

// Returns an empty text when the options are complete, else what is wrong with them.
std::string Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    int number = 0;
    if (arg == "--keep") {
      options.keep = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!ParsePositive(argv[i], number) || number == 0)
        return "ボーリング数「" + arg + "」は 1 から 999000 の数です。";
      options.counts.push_back(number);
      continue;
    }
    // A value must follow, so an option given as the last argument fails here rather than reading
    // past argv.
    if (i + 1 == argc) return "オプション " + arg + " に値がありません。";
    const char* value = argv[++i];
    // --writers and --share-delay-ms use their own parsers and continue on success; every later
    // option needs a whole number first, so an unknown option followed by a non-numeric value is
    // reported for its value rather than as unknown.
    if (arg == "--converter")
      options.tools.converter = value;
    else if (arg == "--floor")
      options.tools.floor = value;
    else if (arg == "--examples")
      options.tools.examples = value;
    else if (arg == "--share")
      options.tools.share = value;
    else if (arg == "--writers" && !ParseWriters(value, options.tools.writers))
      return std::string("--writers の値「") + value + "」は 0 から 16 の数をコンマで区切ったものです。";
    else if (arg == "--writers")
      continue;
    else if (arg == "--share-delay-ms" && !ParseMilliseconds(value, options.tools.shareDelayMs))
      return std::string("--share-delay-ms の値「") + value + "」は 0 から 1000 のミリ秒です。";
    else if (arg == "--share-delay-ms")
      continue;
    else if (!ParsePositive(value, number))
      return "オプション " + arg + " の値「" + value + "」は 0 以上の数です。";
    else if (arg == "--crowded-folders")
      options.crowdedFolders = number;
    else if (arg == "--crowded-borings")
      options.crowdedBorings = number;
    else if (arg == "--share-borings")
      options.shareBorings = number;
    else if (arg == "--repeats")
      options.tools.repeats = number;
    else if (arg == "--deadline")
      options.tools.deadline = std::chrono::seconds(number);
    else
      return "知らないオプションです: " + arg;
  }
  // The defaults apply only when no size was given at all.
  if (options.counts.empty()) options.counts = {1000, 10000};
  // Each timed result keeps the best of its repeats, so at least one repeat is needed, and the
  // crowded run needs at least one boring to convert.
  if (options.tools.repeats < 1 || options.crowdedBorings < 1) return "--repeats と --crowded-borings は 1 以上です。";
  if (options.tools.writers.empty()) return "--writers に数がありません。";
  return {};
}

// Divides by 1024 twice, so the report's MB are binary megabytes.
double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

void PrintMachine(const Machine& machine, const fs::path& scratch) {
  std::printf("計測環境: %ld コア、%s、作業フォルダ %s（%s）、開始時の負荷 %s\n", machine.cores,
              machine.cpuModel.c_str(), scratch.c_str(), machine.fileSystem.c_str(), machine.loadAverage.c_str());
  std::printf(
      "生成するボーリング: 1 本 2〜20 KB、A〜H、X、Z の全節、土質名 50 種（%d "
      "種は土質パターン表になく、変換中に追加）\n\n",
      UnlearnedSoilNames());
}

// The number of writer threads a conversion had: 0 is the converter's own choice.
std::string WritersLabel(int writers) { return writers > 0 ? std::to_string(writers) : "既定"; }

// The rate and ratios come from the fastest conversion: 1000 borings in 4.00 s print 250 本/秒, and
// 4.00 s against a floor of 2.00 s prints 2.00 倍.
void PrintConvert(const WritersRun& run, int borings, const FloorRun& floor) {
  const ChildRun& c = run.convert;
  std::printf(
      "  変換（書き込みスレッド %s、最短）: %.2f 秒（CPU %.2f 秒）、%.0f 本/秒、最大メモリ %.1f MB、下限の %.2f 倍"
      "（CPU %.1f 倍）\n",
      WritersLabel(run.writers).c_str(), c.seconds, c.cpuSeconds, borings / c.seconds, c.peakKilobytes / 1024.0,
      c.seconds / floor.writeSeconds, c.cpuSeconds / floor.writeCpuSeconds);
}

void PrintFloor(const char* label, const FloorRun& floor) {
  std::printf("  %s: %.2f 秒（CPU %.2f 秒）\n", label, floor.writeSeconds, floor.writeCpuSeconds);
}

// How much faster each number of writers converts than one writer alone.
void PrintSpeedUps(const std::vector<WritersRun>& runs) {
  // Without a one-writer run there is no baseline and nothing is printed; one writer at 10 s
  // against four writers at 4 s prints 2.50 倍速.
  auto one = std::find_if(runs.begin(), runs.end(), [](const WritersRun& run) { return run.writers == 1; });
  if (one == runs.end()) return;
  for (const WritersRun& run : runs) {
    if (run.writers == 1) continue;
    std::printf("  書き込みスレッド 1 に対して %s: %.2f 倍速\n", WritersLabel(run.writers).c_str(),
                one->convert.seconds / run.convert.seconds);
  }
}

void PrintBatch(const BatchResult& r) {
  std::printf("ボーリング %d 本（変換元 %.1f MB、出力 %ju ファイル %.1f MB）\n", r.borings, Megabytes(r.sourceBytes),
              r.outputFiles, Megabytes(r.outputBytes));
  // Every conversion is compared with the plain floor, not the rename floor.
  for (const WritersRun& run : r.converts) PrintConvert(run, r.borings, r.plainFloor);
  PrintFloor("下限（書くだけ、最短）", r.plainFloor);
  PrintFloor("下限（一時名と改名、最短）", r.renameFloor);
  PrintSpeedUps(r.converts);
  std::printf("  一覧 list: %.2f 秒、最大メモリ %.1f MB\n\n", r.list.seconds, r.list.peakKilobytes / 1024.0);
  // Flushing after each batch lets its figures appear while the next, longer batch runs, even when
  // output goes to a pipe or file.
  std::fflush(stdout);
}

void PrintShare(const ShareResult& r) {
  std::printf("共有の代わり（bench_share、メタデータ操作ごとに %.2f ミリ秒待つ）へ ボーリング %d 本\n", r.delayMs,
              r.borings);
  for (const WritersRun& run : r.converts) PrintConvert(run, r.borings, r.floor);
  PrintFloor("下限（書くだけ、最短）", r.floor);
  PrintSpeedUps(r.converts);
  std::printf("\n");
  std::fflush(stdout);
}

// Whatever a run keeps for each file of its batch (its name, its identifier) makes the peak memory
// grow with the batch; this says how fast, and how long a batch stays within 32 MB.
void PrintMemoryGrowth(const BatchResult& a, const BatchResult& b) {
  constexpr double kGoalKilobytes = 32 * 1024;
  // Only the first writer setting of each batch is compared, and the slope comes from two points:
  // 20000 KB at 1000 borings and 29000 KB at 10000 give 1.00 KB per boring, and 32768 KB would be
  // reached at about 13768 borings.
  long peakA = a.converts.front().convert.peakKilobytes;
  long peakB = b.converts.front().convert.peakKilobytes;
  double perBoring = static_cast<double>(peakB - peakA) / (b.borings - a.borings);
  std::printf("  最大メモリの増え方: 1 本あたり %.2f KB", perBoring);
  // The estimate is printed only when memory grows and the larger batch is still below the goal.
  if (perBoring > 0 && peakB < kGoalKilobytes) {
    std::printf("、32 MB に達するのは約 %.0f 本", b.borings + (kGoalKilobytes - peakB) / perBoring);
  }
  std::printf("\n");
}

// How the cost grows from one batch size to the next.
void PrintGrowth(const std::vector<BatchResult>& results) {
  // Compares neighbours in the order the sizes were given, so a single size prints no growth line.
  for (std::size_t k = 1; k < results.size(); ++k) {
    const BatchResult& a = results[k - 1];
    const BatchResult& b = results[k];
    std::printf("%d 本から %d 本へ（%.1f 倍）: 変換 %.1f 倍、下限 %.1f 倍、一覧 %.1f 倍\n", a.borings, b.borings,
                static_cast<double>(b.borings) / a.borings,
                b.converts.front().convert.seconds / a.converts.front().convert.seconds,
                b.plainFloor.writeSeconds / a.plainFloor.writeSeconds, b.list.seconds / a.list.seconds);
    PrintMemoryGrowth(a, b);
  }
}

void PrintCrowded(const CrowdedResult& r) {
  // A ratio above 1 means the destination full of folders was slower than the empty one.
  std::printf(
      "ボーリング %d 本: %d フォルダのある変換先へ %.2f 秒（CPU %.2f 秒）、空の変換先へ %.2f 秒（CPU %.2f 秒）、"
      "%.2f 倍（CPU %.2f 倍、%d 回の最短）\n\n",
      r.borings, r.folders, r.crowded.seconds, r.crowded.cpuSeconds, r.empty.seconds, r.empty.cpuSeconds,
      r.crowded.seconds / r.empty.seconds, r.crowded.cpuSeconds / r.empty.cpuSeconds, r.repeats);
  std::fflush(stdout);
}

// The share needs bench_share and the right to mount it; without either the rest still counts.
void RunShareIfBuilt(const Options& options, const fs::path& scratch) {
  // The leading blank line is printed only when the share run is attempted.
  if (options.shareBorings == 0) return;
  std::printf("\n");
  // An empty share path means bench_share was not built.
  if (options.tools.share.empty()) {
    std::printf("共有の代わりへの変換は省きました: bench_share は libfuse3 がないため作られていません。\n");
    return;
  }
  try {
    PrintShare(RunShare(options.tools, scratch, options.shareBorings));
  } catch (const ShareUnavailable& error) {
    std::printf("共有の代わりへの変換は省きました: %s\n", error.what());
  }
}

int Run(const Options& options) {
  // The process id in the name keeps concurrent runs from sharing a scratch folder.
  fs::path scratch = fs::temp_directory_path() / ("tq-batch-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  PrintMachine(DescribeMachine(scratch), scratch);
  try {
    // The crowded comparison runs before the batches, so its small runs are timed first.
    if (options.crowdedFolders > 0) {
      PrintCrowded(RunCrowded(options.tools, scratch, options.crowdedBorings, options.crowdedFolders));
    }
    std::vector<BatchResult> results;
    for (int count : options.counts) {
      results.push_back(RunBatch(options.tools, scratch, count));
      PrintBatch(results.back());
    }
    PrintGrowth(results);
    std::fflush(stdout);
    RunShareIfBuilt(options, scratch);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "bench_batch: %s\n作業フォルダ「%s」を調べられるように残しました。\n", error.what(),
                 scratch.c_str());
    return 1;
  }
  // --keep leaves the scratch folder in place; otherwise it is removed, which can take minutes
  // with many files.
  if (options.keep) return 0;
  std::fprintf(stderr, "作業フォルダ「%s」を消しています（ファイルが多いと数分かかります）。\n", scratch.c_str());
  fs::remove_all(scratch);
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // --help or -h counts only as the sole argument; anywhere else Parse treats it like any other
  // option.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(bench::kUsage, stdout);
    return 0;
  }
  bench::Options options;
  std::string problem = bench::Parse(argc, argv, options);
  if (!problem.empty()) return bench::Usage(problem);
  return bench::Run(options);
}
