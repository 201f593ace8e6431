/*
 * Reads presentation.json into one PresentationData and keeps the copy that the rest of the
 * program sees. Loading and publishing are separate: LoadPresentationData builds and checks a
 * fresh value, SetPresentation puts it in place, and Presentation gives read access to it. Ranges
 * are checked while reading, so the HUD builders can rely on them. A few optional fields fall back
 * to a default or to a value read earlier, which makes the order of some reads matter.
 */
#include "content/presentation/presentation_data.h"

#include <algorithm>

#include "content/base/json_util.h"
#include "content/base/ui_layout.h"
#include "engine/render/render_settings.h"

namespace content {

namespace {

// Created on first use, so Presentation() works before anything was set and then returns the
// struct's defaults.
PresentationData& CurrentPresentationData() {
    static PresentationData data;
    return data;
}

// Names must match exactly, in lower case. Nothing is returned after Fail, so this relies on Fail
// not coming back.
engine::SynthVoice::Wave ReadWave(const Field& f) {
    std::string w = f.String();
    if (w == "sine") return engine::SynthVoice::Wave::Sine;
    if (w == "square") return engine::SynthVoice::Wave::Square;
    if (w == "triangle") return engine::SynthVoice::Wave::Triangle;
    if (w == "noise") return engine::SynthVoice::Wave::Noise;
    f.Fail("expected \"sine\", \"square\", \"triangle\" or \"noise\"");
}

// A sound is a set of voices, each with its own start, length and pitch range. An empty list is
// refused, and the failure is reported on the list itself.
SoundData ReadSound(const Field& f) {
    SoundData s;
    s.volume = f["volume"].Number(0.f, 1.f);
    Field voices = f["voices"];
    if (voices.size() == 0) voices.Fail("expected at least one voice");
    for (size_t i = 0; i < voices.size(); ++i) {
        Field v = voices[i];
        engine::SynthVoice voice;
        voice.wave = ReadWave(v["wave"]);
        voice.fromHz = v["from"].Number(1.f, 20000.f);
        voice.toHz = v["to"].Number(1.f, 20000.f);
        voice.start = v["start"].Number(0.f, 2.f);
        // The lower limit keeps a voice's length above zero.
        voice.seconds = v["seconds"].Number(0.001f, 2.f);
        voice.volume = v["volume"].Number(0.f, 1.f);
        s.voices.push_back(voice);
    }
    return s;
}

}  // namespace

// Works on a local value only. If a field fails partway, the data currently in use stays
// untouched, so a broken file can't leave it half updated.
PresentationData LoadPresentationData(const std::string& contentDir) {
    PresentationData d;
    Field root = Field::ReadFile(contentDir + "/presentation.json");

    d.minHorizontalFieldOfView = root["camera"]["minHorizontalFieldOfView"].Number(0.f, 150.f);

    Field graphics = root["graphics"];
    d.measurePeriod = graphics["measurePeriod"].Number(0.05f, 60.f);
    // When absent, the struct's own default stands.
    if (graphics.Has("shadowMapSize")) d.shadowMapSize = graphics["shadowMapSize"].Int(256, 8192);
    Field profiles = graphics["profiles"];
    for (size_t i = 0; i < profiles.size(); ++i) {
        Field p = profiles[i];
        // The values are matched to the profile's members by position, so this order must follow
        // the struct's. A profile without "renderScale" gets full scale, 1. Profiles keep the
        // file's order.
        d.graphicsProfiles.push_back(
            {p["maxFramerate"].Number(1.f, 100000.f), p["shadows"].Bool(),
             p["shadowDistance"].Number(0.f, 1000.f),
             p.Has("renderScale") ? p["renderScale"].Number(engine::RenderSettings::kMinRenderScale, 1.f)
                                  : 1.f});
    }

    Field bar = root["progressBar"];
    ProgressBarLook& b = d.progressBar;
    b.box = ReadRect(bar["box"], RectForm::Point);
    b.barSize = ReadSize(bar["barSize"]);
    b.badgeSize = ReadSize(bar["badgeSize"]);
    b.iconSize = ReadSize(bar["iconSize"]);
    b.checkMarkSize = ReadSize(bar["checkMarkSize"]);
    b.dayFont = ReadFontSize(bar["dayFont"]);
    b.percentFont = ReadFontSize(bar["percentFont"]);
    // The fallback is half the day number's size, for example 20 for a `dayFont` of 40, so
    // `dayFont` has to be read before this line.
    b.dayCaptionFont = bar.Has("dayCaptionFont") ? ReadFontSize(bar["dayCaptionFont"]) : b.dayFont * 0.5f;
    b.dayCaption = bar["dayCaption"].String();
    Field bc = bar["colors"];
    b.frame = bc["frame"].Color();
    b.fill = bc["fill"].Color();
    b.checkMark = bc["checkMark"].Color();
    b.badge = bc["badge"].Color();
    b.text = bc["text"].Color();

    Field strip = root["dayStrip"];
    DayStripLook& s = d.dayStrip;
    s.box = ReadRect(strip["box"], RectForm::Point);
    s.slotSize = ReadSize(strip["slotSize"]);
    s.markerSize = ReadSize(strip["markerSize"]);
    s.iconSize = ReadSize(strip["iconSize"]);
    s.spacing = strip["spacing"].Number(0.f, 200.f);
    s.daysFont = ReadFontSize(strip["daysFont"]);
    s.daysCaption = strip["daysCaption"].String();
    Field sc = strip["colors"];
    s.colorDefault = sc["default"].Color();
    s.colorComplete = sc["complete"].Color();
    s.colorCurrent = sc["current"].Color();
    s.highlight = sc["highlight"].Color();
    s.tick = sc["tick"].Color();
    s.back = sc["back"].Color();
    s.text = sc["text"].Color();

    Field next = root["nextDay"];
    d.nextDay.box = ReadRect(next["box"], RectForm::Point);
    d.nextDay.press = next["press"].Number(0.f, 100.f);
    // The button's face shrinks by `press` on every side, so at half the shorter side nothing
    // would be left. For a 200 by 80 box, 39 passes and 40 fails. A box with a zero side fails
    // too, even with a press of 0, which protects the division in BuildNextDayButton.
    if (2.f * d.nextDay.press >= std::min(d.nextDay.box.size.x, d.nextDay.box.size.y))
        next["press"].Fail("expected less than half the button's size");

    Field ind = root["indicator"];
    d.indicator.box = ReadRect(ind["box"], RectForm::Point);
    d.indicator.lowY = ind["lowY"].Number(-2000.f, 2000.f);
    d.indicator.highY = ind["highY"].Number(-2000.f, 2000.f);
    d.indicator.fullCaption = ind["fullCaption"].String();
    d.indicator.overloadCaption = ind["overloadCaption"].String();

    Field tut = root["tutorial"];
    d.tutorial.box = ReadRect(tut["box"], RectForm::Point);
    d.tutorial.handSize = ReadSize(tut["handSize"]);
    d.tutorial.scale = tut["scale"].Number(1.f, 2000.f);
    d.tutorial.scaleY = tut["scaleY"].Number(0.f, 10.f);
    d.tutorial.pointMoveDuration = tut["pointMoveDuration"].Number(0.001f, 10.f);
    d.tutorial.hand = tut["colors"]["hand"].Color();
    d.tutorial.outline = tut["colors"]["outline"].Color();

    // The frame-rate readout and the error line share one format, hence one reader for both.
    auto readText = [](const Field& f) {
        FpsLook look;
        look.box = ReadRect(f["box"], RectForm::Point);
        look.font = ReadFontSize(f["font"]);
        look.color = f["color"].Color();
        return look;
    };
    // Has to come before the error line, which copies this look when it has no entry of its own.
    d.fps = readText(root["fps"]);
    // A designer's live-reload line; older content folders without it show it where the readout is.
    d.contentError = root.Has("contentError") ? readText(root["contentError"]) : d.fps;

    Field hints = root["hints"];
    d.hints.box = ReadRect(hints["box"], RectForm::Point);
    d.hints.font = ReadFontSize(hints["font"]);
    d.hints.back = hints["colors"]["back"].Color();
    d.hints.text = hints["colors"]["text"].Color();
    for (size_t i = 0; i < kHintNames.size(); ++i) {
        // Kept in a variable so that the failure below names this very hint. The index ties the
        // text to its name, and every name in kHintNames needs a text that isn't empty.
        Field text = hints["texts"][kHintNames[i]];
        d.hints.texts[i] = text.String();
        if (d.hints.texts[i].empty()) text.Fail("expected a text");
    }

    Field edge = root["edgeMarker"];
    d.edgeMarker.size = ReadSize(edge["size"]);
    d.edgeMarker.margin = edge["margin"].Number(0.f, 1000.f);
    d.edgeMarker.viewMargin = edge["viewMargin"].Number(0.f, 0.4f);
    d.edgeMarker.color = edge["colors"]["marker"].Color();
    d.edgeMarker.outline = edge["colors"]["outline"].Color();

    Field sounds = root["sounds"];
    // A sound's index is that of its name in kSoundNames, so both arrays have to stay in step.
    // ReadSound runs for every name, and entries in the file under other names aren't looked at.
    for (size_t i = 0; i < kSoundNames.size(); ++i) d.sounds[i] = ReadSound(sounds[kSoundNames[i]]);
    return d;
}

// The reference stays valid across SetPresentation, which assigns into the same object. Its
// contents change, though, so pointers into its strings or vectors must not be kept over such a
// call.
const PresentationData& Presentation() {
    return CurrentPresentationData();
}

// Replaces everything at once. Objects already built keep the values they copied and don't change
// by this call alone.
void SetPresentation(PresentationData data) {
    CurrentPresentationData() = std::move(data);
}

}  // namespace content
