// Events are handed to the pointer as they arrive; the pointer queues them for the next
// frame's dispatch, as it does the desktop window's. Returning true from a handler keeps
// the browser from scrolling, zooming or selecting on the stage.
#include "engine/platform/web/WebPage.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/ui/PointerInput.h"

namespace engine {
namespace {

// Fits a canvas into the page's stage and turns browser events into calls on the pointer and the
// keyboard. Layout works out one scale and one offset; they place the canvas, and ToScreen undoes
// them for mouse and touch positions, so picture and input stay aligned. The browser reaches the
// static handlers with the page object's address as user data, so the constructor registers them
// and the destructor must clear them before that address dies. Show draws an image of the size
// Layout last chose.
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

// The byte view is built anew on each call because growing the WebAssembly memory replaces
// HEAPU8.buffer and detaches older views. putImageData copies the pixels before it returns.
EM_JS(void, web_show_image, (const void* rgba, int width, int height), {
    const canvas = document.getElementById("canvas");
    if (!canvas.danceclubContext) {
        canvas.danceclubContext = canvas.getContext("2d", {alpha: false});
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.danceclubContext.putImageData(new ImageData(bytes, width, height), 0, 0);
});
// Measured from the viewport, as clientX and clientY are, so subtracting it gives a position
// within the stage.
EM_JS(double, web_stage_left, (), {
    return document.getElementById("stage").getBoundingClientRect().left;
});

EM_JS(double, web_stage_top, (), {
    return document.getElementById("stage").getBoundingClientRect().top;
});
// clang-format on

}  // namespace

WebPage::WebPage(int screenWidth, int screenHeight, PointerInput& pointer, Keyboard& keyboard)
    : screen(screenWidth, screenHeight), pointer(pointer), keyboard(keyboard) {
    // Runs before any handler is registered, so the first event already finds a valid scale and
    // offset.
    Layout();
    emscripten_set_mousedown_callback(kStage, this, true, HandleMouse);
    emscripten_set_mousemove_callback(kStage, this, true, HandleMouse);
    // Listened for on the document, so a drag that ends outside the stage still releases the
    // pointer.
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
    // A null callback removes the registered one. Presses and moves sit on the stage and releases
    // on the document, so the loop goes over both targets.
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
    // The buffer must match the current image size, which a Layout call may have changed since the
    // frame was drawn.
    web_show_image(rgba, image.x, image.y);
}

void WebPage::Layout() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(kStage, &width, &height);
    // A stage without a size would give a scale of zero, by which ToScreen divides.
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    // The tighter side decides. For a 720 x 1280 screen in a 1000 x 1280 stage the ratios are 1.39
    // and 1, so the scale is 1 and the offset (140, 0).
    scale = static_cast<float>(std::min(width / screen.x, height / screen.y));
    const glm::vec2 shown = screen * scale;
    offset = (glm::vec2(width, height) - shown) * 0.5f;
    web_place_canvas(offset.x, offset.y, shown.x, shown.y);
    // The image at the device's resolution, smaller where that would be slow to draw.
    double pixelsPerCss = emscripten_get_device_pixel_ratio();
    const double pixels = shown.x * shown.y * pixelsPerCss * pixelsPerCss;
    if (pixels > maxImagePixels) {
        // The pixel count grows with the square of the ratio, hence the root. 720 x 1280 CSS
        // pixels at ratio 2 make 3,686,400 pixels against 1,382,400 allowed; the ratio drops to
        // about 1.22 and the image becomes 881 x 1567.
        pixelsPerCss *= std::sqrt(maxImagePixels / pixels);
    }
    image = glm::max(glm::ivec2(1), glm::ivec2(glm::dvec2(shown) * pixelsPerCss));
    // Setting a canvas's size also clears it, so it stays blank until the next Show.
    emscripten_set_canvas_element_size(kCanvas, image.x, image.y);
}

glm::vec2 WebPage::ToScreen(glm::vec2 stagePoint) const {
    // With offset (140, 0) and scale 1, stage point (500, 1000) is (360, 1000) from the top and
    // (360, 280) from the bottom of a 720 x 1280 screen.
    const glm::vec2 fromTop = glm::clamp((stagePoint - offset) / scale, glm::vec2(0.0f), screen);
    return {fromTop.x, screen.y - fromTop.y};
}

void WebPage::NoteGesture() {
    if (!gestured) {
        // Set before the call and even without a handler: one installed after the first press is
        // not called.
        gestured = true;
        if (onFirstGesture) {
            onFirstGesture();
        }
    }
}

int WebPage::HandleMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    // Browsers report button 0 for plain moves as well, so moves pass this check.
    if (event->button != 0) {
        return false;
    }
    // Positions of the stage's events are relative to it; the document's release is not.
    const glm::vec2 at =
        type == EMSCRIPTEN_EVENT_MOUSEUP
            ? glm::vec2(event->clientX - web_stage_left(), event->clientY - web_stage_top())
            : glm::vec2(event->targetX, event->targetY);
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? TouchPhase::Down
                             : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? TouchPhase::Move
                                                                  : TouchPhase::Up;
    if (phase == TouchPhase::Down) {
        page.NoteGesture();
    }
    // Mouse must stay on the left of the &&, or releases would never reach the pointer. They
    // return false because they come from the whole document, where the browser's own action
    // should go on.
    return page.input.Mouse(page.pointer, phase, page.ToScreen(at)) && phase != TouchPhase::Up;
}

int WebPage::HandleTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    // A cancelled touch counts as Up, so a finger the browser takes away does not stay pressed.
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                                                                  : TouchPhase::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not change; without this a resting finger would be
        // pressed or lifted along with another.
        if (!touch.isChanged) {
            continue;
        }
        if (page.input.Finger(page.pointer, phase, touch.identifier,
                              page.ToScreen(glm::vec2(touch.targetX, touch.targetY))) &&
            phase == TouchPhase::Down) {
            page.NoteGesture();
        }
    }
    // Also stops the browser from following a touch with imitated mouse events, which would press
    // a second time.
    return true;
}

int WebPage::HandleKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& page = *static_cast<WebPage*>(data);
    // Repeats of a held key are left to the browser, so one press gives one KeyDown.
    if (type != EMSCRIPTEN_EVENT_KEYDOWN || event->repeat) {
        return false;
    }
    return InputMapping::KeyDown(page.keyboard, event->key);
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
