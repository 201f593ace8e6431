/*
 * Stages a whole scrap-to-product scene out of small factories that are registered by name. SetUp
 * registers the factories and points the shared resource at them; MakeLine then takes a station
 * and gives its shredder a container template, a generation point, a path and a belt. Templates
 * refer to one another by name too: the container names the group and each product names the aura.
 * A test either instantiates a container under the generation point itself or feeds the shredder
 * with Sunk pieces, and counts the results with Live. A derived fixture with its own SetUp has to
 * call this one before MakeLine.
 */
#pragma once
// The yard of junk_fixture.h plus the production templates: scrap pieces, groups, containers,
// products of values 10, 5 and 1 with their aura, coins and weight labels, and a station whose scrap
// path runs over a "ScrapLine" belt.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/collection/junk_fixture.h"
#include "game/production/Coin.h"
#include "game/production/FinalProduct.h"
#include "game/production/FinalProductAura.h"
#include "game/production/FinalProductCollector.h"
#include "game/production/PositionConstraint.h"
#include "game/production/Scrap.h"
#include "game/production/ScrapContainer.h"
#include "game/production/ScrapGroup.h"
#include "game/production/WeightUI.h"

namespace gametest {

inline constexpr int kProductLayer = game::layers::Product;

class ProductionTest : public JunkTest {
public:
    // The base SetUp comes first because everything after it writes through the inherited
    // resource. The templates are registered before any field here looks them up by name.
    void SetUp() override {
        JunkTest::SetUp();
        RegisterTemplates();
        resource->scrapPrefabs = {engine::Template::Named("TestScrap")};
        resource->finalProductPrefabs = {engine::Template::Named("TestProduct10"),
                                         engine::Template::Named("TestProduct5"),
                                         engine::Template::Named("TestProduct1")};
        // This list runs parallel to finalProductPrefabs: entry k is the value of prefab k, and
        // CalculateFinalProds answers with such indexes. The descending order matters as change is
        // made greedily in stored order: 36.5 kg gives indexes 0, 0, 0, 1, 2, while a list
        // starting with 1 would give thirty-six ones.
        resource->finalProductValues = {10, 5, 1};
        resource->coinPrefab = engine::Template::Named("TestCoin");
        resource->weightUIPrefab = engine::Template::Named("TestWeightUI");
        engine::BuildScope scope;
        resource->coinUITransform = &engine::CreateObject("CoinCounter")->transform();
    }

    static void RegisterTemplates() {
        using engine::CreateObject;
        using engine::GameObject;
        engine::Template::Register("TestScrap", [] {
            GameObject* g = CreateObject("TestScrap");
            g->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), nullptr);
            g->AddComponent<game::Scrap>();
            return g;
        });
        engine::Template::Register("TestScrapGroup", [] {
            GameObject* g = CreateObject("TestScrapGroup");
            g->SetLayer(13);
            g->AddComponent<engine::BoxCollider>(engine::Vec3{0.6f, 0.2f, 0.6f}, engine::Vec3{0.f}, true);
            g->AddComponent<game::ScrapGroup>();
            return g;
        });
        engine::Template::Register("TestScrapContainer", [] {
            GameObject* g = CreateObject("TestScrapContainer");
            g->AddComponent<game::ScrapContainer>()->scrapGroupPrefab =
                engine::Template::Named("TestScrapGroup");
            return g;
        });
        engine::Template::Register("TestAura", [] {
            GameObject* g = CreateObject("TestAura");
            auto* aura = g->AddComponent<game::FinalProductAura>();
            // The aura and its constraint share one object, and the aura gets the constraint
            // through this field, so both must be added before the template returns.
            aura->constraint = g->AddComponent<game::PositionConstraint>();
            return g;
        });
        for (int value : {10, 5, 1}) {
            std::string name = "TestProduct" + std::to_string(value);
            // Name and value are captured by copy because the factory runs long after the loop's
            // variables are gone. The generated names, such as "TestProduct10", must match the
            // ones SetUp looks up.
            engine::Template::Register(name, [name, value] {
                GameObject* g = CreateObject(name);
                g->SetLayer(kProductLayer);
                g->AddComponent<engine::BoxCollider>(engine::Vec3{0.6f});
                auto* p = g->AddComponent<game::FinalProduct>();
                p->value = value;
                p->auraPrefab = engine::Template::Named("TestAura");
                return g;
            });
        }
        engine::Template::Register("TestCoin", [] {
            GameObject* g = CreateObject("TestCoin");
            g->AddComponent<game::Coin>();
            return g;
        });
        engine::Template::Register("TestWeightUI", [] {
            GameObject* g = CreateObject("TestWeightUI");
            auto* label = g->AddComponent<game::WeightUI>();
            label->rectTransform = g->AddComponent<engine::UIRect>();
            label->text = g->AddComponent<engine::Text>();
            return g;
        });
    }

    // A station whose path runs along +x over a belt on the "ScrapLine" layer, top at y = 0.5.
    struct Line {
        Station station;
        // The same transforms in the same order as the shredder's scrapPath, kept as plain
        // pointers so that a test can hand the path to a container directly. They are valid only
        // while the station exists.
        std::vector<engine::Transform*> path;
        engine::Transform* gen = nullptr;
    };
    // Everything is parented to the shredder and placed in local coordinates, so a different
    // position moves the whole line together and two lines can stand apart in one world.
    Line MakeLine(engine::Vec3 at = {0.f, 0.f, 30.f}) {
        Line line;
        line.station = MakeStation(at);
        engine::BuildScope scope;
        game::Shredder* s = line.station.shredder;
        engine::Transform* root = &s->transform();
        s->scrapContainerPrefab = engine::Template::Named("TestScrapContainer");
        engine::GameObject* gen = engine::CreateObject("Gen", root);
        gen->transform().SetLocalPosition({0.f, 1.f, 0.f});
        s->scrapGenPoint = &gen->transform();
        line.gen = &gen->transform();
        const engine::Vec3 points[] = {{1.f, 1.f, 0.f}, {6.f, 1.f, 0.f}, {7.f, 1.f, 0.f}, {8.f, 1.f, 0.f}};
        for (engine::Vec3 p : points) {
            engine::GameObject* o = engine::CreateObject("Path", root);
            o->transform().SetLocalPosition(p);
            s->scrapPath.emplace_back(&o->transform());
            line.path.push_back(&o->transform());
        }
        engine::GameObject* belt = engine::CreateObject("Belt", root);
        belt->SetLayer(kScrapLineLayer);
        // Half the belt's height is 0.25, so a centre at 0.25 puts the top at 0.5. Along x it
        // reaches from 4 - 6 = -2 to 4 + 6 = 10, which keeps belt under the generation point at 0
        // and under the last path point at 8.
        belt->transform().SetLocalPosition({4.f, 0.25f, 0.f});
        belt->AddComponent<engine::BoxCollider>(engine::Vec3{12.f, 0.5f, 3.f});
        return line;
    }

    // A stand-in for a piece that has sunk into the shredder.
    game::CollactableCube* Sunk(int type, float kg) {
        // Junk takes the weight first and the type second, the reverse of this method's order.
        // Both are numbers, so swapped arguments would still compile.
        game::CollactableCube* c = Junk(kg, type);
        c->gameObject().SetActive(false);
        return c;
    }

    template <class T>
    int Live() const {
        // Searches the current world afresh on each call, so tests can compare the count before
        // and after a frame to see when something appeared. The cast to int avoids signed and
        // unsigned comparisons in the expectations.
        return int(engine::World::Current().FindObjectsOfType<T>().size());
    }
};

}  // namespace gametest
