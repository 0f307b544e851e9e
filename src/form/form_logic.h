// Form1's behaviour, written once for every window: start-up, the browsing handlers, Execute and
// its stop, exit, the background's pointer handler, drops, what a run shows and what is remembered.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/text.h"
#include "form/form_view.h"
#include "form/view_hand_over.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "run/converter.h"
#include "run/run_observer.h"

namespace tq {

inline const Text kCloseWhileRunningQuestion = U"変換中です。中止して終了しますか？";

// The handlers keep the classic names. A window forwards its controls' events here and shows
// what the logic hands it through its FormView. One converter lasts for the window's lifetime.
//
// The Execute command runs on a thread of its own, so the window's thread keeps handling its
// messages; everything the run shows reaches the window's thread through a ViewHandOver, and the
// run waits there for the answer of every message box. Every method is called on the window's
// thread.
class FormLogic : public MessageBoxes {
 public:
  FormLogic(FormView& view, FileSystem files);
  ~FormLogic() override;
  FormLogic(const FormLogic&) = delete;
  FormLogic& operator=(const FormLogic&) = delete;

  Converter& Engine() { return converter_; }

  // Fills the drive and folder lists at the current drive's current folder; the window calls it
  // once its controls exist.
  void FillBrowsers();
  // Start-up, then the remembered place and folders; false when the program must end before the
  // window is shown.
  bool Form_Load();

  // Starts a run, or during one asks it to stop after the source file in hand.
  void Command1_Click();
  // Ends the program, asking first during a run; the close box does the same.
  void Command2_Click();
  // The window is asked to close: whether it may close now. During a run the user is asked
  // whether to stop it; on Yes the window closes once the run has stopped.
  bool CloseRequested();
  void Picture1_MouseMove();
  // The user chose a drive list's entry or opened a folder list's entry.
  void DriveSelected(Browser browser, int index);
  void FolderOpened(Browser browser, int entry);
  // A double-click on an entry of the file list: the source file's log, converted in memory
  // with nothing written, opens in a preview window; a file whose conversion stops shows why.
  void List1_DblClick(int entry);
  // A double-click on a finding of the list after a run, by its index among the findings
  // shown: the boring folder of a file the run converted, else the source file as above.
  void FindingOpened(int index);
  // Files or folders dropped on a side of the window, as native paths: a folder opens in that
  // side's folder list; source files open their folder with those files selected.
  void Dropped(Browser side, const std::vector<std::string>& nativePaths);

  void Drive1_Change() { DriveChange(Browser::kDestination); }
  void Drive2_Change() { DriveChange(Browser::kSource); }
  void Dir1_Change();
  void Dir2_Change();

  // The names of the selected entries of the file list, in list order.
  std::vector<Text> CollectSelectedFiles() const;
  // A folder list's path; false, with nothing changed, when there is no such folder.
  bool SetFolderPath(Browser browser, const Text& path);
  // The same on any drive of the drive list, whose entry is chosen with it.
  bool OpenFolder(Browser browser, const Text& path);
  const Text& FolderPath(Browser browser) const { return State(browser).folder; }
  char32_t Drive(Browser browser) const;
  bool Running() const { return running_; }

  // Runs what the run's thread handed over; the window calls it on its thread when woken.
  void DeliverRunCalls() { handOver_.Deliver(); }
  // As the window goes, before its controls do: stops a run going on (a message box it waits
  // for gets the unanswered box's answer) and waits for its thread. Nothing reaches the view
  // after it.
  void ShutDown();

  // A test hook: the source folder list opens source, the destination box gets destination,
  // every file of the file list is selected and Execute starts.
  void ExecuteAllFiles(const Text& source, const Text& destination);

  // A message box on the window's thread; the windows show paths in drive form, as the engine
  // names them.
  int MsgBox(const Message& text, int style, const std::optional<Message>& title) override;

 private:
  class RunRelay;
  // Where the last run read and wrote, and the boring of each file it converted.
  struct RunBorings {
    Text sourceFolder;
    Text destination;
    std::map<Text, Text> converted;  // source file name to boring identifier
  };
  struct BrowserState {
    std::vector<char32_t> drives;
    int driveIndex = -1;
    std::optional<int> rememberedIndex;
    Text folder;
    std::vector<FolderEntry> entries;
  };

  BrowserState& State(Browser browser) { return browsers_[static_cast<std::size_t>(browser)]; }
  const BrowserState& State(Browser browser) const { return browsers_[static_cast<std::size_t>(browser)]; }
  void FillDrives(Browser browser);
  void DriveChange(Browser browser);
  bool SetFolderOfDrive(Browser browser, char32_t letter);
  // Shows the folder in the folder list: whether it differs from the one shown before, nothing
  // when there is no such folder.
  std::optional<bool> ShowFolder(Browser browser, const Text& path);
  void FolderChange(Browser browser);
  void SelectDroppedFiles(const std::vector<Text>& paths);
  void RestoreRemembered();
  void Remember();
  void StartRun(RunRequest request);
  void RunOnItsThread(const RunRequest& request);
  void RequestStop();
  void RunEnded(std::vector<Finding> findings);
  void ShowRunProgress(int done, int total, const Text& fileName);
  void ShowRunFindings(std::vector<Finding> findings);
  void PreviewSourceFile(const Text& folder, const Text& name);
  void PreviewBoringFolder(const Text& folder);

  FormView& view_;
  Converter converter_;
  std::array<BrowserState, 2> browsers_;
  std::vector<Text> fileNames_;
  ViewHandOver handOver_;
  StopRequest stop_;
  RunBorings thisRun_;  // the run going on, or the last one
  // The findings as the list shows them, and the run they came from: a later run without
  // findings leaves the list open, and its double-clicks go on opening what that run did.
  std::vector<Finding> listedFindings_;
  RunBorings listedRun_;
  std::unique_ptr<RunRelay> relay_;  // the observer of the last run, kept until every call it handed over ran
  std::thread run_;
  bool running_ = false;
  bool focusDestinationAfterRun_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace tq
