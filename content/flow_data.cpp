/*
 * Loads the location list, each location's file and flow.json into one FlowData, and stores the
 * current one for the rest of the program. Here a location also has a yard with a size for each of
 * three days, and decor with a colour and a count. Checks run while reading, so loading stops at
 * the first bad value and names the field it came from. LoadFlowData returns its result without
 * storing it; SetFlow does that, and Flow reads it back.
 */
#include "content/flow_data.h"

#include <set>

#include "content/json_util.h"

namespace content {

namespace {

// A local static, built on first use, so Flow can be called before SetFlow and then gives default
// values.
FlowData& Current() {
    static FlowData data;
    return data;
}

// Exactly two colours are needed, since entries 0 and 1 are read by index and no others are looked
// at.
Gradient ReadGradient(const Field& f) {
    if (f.size() != 2) f.Fail("expected two colours, top and bottom");
    return {f[0].Color(), f[1].Color()};
}

CameraOffset ReadOffset(const Field& f) {
    return {f["position"].Vec3(), f["rotation"].Vec3()};
}

// Keys end up in file names, which is why path characters and dots are refused: "dock-2" passes,
// while "dock/2" and "Dock" don't.
bool ValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

// Reads what belongs to the location itself. The scene and the icon come from the list and are set
// by LoadFlowData after this returns, so a direct caller gets them at their defaults.
LocationData LoadLocation(const std::string& contentDir, const std::string& key) {
    LocationData loc;
    loc.key = key;
    loc.file = contentDir + "/locations/" + key + ".json";
    Field root = Field::ReadFile(loc.file);
    Field start = root["cameraStartPoint"];
    loc.cameraStartPosition = start["position"].Vec3();
    loc.cameraStartRotation = start["rotation"].Vec3();
    Field yard = root["yard"];
    loc.yardSize = yard["size"].Vec2();
    // Either side alone is enough to refuse the size: [20, 0] fails although its width is fine.
    if (loc.yardSize.x <= 0.f || loc.yardSize.y <= 0.f) yard["size"].Fail("expected a positive size");
    Field daySizes = yard["daySizes"];
    // The count has to be checked before the loop, which always reads entries 0 to 2, one for each
    // day.
    if (daySizes.size() != 3) daySizes.Fail("expected three sizes, one per day");
    for (size_t i = 0; i < 3; ++i) {
        loc.daySizes[i] = daySizes[i].Vec2();
        // Fails on the single entry rather than on the list, so the message shows which day is
        // wrong. The day sizes aren't compared with the yard's size or with each other.
        if (loc.daySizes[i].x <= 0.f || loc.daySizes[i].y <= 0.f)
            daySizes[i].Fail("expected a positive size");
    }

    Field env = root["environment"];
    loc.environment.ground = env["ground"].Color();
    loc.environment.groundUnderConstruction = env["groundUnderConstruction"].Color();
    loc.environment.groundEnvironment = env["groundEnvironment"].Color();
    loc.environment.fogColor = env["fogColor"].Color();
    loc.environment.sky = env["sky"].Color();
    loc.environment.weather = env["weather"].String();
    // An unknown name is refused at load time, so code that uses the weather has just these two
    // spellings to handle.
    if (loc.environment.weather != "none" && loc.environment.weather != "snow")
        env["weather"].Fail("expected \"none\" or \"snow\"");
    loc.environment.decorColor = env["decor"]["color"].Color();
    // Zero is allowed and means a location without decor, but a colour is read even then.
    loc.environment.decorCount = env["decor"]["count"].Int(0, 200);

    return loc;
}

FlowData LoadFlowData(const std::string& contentDir) {
    FlowData data;
    std::string listFile = contentDir + "/locations.json";
    Field list = Field::ReadFile(listFile)["locations"];
    // Refusing an empty list here means that a successful load gives at least one location.
    if (list.size() == 0) list.Fail("expected at least one location");
    std::set<std::string> scenes, keys;
    for (size_t i = 0; i < list.size(); ++i) {
        Field entry = list[i];
        std::string key = entry["key"].String();
        if (!ValidKey(key)) entry["key"].Fail("expected lower-case letters, digits, '_' or '-'");
        // Inserting tells whether the key is new and remembers it in the same step. Keys and
        // scenes have separate sets, so one entry may use the same word for both.
        if (!keys.insert(key).second) entry["key"].Fail("\"" + key + "\" is used twice");
        std::string scene = entry["scene"].String();
        if (scene.empty()) entry["scene"].Fail("expected a scene name");
        if (!scenes.insert(scene).second) entry["scene"].Fail("\"" + scene + "\" is used twice");
        LocationData loc = LoadLocation(contentDir, key);
        // Set after LoadLocation because the returned value replaces the whole record.
        loc.scene = scene;
        loc.icon = ReadGradient(entry["icon"]);
        data.locations.push_back(std::move(loc));
    }

    std::string tuningFile = contentDir + "/flow.json";
    Field root = Field::ReadFile(tuningFile);
    // An alias into data, so every assignment below lands in the value that is returned.
    FlowTuning& t = data.tuning;
    Field cam = root["camera"];
    t.fieldOfView = cam["fieldOfView"].Number(10.f, 120.f);
    t.vehicle = ReadOffset(cam["vehicleOffset"]);
    t.human = ReadOffset(cam["humanOffset"]);
    t.dayComplete = ReadOffset(cam["dayCompleteOffset"]);
    t.border = ReadOffset(cam["borderOffset"]);
    t.normalFogEnd = cam["normalFogEnd"].Number(1.f, 10000.f);
    t.borderAnimFogEnd = cam["borderAnimFogEnd"].Number(1.f, 10000.f);
    t.fogStart = cam["fogStart"].Number(0.f, 10000.f);
    t.spawnPoint = root["player"]["spawnPoint"].Vec3();

    Field ui = root["ui"];
    t.referenceResolution = ui["referenceResolution"].Vec2();
    // A side below 1 is refused, so 1280 by 0.5 fails just as 0 by 720 does.
    if (t.referenceResolution.x < 1.f || t.referenceResolution.y < 1.f)
        ui["referenceResolution"].Fail("expected a positive size");
    Field font = ui["font"];
    // The five sizes share the limits 1 to 1000, which rule out zero and negative text sizes.
    t.titleSize = font["title"].Number(1.f, 1000.f);
    t.hintSize = font["hint"].Number(1.f, 1000.f);
    t.captionSize = font["caption"].Number(1.f, 1000.f);
    t.daySize = font["day"].Number(1.f, 1000.f);
    t.moneySize = font["money"].Number(1.f, 1000.f);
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
    // No fixed count is asked for; an empty list simply adds no splashes.
    for (size_t i = 0; i < dayChange.size(); ++i) t.dayChangeSplashes.push_back(ReadGradient(dayChange[i]));
    return data;
}

// Callers share the stored object and can't change it through this reference. A later SetFlow
// replaces the contents behind it, so don't keep pointers to single locations across that call.
const FlowData& Flow() {
    return Current();
}

void SetFlow(FlowData data) {
    Current() = std::move(data);
}

}  // namespace content
