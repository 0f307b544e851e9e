// Generated borings for the batch benchmark: realistic TECRIS files and a pattern data folder.
#include "batch/borings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/text.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Mixed with each boring's index in BoringBytes, so a given index always yields the same bytes,
// whatever the batch size or the order in which files are written.
constexpr std::uint64_t kSeed = 0x7EC4150C0FFEE001;

// splitmix64: the same sequence on every compiler and library, which the standard
// distributions do not promise.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // Adds a fixed odd increment to the state, then scrambles the sum with two
  // xor-shift-and-multiply rounds and a final xor-shift; the output depends only on the seed and
  // the number of earlier calls.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Takes the remainder modulo n, so n must be positive; Below(10) returns 0 to 9.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Both ends are included: Between(8, 70) asks Below for 63 values and returns 8 through 70.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  template <std::size_t N>
  const char* Pick(const std::array<const char*, N>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  // Every draw for one boring advances this single state, so the order of the calls in BoringBytes
  // decides which values each section receives.
  std::uint64_t state_;
};

// The first six are in the example tables; the last kUnlearned are in no table.
// clang-format off
constexpr auto kSoilNames = std::to_array<const char*>({
    "砂",       "粘土",       "礫",         "砂質シルト", "シルト",     "礫混じり粘土", "表土",     "盛土",
    "埋土",     "細砂",       "中砂",       "粗砂",       "シルト質砂", "粘土質砂",     "礫混じり砂", "砂礫",
    "玉石混じり砂礫", "粘土質シルト", "砂質粘土", "シルト質粘土", "有機質粘土", "有機質シルト", "腐植土", "泥炭",
    "ローム",   "凝灰質粘土", "火山灰",     "軽石",       "スコリア",   "シルト岩",     "砂岩",     "泥岩",
    "礫岩",     "凝灰岩",     "花崗岩",     "安山岩",     "頁岩",       "粘板岩",       "風化花崗岩", "まさ土",
    "崖錐堆積物", "貝殻混じり砂", "砂混じりシルト", "礫混じりシルト", "砂混じり粘土", "シルト混じり砂",
    "粘土混じり砂礫", "砂混じり礫", "コンクリート殻", "チャート"});
// clang-format on
static_assert(kSoilNames.size() == 50);
// AddedRows stops this many names before the end of kSoilNames, so the last eight reach the
// converter with no table row.
constexpr int kUnlearned = 8;
// Indexes 0 to 5; AddedRows starts after them so that no name gets a second row.
constexpr int kKnownInExamples = 6;

// Second descriptions: their characters are looked up in L4.TXT.
constexpr auto kColours = std::to_array<const char*>({"暗灰", "褐", "灰～褐", "黄褐", "青灰", "暗緑灰", "黒", "明褐"});
// SectionZ joins between one and twenty-four of these into one remark, which gives rows of very
// different lengths.
constexpr auto kRemarks =
    std::to_array<const char*>({"孔内水位は掘進中に確認した。", "コア採取率は良好である。",
                                "礫径は最大で二十ミリ程度。", "貝殻片を少量混入する。", "腐植物を含み有機臭あり。"});
constexpr auto kL2Codes = std::to_array<const char*>({"10", "20", "21", "30"});

// One record: every field quoted, joined by commas, ended by CR LF.
std::string Record(std::initializer_list<std::string> fields) {
  std::string line;
  bool first = true;
  for (const std::string& field : fields) {
    // No field is escaped, so a field must not hold a double quote; Record({"A", "1"}) gives
    // "A","1" then CR LF.
    line += (first ? "\"" : ",\"") + field + "\"";
    first = false;
  }
  return line + "\r\n";
}

// X and Z headers carry their count unquoted at characters 26 to 28 of the line.
std::string HeaderLine(const char* kind, const std::string& id, int count) {
  // With a one-letter kind and an eleven-digit identifier, the quoted prefix up to the comma after
  // "1234" takes 25 characters, so %3d puts the count at 26 to 28; a count above 999 takes more
  // room.
  char line[64];
  std::snprintf(line, sizeof line, "\"%s\",\"%s\",\"1234\",%3d\r\n", kind, id.c_str(), count);
  return line;
}

std::string Metres(double depth) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", depth);
  return text;
}

std::string Number(int value) { return std::to_string(value); }

// Each digit is drawn separately, so leading zeros are kept: a count of 7 always gives seven
// characters.
std::string Digits(Random& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Below(10));
  return digits;
}

struct Layer {
  double bottom = 0;
  std::string soil;
  std::string colour;
};

// DrawBoring fills layers from the top down, and the last layer's bottom equals depth.
struct Boring {
  std::string id;
  int depth = 0;  // metres
  std::vector<Layer> layers;
};

// The eleven digits of the file name.
std::string BoringIdentifier(int index) {
  // Index 0 gives the file name 13100000.001 and, without the dot at position 8, the identifier
  // 13100000001.
  std::string name = BoringFileName(index);
  return name.substr(0, 8) + name.substr(9, 3);
}

