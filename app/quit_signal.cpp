/*
 * The handler only raises a flag, which stays raised until somebody polls it and after.
 */
#include "app/quit_signal.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
// This type can be written whole by a handler interrupting its reader.
volatile std::sig_atomic_t g_quit = 0;

extern "C" void OnQuitSignal(int) {
    g_quit = 1;
}
}  // namespace

void CatchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT}) sigaction(sig, &action, nullptr);
}

bool QuitSignalled() {
    return g_quit != 0;
}

}  // namespace app
