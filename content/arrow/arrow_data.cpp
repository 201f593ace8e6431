/*
 * Turns arrow.json into checked settings and keeps one current set for the whole process. Loading
 * only returns a value, and a bad field throws, so the current set stays as it was until the
 * caller passes a complete one to the setter. Readers get a reference to that one object, so a
 * later set shows through references already held.
 */
#include "content/arrow/arrow_data.h"

#include "content/base/json_util.h"

namespace content {

namespace {
// Created on first use with the struct's defaults, which hold until something is set.
ArrowData& CurrentArrowData() {
    static ArrowData data;
    return data;
}

engine::Vec2 PositiveSize(const Field& f) {
    engine::Vec2 v = f.Vec2();
    if (v.x <= 0.f || v.y <= 0.f) f.Fail("expected two positive numbers");
    return v;
}
}  // namespace

ArrowData LoadArrowData(const std::string& contentDir) {
    Field root = Field::ReadFile(contentDir + "/arrow.json");
    ArrowData d;
    d.indicatorColor = root["indicatorColor"].Color();
    Field range = root["distanceRange"];
    d.distanceRange = range.Vec2();
    // The size runs over far - near: equal ends would divide by zero.
    if (d.distanceRange.x < 0.f || d.distanceRange.y <= d.distanceRange.x)
        range.Fail("expected [near, far] with 0 <= near < far");
    // Unlike the distances, the two sizes need no order: either end may be the larger.
    d.scaleRange = PositiveSize(root["scaleRange"]);
    Field mesh = root["mesh"];
    d.height = mesh["height"].Number(-10.f, 10.f);
    d.offset = mesh["offset"].Number(0.f, 20.f);
    d.thickness = mesh["thickness"].Number(0.01f, 2.f);
    d.shaft = PositiveSize(mesh["shaft"]);
    d.head = PositiveSize(mesh["head"]);
    d.bodyTint = mesh["bodyTint"].Color();
    d.outlineWidth = root["outline"]["width"].Number(0.f, 1.f);
    return d;
}

const ArrowData& Arrow() {
    return CurrentArrowData();
}

void SetArrow(ArrowData data) {
    CurrentArrowData() = std::move(data);
}

}  // namespace content
