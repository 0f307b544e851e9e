// What a section is, said once: its record kind, the width of its records, the forms of the
// values its writers take, and the files its writers write.
#pragma once

#include <span>

#include "common/text.h"

namespace tq {

// The forms in which a writer takes a value of a section's row.
enum class ValueForm {
  kNumber,          // the value of the text
  kMarkedNumber,    // the same, unless the text begins with "*"
  kDepth,           // the depth text: integer part in four characters
  kExponentNumber,  // the exponent number text, which also reads full-width exponent letters
};

// A value of a row that a writer takes in a form, and how a message names it.
struct ValueUse {
  int value;
  ValueForm form;
  TextView name;
};

// Each section file exports the description of its section; the findings of its rows, the
// width its records are expected to have and the outputs a conversion may leave are read from
// these.
struct SectionDescription {
  char32_t kind;
  int fields;                         // fields per record: the letter, two dropped fields and the values
  std::span<const ValueUse> uses;     // the values its writers take as numbers or depths
  std::span<const TextView> outputs;  // the files its writers write into the boring folder
};

// Every section's description, the title section's first, in the order the stale-output check
// names their files.
std::span<const SectionDescription* const> SectionDescriptions();

// The description of a record kind (as the run normalises it); null for a kind of no section.
const SectionDescription* DescriptionOf(const Text& kind);

}  // namespace tq
