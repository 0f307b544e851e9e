// What a run hands down to the code it calls: where warnings and waits go, and the step before
// the shared soil pattern tables change.
#pragma once

#include "common/message.h"

namespace tq {

// Whether the run goes on after a step.
enum class RunStatus {
  kGoesOn,
  kStops,  // the boring in hand is dropped, nothing of it written or taught to the tables
};

// Passed down the section chain by the run, so that no lower layer calls up into the run.
// Every method does what a run without a front end and without borings in hand needs: nothing.
class RunContext {
 public:
  virtual ~RunContext() = default;

  // A failure that does not stop the conversion but that the user must hear of.
  virtual void Warn(const Message& warning) { (void)warning; }
  // The run waits for another converter (the notice says who and how long); an empty notice
  // says that the wait is over.
  virtual void NoteWait(const Message& notice) { (void)notice; }
  // Called holding no lock, before a boring first teaches the soil pattern tables a name: a run
  // whose earlier borings are still going into place waits for them here, so that a boring
  // teaches the tables only after every boring before it is converted. kStops when one of them
  // could not be put in place (a stop the user asks for is seen before each file and by
  // StopRequested during a wait for the lock).
  virtual RunStatus BeforeTablesChange() { return RunStatus::kGoesOn; }
  // Asked while the run waits for another converter: true when the run is to stop after the
  // borings it has, which ends the wait at once and drops the boring that waited.
  virtual bool StopRequested() const { return false; }
};

}  // namespace tq
