// The upgrade balance of the content: the level table, then per location and day the junk on offer,
// the money it brings, the level it needs and what that costs, for a player who buys every level as
// soon as it is affordable. Prints Markdown for the content guide, and with --plot draws it.
//   ferrous_balance [--content DIR] [--plot FILE.png] [--json]
#include <cstdio>
#include <string>

#include "content/base/install_layout.h"
#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "content/upgrades/upgrade_balance.h"
#include "content/upgrades/upgrade_data.h"
#include "content/upgrades/upgrade_part.h"
#include "engine/platform/paths.h"
#include "engine/render/renderer.h"
#include "tools/balance_plot.h"

int main(int argc, char** argv) {
    std::string contentDir = content::ContentDirBeside(engine::ExecutableDir());
    std::string plot;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (a == "--plot" && i + 1 < argc && argv[i + 1][0] != '\0') {
            plot = argv[++i];
        } else if (a == "--json") {
            json = true;
        } else if (a == "--help") {
            std::puts("usage: ferrous_balance [--content DIR] [--plot FILE.png] [--json]");
            return 0;
        } else {
            std::fprintf(stderr, "ferrous_balance: unknown argument %s\n", a.c_str());
            return 1;
        }
    }
    try {
        content::FlowData flow = content::LoadFlowData(contentDir);
        content::ProductionData production = content::LoadProductionData(contentDir, flow.locations);
        content::UpgradeData upgrades =
            content::LoadUpgradeData(contentDir, content::CraneTemplateCount(contentDir));
        auto days = content::SimulateBalance(flow, production, upgrades);
        std::fputs(
            (json ? content::BalanceJson(days, upgrades) : content::BalanceTables(days, upgrades)).c_str(),
            stdout);
        if (!plot.empty()) tools::PlotBalance(days, plot);
        for (auto& d : days)
            if (!d.complete) {
                std::fprintf(stderr, "ferrous_balance: %s day %d cannot be completed\n", d.location.c_str(),
                             d.day + 1);
                return 2;
            }
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "ferrous_balance: %s\n", e.what());
        return 1;
    } catch (const engine::RenderError& e) {
        std::fprintf(stderr, "ferrous_balance: %s\n", e.what());
        return 1;
    }
    return 0;
}
