// The form logic's previews: a boring's log opened from the file list or the findings list.
#include <algorithm>
#include <exception>

#include "boring_log/log_layout.h"
#include "boring_log/log_reader.h"
#include "boring_log/log_sources.h"
#include "form/form_logic.h"
#include "platform/paths.h"

namespace tq {
namespace {

LogPreview PreviewOf(const BoringLog& log) {
  return {U"柱状図 " + log.identifier + U"  （" + log.source + U"）", log.identifier,
          "ボーリング柱状図 " + ToUtf8(log.identifier), LayOutBoringLog(log)};
}

// Where and why the conversion of the file stops, as the Execute command would say it.
Message NotDrawnMessage(const Text& path, const std::vector<Finding>& findings) {
  auto error = std::find_if(findings.begin(), findings.end(),
                            [](const Finding& finding) { return finding.severity == Severity::kError; });
  Message text = U"変換元ファイル「" + Message::Path(path) + U"」";
  if (error != findings.end() && error->line > 0) text += U"の " + DecimalText(error->line) + U" 行目";
  text += U"で変換が止まるため、柱状図を表示できません。";
  if (error != findings.end()) text += U"\n" + error->message;
  return text;
}

Message UnreadableMessage(const Text& path) {
  return U"「" + Message::Path(path) + U"」を読めないため、柱状図を表示できません。";
}

// The hourglass while a file is converted or read, however short.
class ScopedBusyPointer {
 public:
  explicit ScopedBusyPointer(FormView& view) : view_(view) { view_.SetMousePointer(kPointerHourglass); }
  ~ScopedBusyPointer() { view_.SetMousePointer(kPointerDefault); }
  ScopedBusyPointer(const ScopedBusyPointer&) = delete;
  ScopedBusyPointer& operator=(const ScopedBusyPointer&) = delete;

 private:
  FormView& view_;
};

}  // namespace

void FormLogic::List1_DblClick(int entry) {
  if (running_ || entry < 0 || entry >= static_cast<int>(fileNames_.size())) return;
  PreviewSourceFile(State(Browser::kSource).folder, fileNames_[static_cast<std::size_t>(entry)]);
}

void FormLogic::FindingOpened(int index) {
  if (running_ || index < 0 || index >= static_cast<int>(listedFindings_.size())) return;
  const Text& file = listedFindings_[static_cast<std::size_t>(index)].file;
  auto boring = listedRun_.converted.find(file);
  if (boring == listedRun_.converted.end()) {
    PreviewSourceFile(listedRun_.sourceFolder, file);
    return;
  }
  PreviewBoringFolder(JoinPath(listedRun_.destination, boring->second));
}

// Converted as the check command converts it: in memory, the pattern tables only looked at.
void FormLogic::PreviewSourceFile(const Text& folder, const Text& name) {
  Text path = JoinPath(folder, name);
  std::optional<LookedAtFile> looked;
  {
    ScopedBusyPointer busy(view_);
    try {
      looked = std::move(LookAtSourceFiles(converter_, folder, {name}).front());
    } catch (const std::exception&) {
    }
  }
  if (!looked) {
    MsgBox(UnreadableMessage(path), kStyleOkExclamation, std::nullopt);
    return;
  }
  if (!looked->log) {
    MsgBox(NotDrawnMessage(path, looked->report.findings), kStyleOkExclamation, std::nullopt);
    return;
  }
  looked->log->source = path;
  view_.ShowPreview(PreviewOf(*looked->log));
}

// A boring folder removed or emptied since the run says so rather than showing an empty log.
void FormLogic::PreviewBoringFolder(const Text& folder) {
  std::optional<BoringLog> log;
  {
    ScopedBusyPointer busy(view_);
    try {
      if (IsBoringFolder(converter_.Files(), folder)) log = ReadBoringFolderLog(converter_.Files(), folder);
    } catch (const std::exception&) {
    }
  }
  if (!log) {
    MsgBox(UnreadableMessage(folder), kStyleOkExclamation, std::nullopt);
    return;
  }
  log->source = folder;
  view_.ShowPreview(PreviewOf(*log));
}

}  // namespace tq
