#include "content/boot.h"

namespace content {

void Load(const BootSettings&) {}
void BuildMainScene() {}

}  // namespace content
