// The canvas's data-file fields and its place on the UI's list of canvases.
#include "engine/ui/Canvas.h"

#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/ui/UserInterface.h"

namespace engine {

void Canvas::Describe(Fields& fields) {
    fields.Add("sortOrder", sortOrder);
}

void Canvas::OnEnable() {
    GetServices().ui.Targets().Add(*this);
}

void Canvas::OnDisable() {
    GetServices().ui.Targets().Remove(*this);
}

}  // namespace engine
