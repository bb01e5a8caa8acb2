// Events are handed to the pointer as they arrive; the pointer queues them for the next
// frame's dispatch, as it does the desktop window's. Returning true from a handler keeps
// the browser from scrolling, zooming or selecting on the stage.
#include "engine/platform/web/WebPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/Keyboard.h"
#include "engine/render/ColorBytes.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr const char* kStage = "#stage";
constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, web_place_canvas, (double left, double top, double width, double height), {
    const style = document.getElementById("canvas").style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
});

EM_JS(void, web_show_image, (const void* rgba, int width, int height), {
    const canvas = document.getElementById("canvas");
    if (!canvas.danceclubContext) {
        canvas.danceclubContext = canvas.getContext("2d", {alpha: false});
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.danceclubContext.putImageData(new ImageData(bytes, width, height), 0, 0);
});
EM_JS(double, web_safe_inset, (int side), {
    // The probe's padding is the page's safe area: env(safe-area-inset-*), or what a test
    // sets in --safe-* on the root.
    const style = getComputedStyle(document.getElementById("safe-area"));
    return parseFloat([style.paddingLeft, style.paddingTop, style.paddingRight,
                       style.paddingBottom][side]) || 0;
});

EM_JS(void, web_set_surround, (int red, int green, int blue), {
    document.body.style.background = "rgb(" + red + "," + green + "," + blue + ")";
});

EM_JS(double, web_stage_left, (), {
    return document.getElementById("stage").getBoundingClientRect().left;
});

EM_JS(double, web_stage_top, (), {
    return document.getElementById("stage").getBoundingClientRect().top;
});
// clang-format on

}  // namespace

WebPage::WebPage(Screen& screen, PointerInput& pointer, Keyboard& keyboard)
    : screen(screen), pointer(pointer), keyboard(keyboard) {
    Layout();
    emscripten_set_mousedown_callback(kStage, this, true, HandleMouse);
    emscripten_set_mousemove_callback(kStage, this, true, HandleMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, HandleMouse);
    emscripten_set_touchstart_callback(kStage, this, true, HandleTouch);
    emscripten_set_touchmove_callback(kStage, this, true, HandleTouch);
    emscripten_set_touchend_callback(kStage, this, true, HandleTouch);
    emscripten_set_touchcancel_callback(kStage, this, true, HandleTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, HandleKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, HandleResize);
    emscripten_set_visibilitychange_callback(this, true, HandleVisibility);
}

WebPage::~WebPage() {
    for (const char* target : {kStage, EMSCRIPTEN_EVENT_TARGET_DOCUMENT}) {
        emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, true, nullptr);
    }
    emscripten_set_touchstart_callback(kStage, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kStage, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kStage, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kStage, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

void WebPage::Show(const void* rgba) {
    web_show_image(rgba, image.x, image.y);
}

void WebPage::SetSurround(const glm::vec4& color) {
    if (color == surround) {
        return;
    }
    surround = color;
    web_set_surround(ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
}

void WebPage::Layout() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(kStage, &width, &height);
    const glm::vec2 stage(std::max(width, 1.0), std::max(height, 1.0));
    fit = FitScreen(stage, Screen::defaultWidth, Screen::defaultHeight);
    if (screen.Size() != glm::vec2(fit.screen)) {
        screen.SetSize(fit.screen.x, fit.screen.y);
    }
    const glm::vec4 insets(web_safe_inset(0), web_safe_inset(1), web_safe_inset(2),
                           web_safe_inset(3));
    screen.SetSafeArea(SafeAreaOf(fit, stage, insets));
    const glm::vec2 shown = fit.Shown();
    web_place_canvas(fit.offset.x, fit.offset.y, shown.x, shown.y);
    // The image at the device's resolution, smaller where that would be slow to draw.
    double pixelsPerCss = emscripten_get_device_pixel_ratio();
    const double pixels = shown.x * shown.y * pixelsPerCss * pixelsPerCss;
    if (pixels > maxImagePixels) {
        pixelsPerCss *= std::sqrt(maxImagePixels / pixels);
    }
    image = glm::max(glm::ivec2(1), glm::ivec2(glm::dvec2(shown) * pixelsPerCss));
    emscripten_set_canvas_element_size(kCanvas, image.x, image.y);
}

glm::vec2 WebPage::ToScreen(glm::vec2 stagePoint) const {
    return fit.ToScreen(stagePoint);
}

void WebPage::PressAt(glm::vec2 stagePoint) {
    if (!gestured) {
        gestured = true;
        if (onFirstGesture) {
            onFirstGesture();
        }
    }
    pointer.Press(ToScreen(stagePoint));
}

int WebPage::HandleMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    // Positions of the stage's events are relative to it; the document's release is not.
    const glm::vec2 at =
        type == EMSCRIPTEN_EVENT_MOUSEUP
            ? glm::vec2(event->clientX - web_stage_left(), event->clientY - web_stage_top())
            : glm::vec2(event->targetX, event->targetY);
    if (event->button != 0) {
        return false;
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            page.mouseHeld = true;
            page.PressAt(at);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (page.mouseHeld) {
                page.pointer.Move(page.ToScreen(at));
            }
            return page.mouseHeld;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (page.mouseHeld) {
                page.mouseHeld = false;
                page.pointer.Release(page.ToScreen(at));
            }
            return false;
        default:
            return false;
    }
}

int WebPage::HandleTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 at(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && page.finger < 0) {
            page.finger = touch.identifier;
            page.PressAt(at);
        } else if (touch.identifier == page.finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                page.pointer.Move(page.ToScreen(at));
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                page.finger = -1;
                page.pointer.Release(page.ToScreen(at));
            }
        }
    }
    return true;
}

int WebPage::HandleKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    if (type != EMSCRIPTEN_EVENT_KEYDOWN || event->repeat) {
        return false;
    }
    if (std::strcmp(event->key, "Escape") == 0) {
        page.keyboard.Press(Key::Escape);
        return true;
    }
    if (std::strcmp(event->key, "F3") == 0) {
        page.keyboard.Press(Key::F3);
        return true;
    }
    return false;
}

int WebPage::HandleResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebPage*>(data)->Layout();
    return false;
}

int WebPage::HandleVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    page.hidden = event->hidden != 0;
    if (page.onVisibility) {
        page.onVisibility(page.hidden);
    }
    return false;
}

}  // namespace engine
