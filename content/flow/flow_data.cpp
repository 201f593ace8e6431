/*
 * Reads the flow's authored JSON into one FlowData value and keeps a single copy of it for the
 * whole process. LoadFlowData takes the location list first, opens each listed location's own file
 * on the way, and then reads flow.json into the tuning. A value that breaks a rule is reported
 * through Fail on the field that holds it, so the message points at the right place in the
 * content. Loading works on a local value: nothing shared changes until the caller hands the
 * result to SetFlow, after which Flow gives out a reference to it. Before that, Flow returns
 * default values and an empty location list.
 */
#include "content/flow/flow_data.h"

#include <set>

#include "content/base/json_util.h"
#include "content/base/ui_layout.h"

namespace content {

namespace {

// The static is built on the first call, so it doesn't depend on the order in which source files
// are initialised. Flow and SetFlow both go through here and therefore see the same object.
FlowData& CurrentFlowData() {
    static FlowData data;
    return data;
}

// The authored order decides the ends: entry 0 is the top colour and entry 1 the bottom. The size
// is tested first because both entries are then indexed without another check.
Gradient ReadGradient(const Field& f) {
    if (f.size() != 2) f.Fail("expected two colours, top and bottom");
    return {f[0].Color(), f[1].Color()};
}

CameraOffset ReadOffset(const Field& f) {
    return {f["position"].Vec3(), f["rotation"].Vec3()};
}

// Accepts a pair only when min <= low <= high <= max. Equal ends are fine, so [2, 2] gives a fixed
// value. The message cuts the bounds to whole numbers, which loses nothing for the bounds used
// below but would for one like 0.5.
engine::Vec2 ReadRange(const Field& f, float min, float max) {
    engine::Vec2 r = f.Vec2();
    // The whole condition is negated so that a NaN in either half fails as well, since any
    // comparison with NaN is false. With bounds 0 and 60, [5, 7] passes, [7, 5] fails the middle
    // test and [50, 70] fails the last.
    if (!(r.x >= min && r.x <= r.y && r.y <= max))
        f.Fail("expected [low, high] with " + std::to_string(int(min)) +
               " <= low <= high <= " + std::to_string(int(max)));
    return r;
}

ConfettiLook ReadConfetti(const Field& f) {
    ConfettiLook c;
    c.position = f["position"].Vec3();
    c.rotation = f["rotation"].Vec3();
    // The floor of 0.01 keeps the burst's duration above zero. Of the four ranges below, spin is
    // the one whose low end may be negative.
    c.duration = f["duration"].Number(0.01f, 60.f);
    c.count = f["count"].Int(1, 500);
    c.lifetime = ReadRange(f["lifetime"], 0.f, 60.f);
    c.speed = ReadRange(f["speed"], 0.f, 1000.f);
    c.size = ReadRange(f["size"], 0.f, 100.f);
    c.spin = ReadRange(f["spin"], -10000.f, 10000.f);
    Field colors = f["colors"];
    if (colors.size() != 2) colors.Fail("expected two colours to pick between");
    c.colorA = colors[0].Color();
    c.colorB = colors[1].Color();
    c.gravity = f["gravity"].Number(-100.f, 100.f);
    c.drag = f["drag"].Number(0.f, 1.f);
    c.coneAngle = f["coneAngle"].Number(0.f, 180.f);
    return c;
}

// The key becomes part of a file path in LoadLocation, so '/', '\' and '.' are left out and a key
// such as "../x" can't point outside the locations folder. Upper case is refused too, because
// "Yard" and "yard" would be one file on some file systems and two on others.
bool ValidKey(const std::string& key) {
    // The loop below would accept an empty key, as it has no character to refuse.
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

// Fills in what the location's own file holds. The scene name and the icon are authored in
// locations.json, so they stay at their defaults here and LoadFlowData sets them afterwards. The
// key goes into the path unchecked: a direct caller has to pass one that ValidKey would accept.
// For example, "content" and "yard" give content/locations/yard.json.
LocationData LoadLocation(const std::string& contentDir, const std::string& key) {
    LocationData loc;
    loc.key = key;
    loc.file = contentDir + "/locations/" + key + ".json";
    Field root = Field::ReadFile(loc.file);
    Field start = root["cameraStartPoint"];
    loc.cameraStartPosition = start["position"].Vec3();
    loc.cameraStartRotation = start["rotation"].Vec3();

    Field env = root["environment"];
    loc.environment.ground = env["ground"].Color();
    loc.environment.groundUnderConstruction = env["groundUnderConstruction"].Color();
    loc.environment.groundEnvironment = env["groundEnvironment"].Color();
    loc.environment.fogColor = env["fogColor"].Color();
    loc.environment.sky = env["sky"].Color();
    loc.environment.weather = env["weather"].String();
    // The match is exact, case included. BuildFlowLocationScene compares with "snow" alone, so a
    // misspelt name let through here would just mean no weather, with no message.
    if (loc.environment.weather != "none" && loc.environment.weather != "snow")
        env["weather"].Fail("expected \"none\" or \"snow\"");

    return loc;
}

// If anything throws part way, the local value is dropped and the data stored by an earlier
// SetFlow stays as it was.
FlowData LoadFlowData(const std::string& contentDir) {
    FlowData data;
    std::string listFile = contentDir + "/locations.json";
    Field list = Field::ReadFile(listFile)["locations"];
    if (list.size() == 0) list.Fail("expected at least one location");
    // Both sets live for this one load and exist to find duplicates across the whole list.
    std::set<std::string> scenes, keys;
    for (size_t i = 0; i < list.size(); ++i) {
        Field entry = list[i];
        std::string key = entry["key"].String();
        if (!ValidKey(key)) entry["key"].Fail("expected lower-case letters, digits, '_' or '-'");
        // The second member of insert's result is false when the value was already there, so one
        // call both tests and records. With the keys yard, dock, yard, the third entry fails.
        if (!keys.insert(key).second) entry["key"].Fail("\"" + key + "\" is used twice");
        std::string scene = entry["scene"].String();
        if (scene.empty()) entry["scene"].Fail("expected a scene name");
        if (!scenes.insert(scene).second) entry["scene"].Fail("\"" + scene + "\" is used twice");
        // By now the key has passed ValidKey and the duplicate test, so it is fit for a path and
        // each location file is read once.
        LocationData loc = LoadLocation(contentDir, key);
        loc.scene = scene;
        loc.icon = ReadGradient(entry["icon"]);
        // The vector keeps the order of locations.json, which is also the order in which the
        // LevelController receives the locations.
        data.locations.push_back(std::move(loc));
    }

    std::string tuningFile = contentDir + "/flow.json";
    Field root = Field::ReadFile(tuningFile);
    FlowTuning& t = data.tuning;
    t.sunRotation = root["sun"]["rotation"].Vec3();
    Field cam = root["camera"];
    t.fieldOfView = cam["fieldOfView"].Number(10.f, 120.f);
    t.farClip = cam["farClip"].Number(1.f, 100000.f);
    t.vehicle = ReadOffset(cam["vehicleOffset"]);
    t.human = ReadOffset(cam["humanOffset"]);
    t.dayComplete = ReadOffset(cam["dayCompleteOffset"]);
    t.border = ReadOffset(cam["borderOffset"]);
    t.normalFogEnd = cam["normalFogEnd"].Number(1.f, 10000.f);
    t.borderAnimFogEnd = cam["borderAnimFogEnd"].Number(1.f, 10000.f);
    t.fogStart = cam["fogStart"].Number(0.f, 10000.f);
    t.confetti = ReadConfetti(root["confetti"]);
    t.spawnPoint = root["player"]["spawnPoint"].Vec3();

    Field ui = root["ui"];
    t.referenceResolution = ui["referenceResolution"].Vec2();
    if (t.referenceResolution.x < 1.f || t.referenceResolution.y < 1.f)
        ui["referenceResolution"].Fail("expected a positive size");
    t.matchWidthOrHeight = ui["matchWidthOrHeight"].Number(0.f, 1.f);
    // Optional: without it fitReferenceResolution keeps its default of false, the same as writing
    // "match". The value is checked before it is compared, so false can't hide a misspelling.
    if (ui.Has("scaling")) {
        std::string scaling = ui["scaling"].String();
        if (scaling != "fit" && scaling != "match") ui["scaling"].Fail("expected \"fit\" or \"match\"");
        t.fitReferenceResolution = scaling == "fit";
    }
    // Optional as well. When it is absent the default of 0 stays, which is below the smallest
    // value that can be authored and means no minimum.
    if (ui.Has("minTextPixels")) t.minTextPixels = ui["minTextPixels"].Number(1.f, 200.f);
    Field font = ui["font"];
    t.titleSize = ReadFontSize(font["title"]);
    t.hintSize = ReadFontSize(font["hint"]);
    t.captionSize = ReadFontSize(font["caption"]);
    t.daySize = ReadFontSize(font["day"]);
    t.moneySize = ReadFontSize(font["money"]);
    t.gameOverSize = ReadFontSize(font["gameOver"]);
    t.dayCompleteSize = ReadFontSize(font["dayComplete"]);
    Field layout = ui["layout"];
    // A rectangle added to MainLayout needs its own line here, or it silently keeps its default.
    MainLayout& at = t.layout;
    at.money = ReadRect(layout["money"]);
    at.title = ReadRect(layout["title"]);
    at.hint = ReadRect(layout["hint"]);
    at.gameOver = ReadRect(layout["gameOver"]);
    at.loadingCaption = ReadRect(layout["loadingCaption"]);
    at.loadingBar = ReadRect(layout["loadingBar"]);
    at.dayCompleteCaption = ReadRect(layout["dayCompleteCaption"]);
    at.dayNumber = ReadRect(layout["dayNumber"]);
    at.joystick = ReadRect(layout["joystick"]);
    at.joystickKnob = ReadRect(layout["joystickKnob"]);
    t.title = ui["title"].String();
    t.hint = ui["hint"].String();
    t.dayCompleteCaption = ui["dayCompleteCaption"].String();
    t.gameOverCaption = ui["gameOverCaption"].String();
    t.nextDayCaption = ui["nextDayCaption"].String();
    Field c = ui["colors"];
    t.titleColor = c["title"].Color();
    t.hintColor = c["hint"].Color();
    t.panelShade = c["panelShade"].Color();
    t.fade = c["fade"].Color();
    t.barFrame = c["barFrame"].Color();
    t.barFill = c["barFill"].Color();
    t.caption = c["caption"].Color();
    t.dayText = c["dayText"].Color();
    t.button = c["button"].Color();
    t.joystickBase = c["joystickBase"].Color();
    t.joystickKnob = c["joystickKnob"].Color();
    t.indicator = c["indicator"].Color();
    t.money = c["money"].Color();
    Field splashes = ui["splashes"];
    t.firstLoadSplash = ReadGradient(splashes["firstLoad"]);
    t.locationLoadSplash = ReadGradient(splashes["locationLoad"]);
    Field dayChange = splashes["dayChange"];
    // The list may have any length. An empty one leaves the loading panel without day-change
    // sprites.
    for (size_t i = 0; i < dayChange.size(); ++i) t.dayChangeSplashes.push_back(ReadGradient(dayChange[i]));
    return data;
}

// SetFlow assigns into the same object, so this reference stays valid across a later SetFlow and
// then shows the new data. References to elements inside it, such as one location, don't survive
// that.
const FlowData& Flow() {
    return CurrentFlowData();
}

// Taken by value so that a temporary, such as the result of LoadFlowData, is moved into place
// without copying the lists and strings.
void SetFlow(FlowData data) {
    CurrentFlowData() = std::move(data);
}

}  // namespace content
