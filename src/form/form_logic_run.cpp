// The form logic's Execute command: the run on a thread of its own, what it shows on the window's
// thread, its stop and its end.
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "form/form_logic.h"
#include "platform/native_files.h"
#include "run/execute.h"

namespace tq {
namespace {

inline const Text kUnexpectedFailureMessage = U"予期しないエラーのため変換を中止しました。";

}  // namespace

// The run's observer. Its methods are called on the run's thread; each hands its call to the
// window's thread, and a message box waits there for its answer. Messages go over as they are,
// paths held apart, and take the window's drive form on its thread. Progress comes for every
// source file, faster than a window paints: only the latest waiting is shown.
class FormLogic::RunRelay : public RunObserver {
 public:
  explicit RunRelay(FormLogic& logic) : logic_(logic) {}

  int MsgBox(const Message& text, int style, const std::optional<Message>& title) override {
    return logic_.handOver_.Ask([this, text, style, title] { return logic_.MsgBox(text, style, title); },
                                RunObserver::MsgBox(text, style, title));
  }
  void SetStatusCaption(const Text& caption) override {
    Post([this, caption] { logic_.view_.SetStatusCaption(caption); });
  }
  void Waiting(const Message& text) override {
    Post([this, text] { logic_.view_.SetStatusCaption(text.InDriveForm()); });
  }
  void SetMousePointer(int pointer) override {
    Post([this, pointer] { logic_.view_.SetMousePointer(pointer); });
  }
  // The box takes no input until the run has ended.
  void FocusDestinationBox() override {
    Post([this] { logic_.focusDestinationAfterRun_ = true; });
  }
  void ReportProgress(int done, int total, const Text& fileName) override {
    {
      std::lock_guard lock(progressMutex_);
      bool waiting = progress_.has_value();
      progress_ = Progress{done, total, fileName};
      if (waiting) return;
    }
    Post([this] {
      Progress latest;
      {
        std::lock_guard lock(progressMutex_);
        latest = std::move(*progress_);
        progress_.reset();
      }
      logic_.ShowRunProgress(latest.done, latest.total, latest.fileName);
    });
  }
  // A warning does not stop the run, but the user must see it as it happens.
  void Warning(const Message& text) override { MsgBox(text, kStyleOkExclamation, std::nullopt); }
  void Finding(const tq::Finding& finding) override {
    if (finding.severity != Severity::kInfo) findings_.push_back(finding);
  }
  void SourceFileDone(const SourceFileReport& report) override {
    if (!report.written.empty()) converted_[report.source] = report.boring;
  }

  // The warnings and errors of the run, once it has ended.
  std::vector<tq::Finding> TakeFindings() { return std::move(findings_); }
  // The boring of each file converted, once the run has ended.
  std::map<Text, Text> TakeConverted() { return std::move(converted_); }

 private:
  struct Progress {
    int done = 0;
    int total = 0;
    Text fileName;
  };

  void Post(std::function<void()> call) { logic_.handOver_.Post(std::move(call)); }

  FormLogic& logic_;
  std::vector<tq::Finding> findings_;  // on the run's thread only
  std::map<Text, Text> converted_;     // on the run's thread only
  std::mutex progressMutex_;
  std::optional<Progress> progress_;  // handed over and not shown yet
};

// Defined where RunRelay is complete.
FormLogic::FormLogic(FormView& view, FileSystem files)
    : view_(view), converter_(std::move(files)), handOver_([&view] { view.ScheduleRunCalls(); }) {}

FormLogic::~FormLogic() { ShutDown(); }

void FormLogic::Command1_Click() {
  if (running_) {
    RequestStop();
    return;
  }
  StartRun({view_.BoxText(Box::kText2), view_.BoxText(Box::kText1), CollectSelectedFiles()});
}

// The request is read here, on the window's thread; the run itself reads no control.
void FormLogic::StartRun(RunRequest request) {
  if (run_.joinable()) run_.join();  // the last run's thread, which ended
  running_ = true;
  focusDestinationAfterRun_ = false;
  closeAfterRun_ = false;
  stop_.Clear();
  request.stop = &stop_;
  thisRun_ = {request.sourceFolder, Trim(request.destination), {}};
  relay_ = std::make_unique<RunRelay>(*this);
  view_.ShowRunState(RunState::kRunning);
  run_ = std::thread([this, request = std::move(request)] { RunOnItsThread(request); });
}

void FormLogic::RunOnItsThread(const RunRequest& request) {
#ifndef _WIN32
  // When cores are short the window's thread comes first, so the window answers at once; the
  // run's writing threads, started from here, stay below it as before. (The Win32 window raises
  // its own thread instead, since Windows threads do not take their creator's priority.)
  native::LowerThreadPriority();
#endif
  try {
    tq::Command1_Click(converter_, request, *relay_);
  } catch (const std::exception&) {
    // The engine reports every failure it knows itself; this keeps the window usable after
    // one it does not know.
    relay_->SetMousePointer(kPointerDefault);
    relay_->SetStatusCaption(Text());
    relay_->MsgBox(kUnexpectedFailureMessage, kStyleOkExclamation, std::nullopt);
  }
  handOver_.Post([this, findings = relay_->TakeFindings(), converted = relay_->TakeConverted()]() mutable {
    thisRun_.converted = std::move(converted);
    RunEnded(std::move(findings));
  });
}

void FormLogic::RequestStop() {
  stop_.Request();
  view_.ShowRunState(RunState::kStopping);
}

void FormLogic::RunEnded(std::vector<Finding> findings) {
  running_ = false;
  view_.HideProgress();
  view_.ShowRunState(RunState::kIdle);
  if (std::exchange(focusDestinationAfterRun_, false)) view_.FocusDestinationBox();
  if (closeAfterRun_) {
    Remember();
    view_.Close();
    return;
  }
  ShowRunFindings(std::move(findings));
}

// The list comes after the run, so the classic end caption and message boxes stay as they were;
// a run whose findings are only notes (soil names the tables learned) shows none.
void FormLogic::ShowRunFindings(std::vector<Finding> findings) {
  if (findings.empty()) return;
  listedFindings_ = std::move(findings);
  listedRun_ = thisRun_;
  view_.ShowFindings(listedFindings_);
}

// The bar has room for the count; the text beside it says how far the run is and which file it
// converts.
void FormLogic::ShowRunProgress(int done, int total, const Text& fileName) {
  if (total < 2 || done >= total) {
    view_.HideProgress();
    return;
  }
  view_.ShowProgress(done, total, DecimalText(done) + U" / " + DecimalText(total) + U" 本  " + fileName);
}

void FormLogic::ShutDown() {
  stop_.Request();
  handOver_.Close();
  if (run_.joinable()) run_.join();
  running_ = false;
}

void FormLogic::ExecuteAllFiles(const Text& source, const Text& destination) {
  if (running_) return;
  SetFolderPath(Browser::kSource, source);
  view_.SetBoxText(Box::kText1, destination);
  std::vector<int> all;
  for (std::size_t i = 0; i < fileNames_.size(); ++i) all.push_back(static_cast<int>(i));
  view_.SelectFiles(all);
  Command1_Click();
}

}  // namespace tq
