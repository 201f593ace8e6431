/*
 * Turns an animator's integer into joint rotations and positions. The rest pose is captured once,
 * and each frame picks a clip, advances the shared cycle, samples the old and new clips from that
 * rest pose, and writes the blend to the joints.
 */
#include "engine/core/pose_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void PosePlayer::CaptureRest() {
    restRotations_.clear();
    restPositions_.clear();
    for (auto& j : joints) {
        // A missing joint still gets an entry, so indices match those of joints.
        restRotations_.push_back(j ? j->localRotation() : kIdentity);
        restPositions_.push_back(j ? j->localPosition() : Vec3{0.f});
    }
    rested_ = true;
}

void PosePlayer::OnFirstFrame() {
    CaptureRest();
    int value = animator ? animator->GetInteger(parameter) : 0;
    // Both start on the same clip, so nothing blends in at the start.
    current_ = previous_ = Find(value) ? value : -1;
}

const PoseClip* PosePlayer::Find(int value) const {
    auto it = clips.find(value);
    return it == clips.end() ? nullptr : &it->second;
}

void PosePlayer::Sample(const PoseClip& clip, float cycle, std::vector<Quat>& rotations,
                        std::vector<Vec3>& positions) const {
    // Starting from rest leaves joints without a swing at rest, and lets several swings on one
    // joint add up.
    rotations = restRotations_;
    positions = restPositions_;
    for (const JointSwing& s : clip.swings) {
        if (s.joint < 0 || size_t(s.joint) >= rotations.size()) continue;
        // With harmonic 2 and phase 0, cycle 0.125 gives sin(π/2) = 1, the full amplitude.
        float wave = std::sin(kTwoPi * (s.harmonic * cycle + s.phase));
        rotations[size_t(s.joint)] = rotations[size_t(s.joint)] * Euler(s.offset + s.amplitude * wave);
        positions[size_t(s.joint)] += s.bob * wave;
    }
}

void PosePlayer::OnFrame() {
    if (!rested_) CaptureRest();
    int value = animator ? animator->GetInteger(parameter) : 0;
    int next = Find(value) ? value : -1;
    if (next != current_) {
        previous_ = current_;
        current_ = next;
        blend_ = 0.f;
    }
    float dt = Time::DeltaTime() * (animator ? animator->speed() : 1.f);
    // The blend ignores animator speed: at 0.15 s, a frame of 0.03 s adds 0.2. A blendTime of 0
    // switches at once.
    blend_ = blendTime > 0.f ? std::min(1.f, blend_ + Time::DeltaTime() / blendTime) : 1.f;

    const PoseClip* clip = Find(current_);
    // Keeps the fraction: 0.95 + 0.1 wraps to 0.05. Without a clip the cycle holds still.
    if (clip && clip->period > 0.f) cycle_ = std::fmod(cycle_ + dt / clip->period, 1.f);

    static const PoseClip rest;
    std::vector<Quat> toRot, fromRot;
    std::vector<Vec3> toPos, fromPos;
    Sample(clip ? *clip : rest, cycle_, toRot, toPos);
    const PoseClip* before = Find(previous_);
    Sample(before ? *before : rest, cycle_, fromRot, fromPos);
    // Joints added after the rest pose was captured have no entry and are skipped.
    for (size_t i = 0; i < joints.size() && i < toRot.size(); ++i) {
        if (!joints[i]) continue;
        joints[i]->SetLocalRotation(Slerp(fromRot[i], toRot[i], blend_));
        joints[i]->SetLocalPosition(fromPos[i] + (toPos[i] - fromPos[i]) * blend_);
    }
}

}  // namespace engine
