// The selected files, the boring identifier of a source file and its boring folder.
#include "run/source_identity.h"

#include "common/errors.h"
#include "common/source_file.h"
#include "platform/output_file.h"

namespace tq {

// assign(1) also drops any names from an earlier call, so for three selected names the vector ends
// with four entries and count is 3.
void NumberSelectedFiles(const std::vector<Text>& selected, std::vector<TextView>& names, std::int32_t& count) {
  names.assign(1, TextView());
  names.reserve(selected.size() + 1);
  for (const Text& name : selected) names.push_back(TrimmedView(name));
  count = static_cast<std::int32_t>(selected.size());
}

bool IsSafeFolderName(TextView name) {
  // Empty names, and names ending in a space or a dot, are refused.
  if (name.empty() || name.back() == U' ' || name.back() == U'.') return false;
  // A name of dots alone, such as "." or "..", would name the destination folder itself or its
  // parent.
  if (name.find_first_not_of(U'.') == TextView::npos) return false;
  for (char32_t c : name) {
    // Control characters and the characters Windows forbids in file names are refused.
    if (c < 0x20 || c == 0x7F || TextView(U"\\/:*?\"<>|").find(c) != TextView::npos) return false;
  }
  return true;
}

std::optional<std::string> ReadSourceBytes(const FileSystem& fs, const Text& path) {
  bool unreadable = false;
  std::optional<std::string> bytes = fs.ReadPlainFile(path, unreadable);
  // A file that exists but cannot be read throws. A missing one gives nothing, which the callers
  // treat as the empty identifier.
  if (unreadable) throw ConversionError(U"ファイルを読み込めません。");
  return bytes;
}

Text BoringIdentifierOf(const std::string& bytes) {
  SourceFile file(bytes);
  file.ReadField();
  Text identifier = file.ReadField();
  // The length counts characters of the text, not bytes of the file.
  if (identifier.size() != 11 || !IsSafeFolderName(identifier)) return {};
  return identifier;
}

Text ReadBoringIdentifier(const FileSystem& fs, const Text& path) {
  std::optional<std::string> bytes = ReadSourceBytes(fs, path);
  return bytes ? BoringIdentifierOf(*bytes) : Text();
}

Message WhyFileIsRefused(const FileSystem& fs, const Text& path) {
  Message file = U"ファイル「" + Message::Path(path) + U"」";
  if (fs.IsFolder(path)) return file + U"はフォルダです。変換元のファイルを指定してください。";
  if (!fs.IsPlainFile(path)) return file + U"がありません。";
  // A file that cannot be read is taken as empty bytes here.
  SourceFile source(fs.ReadFile(path).value_or(std::string()));
  source.ReadField();
  Text identifier = source.ReadField();
  Text expected = U"ボーリング識別子（最初の行の 2 番目の項目）は 11 文字でなければなりません。";
  if (identifier.size() != 11) {
    return file + U"のボーリング識別子「" + identifier + U"」は " +
           DecimalText(static_cast<long long>(identifier.size())) + U" 文字です。" + expected;
  }
  // With the length at 11, the only reason left is a character IsSafeFolderName refuses.
  return file + U"のボーリング識別子「" + identifier + U"」は、フォルダの名前にできない文字を含んでいます。";
}

void EnsureBoringFolder(const FileSystem& fs, const Text& prefix, const Text& identifier) {
  Text folder = prefix + identifier;
  // An existing file of that name counts too, so nothing is created beside it.
  if (fs.Exists(folder)) return;
  if (!fs.CreateFolder(folder)) {
    throw ConversionError(CannotCreateFolderCause(folder));
  }
}

}  // namespace tq
