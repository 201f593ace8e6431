#include "content/content_check.h"

#include "content/base/parts.h"
#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "content/upgrades/upgrade_balance.h"
#include "content/upgrades/upgrade_data.h"
#include "engine/platform/process.h"

namespace content {

ContentReport CheckContent(const std::string& contentDir, size_t limit) {
    ContentReport report;
    auto add = [&](std::string line) {
        if (report.errors.size() < limit)
            report.errors.push_back(std::move(line));
        else
            report.truncated = true;
    };

    // Each part on its own, so one broken file does not hide the next; a part that builds on a
    // broken one is checked against what did load, and the checks across files wait for all.
    bool loaded = true;
    SetParts(PartsInLoadOrder());
    for (const ContentPart& part : Parts()) {
        if (!part.load) continue;
        try {
            part.load({contentDir, ""});
        } catch (const ContentError& e) {
            add(e.what());
            loaded = false;
        }
    }
    if (!loaded) return report;

    for (std::string& line : UpgradeProblems(Upgrades())) add(contentDir + "/upgrades.json: " + line);
    for (std::string& line : BalanceProblems(SimulateBalance(Flow(), Production(), Upgrades())))
        add(contentDir + "/junk: " + line);
    return report;
}

std::string CheckContentApart(const std::string& exe, const std::string& contentDir) {
    if (exe.empty()) return contentDir + ": cannot check the content (this program's path is unknown)";
    engine::ProcessResult r = engine::RunProcess({exe, "--check-content", contentDir});
    if (r.exitCode == 0) return "";
    std::string line = r.stderrText.substr(0, r.stderrText.find('\n'));
    const std::string prefix = "ferrous: ";
    if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
    if (line.empty()) line = contentDir + ": the content check did not finish";
    return line;
}

}  // namespace content
