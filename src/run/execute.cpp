// The Execute command: folder checks, the per-file loop, and the borings it puts in place while later files convert.
#include "run/execute.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "common/errors.h"
#include "patterns/table_presence.h"
#include "platform/boring_files.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "run/commit_worker.h"
#include "run/folder_check.h"
#include "run/source_conversion.h"
#include "run/source_identity.h"
#include "run/source_prefetch.h"

namespace tq {
namespace {

inline const Text kInvalidPathMessage = U"指定されたパスは正しくありません。";
inline const Text kTrailingBackslashMessage = U"最後のフォルダに「￥」は要りません。";
inline const Text kNothingSelectedMessage = U"変換元ファイルが選択されていません。";
inline const Text kInvalidFileMessage = U"指定されたﾌｧｲﾙは正しくありません";

// A file that stops leaves its boring folder as it was, so the message says that nothing of it
// was written.
Message FailureMessage(const Text& sourcePath, const ConversionError& error) {
  Message where = U"変換元ファイル「" + Message::Path(sourcePath) + U"」";
  if (error.Line() > 0) where += U"の " + DecimalText(error.Line()) + U" 行目";
  return where + U"で変換を中止しました。\n" + error.Cause() +
         U"\nこのボーリングのファイルは一つも書き込んでいません。";
}

// A boring's outputs on their way into place, as the worker takes them.
class BoringCommitJob : public CommitJob {
 public:
  explicit BoringCommitJob(BoringFolderCommit commit) : commit_(std::move(commit)) {}
  void Prepare() override { commit_.Prepare(); }
  void Place() override { commit_.Place(); }

 private:
  BoringFolderCommit commit_;
};

// The run is the context of the conversions it calls: they warn it, note their waits to it and
// take its step before the soil pattern tables change.
class ExecuteCommand : public RunContext {
 public:
  ExecuteCommand(Converter& converter, const RunRequest& request, RunObserver& observer)
      : converter_(converter), files_(converter.Files()), request_(request), observer_(observer) {}

  RunOutcome Run() {
    ScopedFolderCache folders(files_);
    observer_.SetStatusCaption(kCaptionConverting);
    Text source = request_.sourceFolder;
    if (!CheckFolderPath(files_, source, observer_)) {
      observer_.MsgBox(kInvalidPathMessage, kStyleOkExclamation, Message::Path(source));
      return Stop(RunOutcome::kStoppedByCheck);
    }
    Text destination = request_.destination;
    if (!CheckFolderPath(files_, destination, observer_)) {
      observer_.MsgBox(kInvalidPathMessage, kStyleOkExclamation, Message::Path(destination));
      observer_.FocusDestinationBox();
      return Stop(RunOutcome::kStoppedByCheck);
    }
    if (EndsWith(request_.destination, U"\\")) {
      observer_.MsgBox(kTrailingBackslashMessage, kStyleOkExclamation, Message::Path(destination));
      return Stop(RunOutcome::kStoppedByCheck);
    }
    // Before the destination folder is made: a run without its soil tables creates nothing.
    if (std::vector<Text> missing = MissingSoilTables(converter_.Patterns()); !missing.empty()) {
      observer_.MsgBox(MissingSoilTablesCause(converter_.Patterns(), missing), kStyleOkExclamation, std::nullopt);
      return Stop(RunOutcome::kStoppedByCheck);
    }
    try {
      if (EnsureDestinationFolder(files_, destination, observer_) == EnsureResult::kDeclined) {
        return Stop(RunOutcome::kStoppedByCheck);
      }
    } catch (const ConversionError& error) {
      observer_.MsgBox(error.Cause(), kStyleOkExclamation, std::nullopt);
      return Stop(RunOutcome::kConversionFailed);
    }
    observer_.SetMousePointer(kPointerHourglass);
    return ConvertSelectedFiles(source, destination);
  }

 private:
  // Each distinct warning once a run.
  void Warn(const Message& warning) override {
    if (warningsShown_.insert(warning).second) observer_.Warning(warning);
  }

  void NoteWait(const Message& notice) override {
    if (notice.Empty()) return observer_.SetStatusCaption(kCaptionConverting);
    observer_.Waiting(notice);
  }

  // A boring teaches the tables only after every boring before it is in place; when one could
  // not be put there, the run stops at it and the boring in hand is dropped.
  RunStatus BeforeTablesChange() override {
    stop_ = FinishCommitting();
    return stop_ ? RunStatus::kStops : RunStatus::kGoesOn;
  }

  bool StopRequested() const override { return request_.stop != nullptr && request_.stop->Requested(); }

