// The runs the batch benchmark times: a batch against its floor, and a crowded destination.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "batch/process.h"

namespace bench {

struct Tools {
  std::filesystem::path converter;  // the tecris2quillo command line
  std::filesystem::path floor;      // bench_floor
  std::filesystem::path examples;   // the example pattern data folder
  std::filesystem::path share;      // bench_share, or empty when it was not built
  std::chrono::seconds deadline{900};
  int repeats = 3;  // runs of each floor and of each crowded comparison; the best counts
  // The numbers of writer threads each batch is converted with, in turn; 0 leaves the number to
  // the converter (as many as the cores, up to four).
  std::vector<int> writers{0, 1};
  double shareDelayMs = 1;  // the wait of each metadata operation on the share
};

// A conversion with one number of writer threads: the best of the repeats.
struct WritersRun {
  int writers = 0;
  ChildRun convert;
};

struct FloorRun {
  ChildRun process;
  double writeSeconds = 0;  // the floor's own clock: the writing alone, its reading of the reference left out
  double writeCpuSeconds = 0;
};

struct BatchResult {
  int borings = 0;
  std::uintmax_t sourceBytes = 0;
  std::uintmax_t outputFiles = 0;
  std::uintmax_t outputBytes = 0;
  std::vector<WritersRun> converts;  // in the order of tools.writers
  FloorRun plainFloor;               // mkdir, open, one write, close: the best of tools.repeats runs
  FloorRun renameFloor;              // the same through a temporary name and a rename
  ChildRun list;
};

// Converts `borings` generated borings into a new destination with each number of writers, then
// writes the same tree with both floors and lists the source folder; checks each step and throws
// std::runtime_error.
// Everything written stays in scratch: ext4 creates files slowly for a while after many have
// been deleted, which would count against every run after a deletion.
BatchResult RunBatch(const Tools& tools, const std::filesystem::path& scratch, int borings);

struct CrowdedResult {
  int borings = 0;
  int folders = 0;
  int repeats = 0;
  ChildRun empty;    // the fastest of the repeats
  ChildRun crowded;  // the fastest of the repeats
};

// Converts the same `borings` borings into an empty destination and into one already holding
// `folders` boring folders, alternately, tools.repeats times each and at least five times.
CrowdedResult RunCrowded(const Tools& tools, const std::filesystem::path& scratch, int borings, int folders);

struct ShareResult {
  int borings = 0;
  double delayMs = 0;
  std::vector<WritersRun> converts;  // in the order of tools.writers
  FloorRun floor;                    // the plain floor, written onto the share too
};

// Converts `borings` generated borings from the local disk onto the share (bench_share over a
// folder of scratch) with each number of writers, and writes the same tree there with the plain
// floor, tools.repeats times each, taking turns.
ShareResult RunShare(const Tools& tools, const std::filesystem::path& scratch, int borings);

}  // namespace bench
