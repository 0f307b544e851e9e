// tecris2quillo index: one point per boring of a source folder or a destination folder.
#include "cli/index_command.h"

#include "boring_log/log_reader.h"
#include "boring_log/log_sources.h"
#include "cli/cli_output.h"
#include "cli/index_formats.h"
#include "cli/native_paths.h"
#include "cli/run_setup.h"
#include "platform/paths.h"
#include "run/file_list.h"

namespace tq {
namespace {

// Only kInfo findings are left out: 1 info, 2 warnings and 1 error give 3. The bool comparison
// adds 0 or 1 per finding.
int WarningsAndErrors(const SourceFileReport& report) {
  int count = 0;
  for (const Finding& finding : report.findings) count += finding.severity != Severity::kInfo;
  return count;
}

// The source files of the folder converted in memory; a file whose conversion stops is said on
// stderr and left out.
std::vector<IndexEntry> EntriesOfSourceFiles(Converter& converter, const Text& folder, const std::vector<Text>& names) {
  std::vector<IndexEntry> entries;
  for (const LookedAtFile& looked : LookAtSourceFiles(converter, folder, names)) {
    if (!looked.log) {
      PrintError("変換元ファイル「" + ToUtf8(looked.report.source) +
                 "」は変換できないため、索引に含めていません（tecris2quillo check で理由を表示できます）。");
      continue;
    }
    // The count is always present here, while boring folders pass none. This is why the findings
    // column can be empty for some entries.
    entries.push_back(IndexEntryOf(*looked.log, WarningsAndErrors(looked.report)));
  }
  return entries;
}

// The boring folders directly under the folder, by name.
// A boring folder's source is the folder itself, shown as the user wrote the folder.
std::vector<IndexEntry> EntriesOfBoringFolders(const FileSystem& fs, const Text& folder, bool nativePaths) {
  std::vector<IndexEntry> entries;
  for (const Text& name : fs.ListFolders(folder)) {
    Text boring = JoinPath(folder, name);
    if (!IsBoringFolder(fs, boring)) continue;
    // A boring folder is read without a conversion report, so its findings stay unset: an empty
    // CSV or KML cell, null in GeoJSON.
    entries.push_back(IndexEntryOf(ReadBoringFolderLog(fs, boring), std::nullopt));
    // RunIndex passes nativePaths false when the argument was in drive form. The source then stays
    // as read, not rewritten by PathShown.
    if (nativePaths) entries.back().source = CliPaths(fs).PathShown(entries.back().source);
  }
  return entries;
}

// count++ > 0 puts "、" before every name but the first: borings A and B without a position give
// "A、B" and a count of 2.
void NoteBoringsWithoutPosition(const std::vector<IndexEntry>& entries) {
  std::string names;
  int count = 0;
  for (const IndexEntry& entry : entries) {
    if (entry.position) continue;
    names += (count++ > 0 ? "、" : "") + ToUtf8(entry.identifier);
  }
  if (count == 0) return;
  Print(stderr, "tecris2quillo: 注意: 位置（緯度・経度）の記載がないボーリング " + std::to_string(count) +
                    " 本は含めていません（CSV には含めます）: " + names + "\n");
}

// CSV keeps rows that have no position, so only GeoJSON and KML, which skip them, print the note
// on stderr first.
std::string IndexIn(IndexFormat format, const std::vector<IndexEntry>& entries) {
  if (format == IndexFormat::kCsv) return IndexCsv(entries);
  NoteBoringsWithoutPosition(entries);
  return format == IndexFormat::kKml ? IndexKml(entries) : IndexGeoJson(entries);
}

}  // namespace

// The format is settled from the -o extension before any folder is touched, so a bad extension is
// a usage error. Without -o the output is GeoJSON on stdout.
int RunIndex(const CommandLine& line) {
  if (line.arguments.size() != 1) {
    PrintError("index には変換元フォルダか変換先フォルダを一つ指定してください。");
    Print(stderr, "詳しくは tecris2quillo index --help を見てください。\n");
    return kExitUsage;
  }
  IndexFormat format = IndexFormat::kGeoJson;
  if (line.output) {
    std::optional<IndexFormat> chosen = IndexFormatOf(*line.output);
    if (!chosen) {
      PrintError("出力ファイル「" + *line.output + "」の拡張子は .geojson、.json、.kml、.csv のどれかにしてください。");
      return kExitUsage;
    }
    format = *chosen;
  }
  Converter converter(FileSystem::FromEnvironment());
  const FileSystem& fs = converter.Files();
  // FolderArgument returning none counts as a usage error. The folder is then turned into the form
  // the run reads it in before it is tested.
  std::optional<Text> argument = FolderArgument(fs, line.arguments[0]);
  if (!argument) return kExitUsage;
  Text folder = FolderAsTheRunReadsIt(fs, *argument);
  if (!fs.IsFolder(folder)) {
    PrintError("フォルダ「" + line.arguments[0] + "」がありません。");
    return kExitStopped;
  }
  // Convertible source files take precedence over boring folders. The pattern folder is set up
  // only when there is something to convert.
  std::vector<Text> sources = ListConvertibleFiles(fs, folder);
  std::vector<IndexEntry> entries;
  if (!sources.empty()) {
    if (!SetUpPatternFolderToLook(converter.Patterns(), line.patternFolder)) return kExitFailed;
    entries = EntriesOfSourceFiles(converter, folder, sources);
  } else {
    entries = EntriesOfBoringFolders(fs, folder, !IsDriveForm(line.arguments[0]));
  }
  // This branch also catches a folder whose every source file was left out by
  // EntriesOfSourceFiles.
  if (entries.empty()) {
    PrintError("フォルダ「" + line.arguments[0] + "」には変換元ファイルもボーリングフォルダもありません。");
    return kExitStopped;
  }
  std::string bytes = IndexIn(format, entries);
  // Without -o, the bytes go to stdout unchanged and the status is 0. Otherwise a failed
  // WriteOutputFile gives kExitFailed (4).
  if (!line.output) {
    WriteBytes(stdout, bytes);
    return kExitCompleted;
  }
  return WriteOutputFile(fs, *line.output, bytes) ? kExitCompleted : kExitFailed;
}

}  // namespace tq
