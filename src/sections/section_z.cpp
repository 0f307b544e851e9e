// Section Z: remark rows to X12.txt.
#include "sections/section_z.h"

#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/row_line.h"

namespace tq {
namespace {

// Values of a Z table row.
constexpr int kZDepth = 1;
constexpr int kZText = 2;
constexpr int kZValues = 2;

const Text kFirstDepth = U"   0.00";
constexpr std::string_view kContinuedDepth = "       ";

enum class X12Field { kLine = 1, kDepth = 2, kText = 3, kCount = 3 };

// The text is cut by its code page 932 bytes, so a line takes its fields as the bytes they are
// written as. The text is the one field of any written file that goes in double quotes.
void WriteX12Line(long lineCounter, std::string_view depth, std::string_view piece, OutputFile& out) {
  std::string position = ToShiftJis(RowPositionText(lineCounter));
  FieldLine<X12Field, std::string_view> line;
  line[X12Field::kLine] = position;
  line[X12Field::kDepth] = depth;
  line[X12Field::kText] = piece;
  line.WriteTo(out, X12Field::kText);
}

// Calls cut(characters, bytes) for each piece of text, of at most maxBytes code page 932 bytes
// and never splitting a character, from the first; an empty text is one empty piece. Each
// piece is encoded once, as it is cut off.
template <typename Cut>
void CutText(TextView text, std::size_t maxBytes, Cut cut) {
  std::string bytes;
  do {
    bytes.clear();
    std::size_t taken = AppendShiftJisUpTo(text, maxBytes, bytes);
    cut(text.substr(0, taken), std::string_view(bytes));
    text.remove_prefix(taken);
  } while (!text.empty());
}

// The lines of one row's text, numbered on from lineCounter; the first carries depth, the depth
// of the row before. Returns the row's own depth text, where the next row's text begins.
Text WriteZRow(const SectionRow& row, const Text& depth, long& lineCounter, OutputFile& out) {
  std::string depthBytes = ToShiftJis(depth);
  std::string_view lineDepth = depthBytes;
  CutText(row[kZText], kX12PieceBytes, [&](TextView, std::string_view piece) {
    WriteX12Line(++lineCounter, lineDepth, piece, out);
    lineDepth = kContinuedDepth;
  });
  return DepthTextOf(row[kZDepth]);
}

}  // namespace

SectionRows ReadSectionZ(std::int16_t count, SourceFile& file) { return ReadValueSection(file, count, kZValues); }

std::vector<Text> CutIntoPieces(TextView text, std::size_t maxBytes) {
  std::vector<Text> pieces;
  CutText(text, maxBytes, [&pieces](TextView characters, std::string_view) { pieces.emplace_back(characters); });
  return pieces;
}

void WriteX12File(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  OutputFile out(files, Text(kX12File));
  long lineCounter = 0;
  // Each text begins where the row before it was recorded; the first one at the top.
  Text depth = kFirstDepth;
  for (int i = 1; i <= count; ++i) {
    depth = AtRowLine(table, i, [&](const SectionRow& row) { return WriteZRow(row, depth, lineCounter, out); });
  }
  out.Commit();
}

namespace {
constexpr ValueUse kZUses[] = {{kZDepth, ValueForm::kDepth, U"深度"}};
constexpr TextView kZOutputs[] = {kX12File};
}  // namespace

const SectionDescription kSectionZ{U'Z', 3 + kZValues, kZUses, kZOutputs};

}  // namespace tq
