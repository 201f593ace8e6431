#pragma once
// A world with one object carrying plain values to tween.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace tween_test {

using namespace engine;

struct Box : Component {
    float value = 0.f;
    Color color = Color::Black();
    Quat rotation = kIdentity;
    int writes = 0;
};

// value 0 -> end over `seconds`, linear unless eased otherwise.
inline Tween TweenValue(Box* box, float end, float seconds) {
    return tween::Property(
               box, [box] { return box->value; },
               [box](float v) {
                   box->value = v;
                   ++box->writes;
               },
               end, seconds)
        .WithEase(Ease::Linear);
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Log::SetStderr(false); }
    ~TweenTest() override { Log::SetStderr(true); }

    World world;
    GameObject* object = CreateObject("box");
    Box* box = object->AddComponent<Box>();
};

}  // namespace tween_test
