// Fuzz target: one whole conversion of a fuzzed source file with the example pattern data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "run/execute.h"

namespace {

using namespace tq;

// Answers Yes, so that the destination folder is made.
class Batch : public RunObserver {
 public:
  int MsgBox(const Message&, int, const std::optional<Message>&) override { return kAnswerYes; }
};

const fuzz::ScratchDrive& Drive() {
  static const fuzz::ScratchDrive drive;
  return drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The four example tables are read from disk only once, on the first input, and are then written
  // again to the scratch drive before every input, so each run starts from the same pattern data.
  static const std::string names[] = {"KISHITU.TXT", "XKISHITU.TXT", "L2.txt", "L4.TXT"};
  static const std::vector<std::string> tables = [] {
    std::vector<std::string> bytes;
    for (const std::string& name : names) bytes.push_back(fuzz::ReadExample("patdat/" + name));
    return bytes;
  }();
  const fuzz::ScratchDrive& drive = Drive();
  // With the output folder removed, each input starts without it; Batch's Yes answer then lets the
  // run make it again.
  drive.Remove("out");
  for (std::size_t i = 0; i < tables.size(); ++i) drive.Write("pat/" + names[i], tables[i]);
  // The fuzzed bytes are the only source file, under the one name the request below selects.
  drive.Write("src/12345678.001", std::string(reinterpret_cast<const char*>(data), size));
  // The empty file puts the folder F:\prog, set as the program folder below, on the drive.
  drive.Write("prog/.keep", "");

  Converter converter(drive.Files());
  converter.Patterns().SetFolder(U"F:\\pat\\");
  converter.Patterns().SetProgramFolder(U"F:\\prog");
  Batch batch;
  (void)Command1_Click(converter, RunRequest{U"F:\\src", U"F:\\out", {U"12345678.001"}}, batch);
  return 0;
}
