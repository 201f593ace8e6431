/*
 * Fills a PauseLook from pause.json in one pass, range-checking numbers and refusing empty
 * captions, so that the panel builder can use the result without checks of its own.
 */
#include "content/pause/pause_data.h"

#include "content/base/json_util.h"
#include "content/base/ui_layout.h"

namespace content {

namespace {
std::string Caption(const Field& f) {
    std::string s = f.String();
    if (s.empty()) f.Fail("needs a caption");
    return s;
}
}  // namespace

PauseLook LoadPauseLook(const std::string& contentDir) {
    PauseLook p;
    Field root = Field::ReadFile(contentDir + "/pause.json");
    p.box = ReadRect(root["box"], RectForm::Point);
    p.rowSize = ReadSize(root["rowSize"]);
    p.spacing = root["spacing"].Number(0.f, 200.f);
    p.titleFont = ReadFontSize(root["titleFont"]);
    p.font = ReadFontSize(root["font"]);
    Field c = root["captions"];
    p.title = Caption(c["title"]);
    // Position alone ties a key to a panel row: "volume" is third here, so its caption lands in
    // rows[2]. A reordering has to be made in the panel's row order too, and the loop needs one
    // key for each element of `rows`.
    const char* rows[] = {"resume", "sound", "volume", "graphics", "fullscreen", "quit"};
    for (size_t i = 0; i < p.rows.size(); ++i) p.rows[i] = Caption(c[rows[i]]);
    p.on = Caption(c["on"]);
    p.off = Caption(c["off"]);
    p.automatic = Caption(c["automatic"]);
    Field names = root["graphicsNames"];
    for (size_t i = 0; i < names.size(); ++i) p.graphicsNames.push_back(Caption(names[i]));
    Field colors = root["colors"];
    p.shade = colors["shade"].Color();
    p.back = colors["box"].Color();
    p.row = colors["row"].Color();
    p.selected = colors["selected"].Color();
    p.text = colors["text"].Color();
    p.value = colors["value"].Color();
    return p;
}

}  // namespace content