Boring DrawBoring(int index, Random& random) {
  Boring boring{BoringIdentifier(index), random.Between(8, 70), {}};
  // The upper bound grows with depth: a boring of 8 m has 3 to 6 layers, one of 70 m has 3 to 27;
  // the bottoms split the depth evenly, so depth 9 with count 3 gives 3, 6 and 9.
  int count = random.Between(3, 4 + boring.depth / 3);
  for (int k = 1; k <= count; ++k) {
    boring.layers.push_back(
        {static_cast<double>(boring.depth) * k / count, random.Pick(kSoilNames), random.Pick(kColours)});
  }
  return boring;
}

std::string TitleRecords(const Boring& boring, Random& random) {
  // The first record carries the identifier; the others hold fixed survey text plus drawn values:
  // seven and eight random digits, a depth of 1.00 to 90.00 metres and one code from kL2Codes.
  return Record({"A", boring.id, "1"}) + Record({"A", "1", "2", "県道拡幅工事に伴う地質調査"}) +
         Record(
             {"A", "1", "3", "No." + Number(random.Between(1, 99)), "東京都千代田区", "標準貫入", "2", "1310100123"}) +
         Record({"A", "1", "4", Digits(random, 7), Digits(random, 8), Metres(random.Between(100, 9000) / 100.0), "", "",
                 "90", "0", random.Pick(kL2Codes), "2", "株式会社サンプル地質", "", ""}) +
         Record({"A", "1", "5", "1", "12", "123", "45", "10", "20", "", "", "山田太郎"});
}

std::string SectionB(const Boring& boring) {
  // The header gives the layer count, and the rows that follow are numbered 1 to that count.
  std::string bytes = Record({"B", "001", boring.id, Number(static_cast<int>(boring.layers.size()))});
  int k = 0;
  for (const Layer& layer : boring.layers) {
    bytes += Record({"B", Number(++k), "", Metres(layer.bottom), "", layer.soil, "", layer.colour});
  }
  return bytes;
}

// A standard penetration test every metre.
std::string SectionC(const Boring& boring, Random& random) {
  std::string bytes = Record({"C", "1", "1", Number(boring.depth)});
  for (int k = 1; k <= boring.depth; ++k) {
    int blows = random.Between(1, 50);
    // Each test sits 0.15 m below its whole metre; a row with the top count of 50 blows carries 18
    // in its last field instead of 30.
    bytes += Record({"C", "1", Number(k), Metres(k + 0.15), Number(blows), blows == 50 ? "18" : "30"});
  }
  return bytes;
}

std::string SectionD(const Boring& boring, Random& random) {
  // Depth 8 allows 1 or 2 samples; depth 70 allows up to 9.
  int count = random.Between(1, 1 + boring.depth / 8);
  std::string bytes = Record({"D", "1", "1", Number(count)});
  for (int k = 1; k <= count; ++k) {
    // Tops run from 0.50 m down to 1.00 m above the bottom of the boring, and each sample spans
    // 0.8 m, so it ends at least 0.20 m above the bottom.
    double top = random.Between(50, boring.depth * 100 - 100) / 100.0;
    bytes += Record({"D",      "1",      Number(k), Number(k), Metres(top), Metres(top + 0.8),
                     "1.85",   "2.65",   "35.2",    "0.98",    "2.5",       "40.1",
                     "55.3",   "2.1",    "45.0",    "20.3",    "1.0",       "1",
                     "1",      "12.5",   "30",      "15",      "0.15",      "-",
                     "1.5E-5", "2.0Ｅ-3"});
  }
  return bytes;
}

// Sections E to H: a header and rows of intervals down the boring.
std::string IntervalSection(const char* kind, const char* extra, const char* value, const Boring& boring,
                            Random& random) {
  // Depth 70 allows 1 to 10 intervals.
  int count = random.Between(1, 2 + boring.depth / 8);
  std::string bytes = extra ? Record({kind, "1", "1", Number(count), extra}) : Record({kind, "1", "1", Number(count)});
  for (int k = 1; k <= count; ++k) {
    // The intervals split the depth evenly and touch: depth 12 with count 3 gives 0 to 4, 4 to 8
    // and 8 to 12.
    double top = static_cast<double>(boring.depth) * (k - 1) / count;
    double bottom = static_cast<double>(boring.depth) * k / count;
    // An extra that starts with '1', as section E passes, gives rows with only the bottom, two
    // fixed fields and the value; section F's "8" and the sections with no extra get both top and
    // bottom.
    if (extra && *extra == '1') {
      bytes += Record({kind, "1", Number(k), Metres(bottom), "10", "20", value});
      continue;
    }
    bytes += Record({kind, "1", Number(k), Metres(top), Metres(bottom), value});
  }
  return bytes;
}

std::string SectionX(const Boring& boring) {
  // Uses the same layers as SectionB, so the two sections list identical bottoms, soils and
  // colours.
  std::string bytes = HeaderLine("X", boring.id, static_cast<int>(boring.layers.size()));
  int k = 0;
  for (const Layer& layer : boring.layers) {
    bytes += Record({"X", "1", Number(++k), Metres(layer.bottom), layer.soil, layer.colour});
  }
  return bytes;
}

