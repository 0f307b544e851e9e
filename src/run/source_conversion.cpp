// The section chain of one source file, and the findings of the run's own reading.
#include "run/source_conversion.h"

#include <algorithm>
#include <optional>

#include "common/encoding_check.h"
#include "common/errors.h"
#include "common/source_file.h"
#include "common/values.h"
#include "patterns/soil_patterns.h"
#include "platform/paths.h"
#include "run/file_list.h"
#include "sections/layers.h"
#include "sections/layers_x3.h"
#include "sections/row_line.h"
#include "sections/section_a.h"
#include "sections/section_c.h"
#include "sections/section_d_x100.h"
#include "sections/section_d_x100a.h"
#include "sections/section_description.h"
#include "sections/section_e.h"
#include "sections/section_f.h"
#include "sections/section_findings.h"
#include "sections/section_gh.h"
#include "sections/section_z.h"

namespace tq {
namespace {

const Text kSectionOrder = U"A, B, C, D, E, F, G, H, X, Z";

// The outputs a conversion may write into a boring folder, each once, in the order of the sections.
std::vector<TextView> OutputNames() {
  std::vector<TextView> names;
  for (const SectionDescription* section : SectionDescriptions()) {
    for (TextView name : section->outputs) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

// The count of a section header as the run reads it, with its text and where it stood.
struct HeaderCount {
  std::int16_t count = 0;
  Text text;
  long line = 0;
  Text where;  // the place of the count in the header, for messages
};

// The count from NumOrZero of its text; a number beyond single precision stops the file at the
// header's line like any other count that does not fit.
HeaderCount CountOf(const Text& text, long line, const Text& where) {
  double value = AtLine(line, [&text] { return NumOrZero(text); });
  return {SectionCount(value, text, line), text, line, where};
}

Text KindOfLine(TextView line) { return NormaliseKind(Mid(line, 2, 1)); }

bool IsLetter(const Text& kind) { return kind.size() == 1 && kind[0] >= U'A' && kind[0] <= U'Z'; }
bool IsChainKind(const Text& kind) { return IsLetter(kind) && kind[0] <= U'H'; }

Text PassedOverMessage(const Text& kind) {
  return U"セクション " + kind +
         U" は、順序が後のセクションより後ろに書かれているため、変換されずに読み飛ばされます。セクションは " +
         kSectionOrder + U" の順に並べてください。";
}

Text SkippedKindMessage(const Text& kind) {
  return U"種別" + Quoted(kind) + U"のデータは変換の対象ではないため、読み飛ばされます（対象の種別は " + kSectionOrder +
         U"）。";
}

Text CountBelowRowsMessage(const Text& kind) {
  return U"セクション " + kind + U" の見出しの件数を超えて、" + kind +
         U" のデータがまだ続いています。件数を超えた行は変換されません。見出しの件数を実際のデータ行の数に合わせてくだ"
         U"さい。";
}

// Walks one source file's sections in the fixed order, converting each and noting findings.
// What it reads of the file lives here, from the file's first record to its last.
class SectionChain {
 public:
  SectionChain(RunMemory& memory, SourceFile& file, BoringFiles& files, PatternData& patterns, RunContext& run,
               FindingList& findings)
      : memory_(memory), file_(file), files_(files), patterns_(patterns), run_(run), findings_(findings) {}

  SourceConverted Run() {
    kind_ = NormaliseKind(file_.ReadField());
    ConvertChainSections();
    WriteGAndHFile();
    SourceFile::LineMark xScanStart = file_.MarkLineStart();
    FindSectionX();
    if (ConvertSectionX() == RunStatus::kStops) return {RunStatus::kStops, dRead_, {}, {}};
    WriteSectionDFiles();
    FindAndConvertSectionZ(xScanStart);
    return {RunStatus::kGoesOn, dRead_, {}, {}};
  }

 private:
  // Reads the next record kind, normalised, unless the file has ended. A record of the section
  // just read means that its header announced fewer rows than it has.
  void ReadNextKindAfter(const Text& section) {
    kind_.clear();
    if (file_.AtEnd()) return;
    kind_ = NormaliseKind(file_.ReadField());
    if (kind_ == section)
      findings_.Warn(file_.LastLine(), finding_code::kCountBelowRows, CountBelowRowsMessage(section));
  }

  void ConvertTitleSection() {
    TitleSection title = ReadSectionA(file_);
    WriteTitleFiles(files_, patterns_, title.fields, title.headerValue);
    NoteTitleFindings(findings_, title.fields);
    NoteMissingL2Table(findings_, patterns_, title.fields);
    // The kind the title reader leaves behind is normalised like every other kind the run
    // reads, so a lower-case or full-width letter after a short title section is not lost.
    kind_.clear();
    if (!title.kindAfter.empty()) {
      kind_ = NormaliseKind(title.kindAfter);
    } else if (!file_.AtEnd()) {
      kind_ = NormaliseKind(file_.ReadField());
    }
  }

  // Sections A to H in their fixed order: each test looks at the record kind the step before left.
  void ConvertChainSections() {
    if (kind_ == U"A") ConvertTitleSection();
    if (kind_ == U"B") {
      layers_ = ReadSectionB(file_);
      NoteRows(U"B", layers_);
    }
    if (kind_ == U"C") {
      SectionRows c = ReadSectionC(file_);
      WriteX5File(files_, c.table, c.count);
      NoteRows(U"C", c);
    }
    if (kind_ == U"D") {
      d_ = ReadSectionD(file_);
      CheckSectionDRows(d_.table, d_.count);
      dRead_ = true;
      NoteRows(U"D", d_);
    }
    if (kind_ == U"E") {
      SectionRows e = ReadSectionE(file_);
      WriteL209File(files_, e.table, e.count);
      NoteRows(U"E", e);
    }
    if (kind_ == U"F") {
      SectionFRows f = ReadSectionF(file_);
      WriteL204File(files_, f.rows.table, f.rows.count, f.columnFlag);
      NoteRows(U"F", f.rows);
    }
    if (kind_ == U"G") {
      g_ = ReadSectionG(file_);
      CheckL201Rows(g_.table, g_.count);
      NoteRows(U"G", g_);
    }
    if (kind_ == U"H") {
      h_ = ReadSectionH(file_);
      CheckL201Rows(h_.table, h_.count);
      NoteSectionRows(findings_, U"H", h_.table, h_.count);
      lastChainSection_ = U"H";
      // The kind stays "H", so rows beyond the count are only passed over by the scan for X.
      if (!file_.AtEnd() && KindOfLine(file_.PeekLine()) == U"H") {
        findings_.Warn(file_.NextLine(), finding_code::kCountBelowRows, CountBelowRowsMessage(U"H"));
      }
    }
    NoteKindAfterChain();
  }

  // The findings of a chain section's rows, then the record kind after them.
  void NoteRows(const Text& kind, const SectionRows& rows) {
    NoteSectionRows(findings_, kind, rows.table, rows.count);
    lastChainSection_ = kind;
    ReadNextKindAfter(kind);
  }

  // The record kind that ended the chain: X and Z are looked for next; a section of the chain
  // stands after a later one; any other kind is passed over.
  void NoteKindAfterChain() {
    const Text& kind = kind_;
    if (kind.empty() || kind == U"X" || kind == U"Z" || kind == lastChainSection_ || !IsLetter(kind)) return;
    long line = file_.LastLine();
    if (IsChainKind(kind)) return findings_.Warn(line, finding_code::kSectionPassedOver, PassedOverMessage(kind));
    findings_.Add(line, Severity::kInfo, finding_code::kKindSkipped, SkippedKindMessage(kind));
  }

  // A line that a scan passes over: the first line of each run of one kind is noted.
  void NoteScannedLine(const Text& kind, const Text& previous, long line) {
    if (kind == previous || !IsLetter(kind)) return;
    if (kind == U"Z") {
      if (passedZLine_ == 0) passedZLine_ = line;
      return;
    }
    if (kind == U"X") return findings_.Warn(line, finding_code::kSectionPassedOver, PassedOverMessage(kind));
    if (IsChainKind(kind)) return findings_.Warn(line, finding_code::kSectionPassedOver, PassedOverMessage(kind));
    findings_.Add(line, Severity::kInfo, finding_code::kKindSkipped, SkippedKindMessage(kind));
  }

  // Reads whole lines until one whose second character, normalised, is the given record kind,
  // and returns the count at its characters 26 to 28. The record kind is left as the last line
  // read gave it.
  // previous: the kind of the lines before the scan, which it does not note again.
  std::optional<HeaderCount> ScanForHeaderLine(const Text& kind, Text previous) {
    while (!file_.AtEnd()) {
      Text line = file_.ReadLine();
      kind_ = KindOfLine(line);
      if (kind_ == kind) return CountOf(Mid(line, 26, 3), file_.LastLine(), U"26〜28 文字目");
      NoteScannedLine(kind_, previous, file_.LastLine());
      previous = kind_;
    }
    return std::nullopt;
  }

  // The X header either follows the chain directly or is found by a line scan.
  void FindSectionX() {
    if (kind_ == U"X") {
      file_.SkipFields(2);
      Text count = file_.ReadField();
      xHeader_ = CountOf(count, file_.LastLine(), U"4 番目の項目");
    } else {
      xHeader_ = ScanForHeaderLine(U"X", kind_);
    }
    if (xHeader_) layers_.count = xHeader_->count;
  }

  // Rows of a section's kind right after its counted rows.
  void NoteRowsAfter(const Text& kind, const HeaderCount& header) {
    if (file_.AtEnd() || KindOfLine(file_.PeekLine()) != kind) return;
    if (header.count == 0 && !IsNumeric(header.text)) {
      findings_.Warn(header.line, finding_code::kCountReadsZero,
                     U"セクション " + kind + U" の見出しの件数" + Quoted(header.text) + U"（" + header.where +
                         U"）は数として読めないため 0 件とされ、続く " + kind +
                         U" のデータは変換されません。見出しの件数を数字で書いてください。");
      return;
    }
    findings_.Warn(file_.NextLine(), finding_code::kCountBelowRows, CountBelowRowsMessage(kind));
  }

  // Soil names not yet in the soil table, which the X writer's lookups add to the tables.
  void NoteSoilNamesToLearn() {
    if (!patterns_.HasFolder()) return;
    for (int row = 1; row <= layers_.count; ++row) {
      Text name = Trim(layers_.table.At(kLayerSoilName, row));
      if (name.empty() || !memory_.soilNamesNoted.insert(name).second) continue;
      SoilNamePlace place = SoilNamePlace::kSoilTable;
      try {
        place = LookUpSoilName(patterns_, name);
      } catch (const ConversionError&) {
        continue;  // the lookup of the writer reports a table that cannot be read
      }
      if (place == SoilNamePlace::kSoilTable) continue;
      Text what =
          place == SoilNamePlace::kNowhere
              ? U"は土質パターン表（KISHITU.TXT、XKISHITU."
                U"TXT）にないため、新しいパターンコードを付けて両方の表に追加されます。"
              : U"は KISHITU.TXT になく XKISHITU.TXT にあるため、そのパターンコードで KISHITU.TXT に追加されます。";
      findings_.Add(layers_.table.Line(kLayerSoilName, row), Severity::kInfo, finding_code::kSoilNameLearned,
                    U"土質名" + Quoted(name) + what);
    }
  }

  // The X rows follow the header that FindSectionX consumed.
  RunStatus ConvertSectionX() {
    if (file_.AtEnd() || kind_ != U"X") return RunStatus::kGoesOn;
    if (passedZLine_ != 0) findings_.Warn(passedZLine_, finding_code::kSectionPassedOver, PassedOverMessage(U"Z"));
    layers_ = ReadSectionX(layers_.count, file_);
    NoteSectionRows(findings_, U"X", layers_.table, layers_.count);
    NoteRowsAfter(U"X", *xHeader_);
    NoteSoilNamesToLearn();
    if (WriteX1File(files_, patterns_, run_, layers_.table, layers_.count) == RunStatus::kStops) {
      return RunStatus::kStops;
    }
    WriteX3File(files_, patterns_, layers_.table, layers_.count);
    NoteMissingL4Table(findings_, patterns_, layers_.table, layers_.count);
    return RunStatus::kGoesOn;
  }

  // Section Z is found by a line scan after section X. When the scan for X ran to the end of the
  // file without finding it, the Z scan goes back to where the X scan began, so that a file
  // without section X keeps its section Z.
  void FindAndConvertSectionZ(const SourceFile::LineMark& xScanStart) {
    bool foundX = kind_ == U"X";
    kind_.clear();
    if (!foundX) file_.ReturnTo(xScanStart);
    std::optional<HeaderCount> header = ScanForHeaderLine(U"Z", foundX ? U"X" : lastChainSection_);
    if (!header) return;
    SectionRows z = ReadSectionZ(header->count, file_);
    NoteSectionRows(findings_, U"Z", z.table, z.count);
    NoteRowsAfter(U"Z", *header);
    WriteX12File(files_, z.table, z.count);
  }

  // One file for sections G and H together.
  void WriteGAndHFile() {
    if (g_.count == 0 && h_.count == 0) return;
    WriteL201File(files_, g_.table, g_.count, h_.table, h_.count);
  }

  // Section D's files take each sample's layer from X1.txt, so they are written once the X step
  // has written the layers of this same file.
  void WriteSectionDFiles() {
    if (!dRead_) return;
    WriteX100File(files_, d_.table, d_.count);
    WriteX100AFile(files_, d_.table, d_.count);
  }

  RunMemory& memory_;
  SourceFile& file_;
  BoringFiles& files_;
  PatternData& patterns_;
  RunContext& run_;
  FindingList& findings_;
  Text kind_;           // the record kind the chain looks at
  SectionRows layers_;  // section B's rows until section X's replace them
  SectionRows d_;       // written after section X, whose layers its files take
  SectionRows g_;       // G and H are written together after the chain
  SectionRows h_;
  bool dRead_ = false;  // its files wait until the layers of the same file are written
  Text lastChainSection_;
  std::optional<HeaderCount> xHeader_;
  long passedZLine_ = 0;  // the first Z line the scan for X passed over
};

// A file in another encoding stops before anything is read from it; bytes that are no
// character elsewhere are carried through and reported.
void NoteEncoding(FindingList& findings, const std::string& bytes) {
  EncodingCheck check = CheckEncoding(bytes);
  if (check.otherEncoding) {
    Text cause = U"このファイルは Shift-JIS（コードページ 932）ではありません（" + *check.otherEncoding +
                 U"があります）。変換すると文字化けするため変換しません。Shift-JIS で保存し直してください。";
    findings.Add(1, Severity::kError, finding_code::kNotShiftJis, cause);
    throw ConversionError(cause, 1);
  }
  for (long line : check.linesWithInvalidBytes) {
    findings.Warn(
        line, finding_code::kInvalidByte,
        U"この行には Shift-JIS（コードページ 932）の文字ではないバイトがあります。そのまま出力に書かれますが、"
        U"文字化けしている可能性があります。Shift-JIS の文字だけで書いてください。");
  }
}

void NoteIdentifier(FindingList& findings, RunMemory& memory, const Text& name, const Text& identifier) {
  if (IsConvertibleFileName(name)) {
    Text digits = Left(name, 8) + Mid(name, 10, 3);
    if (digits != identifier) {
      findings.Warn(1, finding_code::kIdentifierDiffers,
                    U"ボーリング識別子" + Quoted(identifier) + U"がファイル名" + Quoted(name) + U"の数字" +
                        Quoted(digits) + U"と違います。出力はフォルダ" + Quoted(identifier) +
                        U"に書かれます。識別子とファイル名を合わせてください。");
    }
  }
  std::optional<Text> earlier = memory.identifiersSeen.Note(identifier, name);
  if (!earlier) return;
  findings.Warn(1, finding_code::kIdentifierRepeated,
                U"ボーリング識別子" + Quoted(identifier) + U"は、先に変換したファイル" + Quoted(*earlier) +
                    U"と同じです。同じボーリングフォルダに書き込むため、先のファイルの出力が置き換えられます。");
}

}  // namespace

SourceConverted ConvertSource(RunMemory& memory, SourceToConvert source, BoringFiles& files, PatternData& patterns,
                              RunContext& run) {
  FindingList findings;
  SourceConverted converted;
  try {
    NoteIdentifier(findings, memory, source.name, source.identifier);
    NoteEncoding(findings, source.bytes);
    SourceFile file(std::move(source.bytes));
    converted = SectionChain(memory, file, files, patterns, run, findings).Run();
  } catch (const ConversionError& error) {
    converted.failure = error;
  }
  converted.findings = std::move(findings);
  return converted;
}

void NoteStaleOutputs(FindingList& findings, const BoringFiles& files, bool sectionDRead) {
  // One listing of the folder rather than a lookup per name: a name that is missing exactly is
  // looked for without regard to case, which reads the whole folder each time.
  std::vector<Text> onDisk = files.Files().ListPlainFiles(JoinPath(files.Folder(), U"*.*"));
  if (onDisk.empty()) return;
  for (Text& name : onDisk) name = AsciiUpper(name);
  std::vector<Text> kept = files.KeptNames();
  static const std::vector<TextView> outputNames = OutputNames();
  for (TextView name : outputNames) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (std::find(onDisk.begin(), onDisk.end(), AsciiUpper(Text(name))) == onDisk.end()) continue;
    Message message = U"ボーリングフォルダ「" + Message::Path(files.Folder()) + U"」に以前の変換の" + Quoted(name) +
                      U"が残っています。このファイルにはそれを書き直すセクションがないため、古い内容のまま残ります。";
    if (name == kX1File && sectionDRead)
      message += U"セクション D の X100.txt は、この古い X1.txt の層を使っています。";
    findings.Warn(0, finding_code::kStaleOutput, message + U"不要なら削除してください。");
  }
}

}  // namespace tq