  RunOutcome ConvertSelectedFiles(const Text& source, const Text& destination) {
    converter_.Patterns().StartRun();
    std::vector<TextView> names;
    std::int32_t count = 0;
    NumberSelectedFiles(request_.files, names, count);
    if (count == 0) {
      observer_.MsgBox(kNothingSelectedMessage, kStyleOkOnly, std::nullopt);
      return StopBusy(RunOutcome::kStoppedByCheck);
    }
    // Both prefixes come from the checked, completed folder texts, so the files are read
    // from and written to the folders that were checked and created.
    Text prefix = WithBackslash(destination);
    SourcePrefetch sources(
        files_, [&](std::size_t k) { return JoinPath(source, Text(names[k + 1])); }, static_cast<std::size_t>(count));
    CommitWorker worker;
    ScopedCommitting committing(*this, worker);
    for (int i = 1; i <= count; ++i) {
      const Text name(names[static_cast<std::size_t>(i)]);
      observer_.ReportProgress(i - 1, count, name);
      if (StopRequested()) return StopOnRequest(i - 1, count);
      std::optional<RunOutcome> stop = ConvertOrStop(name, JoinPath(source, name), sources, prefix);
      if (stop == RunOutcome::kStoppedOnRequest) return StopOnRequest(i - 1, count);
      if (stop) return *stop;
    }
    if (std::optional<RunOutcome> stop = FinishCommitting()) return *stop;
    observer_.ReportProgress(count, count, Text());
    converter_.FinishedFlag() = 1;
    observer_.SetStatusCaption(kCaptionFinished);
    observer_.SetMousePointer(kPointerDefault);
    return RunOutcome::kCompleted;
  }

  // A boring whose files are going into place on the worker, and what is reported of it once
  // they are: it counts as converted only then.
  struct Committing {
    Text sourcePath;
    Text folder;
    std::size_t bytes = 0;
    SourceFileReport report;
    FindingList findings;
  };

  // How far the worker may fall behind: enough borings to even out one slow to write against
  // one slow to convert, few enough bytes that a long batch keeps little in memory.
  static constexpr std::size_t kMostBoringsInHand = 8;
  static constexpr std::size_t kMostBytesInHand = 4 << 20;

  // The worker of the loop.
  class ScopedCommitting {
   public:
    ScopedCommitting(ExecuteCommand& command, CommitWorker& worker) : command_(command) { command_.worker_ = &worker; }
    ~ScopedCommitting() {
      command_.committing_.clear();
      command_.bytesInHand_ = 0;
      command_.worker_ = nullptr;
    }
    ScopedCommitting(const ScopedCommitting&) = delete;
    ScopedCommitting& operator=(const ScopedCommitting&) = delete;

   private:
    ExecuteCommand& command_;
  };

  // Converts a file and hands its boring to the worker, or reports why the run stops at it. The
  // boring before it is collected and reported first, so reports keep the order of the files.
  // When an earlier boring could not be put in place, the run stops at that one, and nothing of
  // this file is written or reported.
  std::optional<RunOutcome> ConvertOrStop(const Text& name, const Text& sourcePath, SourcePrefetch& sources,
                                          const Text& prefix) {
    SourceFileReport report{name, Text(), {}, {}};
    FindingList findings;
    std::optional<RunOutcome> stop;
    try {
      std::optional<std::string> bytes = sources.TakeNext();
      report.boring = bytes ? BoringIdentifierOf(*bytes) : Text();
      if (report.boring.empty()) {
        if (std::optional<RunOutcome> earlier = FinishCommitting()) return earlier;
        Message why = WhyFileIsRefused(files_, sourcePath);
        findings.Add(0, Severity::kError, finding_code::kFileRefused, why);
        observer_.MsgBox(kInvalidFileMessage + U"\n" + why, kStyleOkOnly, std::nullopt);
        stop = StopBusy(RunOutcome::kFileRefused);
      } else {
        return Convert(name, sourcePath, std::move(*bytes), prefix + report.boring, report, findings);
      }
    } catch (const ConversionError& error) {
      if (std::optional<RunOutcome> earlier = FinishCommitting()) return earlier;
      stop = StopAt(sourcePath, error, findings);
    }
    Report(std::move(report), findings);
    return stop;
  }

