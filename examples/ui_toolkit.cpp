// The UI toolkit: a canvas that scales with the screen, rectangles placed by anchor, an image with a
// fill amount, texts in two weights and a button that counts its clicks. The replay of two taps on
// the button comes in as input, as a player's finger would.
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "example_app.h"

using namespace engine;

namespace {

GameObject* Rect(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos = Vec2{0.f}) {
    GameObject* obj = CreateObject(name, &parent);
    obj->AddComponent<UIRect>()->Place(anchor, size, pos);
    return obj;
}

Text* Label(Transform& parent, const std::string& text, float size, bool bold) {
    GameObject* obj = CreateObject("Label", &parent);
    obj->AddComponent<UIRect>()->Stretch();
    Text* t = obj->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetBold(bold);
    t->SetColor(Color::White());
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    example::Args args = example::ParseArgs(argc, argv, 40);
    Image* bar = nullptr;
    Text* counter = nullptr;
    int clicks = 0;
    int code = example::Run(
        args,
        [&] {
            CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0x24292f);
            GameObject* canvasObj = CreateObject("Canvas");
            canvasObj->AddComponent<Canvas>()->SetReferenceResolution({1280.f, 720.f}, 0.5f);
            Transform& canvas = canvasObj->transform();

            GameObject* title = Rect("Title", canvas, {0.5f, 1.f}, {900.f, 120.f}, {0.f, -80.f});
            Label(title->transform(), "UI toolkit", 72.f, true);

            // A bar whose image fills to 70 % from the left.
            GameObject* frame = Rect("BarFrame", canvas, {0.5f, 0.5f}, {640.f, 48.f}, {0.f, 90.f});
            frame->AddComponent<Image>()->SetColor(Color::Hex(0x57606a));
            GameObject* fill = Rect("BarFill", frame->transform(), {0.5f, 0.5f}, {628.f, 36.f});
            bar = fill->AddComponent<Image>();
            bar->SetColor(Color::Hex(0x2da44e));
            bar->SetFill(ImageFill::Horizontal);
            bar->SetFillAmount(0.7f);

            GameObject* button = Rect("Button", canvas, {0.5f, 0.5f}, {360.f, 110.f}, {0.f, -80.f});
            button->AddComponent<Image>()->SetColor(Color::Hex(0xe16f24));
            button->AddComponent<Button>()->AddListener([&] {
                ++clicks;
                counter->SetText("clicked " + std::to_string(clicks) + " times");
            });
            Label(button->transform(), "Tap me", 44.f, true);

            GameObject* line = Rect("Counter", canvas, {0.5f, 0.f}, {900.f, 60.f}, {0.f, 90.f});
            counter = Label(line->transform(), "not clicked yet", 34.f, false);
        },
        [&](long frame) {
            // Two taps on the button's centre (screen pixels from the bottom-left corner).
            RawInput raw;
            raw.touchDown = (frame >= 5 && frame < 8) || (frame >= 15 && frame < 18);
            raw.touchPosition = {float(Screen::Width()) / 2.f, float(Screen::Height()) / 2.f - 80.f};
            if (!args.window) Input::Feed(raw);
        });
    return code != 0 ? code : (clicks == 2 ? 0 : 1);
}
