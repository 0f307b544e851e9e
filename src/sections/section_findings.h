// What the rows of a section say that their author probably did not mean: values that are no
// numbers, depths too long for their form, records that do not fill their line, rows of another kind.
#pragma once

#include <cstdint>
#include <optional>

#include "common/findings.h"
#include "common/section_table.h"
#include "common/text.h"
#include "sections/section_description.h"

namespace tq {

// The findings of count rows of a section of the given record kind (as the run normalises it).
// Rows from the first one that begins with another record kind on are taken from a later
// section: that row is reported once, and none of their values.
void NoteSectionRows(FindingList& findings, const Text& kind, const SectionTable& table, std::int16_t count);

// How a message names a value ("C の深度"), put together only when there is a finding to note.
class ValueName {
 public:
  ValueName(TextView kind, TextView name) : kind_(kind), name_(name) {}
  // A name that ends in a number ("表題（A）の項目 7").
  ValueName(TextView name, long number) : name_(name), number_(number) {}
  Text Whole() const {
    if (number_) return Text(name_) + DecimalText(*number_);
    return kind_.empty() ? Text(name_) : Text(kind_) + U" の" + Text(name_);
  }

 private:
  TextView kind_;
  TextView name_;
  std::optional<long> number_;
};

// The finding of one value in the given form, named for the message; none when it reads as meant.
void NoteValue(FindingList& findings, TextView text, long line, ValueForm form, const ValueName& name);

// The number of fields of a record of the given kind.
int FieldsPerRecord(const Text& kind);

}  // namespace tq
