// What the form logic needs of a window: its boxes, lists, caption, pointer, focus, message
// boxes, progress, place, the wake of its thread and the windows it opens beside it. The Qt window and the Win32 window
// each implement it.
#pragma once

#include <optional>
#include <vector>

#include "common/findings.h"
#include "common/text.h"
#include "form/log_preview.h"
#include "form/window_settings.h"

namespace tq {

// The two folder boxes.
enum class Box { kText1, kText2 };

// A drive list and the folder list below it: Drive1 and Dir1 choose the destination, Drive2 and
// Dir2 the source.
enum class Browser { kDestination, kSource };

enum class FolderIcon { kDrive, kOpenFolder, kClosedFolder };

// One line of a folder list: the drive root at depth 0, the folders down to the current one,
// then the current folder's subfolders one level deeper.
struct FolderEntry {
  Text caption;
  Text path;
  int depth = 0;
  FolderIcon icon = FolderIcon::kClosedFolder;

  bool operator==(const FolderEntry&) const = default;
};

// What the controls do while a run goes on.
enum class RunState {
  kIdle,     // every control takes input; Command1 reads "実  行"
  kRunning,  // the boxes, lists and drive lists take no input; Command1 reads "中  止" and stops the run
  kStopping  // as kRunning, with Command1 taking no input either: the stop is on its way
};

// Every method is called on the window's own thread, except ScheduleRunCalls.
class FormView {
 public:
  virtual ~FormView() = default;

  virtual Text BoxText(Box box) const = 0;
  virtual void SetBoxText(Box box, const Text& text) = 0;
  // Label3.
  virtual void SetStatusCaption(const Text& caption) = 0;

  // Fills a drive list and selects an entry; selecting raises no change.
  virtual void FillDriveList(Browser browser, const std::vector<Text>& captions, int selected) = 0;
  virtual void SelectDrive(Browser browser, int index) = 0;
  virtual void FillFolderList(Browser browser, const std::vector<FolderEntry>& entries, int current) = 0;
  // The file list List1; its selection is cleared by filling it.
  virtual void FillFileList(const std::vector<Text>& names) = 0;
  virtual std::vector<int> SelectedFiles() const = 0;  // entry indices, ascending
  virtual void SelectFiles(const std::vector<int>& indices) = 0;

  virtual void CentreOnScreen() = 0;
  // The frame's place on the screen; nothing while the window system has not placed it.
  virtual std::optional<WindowPlace> FramePlace() const = 0;
  // Moves the frame there, unless too little of it would stand on a screen: false then.
  virtual bool MoveTo(const WindowPlace& place) = 0;
  virtual void SetMousePointer(int pointer) = 0;  // kPointerDefault or kPointerHourglass
  // Gives the destination box the focus, caret at its start, its whole text selected.
  virtual void FocusDestinationBox() = 0;
  // A modal message box; the title is the program's title when none is given.
  virtual int ShowMessage(const Text& text, int style, const std::optional<Text>& title) = 0;
  // The bar at done of total, and beside it text: "123 / 3000 本" and the file in hand.
  virtual void ShowProgress(int done, int total, const Text& text) = 0;
  virtual void HideProgress() = 0;
  virtual void ShowRunState(RunState state) = 0;
  virtual void Close() = 0;
  // Called on a run's thread: has the window's thread call FormLogic::DeliverRunCalls soon,
  // without waiting for it.
  virtual void ScheduleRunCalls() = 0;
  // After a run: the list of its findings, sortable by each column, that the user can save as a
  // CSV file (findings_table.h).
  virtual void ShowFindings(const std::vector<Finding>& findings) = 0;
  // A window of its own that shows a boring's log: its pages, saving it as a picture, printing.
  virtual void ShowPreview(const LogPreview& preview) = 0;
};

}  // namespace tq
