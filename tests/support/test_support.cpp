// Shared test helpers.
#include "support/test_support.h"

#ifdef _WIN32
#include "platform/native/win32/win32.h"
#else
#include <stdlib.h>
#endif

#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace tq::test {

// UTF-8 literal to code page 932 bytes, by way of Text.
std::string Sjis(std::string_view utf8) { return ToShiftJis(FromUtf8(utf8)); }

Text T(std::string_view utf8) { return FromUtf8(utf8); }

std::string U8(TextView text) { return ToUtf8(text); }
std::string U8(const Text& text) { return ToUtf8(text); }
std::string U8(const char32_t* text) { return ToUtf8(text); }
// InDriveForm shows paths in their drive-letter form.
std::string U8(const Message& message) { return ToUtf8(message.InDriveForm()); }

namespace {

// Built from a u8string, so the bytes are read as UTF-8 and not in the narrow locale encoding.
std::filesystem::path Utf8Path(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// A folder of a name nobody else has taken, created here so that no other test gets it.
std::filesystem::path MakeTemporaryFolder() {
  // create_directory returns false when the folder already exists, so the loop retries with
  // another random name until it creates one of its own.
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tq-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

}  // namespace

// An empty value removes the variable on both platforms; passing nullptr does that on Windows.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  ::SetEnvironmentVariableW(win32::Wide(name).c_str(), value.empty() ? nullptr : win32::Wide(value).c_str());
#else
  if (value.empty()) {
    ::unsetenv(name);
  } else {
    ::setenv(name, value.c_str(), 1);
  }
#endif
}

std::string NativeString(const std::filesystem::path& path) {
  // make_preferred gives native separators; the result is the path's UTF-8 bytes.
  std::u8string utf8 = std::filesystem::path(path).make_preferred().u8string();
  return std::string(utf8.begin(), utf8.end());
}

// Drive T maps to the temporary folder and drive Z to the root of its file system. T is made
// current so that paths without a drive resolve there.
TempDrive::TempDrive()
    : root_(MakeTemporaryFolder()),
      files_(std::map<char32_t, std::string>{{U'T', NativeString(root_)}, {U'Z', NativeString(root_.root_path())}}) {
  files_.SetCurrentDrive(U'T');
}

std::filesystem::path TempDrive::Native(const std::string& relative) const { return root_ / Utf8Path(relative); }

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDrive::~TempDrive() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

// Parent folders are created first. Binary mode keeps CR LF bytes exactly as given.
void TempDrive::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path = Native(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Keys are paths relative to the folder, with forward slashes, and only regular files are kept. A
// missing folder gives an empty map.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[std::filesystem::relative(entry.path(), folder).generic_string()] = bytes.str();
  }
  return files;
}

std::string TempDrive::Read(const std::string& relative) const {
  std::ifstream in(Native(relative), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDrive::Exists(const std::string& relative) const { return std::filesystem::exists(Native(relative)); }

void TempDrive::MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Native(relative)); }

void TempDrive::MakePatternFolder(const std::string& relative) const {
  MakeFolder(relative);
  Write(relative + "/KISHITU.TXT", "");
  Write(relative + "/XKISHITU.TXT", "");
}

// Only one level is read, and folders show as "(folder)".
std::map<std::string, std::string> FolderFiles(const TempDrive& drive, const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(drive.Native(folder))) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_directory() ? "(folder)" : drive.Read(folder + "/" + name);
  }
  return files;
}

// patterns_ is built from the drive's files before the folders exist. The body creates them and
// then points patterns_ at them.
PatternDrive::PatternDrive() : patterns_(Files(), Text()) {
  MakePatternFolder("patdat");
  MakeFolder("prog");
  ShareFolders(patterns_);
}

void PatternDrive::ShareFolders(PatternData& patterns) const {
  patterns.SetFolder(U"T:\\patdat\\");
  patterns.SetProgramFolder(U"T:\\prog");
}

// Returns the caught error, or nullopt when the action finishes. Any other exception passes
// through.
std::optional<ConversionError> ConversionErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ConversionError& error) {
    return error;
  }
  return std::nullopt;
}

// Each line is converted to code page 932 and ended with CR LF, the last one included.
std::string CrLf(const std::vector<std::string>& utf8Lines) {
  std::string out;
  for (const std::string& line : utf8Lines) out += Sjis(line) + "\r\n";
  return out;
}

std::string PatternRow(const std::string& code, const std::string& name) {
  return code + "," + name + ",    ,    ,    ,0000";
}

// Only selected items go in, in list order. selected must be at least as long as items.
RunRequest ScriptedWindow::Request() const {
  RunRequest request{source, destination, {}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (selected[i]) request.files.push_back(items[i]);
  }
  return request;
}

void ScriptedWindow::SelectAll(std::vector<Text> names) {
  items = std::move(names);
  selected.assign(items.size(), true);
}

// The messages as a window shows them, paths in drive form.
int ScriptedWindow::MsgBox(const Message& text, int style, const std::optional<Message>& title) {
  // Every message is recorded. Only a yes/no question takes a scripted answer, in order, and it is
  // No once the answers run out. Any other style answers OK.
  std::optional<Text> shownTitle;
  if (title) shownTitle = title->InDriveForm();
  messages.push_back({text.InDriveForm(), style, shownTitle});
  if (style != kStyleYesNoQuestion) return kAnswerOk;
  if (answers.empty()) return kAnswerNo;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace tq::test
