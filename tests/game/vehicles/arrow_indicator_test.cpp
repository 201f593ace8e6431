/*
 * Drives the arrow that follows the crane and points at the most urgent of several requests.
 * Requests enter through AddQueue with a priority, a target and a colour, where the lower number
 * is the more urgent; Switch(false, priority) withdraws one and ResetQueue drops them all. Those
 * calls take effect at once, while place, heading and size follow in the frames run afterwards.
 * The tests therefore read the target straight after a call, but play Frames or Seconds before
 * they measure the transform.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "game/game_fixture.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Player.h"

using engine::Color;
using engine::Vec3;
using game::ArrowIndicator;

namespace {

class ArrowIndicatorTest : public gametest::GameTest {
protected:
    // The arrow node starts at scale 0 with its renderer off, so a test that finds it visible
    // knows the arrow switched it on. The targets stand 10, 20 and 30 along z with the crane at
    // the start of that line, and each shares its index with a colour.
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        engine::GameObject* root = engine::CreateObject("ArrowIndicator");
        arrow = root->AddComponent<ArrowIndicator>();
        engine::GameObject* node = engine::CreateObject("Arrow", &root->transform());
        node->transform().SetLocalScale(Vec3{0.f});
        renderer = node->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create());
        renderer->SetEnabled(false);
        outline = node->AddComponent<engine::Outline>();
        arrow->_arrowTransform = &node->transform();
        arrow->_meshRenderer = renderer;
        arrow->_arrowOutline = outline;
        arrow->_distanceRange = {5.f, 25.f};
        arrow->_scaleRange = {2.f, 1.f};
        crane = &engine::CreateObject("Crane")->transform();
        arrow->SetToFollow(crane);
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i] = &engine::CreateObject("Target" + std::to_string(i))->transform();
            targets[i]->SetPosition({0.f, 0.f, 10.f * float(i + 1)});
        }
    }
    // The parameter is read only while the arrow is on, so a target from an earlier request is not
    // taken for one on show.
    engine::Transform* Shown() const { return arrow->state() ? arrow->parameter().Point() : nullptr; }

    ArrowIndicator* arrow = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Outline* outline = nullptr;
    engine::Transform* crane = nullptr;
    std::array<engine::Transform*, 3> targets{};
    const std::array<Color, 3> colors{Color::Red(), Color::Green(), Color::Blue()};
};

// The most urgent request is shown at once; others wait until the requests before them are gone.
TEST_F(ArrowIndicatorTest, PriorityQueueShowsTheMostUrgentRequest) {
    enum Op { Add, Hide, Reset };
    struct Step {
        Op op;
        int preor = 0;
        int target = 0;  // for Add
        // The default of -1 also serves a Reset step, which is written without numbers and must
        // leave the arrow off.
        int shown = -1;  // the target shown after the step, -1 when the arrow is off
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the third case 0 is shown and 1 waits. Withdrawing 1 at that point leaves it in the
    // queue, so withdrawing 0 afterwards brings up target 1. In the case of the reset queue, -1 is
    // also the key the arrow holds while nothing is shown, so withdrawing -1 must cope with a
    // queue that has no next request.
    const Case cases[] = {
        {"1 then 0 switches at once", {{Add, 1, 1, 1}, {Add, 0, 0, 0}}},
        {"0 then 1 stays; withdrawing 0 shows 1",
         {{Add, 0, 0, 0}, {Add, 1, 1, 0}, {Hide, 0, 0, 1}, {Hide, 1, 0, -1}}},
        {"withdrawing a waiting request changes nothing; it is shown after the one before it",
         {{Add, 0, 0, 0}, {Add, 1, 1, 0}, {Hide, 1, 0, 0}, {Hide, 0, 0, 1}}},
        {"a second request of a queued priority keeps the old target",
         {{Add, 0, 0, 0}, {Add, 0, 2, 0}, {Add, 1, 1, 0}, {Add, 1, 2, 0}, {Hide, 0, 0, 1}}},
        {"reset then any request shows at once", {{Add, 0, 0, 0}, {Reset}, {Add, 5, 2, 2}, {Add, 1, 1, 1}}},
        {"a reset queue is empty", {{Add, 0, 0, 0}, {Add, 1, 1, 0}, {Reset}, {Hide, -1, 0, -1}}},
        {"withdrawing a priority never requested changes nothing", {{Add, 0, 0, 0}, {Hide, -1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One arrow serves all the cases, so requests left over from the case before have to go
        // first.
        arrow->ResetQueue();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (s.op == Add) arrow->AddQueue(s.preor, targets[size_t(s.target)], colors[size_t(s.target)]);
            if (s.op == Hide) arrow->Switch(false, s.preor);
            if (s.op == Reset) arrow->ResetQueue();
            EXPECT_EQ(Shown(), s.shown < 0 ? nullptr : targets[size_t(s.shown)]);
            EXPECT_EQ(renderer->enabled(), s.shown >= 0);
            // With the arrow off, its colours are not part of the rule and may be those of the
            // last target.
            if (s.shown < 0) continue;
            EXPECT_EQ(renderer->sharedMaterial()->color(), colors[size_t(s.shown)]);
            EXPECT_EQ(outline->OutlineColor(), colors[size_t(s.shown)]);
        }
    }
}

TEST_F(ArrowIndicatorTest, EverySwitchOfTargetIsLoggedWithItsPriority) {
    arrow->AddQueue(1, targets[1], colors[1]);
    arrow->AddQueue(0, targets[0], colors[0]);
    arrow->AddQueue(2, targets[2], colors[2]);
    arrow->Switch(false, 0);
    // Priority 2 is added while 0 is shown and only waits, so it leaves no line. Withdrawing 0
    // goes back to 1, which is logged a second time.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"_currentKey 1", "_currentKey 0", "_currentKey 1"}));
}

// Size by distance with near 5 and far 25, far size 2 and near size 1: the parameter is the clamped
// distance over the range's width (20), so at `near` it is already 0.25.
TEST_F(ArrowIndicatorTest, SizeFollowsTheDistanceToTheTarget) {
    struct Case {
        float distance;
        float size;  // x and z; y is half of it
    };
    // At 10 the parameter is 10 / 20 = 0.5, halfway between 1 and 2, hence 1.5. From 20 on it is 1
    // and the size stays 2. Below 5 the size is not the near one but 0, which is why 4.9 gives
    // nothing while 5 gives 1.25.
    const Case cases[] = {
        {5.f, 1.25f}, {10.f, 1.5f}, {20.f, 2.f}, {25.f, 2.f}, {80.f, 2.f}, {4.9f, 0.f}, {0.f, 0.f},
    };
    arrow->AddQueue(0, targets[0], colors[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        crane->SetPosition(targets[0]->position() - Vec3{0.f, 0.f, c.distance});
        // The size moves only part of the way each frame, so 2 s are played to let it settle
        // within the tolerance.
        Seconds(2.f);
        Vec3 scale = arrow->_arrowTransform->localScale();
        EXPECT_NEAR(scale.x, c.size, 1e-3f);
        EXPECT_NEAR(scale.y, c.size * 0.5f, 1e-3f);
        EXPECT_NEAR(scale.z, c.size, 1e-3f);
        EXPECT_EQ(renderer->enabled(), c.size > 0.f);
    }
}

// Coming near, the arrow shrinks by a quarter of the way each frame at 60 fps and its mesh is hidden
// from the first frame its x scale is 0.2 or less; moving away, it grows back into view.
TEST_F(ArrowIndicatorTest, ArrowShrinksAwayNearTheTargetAndComesBack) {
    arrow->AddQueue(0, targets[0], colors[0]);
    crane->SetPosition({0.f, 0.f, -10.f});  // 20 from the target: size 2
    Seconds(2.f);
    // The target is at z 10, so the crane is 2 away, inside the near limit of 5, and the size to
    // reach is 0.
    crane->SetPosition({0.f, 0.f, 8.f});
    float expected = 2.f;
    int hiddenAt = -1;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        // Three quarters are left after each frame: 2, 1.5, 1.125 and so on. After eight frames
        // the scale is 0.2002, still just visible, and the ninth, which is frame 8, takes it to
        // 0.15.
        expected *= 0.75f;
        float x = arrow->_arrowTransform->localScale().x;
        ASSERT_NEAR(x, expected, 1e-4f) << "frame " << frame;
        EXPECT_EQ(renderer->enabled(), x > 0.2f) << "frame " << frame;
        if (hiddenAt < 0 && !renderer->enabled()) hiddenAt = frame;
    }
    EXPECT_EQ(hiddenAt, 8) << "2 x 0.75^9 = 0.15 is the first size at or under 0.2";
    EXPECT_TRUE(arrow->state()) << "shrunk away, not withdrawn";
    crane->SetPosition({0.f, 0.f, -10.f});
    // One frame is enough: a quarter of the way from almost 0 to 2 is about 0.5, already above the
    // 0.2 at which the mesh shows.
    Frames(1);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(ArrowIndicatorTest, ArrowSitsOnTheCraneAndLooksAlongTheGroundAtTheTarget) {
    // The target is 5.5 higher than the crane, yet the heading expected is level, straight along
    // z. A single frame has to bring both the place and the turn, with no gliding.
    targets[0]->SetPosition({3.f, 6.f, 8.f});
    arrow->AddQueue(0, targets[0], colors[0]);
    crane->SetPosition({3.f, 0.5f, -2.f});
    Frames(1);
    EXPECT_NEAR(glm::distance(arrow->transform().position(), Vec3(3.f, 0.5f, -2.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(arrow->transform().forward(), Vec3(0.f, 0.f, 1.f)), 0.f, 1e-5f);
    crane->SetPosition({13.f, 0.f, 8.f});
    Frames(1);
    EXPECT_NEAR(glm::distance(arrow->transform().forward(), Vec3(-1.f, 0.f, 0.f)), 0.f, 1e-5f);

    // Off, it is left where it was.
    arrow->Switch(false, 0);
    crane->SetPosition({-20.f, 0.f, 0.f});
    Frames(1);
    EXPECT_NEAR(arrow->transform().position().x, 13.f, 1e-5f);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(ArrowIndicatorTest, ATargetThatIsGoneHidesTheArrow) {
    arrow->AddQueue(0, targets[0], colors[0]);
    // The crane is 20 away and 30 frames let the arrow grow, so when it vanishes later the cause
    // is the lost target and not nearness.
    crane->SetPosition({0.f, 0.f, -10.f});
    Frames(30);
    ASSERT_TRUE(renderer->enabled());
    engine::Destroy(&targets[0]->gameObject());
    Frames(2);
    EXPECT_FALSE(renderer->enabled());
}

// The player forwards its requests; plain white asks for the player's own colour.
TEST_F(ArrowIndicatorTest, PlayerForwardsRequestsAndColoursPlainWhite) {
    engine::BuildScope scope;
    auto* player = engine::CreateObject("Player")->AddComponent<game::Player>();
    player->arrowIndicator = arrow;
    player->indicatorColor = Color::Hex(0xffb000);
    player->ArrowPointTo(1, targets[1], Color::White());
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::Hex(0xffb000));
    // Priority 0 takes over from 1, whose request stays queued and returns when 0 is hidden. A
    // colour other than white passes through unchanged.
    player->ArrowPointTo(0, targets[0], Color::Blue());
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::Blue());
    player->HideArrow(0);
    EXPECT_EQ(Shown(), targets[1]);
    // Clears the whole queue, including the request on show, which leaves the key at -1.
    player->ResetCrane();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(arrow->currentKey(), -1);
    EXPECT_TRUE(arrow->pointToQueue().empty());
}

}  // namespace
