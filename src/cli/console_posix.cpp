// The command line's console on POSIX: UTF-8 arguments and messages, and Ctrl+C.
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "cli/console.h"

namespace tq {
namespace {

std::atomic<StopRequest*> interruptStop{nullptr};
static_assert(std::atomic<StopRequest*>::is_always_lock_free);

// A signal handler may only touch lock-free atomics: StopRequest is one.
void RequestStop(int) {
  if (StopRequest* stop = interruptStop.load()) stop->Request();
}

}  // namespace

const char kFolderHelp[] =
    "フォルダは Linux のパス（/home/... や相対パス）でも、ドライブ形式（Z:\\data）でも指定できます。\n"
    "ドライブは TECRIS2QUILLO_DRIVES（例 C=/srv/borings;D=/mnt/usb）で定義します。Z: は / です。\n";
const char kSettingFileHelp[] =
    "設定ファイルは TECRIS2QUILLO_SYSDIR、なければ $XDG_CONFIG_HOME/tecris2quillo または\n"
    "~/.config/tecris2quillo のフォルダの PatdatV5.ini（このユーザーの設定）です。これがなければ、\n"
    "/etc/tecris2quillo または $XDG_CONFIG_DIRS の各フォルダの tecris2quillo の PatdatV5.ini\n"
    "（すべてのユーザーの設定。TECRIS2QUILLO_MACHINE_SYSDIR があればそのフォルダ）を使います。\n";

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void Print(std::FILE* stream, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stream); }

void WriteBytes(std::FILE* stream, std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stream); }

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

// SA_RESETHAND puts the default back at the first Ctrl+C, so a second one ends the process. Without
// SA_RESTART a question waiting on the terminal returns, and the run stops there.
void StopOnInterrupt(StopRequest* stop) {
  interruptStop = stop;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = stop != nullptr ? RequestStop : SIG_DFL;
  action.sa_flags = stop != nullptr ? SA_RESETHAND : 0;
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace tq
