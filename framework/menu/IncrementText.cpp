// The count runs independently of the time scale, like the rest of the interface's motion.
#include "framework/menu/IncrementText.h"

#include <charconv>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "framework/core/Required.h"

void IncrementText::Describe(engine::Fields& fields) {
    fields.Add("myText", myText);
    fields.Add("duration", duration);
    fields.Add("ease", ease);
    fields.Add("before", before);
    fields.Add("after", after);
}

void IncrementText::SetValue(float from, float to) {
    VX::Required(myText, *this, "myText");
    incrementTween.Kill();
    value = from;
    incrementTween =
        GetEngine()
            .Tweens()
            .To<float>([this] { return value; }, [this](float next) { Write(next); }, to, duration)
            .SetEase(ease)
            .SetUpdate(true)
            .SetLink(*this);
}

void IncrementText::Write(float next) {
    value = next;
    engine::Text* text = myText.Get();
    if (!text) {
        return;
    }
    // Adding zero turns a truncated -0 into 0, as an integer conversion would.
    const double whole = std::trunc(static_cast<double>(next)) + 0.0;
    char digits[64];
    const auto printed =
        std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    std::string line = before;
    line.append(digits, printed.ptr);
    line += after;
    text->SetText(std::move(line));
}
