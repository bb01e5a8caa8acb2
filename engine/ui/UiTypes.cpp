// The names data files use for the engine's UI components.
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Registers eight component classes, each under a string equal to its class name. Data refers to
// the string, not to the class, so renaming a class must leave its string alone unless the data
// changes too. A new UI component needs a line here to get a name.
void RegisterUiTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<RectTransform>("RectTransform");
    registry.RegisterComponent<CanvasGroup>("CanvasGroup");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Toggle>("Toggle");
    registry.RegisterComponent<Slider>("Slider");
}

}  // namespace engine
