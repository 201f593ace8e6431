#pragma once
// A test seam at every write that must survive a kill (a store commit, an outbox append or rewrite):
// with FERROUS_FAULT_AT=N in the environment the process ends at once, as a kill would, right after
// the N-th such write; with FERROUS_FAULT_LOG=FILE each write adds its name to FILE, so a test can
// count the points of a run and then kill at every one. Without either, nothing happens.
namespace engine {

void FaultPoint(const char* what);

}  // namespace engine
