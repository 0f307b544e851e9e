// Boring logs from a boring folder, or from source files converted in memory.
#include "boring_log/log_sources.h"

#include "boring_log/log_reader.h"
#include "run/check.h"

namespace tq {

// The name is whatever follows the last backslash; with no backslash, find_last_of gives npos, and
// npos + 1 wraps to 0, so the whole folder text is used.
BoringLog ReadBoringFolderLog(const FileSystem& files, const Text& folder) {
  Text name = folder.substr(folder.find_last_of(U'\\') + 1);
  return ReadBoringLog(BoringFiles(files, folder), name, folder);
}

std::vector<LookedAtFile> LookAtSourceFiles(Converter& converter, const Text& folder, const std::vector<Text>& names) {
  // The callback appends one entry per call, and the entry is empty when no outputs were kept. The
  // loop below pairs logs[i] with reports[i] by position, so it needs one call per report, in
  // report order.
  std::vector<std::optional<BoringLog>> logs;
  std::vector<SourceFileReport> reports =
      CheckSourceFiles(converter, folder, names, [&logs](const SourceFileReport& report, const BoringFiles* outputs) {
        if (outputs) {
          logs.emplace_back(ReadBoringLog(*outputs, report.boring, report.source));
        } else {
          logs.emplace_back();
        }
      });
  std::vector<LookedAtFile> looked;
  for (std::size_t i = 0; i < reports.size(); ++i) looked.push_back({std::move(reports[i]), std::move(logs[i])});
  return looked;
}

}  // namespace tq
