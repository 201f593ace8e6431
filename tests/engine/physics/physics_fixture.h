#pragma once
// A fresh world and layer table per test, and a component that records trigger calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Layers::Reset(); }
    ~PhysicsTest() override { Layers::Reset(); }

    GameObject* Box(const std::string& name, Vec3 pos, Vec3 size = vec3::one, bool trigger = false) {
        GameObject* g = CreateObject(name);
        g->transform().SetPosition(pos);
        g->AddComponent<BoxCollider>(size, vec3::zero, trigger);
        return g;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) physics().PhysicsStep(0.02f);
    }
    PhysicsWorld& physics() { return PhysicsWorld::Current(); }

    World world;
};

// Counts the trigger calls its object receives, by the other collider's object name.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        log.push_back("enter " + other.gameObject().name());
        if (outside) outside->push_back(gameObject().name() + " enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerLeave(Collider& other) override {
        ++leaves;
        log.push_back("leave " + other.gameObject().name());
        if (outside) outside->push_back(gameObject().name() + " leave " + other.gameObject().name());
    }
    int enters = 0;
    int leaves = 0;
    std::vector<std::string> log;
    std::vector<std::string>* outside = nullptr;  // outlives the object, for tests that destroy it
    std::function<void(Collider&)> onEnter;
};

}  // namespace engine::test
