// Helper of the kill test: applies steps from where the file left off, saving after each and then
// reporting the step number on the given file descriptor, until it is killed.
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/KillWriterSteps.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_kill_writer <store file> <report fd>\n");
    return 2;
  }
  const int reportFd = std::atoi(argv[2]);
  // A failed Save is only logged; it must not be reported as saved.
  engine::LogCapture log;
  const std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::Open(argv[1]);
  if (!store->IsPersistent() || !log.Lines().empty()) return 3;
  for (int step = store->GetInt("COUNTER") + 1; step < 1000000; ++step) {
    engine::testing_store::WriteStep(*store, step);
    store->Save();
    if (!log.Lines().empty()) return 4;
    const std::string report = std::to_string(step) + "\n";
    if (write(reportFd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 5;
  }
  return 0;
}
