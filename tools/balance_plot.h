#pragma once
// The upgrade balance as a picture: per location, the money each day starts with against what the
// levels that day needs cost, the tightest day marked.
#include <string>
#include <vector>

#include "content/upgrades/upgrade_balance.h"

namespace tools {

// Throws engine::RenderError naming the file.
void PlotBalance(const std::vector<content::BalanceDay>& days, const std::string& path);

}  // namespace tools