std::string SectionZ(const Boring& boring, Random& random) {
  // Depth 70 allows 2 to 39 rows, which keeps the count within the three characters HeaderLine
  // gives it.
  int count = random.Between(2, 4 + boring.depth / 2);
  std::string bytes = HeaderLine("Z", boring.id, count);
  for (int k = 1; k <= count; ++k) {
    std::string remark;
    for (int repeat = random.Between(1, 24); repeat > 0; --repeat) remark += random.Pick(kRemarks);
    bytes += Record({"Z", "1", Number(k), Metres(static_cast<double>(boring.depth) * k / count), remark});
  }
  return bytes;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Throws when the file cannot be opened; otherwise returns every byte, with no newline
  // translation.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // Creates or truncates the file; the stream is checked only after writing, so a failed open and
  // a failed write both throw.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ShiftJis(const std::string& utf8) { return tq::ToShiftJis(tq::FromUtf8(utf8)); }

// A table row as the converter writes one: code, name, three blank fields, the extended code.
std::string TableRow(int code, const char* name, int extendedCode) {
  char row[128];
  // Codes are zero-padded to four digits: code 1001, name 表土 and extended code 26 give 1001,表土,
  // ,    ,    ,0026 then CR LF.
  std::snprintf(row, sizeof row, "%04d,%s,    ,    ,    ,%04d\r\n", code, name, extendedCode);
  return ShiftJis(row);
}

// The rows of the names the examples lack, save the unlearned ones, with codes from 1001 up.
std::string AddedRows() {
  std::string rows;
  // k runs from 6 to 41, giving 36 rows with codes 1001 to 1036 and extended codes 26 to 61.
  for (int k = kKnownInExamples; k < static_cast<int>(kSoilNames.size()) - kUnlearned; ++k) {
    rows += TableRow(1001 + k - kKnownInExamples, kSoilNames[static_cast<std::size_t>(k)], 20 + k);
  }
  return rows;
}

// XKISHITU.TXT keeps its codes below 4000 ahead of the reserved ones, where new codes go.
std::string WithRowsBeforeReserved(const std::string& table, const std::string& rows) {
  std::istringstream lines(table);
  std::string line;
  std::string below;
  std::string reserved;
  // getline drops only the '\n', so a CR LF line keeps its '\r' and is rebuilt unchanged, and a
  // last line without a newline gains one; atoi reads the leading code, so a line that does not
  // start with a number counts as 0 and stays below.
  while (std::getline(lines, line)) {
    (std::atoi(line.c_str()) >= 4000 ? reserved : below) += line + "\n";
  }
  // The new rows land after every code below 4000 and ahead of the first reserved one, with each
  // group in its original order.
  return below + rows + reserved;
}

}  // namespace

std::string BoringFileName(int index) {
  char name[16];
  // The extension cycles from 001 to 999 and the prefix steps once per 999 borings: index 998
  // gives 13100000.999 and index 999 gives 13100001.001.
  std::snprintf(name, sizeof name, "%08d.%03d", 13100000 + index / 999, index % 999 + 1);
  return name;
}

std::string BoringBytes(int index) {
  // The index is multiplied by an odd constant before the xor, so neighbouring indexes start from
  // widely separated states.
  Random random(kSeed ^ (static_cast<std::uint64_t>(index) * 0xD1B54A32D192ED03ULL));
  Boring boring = DrawBoring(index, random);
  std::string utf8 = TitleRecords(boring, random) + SectionB(boring) + SectionC(boring, random) +
                     SectionD(boring, random) + IntervalSection("E", "1", "30", boring, random) +
                     IntervalSection("F", "8", "2.5E-3", boring, random) +
                     IntervalSection("G", nullptr, "5", boring, random) +
                     IntervalSection("H", nullptr, "7", boring, random) + SectionX(boring) + SectionZ(boring, random);
  return ShiftJis(utf8);
}

std::uintmax_t WriteBorings(const fs::path& folder, int count) {
  fs::create_directories(folder);
  std::uintmax_t total = 0;
  for (int i = 0; i < count; ++i) {
    std::string bytes = BoringBytes(i);
    WriteBytes(folder / BoringFileName(i), bytes);
    // The sum of the encoded sizes, which RunBatch reports as the source size.
    total += bytes.size();
  }
  return total;
}

void WritePatternFolder(const fs::path& examples, const fs::path& folder) {
  fs::create_directories(folder);
  // Copying overwrites the tables too, so calling this again on one folder restores them before
  // the rows are added, and the rows are never added twice.
  fs::copy(examples, folder, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  std::string rows = AddedRows();
  // Both tables receive the same rows: KISHITU.TXT at its end, XKISHITU.TXT before its reserved
  // codes; the examples folder itself is only read.
  WriteBytes(folder / "KISHITU.TXT", ReadBytes(folder / "KISHITU.TXT") + rows);
  WriteBytes(folder / "XKISHITU.TXT", WithRowsBeforeReserved(ReadBytes(folder / "XKISHITU.TXT"), rows));
}

int UnlearnedSoilNames() { return kUnlearned; }

}  // namespace bench
