// VXDebuggerProgress: a debug progress bar, a slider with an optional title.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class VXDebuggerProgress : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> title;

    /// The title reads "<objectName> :" and is shown only with `showTitle`.
    void Setup(const std::string& objectName, float maxValue, float value, bool showTitle);
    void SetValue(float value);
    void SetMaxValue(float maxValue);

    void Describe(engine::Fields& fields) override;
};
