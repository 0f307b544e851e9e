// The command line's console on Windows: UTF-16 arguments, console and code page 932 output, Ctrl+C.
// windows.h (through win32.h) before shellapi.h, which needs it.
// clang-format off
#include "platform/native/win32/win32.h"
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
// clang-format on

#include <atomic>

#include "cli/console.h"
#include "common/text.h"

namespace tq {
namespace {

HANDLE HandleOf(std::FILE* stream) { return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream))); }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

std::atomic<StopRequest*> interruptStop{nullptr};

// Windows runs the handler on a thread of its own. The first Ctrl+C asks the run to stop; the
// next is left to the default handler, which ends the process.
BOOL WINAPI RequestStop(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  StopRequest* stop = interruptStop.exchange(nullptr);
  if (stop == nullptr) return FALSE;
  stop->Request();
  return TRUE;
}

}  // namespace

const char kFolderHelp[] = "フォルダは Windows のパス（C:\\データ\\現場A や ..\\出力）で指定します。\n";
const char kSettingFileHelp[] =
    "設定ファイルは TECRIS2QUILLO_SYSDIR、なければ %APPDATA%\\tecris2quillo のフォルダの\n"
    "PatdatV5.ini（このユーザーの設定）です。これがなければ、%ProgramData%\\tecris2quillo の\n"
    "PatdatV5.ini（すべてのユーザーの設定。TECRIS2QUILLO_MACHINE_SYSDIR があればそのフォルダ）を使います。\n";

std::vector<std::string> CommandLineArguments(int, char**) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void Print(std::FILE* stream, std::string_view utf8) {
  HANDLE handle = HandleOf(stream);
  if (!IsConsole(handle)) {
    std::string bytes = ToShiftJis(FromUtf8(utf8));
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return;
  }
  std::fflush(stream);
  std::wstring wide = win32::Wide(utf8);
  DWORD written = 0;
  ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

void WriteBytes(std::FILE* stream, std::string_view bytes) {
  HANDLE handle = HandleOf(stream);
  if (IsConsole(handle)) {
    std::fflush(stream);
    std::wstring wide = win32::Wide(bytes);
    DWORD written = 0;
    ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fflush(stream);
  ::_setmode(::_fileno(stream), _O_BINARY);  // no CR before each LF
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

bool IsTerminal(std::FILE* stream) { return IsConsole(HandleOf(stream)); }

void StopOnInterrupt(StopRequest* stop) {
  interruptStop = stop;
  ::SetConsoleCtrlHandler(RequestStop, stop != nullptr ? TRUE : FALSE);
}

}  // namespace tq
