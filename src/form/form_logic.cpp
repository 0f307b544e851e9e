// The form logic's handlers: start-up, exit and browsing.
#include "form/form_logic.h"

#include <algorithm>

#include "form/folder_entries.h"
#include "form/window_settings.h"
#include "patterns/pattern_settings.h"
#include "platform/paths.h"
#include "run/file_list.h"

namespace tq {

void FormLogic::FillBrowsers() {
  // Both browsers open at the same process-wide current drive and folder; when that folder cannot
  // be shown, the folder list is emptied with no entry chosen.
  for (Browser browser : {Browser::kDestination, Browser::kSource}) {
    FillDrives(browser);
    // The lists show where the process stands; their change handlers run at start-up.
    Text current = converter_.Files().CurrentFolder(converter_.Files().CurrentDrive());
    if (!ShowFolder(browser, current)) view_.FillFolderList(browser, {}, -1);
  }
}

void FormLogic::FillDrives(Browser browser) {
  BrowserState& state = State(browser);
  const FileSystem& files = converter_.Files();
  state.drives = files.Drives();
  std::vector<Text> captions;
  for (char32_t letter : state.drives) captions.push_back(DriveCaption(files, letter));
  auto current = std::find(state.drives.begin(), state.drives.end(), files.CurrentDrive());
  // -1 when the current drive is not among the drives listed; Drive then falls back to the file
  // system's current drive.
  state.driveIndex = current == state.drives.end() ? -1 : static_cast<int>(current - state.drives.begin());
  view_.FillDriveList(browser, captions, state.driveIndex);
}

bool FormLogic::Form_Load() {
  view_.CentreOnScreen();
  // A failed pattern folder load ends start-up before any list or flag is set.
  if (!LoadPatternFolder(converter_.Patterns(), *this)) return false;
  converter_.FinishedFlag() = 0;
  // Drive before folder and destination before source, so the source side's drive and folder are
  // the process's current ones when the remembered settings are applied.
  Drive1_Change();
  Drive2_Change();
  Dir1_Change();
  Dir2_Change();
  RestoreRemembered();
  return true;
}

// A remembered folder that has gone leaves what the classic start-up shows.
void FormLogic::RestoreRemembered() {
  WindowSettings remembered = ReadWindowSettings(converter_.Files());
  // Each part may be absent: no place keeps the centred position, and an empty folder keeps what
  // start-up listed.
  if (remembered.place) view_.MoveTo(*remembered.place);
  if (!remembered.destination.empty()) OpenFolder(Browser::kDestination, remembered.destination);
  if (!remembered.sourceFolder.empty()) OpenFolder(Browser::kSource, remembered.sourceFolder);
}

void FormLogic::Remember() {
  // Saved as the source folder, the trimmed destination box text and the window's place.
  WriteWindowSettings(converter_.Files(),
                      {State(Browser::kSource).folder, Trim(view_.BoxText(Box::kText1)), view_.FramePlace()});
}

void FormLogic::Command2_Click() {
  if (CloseRequested()) view_.Close();
}

bool FormLogic::CloseRequested() {
  if (!running_) {
    Remember();
    return true;
  }
  // A stop was already requested, so the user is not asked again and the window stays open.
  if (closeAfterRun_) return false;
  if (MsgBox(kCloseWhileRunningQuestion, kStyleYesNoQuestion, std::nullopt) != kAnswerYes) return false;
  if (!running_) {  // it ended while the user was asked
    Remember();
    return true;
  }
  // The window stays open for now; this flag marks that it is to close once the run has stopped.
  closeAfterRun_ = true;
  stop_.Request();
  view_.ShowRunState(RunState::kStopping);
  return false;
}

void FormLogic::Picture1_MouseMove() {
  if (running_ || converter_.FinishedFlag() != 1) return;
  view_.SetStatusCaption(Text());
  converter_.FinishedFlag() = 0;
}

char32_t FormLogic::Drive(Browser browser) const {
  const BrowserState& state = State(browser);
  // -1, or any index past the list, falls back to the file system's current drive.
  if (state.driveIndex < 0 || state.driveIndex >= static_cast<int>(state.drives.size())) {
    return converter_.Files().CurrentDrive();
  }
  return state.drives[static_cast<std::size_t>(state.driveIndex)];
}

// The controls that change what a run works on take no input during one; these guards keep the
// logic whole should an event come through all the same.
void FormLogic::DriveSelected(Browser browser, int index) {
  // Choosing the entry that is already chosen does nothing.
  if (running_ || index == State(browser).driveIndex) return;
  State(browser).driveIndex = index;
  DriveChange(browser);
}

// A drive that cannot be opened: back to the drive chosen before (the first one when there was
// none), whose change runs in turn.
void FormLogic::DriveChange(Browser browser) {
  BrowserState& state = State(browser);
  // Example: drives C and D with C remembered; choosing D, which fails, selects C again and reruns
  // this for C. When the fallback is the very index that just failed, the recursion ends and that
  // index is still recorded below.
  if (!SetFolderOfDrive(browser, Drive(browser))) {
    int back = state.rememberedIndex.value_or(0);
    if (back != state.driveIndex) {
      state.driveIndex = back;
      view_.SelectDrive(browser, back);
      DriveChange(browser);
      return;
    }
  }
  // The index a later failing drive change falls back to.
  state.rememberedIndex = state.driveIndex;
  converter_.Files().SetCurrentDrive(Drive(browser));
}

// The drive's current folder, or its root when that folder has gone.
bool FormLogic::SetFolderOfDrive(Browser browser, char32_t letter) {
  Text current = converter_.Files().CurrentFolder(letter);
  if (SetFolderPath(browser, current)) return true;
  // The first kRootLength characters of the folder, its drive's root.
  return SetFolderPath(browser, current.substr(0, kRootLength));
}

void FormLogic::FolderOpened(Browser browser, int entry) {
  if (running_) return;
  const std::vector<FolderEntry>& entries = State(browser).entries;
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
  Text path = entries[static_cast<std::size_t>(entry)].path;  // a copy: opening fills the entries anew
  SetFolderPath(browser, path);
}

bool FormLogic::SetFolderPath(Browser browser, const Text& path) {
  // Nothing means no such folder; an unchanged folder only refreshes its list, while a new one
  // also runs that side's folder handler.
  std::optional<bool> changed = ShowFolder(browser, path);
  if (!changed) return false;
  if (*changed) FolderChange(browser);
  return true;
}

bool FormLogic::OpenFolder(Browser browser, const Text& path) {
  Text folder = FolderListPath(path);
  if (folder.size() < kRootLength || !converter_.Files().IsFolder(folder)) return false;
  BrowserState& state = State(browser);
  // The drive is found by the path's first character, uppercased in ASCII; a folder on a drive
  // missing from the list fails here with nothing changed.
  auto drive = std::find(state.drives.begin(), state.drives.end(), AsciiUpper(folder.substr(0, 1))[0]);
  if (drive == state.drives.end()) return false;
  int index = static_cast<int>(drive - state.drives.begin());
  if (index != state.driveIndex) {
    state.driveIndex = index;
    view_.SelectDrive(browser, index);
  }
  // Recorded before the folder is set, so a later failing drive change returns to this drive.
  state.rememberedIndex = index;
  converter_.Files().SetCurrentDrive(*drive);
  return SetFolderPath(browser, folder);
}

std::optional<bool> FormLogic::ShowFolder(Browser browser, const Text& path) {
  Text folder = FolderListPath(path);
  if (folder.size() < kRootLength || !converter_.Files().IsFolder(folder)) return std::nullopt;
  BrowserState& state = State(browser);
  // Compared before state.folder is overwritten; the entries are kept so that FolderOpened's
  // indices match what the list shows.
  bool changed = folder != state.folder;
  state.folder = folder;
  FolderEntries list = FolderEntriesOf(converter_.Files(), folder);
  state.entries = list.entries;
  view_.FillFolderList(browser, list.entries, list.current);
  return changed;
}

void FormLogic::FolderChange(Browser browser) {
  if (browser == Browser::kDestination) {
    Dir1_Change();
    return;
  }
  Dir2_Change();
}

void FormLogic::Dir1_Change() {
  const Text& folder = State(Browser::kDestination).folder;
  // The destination box follows the destination list, and the process's current folder moves with
  // it.
  view_.SetBoxText(Box::kText1, folder);
  converter_.Files().SetCurrentFolder(folder);
}

void FormLogic::Dir2_Change() {
  const Text& folder = State(Browser::kSource).folder;
  converter_.Files().SetCurrentFolder(folder);
  // The list is emptied before the new folder is read, and fileNames_ always holds what the list
  // shows, so an index from the view names the same file.
  fileNames_.clear();
  view_.FillFileList(fileNames_);
  view_.SetBoxText(Box::kText2, WithBackslash(folder));
  fileNames_ = ListConvertibleFiles(converter_.Files(), folder);
  view_.FillFileList(fileNames_);
}

namespace {

// The folder that holds a path: "T:\a" for "T:\a\b", the root "T:\" for "T:\b".
Text FolderOf(const Text& path) {
  std::size_t backslash = path.rfind(U'\\');
  // No backslash gives an empty text, which OpenFolder rejects; a backslash inside the root, as in
  // "T:\b", keeps the whole root.
  if (backslash == Text::npos) return Text();
  if (backslash < kRootLength) return path.substr(0, kRootLength);
  return path.substr(0, backslash);
}

}  // namespace

void FormLogic::Dropped(Browser side, const std::vector<std::string>& nativePaths) {
  if (running_) return;
  std::vector<Text> paths;
  for (const std::string& native : nativePaths) {
    // Paths with no drive form are skipped.
    if (std::optional<Text> path = converter_.Files().DrivePath(native)) paths.push_back(*path);
  }
  if (paths.empty()) return;
  // Only the first path decides: a folder opens on either side, while a plain file counts only on
  // the source side, where its folder opens and the dropped files are selected.
  if (converter_.Files().IsFolder(paths.front())) {
    OpenFolder(side, paths.front());
    return;
  }
  if (side != Browser::kSource || !converter_.Files().IsPlainFile(paths.front())) return;
  if (OpenFolder(side, FolderOf(paths.front()))) SelectDroppedFiles(paths);
}

// The files of the list among those dropped; names in other folders, and names the list does not
// offer, select nothing.
void FormLogic::SelectDroppedFiles(const std::vector<Text>& paths) {
  // Folders compare ignoring ASCII case; file names must match the listed names exactly.
  Text folder = AsciiUpper(FolderOf(paths.front()));
  std::vector<int> indices;
  for (std::size_t i = 0; i < fileNames_.size(); ++i) {
    bool dropped = std::any_of(paths.begin(), paths.end(), [&](const Text& path) {
      return AsciiUpper(FolderOf(path)) == folder && path.substr(path.rfind(U'\\') + 1) == fileNames_[i];
    });
    if (dropped) indices.push_back(static_cast<int>(i));
  }
  view_.SelectFiles(indices);
}

std::vector<Text> FormLogic::CollectSelectedFiles() const {
  std::vector<Text> names;
  for (int index : view_.SelectedFiles()) {
    // Indices the view reports beyond fileNames_ are skipped.
    if (index >= 0 && index < static_cast<int>(fileNames_.size())) {
      names.push_back(fileNames_[static_cast<std::size_t>(index)]);
    }
  }
  return names;
}

int FormLogic::MsgBox(const Message& text, int style, const std::optional<Message>& title) {
  std::optional<Text> shownTitle;
  // Text and title are shown in drive form; without a title the view gets none.
  if (title) shownTitle = title->InDriveForm();
  return view_.ShowMessage(text.InDriveForm(), style, shownTitle);
}

}  // namespace tq
