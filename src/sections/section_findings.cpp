// The findings of a section's rows, read from the description of its section.
#include "sections/section_findings.h"

#include <algorithm>

#include "common/values.h"

namespace tq {
namespace {

// A normalised kind is its own normal form, so a letter written as the kind needs no folding.
bool IsRowOfKind(TextView letter, const Text& kind) { return letter == kind || NormaliseKind(letter) == kind; }

// For the marked form, the expected text names "*" or "-" as the mark of an unmeasured value;
// every other form names "-" or a blank.
Text WhatIsExpected(ValueForm form) {
  if (form == ValueForm::kMarkedNumber) return U"数値（測定していないときは「*」または「-」）";
  return U"数値（測定していないときは「-」または空欄）";
}

// Blank, not-measured and whole readings give no finding. A number followed by other characters
// warns that only its leading number is converted, and text with no number warns that it becomes
// 0. The switch has no default, so a reading added later gives no finding until it is listed here.
void NoteNumber(FindingList& findings, TextView text, NumberReading reading, long line, ValueForm form,
                const ValueName& name) {
  switch (reading) {
    case NumberReading::kBlank:
    case NumberReading::kNotMeasured:
    case NumberReading::kWhole: return;
    case NumberReading::kPrefix:
      findings.Warn(line, finding_code::kNumberPrefix,
                    name.Whole() + Quoted(Trim(text)) + U"は数値の後に数値でない文字があり、" +
                        Quoted(NumberTextOf(text)) + U"として変換されます。" + WhatIsExpected(form) +
                        U"だけを書いてください。");
      return;
    case NumberReading::kNone:
      findings.Warn(line, finding_code::kNotANumber,
                    name.Whole() + Quoted(Trim(text)) + U"は数値ではないため、0 として変換されます。" +
                        WhatIsExpected(form) + U"を書いてください。");
      return;
  }
}

// The form splits at its first exponent letter (full-width ones too) and reads each side as a
// number, so each side is looked at as one.
void NoteExponentNumber(FindingList& findings, TextView text, long line, const ValueName& name) {
  // Positions are taken in the trimmed text, and the exponent letter itself belongs to neither
  // side: "1.5E3" is checked as "1.5" and as "3".
  TextView t = TrimmedView(text);
  std::size_t p = ExponentLetterPosition(t);
  auto note = [&](TextView part) {
    NoteNumber(findings, part, ReadNumberText(part), line, ValueForm::kExponentNumber, name);
  };
  if (p == Text::npos) return note(t);
  note(t.substr(0, p));
  note(t.substr(p + 1));
}

// number: the number text of the depth text, which holds only the last 4 characters of its
// integer part.
void NoteDepthWidth(FindingList& findings, TextView text, TextView number, long line, const ValueName& name) {
  // The integer part is the text before the first point, or the whole text when there is none.
  // "12345.6" has five characters and is warned of; "-123.4" has four, the sign included, and
  // passes.
  if (number.substr(0, number.find(U'.')).size() <= 4) return;
  findings.Warn(line, finding_code::kDepthCut,
                name.Whole() + Quoted(Trim(text)) + U"は整数部が 4 文字を超えるため、出力では" +
                    Quoted(DepthText(ValueOf(text))) +
                    U"に切り詰められます。深度は -999.99 から 9999.99 までで書いてください。");
}

// Value 0 is the record letter. A record whose values were read from a later line than its letter
// was split over lines, so the warning falls on the letter's line.
void NoteRowFraming(FindingList& findings, const Text& kind, const SectionTable& table, int row, int fields) {
  long first = table.Line(0, row);
  long last = first;
  for (int value = 1; value <= table.Values(); ++value) last = std::max(last, table.Line(value, row));
  if (last > first) {
    findings.Warn(first, finding_code::kRecordSplit,
                  kind + U" のデータが " + DecimalText(first) + U" 行目から " + DecimalText(last) +
                      U" 行目にまたがっています。1 件のデータは 1 行に " + DecimalText(fields) +
                      U" 項目で書いてください（この後の値がずれて読まれています）。");
  }
  // Unread fields after the record are reported on the record's last line, where they were left.
  if (!table.RowEndsLine(row)) {
    findings.Warn(
        last, finding_code::kExtraFields,
        U"この行には " + kind + U" のデータの " + DecimalText(fields) +
            U" 項目より多くの項目があります。余分な項目は次のデータの始まりとして読まれ、この後の値がずれています。");
  }
}

}  // namespace

// A marked value beginning with "*" is taken as unmeasured and never checked. Depths are checked
// first as numbers, and their width only when a number could be read from them.
void NoteValue(FindingList& findings, TextView text, long line, ValueForm form, const ValueName& name) {
  if (form == ValueForm::kMarkedNumber && StartsWith(text, U"*")) return;
  if (form == ValueForm::kExponentNumber) return NoteExponentNumber(findings, text, line, name);
  if (form != ValueForm::kDepth) return NoteNumber(findings, text, ReadNumberText(text), line, form, name);
  NumberTextReading depth = ReadNumberAndText(text);
  NoteNumber(findings, text, depth.reading, line, form, name);
  if (depth.reading != NumberReading::kNone && depth.reading != NumberReading::kBlank) {
    NoteDepthWidth(findings, text, depth.number.View(), line, name);
  }
}

// An unknown kind gives 0 fields.
int FieldsPerRecord(const Text& kind) {
  const SectionDescription* section = DescriptionOf(kind);
  return section ? section->fields : 0;
}

void NoteSectionRows(FindingList& findings, const Text& kind, const SectionTable& table, std::int16_t count) {
  const SectionDescription* section = DescriptionOf(kind);
  if (!section) return;
  for (int row = 1; row <= count; ++row) {
    // The first row of another kind ends the checks. Its values and those of every later row
    // belong to a later section and are not reported again.
    if (!IsRowOfKind(table.At(0, row), kind)) {
      findings.Warn(table.Line(0, row), finding_code::kCountAboveRows,
                    kind + U" の見出しの件数は " + DecimalText(count) + U" 件ですが、" + DecimalText(row) +
                        U" 件目として読んだ行は " + Quoted(table.At(0, row)) +
                        U" の行です。件数を実際のデータ行の数に合わせてください（後のセクションがこのセクションのデータ"
                        U"として読まれています）。");
      return;
    }
    NoteRowFraming(findings, kind, table, row, section->fields);
    // Only the values listed in the section's uses are checked, so a value such as D's strength
    // condition code never gives a finding.
    for (const ValueUse& use : section->uses) {
      NoteValue(findings, table.At(use.value, row), table.Line(use.value, row), use.form, ValueName(kind, use.name));
    }
  }
}

}  // namespace tq
