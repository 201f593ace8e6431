#include <emscripten.h>

#include "engine/platform/persist.h"

// web/library.js: copies the data directory to IndexedDB, one copy at a time, the last request
// never dropped.
extern "C" void ferrous_persist_files();

namespace engine {

void PersistFiles() {
    ferrous_persist_files();
}

}  // namespace engine
