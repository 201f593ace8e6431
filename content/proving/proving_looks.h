#pragma once
// The proving ground's own looks, made with the shared model builder: the digger, the helicopter
// and the walking driver. Each returns the nodes its controller drives.
#include "content/proving/proving_data.h"
#include "engine/core/transform.h"

namespace content {

struct DiggerLook {
    engine::Transform* child = nullptr;  // the body; its first child tilts when braking
    engine::Transform* digPoint = nullptr;
};
DiggerLook BuildDiggerLook(engine::Transform& vehicle, const DiggerData& d);

struct HelicopterLook {
    engine::Transform* child = nullptr;  // the body that tilts
    engine::Transform* holder = nullptr;
    engine::Transform* magnet = nullptr;
    engine::Transform* maxHeightPoint = nullptr;
    engine::Transform* rotorBig = nullptr;
    engine::Transform* rotorSmall = nullptr;
};
HelicopterLook BuildHelicopterLook(engine::Transform& vehicle, const HelicopterData& d);

// The figure's joints in WalkerData::joints order.
std::vector<engine::Transform*> BuildWalkerLook(engine::Transform& walker, const WalkerData& d);

}  // namespace content
