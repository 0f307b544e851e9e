// Every section's description, in one list.
#include "sections/section_description.h"

#include "sections/layers.h"
#include "sections/section_a.h"
#include "sections/section_c.h"
#include "sections/section_d_x100.h"
#include "sections/section_e.h"
#include "sections/section_f.h"
#include "sections/section_gh.h"
#include "sections/section_z.h"

namespace tq {
namespace {

// DescriptionOf scans this list from the front, so if two descriptions ever shared a kind letter,
// the earlier one would be found.
constexpr const SectionDescription* kSections[] = {&kSectionA, &kSectionB, &kSectionX, &kSectionZ, &kSectionC,
                                                   &kSectionD, &kSectionE, &kSectionF, &kSectionG, &kSectionH};

}  // namespace

std::span<const SectionDescription* const> SectionDescriptions() { return kSections; }

const SectionDescription* DescriptionOf(const Text& kind) {
  // A kind that is not exactly one character, the empty text included, names no section; this
  // check also keeps kind[0] within range.
  if (kind.size() != 1) return nullptr;
  for (const SectionDescription* section : kSections) {
    if (section->kind == kind[0]) return section;
  }
  return nullptr;
}

}  // namespace tq
