// Which edge pieces a tile describes for its neighbours, and the look it takes for the day.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ground/ground_fixture.h"

using engine::Vec3;
using game::GroundTile;

namespace {

using Piece = gametest::GroundTest::Piece;

// Load returns the pieces in the order of the layout, so result i belongs to layout entry i. It
// runs three frames because a first load creates its pieces on the third.
class GroundTileTest : public gametest::GroundTest {
protected:
    // Builds the yard, loads it for `day` and returns every tile's pieces, tile by tile.
    std::vector<std::vector<Piece>> Load(const std::vector<TilePlace>& layout, int day = 0) {
        AddTiles(layout);
        controller->FirstLoad(day);
        Frames(3);
        std::vector<std::vector<Piece>> out;
        for (auto& tile : controller->tiles()) out.push_back(PiecesOf(tile.Get()));
        return out;
    }
};

const Vec3 kNoOffset{0.f};

// Compares whole lists, so a missing piece, an extra one and a changed order all fail. The turn
// names the side of a border or fence: 0 is back (-z), 180 forward, 90 left (-x) and 270 right.
TEST_F(GroundTileTest, EdgePiecesFollowTheNeighboursOnEachSide) {
    struct Case {
        const char* name;
        std::vector<TilePlace> tiles;
        int tile;                   // whose pieces are checked
        std::vector<Piece> pieces;  // in queue order: borders, then columns, then fences
    };
    // In the left-back diagonal case the neighbour touches just the corner at (-2, -2). The back
    // and left sides each trade their big border for two small ones, one unit either way along the
    // side, while forward and right stay big. A neighbour that opens tomorrow replaces the right
    // border and both right-hand columns with one fence; one that opens in two days changes
    // nothing against the lone tile.
    const std::vector<Case> cases = {
        {"lone tile: four big borders and four corner columns",
         {{0, 0}},
         0,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 90, kNoOffset},
          {"Big", 270, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset}}},
        {"row of three, middle: back and forward only, no column",
         {{-4, 0}, {0, 0}, {4, 0}},
         1,
         {{"Big", 0, kNoOffset}, {"Big", 180, kNoOffset}}},
        {"row of three, left end: its open end and that end's two columns",
         {{-4, 0}, {0, 0}, {4, 0}},
         0,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 90, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset}}},
        {"row of three, right end",
         {{-4, 0}, {0, 0}, {4, 0}},
         2,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 270, kNoOffset},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset}}},
        {"occupied left-back diagonal: small borders moved one unit away, each with its mirror by the "
         "corner, extra column moved two",
         {{0, 0}, {-4, -4}},
         0,
         {{"Small", 0, {1, 0, 0}},
          {"Small", 0, {-1, 0, 0}},
          {"Big", 180, kNoOffset},
          {"Small", 90, {0, 0, 1}},
          {"Small", 90, {0, 0, -1}},
          {"Big", 270, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Column", 180, {0, 0, 2}},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset}}},
        {"both back diagonals occupied: only the first rule, the right-back one, applies",
         {{0, 0}, {-4, -4}, {4, -4}},
         0,
         {{"Small", 0, {-1, 0, 0}},
          {"Small", 0, {1, 0, 0}},
          {"Big", 180, kNoOffset},
          {"Small", 90, {0, 0, 1}},
          {"Small", 90, {0, 0, -1}},
          {"Small", 270, {0, 0, 1}},
          {"Small", 270, {0, 0, -1}},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Column", 180, {0, 0, 2}},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset},
          {"Column", 90, {0, 0, 2}}}},
        {"neighbour opening tomorrow on the right: a fence instead of a border",
         {{0, 0, 0}, {4, 0, 1}},
         0,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 90, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Fence", 270, kNoOffset}}},
        {"neighbour opening in two days on the right: not counted, so bordered",
         {{0, 0, 0}, {4, 0, 2}},
         0,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 90, kNoOffset},
          {"Big", 270, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset}}},
        {"two tiles apart is no neighbour",
         {{0, 0}, {8, 0}},
         0,
         {{"Big", 0, kNoOffset},
          {"Big", 180, kNoOffset},
          {"Big", 90, kNoOffset},
          {"Big", 270, kNoOffset},
          {"Column", 180, kNoOffset},
          {"Column", 270, kNoOffset},
          {"Column", 90, kNoOffset},
          {"Column", 0, kNoOffset}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, and SetUp runs again after it is opened so that the
        // controller is created there. The pointer from the previous case must not be used past
        // its own iteration.
        engine::World w;
        SetUp();
        auto pieces = Load(c.tiles);
        EXPECT_EQ(pieces[size_t(c.tile)], c.pieces);
    }
}

// The tile at the origin has a different kind of neighbour on three sides: open on the right,
// opening tomorrow on the left, and opening in two days in front. The back is empty.
TEST_F(GroundTileTest, FencesOnlyFaceTomorrowFromAnOpenTile) {
    // Day 1: the day-0 tile is open beside a day-1 tile (both open now) and a day-2 tile (tomorrow).
    auto pieces = Load({{0, 0, 0}, {4, 0, 1}, {-4, 0, 2}, {0, 4, 3}}, 1);
    // Keeps only the turns of the fences, in queue order, so an empty result means that there are
    // none.
    auto fences = [](const std::vector<Piece>& list) {
        std::vector<int> yaws;
        for (auto& p : list)
            if (p.kind == "Fence") yaws.push_back(p.yaw);
        return yaws;
    };
    // Day 2 is tomorrow when the level is on day 1, and that neighbour stands at x -4, so the
    // fence turns 90 to the left.
    EXPECT_EQ(fences(pieces[0]), std::vector<int>{90}) << "left towards tomorrow; the day-3 tile is bordered";
    EXPECT_EQ(fences(pieces[1]), std::vector<int>{}) << "nothing of tomorrow beside the day-1 tile";
    EXPECT_TRUE(pieces[2].empty()) << "a tile opening tomorrow builds nothing yet";
    EXPECT_TRUE(pieces[3].empty());
    EXPECT_EQ(std::count_if(pieces[0].begin(), pieces[0].end(), [](auto& p) { return p.kind == "Big"; }), 2)
        << "back and forward; forward because the day-3 tile is not counted";
}

// A border hangs under its tile and turns with it, so its local turn has to make up for the
// tile's. On a tile turned by 90 the back border needs a local 270 to end at a world turn of 0.
TEST_F(GroundTileTest, BordersKeepTheirWorldSideOnATurnedTile) {
    for (float yaw : {0.f, 90.f, 180.f, -90.f}) {
        SCOPED_TRACE(yaw);
        engine::World w;
        SetUp();
        Load({{0, 0, 0, false, yaw}});
        std::vector<int> worldYaws;
        for (auto& item : controller->createdItems()) {
            auto* border = dynamic_cast<game::BorderCreationParameter*>(item.get());
            // The lone tile's corner columns are in the list as well; the cast leaves them out,
            // and four borders remain.
            if (!border) continue;
            // A border is authored for the back side: its world turn says which side it stands on.
            int world = int(std::lround(item->Item()->transform().eulerAngles().y)) % 360;
            // Turning the authored back side by the piece's world rotation gives the side it
            // stands on. A world turn of 90 takes (0, 0, -1) to (-1, 0, 0), the left, which must
            // match the direction the border was queued for.
            Vec3 side = item->Item()->transform().rotation() * Vec3{0, 0, -1};
            EXPECT_NEAR(glm::length(side - border->direction()), 0.f, 1e-3f);
            worldYaws.push_back(world);
        }
        // The same four world turns, in the same order, are expected for each turn of the tile.
        EXPECT_EQ(worldYaws, (std::vector<int>{0, 180, 90, 270}));
    }
}

TEST_F(GroundTileTest, TheDayDecidesMaterialDecorationAndMarker) {
    struct Case {
        int day;
        const char* material;
        const char* decor;  // nullptr: none
    };
    // Level day 1.
    const Case cases[] = {{0, "open", nullptr},
                          {1, "open", nullptr},
                          {2, "works", "Works(Clone)"},
                          {4, "scenery", "Scenery(Clone)"}};
    // Whether a tile gets a decoration is random, so the seed is fixed to make the count of bare
    // tiles repeatable.
    engine::Random::Seed(7);
    std::vector<TilePlace> layout;
    // The four days take turns over 40 tiles, ten of each, which lets the checks below find a
    // tile's case from its index. A spacing of 8 keeps the tiles from being neighbours.
    for (int i = 0; i < 40; ++i) layout.push_back({float(i) * 8.f, 0.f, cases[i % 4].day});
    AddTiles(layout);
    // The scene was built with the day-0 markers on.
    for (auto& t : controller->tiles())
        if (t->_day == 0) t->_indicatorMesh->SetEnabled(true);
    controller->FirstLoad(1);
    // At 60 frames a second the 0.6 s pop-up takes 36 frames, so the 40 after the last look leave
    // a little to spare.
    Frames(30 + 40);  // looks spread over 30 frames; a decoration pops up in 0.6 s
    int bare = 0;
    for (size_t i = 0; i < controller->tiles().size(); ++i) {
        const GroundTile* t = controller->tiles()[i].Get();
        const Case& c = cases[i % 4];
        SCOPED_TRACE(c.day);
        EXPECT_EQ(t->_meshRenderers[0]->sharedMaterial()->name(), c.material);
        engine::GameObject* decor = t->envDecor();
        // An open tile must have no decoration. For the other two kinds a missing one is allowed
        // and only counted.
        if (!c.decor) {
            EXPECT_EQ(decor, nullptr);
        }
        if (c.decor && decor) {
            EXPECT_EQ(decor->name(), c.decor);
            EXPECT_NEAR(decor->transform().localScale().y, 1.f, 1e-4f);
        }
        if (c.decor && !decor) ++bare;
        // Day 1 is lit by the load, day 0 was lit by hand above, and days 2 and 4 stay off as they
        // were built.
        EXPECT_EQ(t->_indicatorMesh->enabled(), c.day <= 1)
            << "today's marker on; day 0 keeps its built state";
    }
    EXPECT_GT(bare, 0);
    // Twenty tiles, those of days 2 and 4, can carry a decoration, so about four bare ones are
    // expected; the limits only rule out none at all and half or more.
    EXPECT_LT(bare, 10) << "about one tile in five stays bare";

    // The next day every decoration is replaced, shrinking away first.
    std::vector<engine::Handle<engine::GameObject>> before;
    // Bare and open tiles give handles that are empty from the start, so the check below is
    // telling only for tiles that had a decoration.
    for (auto& t : controller->tiles()) before.emplace_back(t->envDecor());
    controller->FirstLoad(2);
    // Longer than the first wait, because after its look changes a tile first shrinks the old
    // decoration away and then raises the new one.
    Frames(30 + 80);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FALSE(before[i]) << i;
        const GroundTile* t = controller->tiles()[i].Get();
        // With the level on day 2, the tiles that were under construction are open and lose their
        // decoration. Those left are of day 4, still two days off, so a new decoration on them can
        // only be scenery and not works.
        if (t->_day <= 2) {
            EXPECT_EQ(t->envDecor(), nullptr);
        } else if (t->envDecor()) {
            EXPECT_EQ(t->envDecor()->name(), "Scenery(Clone)");
        }
    }
}

}  // namespace
