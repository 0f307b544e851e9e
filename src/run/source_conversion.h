// One source file converted section by section into its boring's outputs, with its findings.
#pragma once

#include <optional>
#include <string>

#include "common/errors.h"
#include "common/findings.h"
#include "common/run_context.h"
#include "common/text.h"
#include "patterns/pattern_data.h"
#include "platform/boring_files.h"
#include "run/run_memory.h"

namespace tq {

// What the run knows of the source file it converts.
struct SourceToConvert {
  Text name;        // the file name as selected
  Text identifier;  // its boring identifier, already read
  std::string bytes;
};

// What the conversion of one source file gives back; its outputs are kept by the BoringFiles it
// was given, whose mode and commit are the caller's.
struct SourceConverted {
  RunStatus status = RunStatus::kGoesOn;  // kStops: the run stopped before the file taught the tables
  bool sectionDRead = false;              // section D's files read the X1.txt of the boring folder
  FindingList findings;                   // what the file probably does not say as its author meant
  // Why the file could not be converted; its outputs are then incomplete and must not be kept.
  std::optional<ConversionError> failure;
};

// Converts the file's sections in their fixed order into the boring's outputs (kept until the
// caller commits them) and notes what the file probably does not say as its author meant.
// A file in another encoding than code page 932 is noted as an error and stops before any
// section is read.
SourceConverted ConvertSource(RunMemory& memory, SourceToConvert source, BoringFiles& files, PatternData& patterns,
                              RunContext& run);

// Notes the outputs of an earlier conversion in the boring folder that this file's conversion
// does not replace: they stay beside the new ones, and section D's files read a stale X1.txt.
void NoteStaleOutputs(FindingList& findings, const BoringFiles& files, bool sectionDRead);

}  // namespace tq
