#pragma once
// SIGTERM and SIGINT as a quit request: the run leaves its frame loop at the next frame and ends as
// after its last frame (the quit hooks run, the store is committed), instead of dying mid-frame.
namespace app {

void CatchQuitSignals();
bool QuitSignalled();

}  // namespace app
