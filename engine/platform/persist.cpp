#include "engine/platform/persist.h"

namespace engine {

void PersistFiles() {}

}  // namespace engine
