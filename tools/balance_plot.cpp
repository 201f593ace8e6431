/*
 * Draws money against cost as paired bars, with a panel for each run of neighbouring days that
 * share a location. PlotBalance finds the runs and the tightest day over the full list, then hands
 * Panel a copy of each run together with its start index. Panel scales its own axis through
 * NiceStep and labels amounts through Money. Everything lands on one canvas, which is saved last.
 */
#include "tools/balance_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/plot_canvas.h"

namespace tools {

namespace {

using engine::Color;
using Align = PlotCanvas::Align;

constexpr int kWidth = 1280, kHeight = 620;
constexpr int kPanelTop = 140, kPanelBottom = 530, kMarginLeft = 20, kMarginRight = 20;
constexpr int kAxisWidth = 70;  // room for the money labels left of each panel's axis

const Color kInk = Color::Hex(0x24292f);
const Color kGrid = Color::Hex(0xd8dee4);
const Color kMoney = Color::Hex(0x2da44e);
const Color kCost = Color::Hex(0xe16f24);
const Color kMark = Color::Hex(0xcf222e);

// 1, 2 or 5 times a power of ten, so that `ticks` steps reach at least `top`.
int NiceStep(int top, int ticks) {
    // With top 3400 and 5 ticks, raw is 680 and power 100; 1, 2 and 5 times 100 fall short, so the
    // step is 1000. The minimum of 1.0 keeps the step at least 1, without which the axis loop in
    // Panel would not advance.
    double raw = std::max(1.0, double(top) / ticks);
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return int(m * power);
    return int(10.0 * power);
}

std::string Money(int v) {
    char buf[32];
    // 12000 becomes 12k and 12500 becomes 12.5k, while 9500 is printed in full.
    if (v >= 10000 && v % 1000 == 0)
        std::snprintf(buf, sizeof buf, "%dk", v / 1000);
    else if (v >= 10000)
        std::snprintf(buf, sizeof buf, "%.1fk", v / 1000.0);
    else
        std::snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

void Panel(PlotCanvas& c, int x0, int x1, const std::vector<content::BalanceDay>& days, int tightest,
           int firstIndex) {
    // Starting at 1 keeps axisTop above zero, so yOf can divide by it even when all amounts are 0.
    int top = 1;
    for (const auto& d : days) top = std::max({top, d.moneyBefore, d.neededCost});
    const int ticks = 5;
    int step = NiceStep(top, ticks);
    int axisTop = step * int(std::ceil(double(top) / step));
    int plotX0 = x0 + kAxisWidth, plotX1 = x1;
    // Canvas y grows downward: 0 lands on kPanelBottom and axisTop on kPanelTop.
    auto yOf = [&](int v) {
        return kPanelBottom - int(std::lround(double(v) / axisTop * (kPanelBottom - kPanelTop)));
    };

    c.Text((plotX0 + plotX1) / 2, kPanelTop - 40, days.front().location, 22.f, kInk, Align::Centre, true);
    for (int v = 0; v <= axisTop; v += step) {
        int y = yOf(v);
        c.HorizontalLine(plotX0, plotX1, y, kGrid);
        c.Text(plotX0 - 8, y + 5, Money(v), 14.f, kInk, Align::Right);
    }
    c.VerticalLine(plotX0, kPanelTop, kPanelBottom, kInk);
    c.HorizontalLine(plotX0, plotX1, kPanelBottom, kInk);

    int slot = (plotX1 - plotX0) / int(days.size());
    int bar = slot / 4;
    for (size_t i = 0; i < days.size(); ++i) {
        const content::BalanceDay& d = days[i];
        int sx = plotX0 + int(i) * slot;
        // The bars sit either side of the slot's centre with 4 pixels between them; a slot of 228
        // gives bars 57 wide, starting 55 and 116 from its left edge.
        int mx = sx + slot / 2 - bar - 2, cx = sx + slot / 2 + 2;
        c.Box(mx, yOf(d.moneyBefore), mx + bar, kPanelBottom, kMoney);
        c.Box(cx, yOf(d.neededCost), cx + bar, kPanelBottom, kCost);
        c.Text(mx + bar / 2, yOf(d.moneyBefore) - 6, Money(d.moneyBefore), 13.f, kInk, Align::Centre);
        c.Text(cx + bar / 2, yOf(d.neededCost) - 6, Money(d.neededCost), 13.f, kInk, Align::Centre);
        c.Text(sx + slot / 2, kPanelBottom + 22, "day " + std::to_string(d.day + 1), 15.f, kInk,
               Align::Centre);
        // tightest indexes the full list but i only this panel's run, hence the offset.
        if (firstIndex + int(i) == tightest) {
            int frameTop = std::min(yOf(d.moneyBefore), yOf(d.neededCost)) - 26;
            c.Frame(mx - 8, frameTop, cx + bar + 8, kPanelBottom + 2, 3, kMark);
            char share[64];
            // A cost of 300 against 400 money reads 75 %; with no money there is nothing to divide
            // by, so 100 is shown.
            std::snprintf(share, sizeof share, "tightest: %.0f %%",
                          d.moneyBefore > 0 ? 100.0 * d.neededCost / d.moneyBefore : 100.0);
            c.Text(sx + slot / 2, frameTop - 8, share, 14.f, kMark, Align::Centre, true);
        }
    }
}

}  // namespace

void PlotBalance(const std::vector<content::BalanceDay>& days, const std::string& path) {
    PlotCanvas c(kWidth, kHeight, Color::White());
    c.Text(kWidth / 2, 36, "Money a day starts with against the price of the levels it needs", 24.f, kInk,
           Align::Centre, true);
    c.Text(kWidth / 2, 62, "a player who buys each level as soon as it is affordable; money in coins", 15.f,
           kInk, Align::Centre);

    // One panel per location, each with its own money axis: later locations bring ten times more.
    std::vector<std::pair<size_t, size_t>> runs;
    // Each pair is a half-open range, so days at A, A, B give {0, 2} and {2, 3}. Only neighbours
    // are compared, so the days of one location must be adjacent to share a panel.
    for (size_t i = 0; i < days.size(); ++i)
        if (i == 0 || days[i].location != days[i - 1].location)
            runs.push_back({i, i + 1});
        else
            runs.back().second = i + 1;
    int tightest = content::TightestDay(days);
    // An empty list has no runs; the minimum of 1 avoids dividing by zero.
    int panels = std::max<int>(1, int(runs.size()));
    int panelWidth = (kWidth - kMarginLeft - kMarginRight) / panels;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::vector<content::BalanceDay> run(days.begin() + std::ptrdiff_t(runs[r].first),
                                             days.begin() + std::ptrdiff_t(runs[r].second));
        int x0 = kMarginLeft + int(r) * panelWidth;
        Panel(c, x0, x0 + panelWidth - 30, run, tightest, int(runs[r].first));
    }

    int ly = kHeight - 30;
    int lx = kWidth / 2 - 300;
    c.Box(lx, ly - 14, lx + 18, ly + 4, kMoney);
    c.Text(lx + 26, ly, "money of the days before", 16.f, kInk);
    lx += 300;
    c.Box(lx, ly - 14, lx + 18, ly + 4, kCost);
    c.Text(lx + 26, ly, "price of the levels the day needs", 16.f, kInk);
    c.Save(path);
}

}  // namespace tools
