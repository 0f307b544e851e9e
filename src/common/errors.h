// The failure that stops the conversion of one source file: what went wrong, and where.
#pragma once

#include <stdexcept>
#include <string>

#include "common/message.h"

namespace tq {

// Thrown by readers, writers and value forms when a source file cannot be converted faithfully
// (a file that ends too early, a count outside its range, an output that cannot be written).
// The run adds the source file and, when the failure lies in it, the line.
class ConversionError : public std::runtime_error {
 public:
  // findingCode: the code a stop of a kind of its own is reported under (see findings.h).
  explicit ConversionError(Message cause, long line = 0, std::string findingCode = {})
      : std::runtime_error(ToUtf8(cause.InDriveForm())),
        cause_(std::move(cause)),
        line_(line),
        findingCode_(std::move(findingCode)) {}

  const Message& Cause() const { return cause_; }
  // 1-based line of the source file the failure lies in, 0 when it lies elsewhere.
  long Line() const { return line_; }
  // Empty for a stop of no kind of its own, which is reported as file-stopped.
  const std::string& FindingCode() const { return findingCode_; }

 private:
  Message cause_;
  long line_;
  std::string findingCode_;
};

}  // namespace tq
