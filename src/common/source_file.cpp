// Field and line reading of source files.
#include "common/source_file.h"

#include <algorithm>

#include "common/byte_scan.h"
#include "common/errors.h"
#include "common/values.h"

namespace tq {

SourceFile::SourceFile(std::string bytes) : bytes_(std::move(bytes)) {
  // Files from old DOS tools may end with an end-of-file mark; it is no data.
  if (!bytes_.empty() && bytes_.back() == '\x1A') bytes_.pop_back();
}

void SourceFile::ThrowFileEnded() const {
  throw ConversionError(
      U"ファイルが途中で終わっています（読むべきデータがもうありません）。"
      U"見出しの件数と実際のデータ行の数が合っているか確認してください。",
      lastLine_ == 0 ? 1 : lastLine_);
}

bool SourceFile::AtLineEnd() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n'); }

void SourceFile::ConsumeLineEnd() {
  // The caller must stand on a line end. CR LF counts as one line end, and a lone CR or LF counts
  // as one too.
  if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

std::string_view SourceFile::NextFieldBytes() {
  RequireMore();
  const char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  const char* p = begin + pos_;
  while (p < end && *p == ' ') ++p;
  lastLine_ = line_;
  // The returned view points into bytes_. lastEndedLine_ ends up false only when a comma followed
  // the field, including at the end of the data.
  std::string_view field;
  if (p < end && *p == '"') {
    const char* start = p + 1;
    // Nearly no field holds a line end: the scan stops at each one only to count it.
    const char* close = start;
    // A quoted field ends at the next quote, with no doubled-quote escape. With no closing quote,
    // close reaches end and the field runs to the end of the data. Line ends inside the field
    // still advance line_.
    while ((close = scan::FindFirstOf<'"', '\n'>(close, end)) < end && *close == '\n') {
      ++line_;
      ++close;
    }
    field = std::string_view(start, static_cast<std::size_t>(close - start));
    // Anything between the closing quote and the delimiter is no part of the field.
    p = scan::FindFirstOf<',', '\r', '\n'>(close == end ? end : close + 1, end);
  } else {
    const char* start = p;
    p = scan::FindFirstOf<',', '\r', '\n'>(p, end);
    field = std::string_view(start, static_cast<std::size_t>(p - start));
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  }
  pos_ = static_cast<std::size_t>(p - begin);
  lastEndedLine_ = true;
  // The comma is consumed so that the next call starts at the next field, while a line end is
  // consumed with its line count.
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
    ++pos_;
    lastEndedLine_ = false;
  } else if (AtLineEnd()) {
    ConsumeLineEnd();
  }
  return field;
}

Text SourceFile::ReadField() { return FromShiftJis(NextFieldBytes()); }

void SourceFile::AppendField(Text& out) { AppendFromShiftJis(NextFieldBytes(), out); }

// Takes the rest of the current line from pos_, commas and all, without splitting it into fields.
Text SourceFile::ReadLine() {
  RequireMore();
  lastLine_ = line_;
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && !AtLineEnd()) ++pos_;
  std::string_view line = std::string_view(bytes_).substr(start, pos_ - start);
  lastEndedLine_ = true;
  if (AtLineEnd()) ConsumeLineEnd();
  return FromShiftJis(line);
}

Text SourceFile::PeekLine() const {
  std::size_t end = pos_;
  while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
  return FromShiftJis(
      std::string_view(bytes_).substr(std::min(pos_, bytes_.size()), end - std::min(pos_, bytes_.size())));
}

void SourceFile::SkipFields(int count) {
  for (int i = 0; i < count; ++i) NextFieldBytes();
}

void SourceFile::SkipBlankLines() {
  // Acts only at a line start. Lines of spaces alone are consumed: for "  \r\n\nA" both lines go
  // and pos_ stops at A. A line with other content is left whole, leading spaces included.
  if (pos_ > 0 && bytes_[pos_ - 1] != '\r' && bytes_[pos_ - 1] != '\n') return;
  for (;;) {
    std::size_t next = bytes_.find_first_not_of(' ', pos_);
    if (next == std::string::npos) next = bytes_.size();
    if (next < bytes_.size() && bytes_[next] != '\r' && bytes_[next] != '\n') return;
    pos_ = next;
    if (AtEnd()) return;
    ConsumeLineEnd();
  }
}

SourceFile::LineMark SourceFile::MarkLineStart() const {
  if (pos_ == 0) return {0, line_};
  // Steps back to the start of the current line, so that ReturnTo makes the whole line be read
  // again; line_ is kept as it is.
  std::size_t lineEnd = bytes_.find_last_of("\r\n", pos_ - 1);
  return {lineEnd == std::string::npos ? 0 : lineEnd + 1, line_};
}

void SourceFile::ReturnTo(const LineMark& mark) {
  pos_ = mark.pos;
  line_ = mark.line;
  lastLine_ = 0;
  lastEndedLine_ = false;
}

}  // namespace tq

namespace tq {

std::int16_t SectionCount(double value, TextView text, long line) {
  std::optional<std::int16_t> count = RoundToInt16(value);
  // Only a value that RoundToInt16 converts and that is not negative passes, which gives the range
  // 0 to 32767 the message names.
  if (count && *count >= 0) return *count;
  throw ConversionError(U"件数「" + Trim(text) + U"」が正しくありません。0 から 32767 までの数でなければなりません。",
                        line);
}

std::int16_t ReadSectionCount(SourceFile& file) {
  Text text = file.ReadField();
  double value = 0;
  try {
    value = ValueOf(text);
  } catch (const ConversionError& error) {
    // The error is thrown again with the line the count was read from, keeping its finding code.
    // LastLine is used because ReadField may already have moved line_ past that line's end.
    throw ConversionError(error.Cause(), file.LastLine(), error.FindingCode());
  }
  return SectionCount(value, text, file.LastLine());
}

}  // namespace tq
