#pragma once
// The UI toolkit: canvases drawn over the 3D scene, rectangles with anchors and pivots, images, texts,
// buttons, canvas groups, event triggers and rows. Build a screen by adding a Canvas to a root object
// and a UIRect plus the wanted parts to every object below it.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
