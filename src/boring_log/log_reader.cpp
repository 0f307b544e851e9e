// The log of a boring read back from its output files.
#include "boring_log/log_reader.h"

#include <algorithm>
#include <vector>

#include "common/values.h"
#include "platform/paths.h"

namespace tq {
namespace {

// The lines of an output file (code page 932, CR LF), without their line ends.
std::vector<Text> LinesOf(const std::optional<std::string>& bytes) {
  std::vector<Text> lines;
  if (!bytes) return lines;
  std::string_view rest = *bytes;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(FromShiftJis(line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// The line's fields split at its commas; the last of at most count fields takes the rest.
std::vector<Text> FieldsOf(const Text& line, std::size_t count = Text::npos) {
  std::vector<Text> fields;
  std::size_t start = 0;
  while (fields.size() + 1 < count) {
    std::size_t comma = line.find(U',', start);
    if (comma == Text::npos) break;
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

const Text& FieldOr(const std::vector<Text>& fields, std::size_t index) {
  static const Text kNone;
  return index < fields.size() ? fields[index] : kNone;
}

double DepthOf(const Text& field) { return ValueOf(Trim(field)); }

// Degrees and minutes are written in two or three characters; a file written by hand may hold more.
int WholeOf(const Text& field) { return static_cast<int>(std::clamp(ValueOf(Trim(field)), -1000.0, 1000.0)); }

// titl01.txt lines 11 to 16: degrees, minutes and seconds of the latitude and the longitude.
std::optional<GeoPosition> PositionOf(const std::vector<Text>& title) {
  if (title.size() < 16) return std::nullopt;
  for (std::size_t line = 11; line <= 16; ++line) {
    if (Trim(title[line - 1]).empty()) return std::nullopt;
  }
  auto angle = [&title](std::size_t first) {
    return Angle{WholeOf(title[first - 1]), WholeOf(title[first]), ValueOf(Trim(title[first + 1]))};
  };
  return GeoPosition{angle(11), angle(14)};
}

void ReadTitle(const std::vector<Text>& title, BoringLog& log) {
  if (!title.empty()) log.titleName = Trim(title[0]);
  if (title.size() >= 10) log.boringName = Trim(title[9]);
  log.position = PositionOf(title);
}

// X1.txt: row, depth, pattern code, soil name.
void ReadLayers(const std::vector<Text>& lines, BoringLog& log) {
  double top = 0;
  for (const Text& line : lines) {
    std::vector<Text> fields = FieldsOf(line, 4);
    if (fields.size() < 2) continue;
    double bottom = DepthOf(fields[1]);
    log.layers.push_back({top, bottom, Trim(FieldOr(fields, 2)), Trim(FieldOr(fields, 3))});
    top = bottom;
  }
}

// X3.txt: line, depth, codes and first half, codes and second half, the "～" between them.
void ReadDescriptions(const std::vector<Text>& lines, BoringLog& log) {
  double top = 0;
  for (const Text& line : lines) {
    std::vector<Text> fields = FieldsOf(line);
    if (fields.size() < 7) continue;
    Text second;
    for (std::size_t i = 5; i + 1 < fields.size(); ++i) second += (i > 5 ? U"," : U"") + fields[i];
    Text text = Trim(fields[3]);
    if (!Trim(second).empty()) text += U"～" + Trim(second);
    double bottom = DepthOf(fields[1]);
    log.descriptions.push_back({top, bottom, text});
    top = bottom;
  }
}

// X12.txt: line, the depth where the text begins (blank on the lines that continue a text cut
// for its length), the text in double quotes.
void ReadNotes(const std::vector<Text>& lines, BoringLog& log) {
  for (const Text& line : lines) {
    std::vector<Text> fields = FieldsOf(line, 3);
    if (fields.size() < 3) continue;
    Text text = fields[2];
    if (text.size() >= 2 && text.front() == U'"' && text.back() == U'"') text = text.substr(1, text.size() - 2);
    if (Trim(fields[1]).empty() && !log.notes.empty()) {
      log.notes.back().text += text;
      continue;
    }
    log.notes.push_back({DepthOf(fields[1]), text});
  }
}

// X5.txt: row, depth, blow count, empty, penetration.
void ReadPenetrationTests(const std::vector<Text>& lines, BoringLog& log) {
  for (const Text& line : lines) {
    std::vector<Text> fields = FieldsOf(line);
    if (fields.size() < 5) continue;
    LogPenetrationTest test{DepthOf(fields[1]), Trim(fields[2]), Trim(fields[4]), std::nullopt};
    double penetration = ValueOf(test.penetration);
    if (!test.blows.empty() && !test.penetration.empty() && penetration > 0) {
      test.nValue = ValueOf(test.blows) * 30 / penetration;
    }
    log.tests.push_back(std::move(test));
  }
}

// X100.txt: row, upper and lower depth; X100A.txt: row and the sample's number.
void ReadSamples(const std::vector<Text>& lines, const std::vector<Text>& numbers, BoringLog& log) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<Text> fields = FieldsOf(lines[i]);
    if (fields.size() < 3) continue;
    Text number = i < numbers.size() ? Trim(FieldOr(FieldsOf(numbers[i]), 1)) : Text();
    if (number.empty()) number = Trim(fields[0]);
    log.samples.push_back({number, DepthOf(fields[1]), DepthOf(fields[2])});
  }
}

}  // namespace

double BoringLog::DeepestDepth() const {
  double deepest = 0;
  for (const LogLayer& layer : layers) deepest = std::max(deepest, layer.bottom);
  for (const LogDescription& description : descriptions) deepest = std::max(deepest, description.bottom);
  for (const LogNote& note : notes) deepest = std::max(deepest, note.depth);
  for (const LogPenetrationTest& test : tests) deepest = std::max(deepest, test.depth + 0.3);
  for (const LogSample& sample : samples) deepest = std::max(deepest, std::max(sample.top, sample.bottom));
  return deepest;
}

BoringLog ReadBoringLog(const BoringOutputReader& read, Text identifier, Text source) {
  BoringLog log;
  log.identifier = std::move(identifier);
  log.source = std::move(source);
  ReadTitle(LinesOf(read(U"titl01.txt")), log);
  ReadLayers(LinesOf(read(U"X1.txt")), log);
  ReadDescriptions(LinesOf(read(U"X3.txt")), log);
  ReadNotes(LinesOf(read(U"X12.txt")), log);
  ReadPenetrationTests(LinesOf(read(U"X5.txt")), log);
  ReadSamples(LinesOf(read(U"X100.txt")), LinesOf(read(U"X100A.txt")), log);
  return log;
}

BoringLog ReadBoringLog(const BoringFiles& files, Text identifier, Text source) {
  return ReadBoringLog([&files](const Text& name) { return files.Read(name); }, std::move(identifier),
                       std::move(source));
}

bool IsBoringFolder(const FileSystem& files, const Text& folder) {
  return files.IsPlainFile(JoinPath(folder, U"titl01.txt")) || files.IsPlainFile(JoinPath(folder, U"X1.txt"));
}

}  // namespace tq
