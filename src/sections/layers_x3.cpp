// X3.txt: the layer descriptions with the L4 codes of their characters.
#include "sections/layers_x3.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>

#include "common/values.h"
#include "patterns/table_presence.h"
#include "sections/field_line.h"
#include "sections/layers.h"

namespace tq {
namespace {

constexpr char32_t kHalfSeparator = U'～';  // U+FF5E, 0x8160 in code page 932
constexpr std::size_t kCodedCharacters = 3;

using HalfCodes = std::array<std::int16_t, kCodedCharacters>;

enum class X3Field {
  kLine = 1,
  kDepth = 2,
  kCodes1 = 3,
  kHalf1 = 4,
  kCodes2 = 5,
  kHalf2 = 6,
  kSeparator = 7,
  kCount = 7
};

// The codes of the first three characters of a half that the L4 table holds, from the front.
HalfCodes CodesOf(TextView half, const L4Table& l4) {
  HalfCodes codes{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < half.size() && i < kCodedCharacters; ++i) {
    for (const L4Row& row : l4.rows) {
      if (row.character.size() != 1 || row.character[0] != half[i]) continue;
      codes[k++] = L4Code(l4, row);
      break;
    }
  }
  return codes;
}

// Text after as many pad characters as out holds, only the last of them kept, in out:
// Right(pad * width + text, width) without a text of its own.
template <typename Char>
void PutRightAligned(std::basic_string_view<Char> text, char32_t pad, std::span<char32_t> out) {
  if (text.size() > out.size()) text.remove_prefix(text.size() - out.size());
  std::fill(out.begin(), out.end(), pad);
  std::copy(text.begin(), text.end(), out.end() - static_cast<std::ptrdiff_t>(text.size()));
}

void PutRightAligned(long long value, char32_t pad, std::span<char32_t> out) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  PutRightAligned(std::string_view(digits, static_cast<std::size_t>(end - digits)), pad, out);
}

// Two digits per slot ("05" for 5), two spaces for a slot without a code.
using CodeText = std::array<char32_t, 2 * kCodedCharacters>;
CodeText CodeTextOf(const HalfCodes& codes) {
  CodeText text;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    std::span<char32_t> slot(text.data() + 2 * k, 2);
    if (codes[k] == 0) {
      std::fill(slot.begin(), slot.end(), U' ');
    } else {
      PutRightAligned(codes[k], U'0', slot);
    }
  }
  return text;
}

TextView ViewOf(std::span<const char32_t> chars) { return TextView(chars.data(), chars.size()); }

}  // namespace

void WriteX3Line(int& lineNumber, const Text& depthText, TextView description, const L4Table& l4, OutputFile& out) {
  if (TrimmedView(description).empty()) return;
  // The halves are views written piece by piece: a description may be very long.
  std::size_t split = description.find(kHalfSeparator);
  TextView half1 = description.substr(0, split);
  TextView half2 = split == TextView::npos ? TextView() : description.substr(split + 1);
  std::array<char32_t, 3> lineText;
  PutRightAligned(lineNumber, U' ', lineText);
  std::array<char32_t, 7> depth;
  PutRightAligned(TextView(depthText), U' ', depth);
  const CodeText codes1 = CodeTextOf(CodesOf(half1, l4));
  const CodeText codes2 = CodeTextOf(CodesOf(half2, l4));
  FieldLine<X3Field, TextView> line;
  line[X3Field::kLine] = ViewOf(lineText);
  line[X3Field::kDepth] = ViewOf(depth);
  line[X3Field::kCodes1] = ViewOf(codes1);
  line[X3Field::kHalf1] = half1;
  line[X3Field::kCodes2] = ViewOf(codes2);
  line[X3Field::kHalf2] = half2;
  if (!half2.empty()) line[X3Field::kSeparator] = TextView(&kHalfSeparator, 1);
  line.WriteTo(out);
  ++lineNumber;
}

void WriteX3File(BoringFiles& files, const PatternData& patterns, const SectionTable& table, std::int16_t count) {
  const L4Table& l4 = ParsedL4Table(patterns);
  std::vector<LayerGroup> groups = GroupConsecutiveRows(table, count, kLayerDescription);
  OutputFile out(files, Text(kX3File));
  int lineNumber = 1;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    WriteX3Line(lineNumber, groups[i].depthText, groups[i].value, l4, out);
  }
  out.Commit();
}

void NoteMissingL4Table(FindingList& findings, const PatternData& patterns, const SectionTable& table,
                        std::int16_t count) {
  if (!TableWasMissing(patterns, kL4TableName)) return;
  for (int r = 1; r <= count; ++r) {
    if (TrimmedView(table.At(kLayerDescription, r)).empty()) continue;
    findings.Warn(table.Line(kLayerDescription, r), finding_code::kPatternTableMissing,
                  MissingLookupTableMessage(patterns, kL4TableName,
                                            Text(kX3File) + U" に色調の文字のコードを書けず、空白になります。"));
    return;
  }
}

}  // namespace tq
