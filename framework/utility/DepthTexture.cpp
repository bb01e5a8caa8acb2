// The camera is its own object's, so it lives exactly as long as this component.
#include "framework/utility/DepthTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/core/Required.h"

void DepthTexture::OnStart() {
    cam = GetObject().GetComponent<engine::Camera>();
    VX::Required(cam, *this, "the camera of its object").depthTextureMode =
        engine::DepthTextureMode::Depth;
}
