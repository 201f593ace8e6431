#pragma once
// Plays looping poses on an articulated figure, chosen by an animator's integer parameter: each
// value names a clip, and a clip swings joints about their rest pose by sine waves (a limb's swing,
// a body's bob). A change of clip blends from the old pose to the new one instead of snapping.
#include <map>
#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rotation.h"
#include "engine/core/transform.h"

namespace engine {

// One joint's motion in a clip: rest + offset + amplitude × sin(2π (harmonic × cycle + phase)).
struct JointSwing {
    int joint = 0;         // index into PosePlayer::joints
    Vec3 offset{0.f};      // degrees, held for the whole clip (a lean, a bent elbow)
    Vec3 amplitude{0.f};   // degrees
    Vec3 bob{0.f};         // local position amplitude
    float phase = 0.f;     // fraction of a cycle
    float harmonic = 1.f;  // waves per cycle (a body bobs twice per stride)
};

struct PoseClip {
    float period = 1.f;  // seconds per cycle at animator speed 1
    std::vector<JointSwing> swings;
};

class PosePlayer final : public Component {
public:
    // The joints' pose of `clip` at `cycle` (0..1), from the rest pose taken on the first frame.
    void Sample(const PoseClip& clip, float cycle, std::vector<Quat>& rotations,
                std::vector<Vec3>& positions) const;
    // The clip shown now: the animator's value, or -1 when no clip has that value.
    int currentClip() const { return current_; }
    float cycle() const { return cycle_; }

    void OnFirstFrame() override;
    void OnFrame() override;

    Handle<Animator> animator;
    std::string parameter = "value";
    std::vector<Handle<Transform>> joints;
    std::map<int, PoseClip> clips;
    float blendTime = 0.15f;  // seconds from one clip's pose to the next

private:
    const PoseClip* Find(int value) const;
    void CaptureRest();

    std::vector<Quat> restRotations_;
    std::vector<Vec3> restPositions_;
    int current_ = -1;
    int previous_ = -1;
    float cycle_ = 0.f;
    float blend_ = 1.f;  // 0 = previous clip's pose, 1 = current clip's
    bool rested_ = false;
};

}  // namespace engine
