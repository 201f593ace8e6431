#pragma once
// The upgrades' content: the level tables given to the pad, the pad in the main scene, and the
// upgrade panel's button, tiles and cards.
#include <string>

#include "content/base/parts.h"

namespace content {

ContentPart UpgradesPart();
// How many crane templates the content below `contentDir` defines: the upgrade tables' crane ids
// index them.
int CraneTemplateCount(const std::string& contentDir);

}  // namespace content