  // Converts the boring into outputs kept in memory and hands them to the worker, which puts
  // them in place together.
  std::optional<RunOutcome> Convert(const Text& name, const Text& sourcePath, std::string bytes, const Text& folder,
                                    SourceFileReport& report, FindingList& findings) {
    // A boring repeated in a later file reads the folder the first is going into.
    if (GoingIntoPlace(folder)) {
      if (std::optional<RunOutcome> earlier = FinishCommitting()) return earlier;
    }
    // Refused before the conversion, so that a linked folder teaches the tables nothing either.
    bool folderExists = RefuseLinkedBoringFolder(files_, folder);
    BoringFiles boring(files_, folder, BoringFiles::Mode::kWholeBoring);
    SourceConverted converted =
        ConvertSource(memory_, {name, report.boring, std::move(bytes)}, boring, converter_.Patterns(), *this);
    findings = std::move(converted.findings);
    if (converted.failure) throw *converted.failure;
    // Otherwise the run was asked to stop while the boring waited for another converter's lock:
    // it goes unreported, as a file after the stop.
    if (converted.status == RunStatus::kStops) return stop_.value_or(RunOutcome::kStoppedOnRequest);
    if (folderExists) NoteStaleOutputs(findings, boring, converted.sectionDRead);
    std::size_t outputBytes = boring.KeptBytes();
    if (std::optional<RunOutcome> earlier = MakeRoomFor(outputBytes)) return earlier;
    report.written = boring.KeptNames();
    committing_.push_back({sourcePath, folder, outputBytes, std::move(report), std::move(findings)});
    bytesInHand_ += outputBytes;
    worker_->Start(std::make_unique<BoringCommitJob>(boring.TakeCommit(/*folderMissing=*/!folderExists)));
    return std::nullopt;
  }

  bool GoingIntoPlace(const Text& folder) const {
    Text upper = AsciiUpper(folder);
    return std::any_of(committing_.begin(), committing_.end(),
                       [&upper](const Committing& c) { return AsciiUpper(c.folder) == upper; });
  }

  // Collects the oldest borings going into place until one of outputBytes more can be handed over.
  std::optional<RunOutcome> MakeRoomFor(std::size_t outputBytes) {
    while (!committing_.empty() &&
           (committing_.size() >= kMostBoringsInHand || bytesInHand_ + outputBytes > kMostBytesInHand)) {
      if (std::optional<RunOutcome> stop = FinishOldest()) return stop;
    }
    return std::nullopt;
  }

  // Waits for every boring going into place and reports them; how the run ends when one could
  // not be put in place.
  std::optional<RunOutcome> FinishCommitting() {
    while (!committing_.empty()) {
      if (std::optional<RunOutcome> stop = FinishOldest()) return stop;
    }
    return std::nullopt;
  }

  // Waits for the oldest boring going into place and reports it. When it could not be put in
  // place, the run stops at it: the later ones were never written and are dropped unreported.
  std::optional<RunOutcome> FinishOldest() {
    Committing done = std::move(committing_.front());
    committing_.pop_front();
    bytesInHand_ -= done.bytes;
    std::optional<RunOutcome> stop;
    try {
      worker_->Collect();
    } catch (const ConversionError& error) {
      done.report.written.clear();
      committing_.clear();
      bytesInHand_ = 0;
      stop = StopAt(done.sourcePath, error, done.findings);
    }
    Report(std::move(done.report), done.findings);
    return stop;
  }

  RunOutcome StopAt(const Text& sourcePath, const ConversionError& error, FindingList& findings) {
    findings.AddStop(error);
    observer_.MsgBox(FailureMessage(sourcePath, error), kStyleOkExclamation, std::nullopt);
    return StopBusy(RunOutcome::kConversionFailed);
  }

  void Report(SourceFileReport report, const FindingList& findings) {
    for (Finding finding : SortedByLine(findings.All())) {
      finding.file = report.source;
      observer_.Finding(finding);
      report.findings.push_back(std::move(finding));
    }
    observer_.SourceFileDone(report);
  }

  // The borings in hand are converted and have taught the tables, so they go into place whole.
  RunOutcome StopOnRequest(int converted, int total) {
    if (std::optional<RunOutcome> stop = FinishCommitting()) return *stop;
    observer_.SetStatusCaption(StoppedCaption(converted, total));
    observer_.SetMousePointer(kPointerDefault);
    return RunOutcome::kStoppedOnRequest;
  }

  RunOutcome Stop(RunOutcome outcome) {
    observer_.SetStatusCaption(Text());
    return outcome;
  }

  RunOutcome StopBusy(RunOutcome outcome) {
    observer_.SetMousePointer(kPointerDefault);
    return Stop(outcome);
  }

  Converter& converter_;
  FileSystem& files_;
  const RunRequest& request_;
  RunObserver& observer_;
  RunMemory memory_;
  CommitWorker* worker_ = nullptr;
  std::deque<Committing> committing_;  // oldest first
  std::size_t bytesInHand_ = 0;
  std::optional<RunOutcome> stop_;  // how the run ends, once a boring before the tables changed failed
  std::set<Message> warningsShown_;
};

}  // namespace

Text StoppedCaption(int converted, int total) {
  return U"変換を中止しました（" + DecimalText(converted) + U" / " + DecimalText(total) + U" 本）。";
}

RunOutcome Command1_Click(Converter& converter, const RunRequest& request, RunObserver& observer) {
  return ExecuteCommand(converter, request, observer).Run();
}

}  // namespace tq
