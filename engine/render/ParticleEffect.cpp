// Playing follows game time, so a paused game holds its effects.
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

/// Soft discs are small: a few segments keep a puff to a hundred triangles or so.
constexpr int discSegments = 8;

}  // namespace

// Only the start time marks a play's progress, so calling this during a play rewinds it to the
// beginning, and the restart is counted too.
void ParticleEffect::Play() {
    playStart = GetServices().clock.GameTime();
    playing = true;
    ++playCount;
}

bool ParticleEffect::IsPlaying() const {
    // The end is exclusive: a play of 1 second is over at exactly 1, and one with duration 0 never
    // shows.
    return playing && GetServices().clock.GameTime() - playStart < duration;
}

void ParticleEffect::OnUpdate() {
    // The flag outlasts the play's time until this update notices, which makes the end happen once
    // per play; clearing it first keeps a later update from deactivating the object again.
    if (playing && !IsPlaying()) {
        playing = false;
        if (deactivateWhenDone) {
            GetObject().SetActive(false);
        }
    }
}

float ParticleEffect::Progress() const {
    const double elapsed = GetServices().clock.GameTime() - playStart;
    // A duration of zero counts as finished, which also avoids dividing by it.
    return duration > 0.0f ? std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) : 1.0f;
}

// Nothing is stored per disc: position, size and fade are all worked out from the progress, so the
// same game time gives the same picture.
void ParticleEffect::Draw(Painter& painter, const WorldView& view) {
    if (!IsPlaying()) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    const std::optional<glm::vec2> center = view.ToScreen(position);
    if (!center) {
        return;
    }
    const glm::vec3 scale = GetTransform().LossyScale();
    // The largest axis scales everything, so an unevenly scaled object still gets round discs.
    const float pixels = view.PixelsPerUnit(position) * std::max({scale.x, scale.y, scale.z});
    const float progress = Progress();
    const float ring = spread * pixels * Evaluate(Ease::OutQuad, progress);
    // Discs shrink to half their radius: 0.14 units at the start, 0.07 at the end.
    const float size = particleSize * pixels * (1.0f - 0.5f * progress);
    glm::vec4 inner = color;
    // An alpha of 0.9 is down to 0.45 halfway through; the rim keeps the same colour at zero
    // alpha, so each disc softens outwards without changing hue.
    inner.a *= 1.0f - progress;
    glm::vec4 outer = inner;
    outer.a = 0.0f;
    TriangleBatch& batch = painter.Scratch();
    glm::vec2 outline[discSegments];
    for (int i = 0; i < particles; ++i) {
        // The ring turns a little as it spreads, so the puff swirls.
        const float angle =
            2.0f * std::numbers::pi_v<float> *
            (static_cast<float>(i) / static_cast<float>(particles) + 0.1f * progress);
        // Ten discs stand 36 degrees apart, and over a whole play the ring turns by a tenth of a
        // circle, another 36 degrees.
        const glm::vec2 disc = *center + ring * glm::vec2(std::cos(angle), std::sin(angle));
        batch.AddFan(disc,
                     TriangleBatch::EllipsePoints(disc, glm::vec2(size), discSegments, outline),
                     inner, outer);
    }
    // The batch is the painter's shared scratch, so the discs are sent out before anyone else uses
    // it.
    batch.Flush(painter);
}

void ParticleEffect::Describe(Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("duration", duration);
    fields.Add("deactivateWhenDone", deactivateWhenDone);
    fields.Add("color", color);
    fields.Add("particles", particles);
    fields.Add("spread", spread);
    fields.Add("particleSize", particleSize);
    // Both bounds are allowed: 1 and 64 pass, 0 and 65 throw.
    fields.Validate([this] {
        if (particles < 1 || particles > maxParticles) {
            throw std::invalid_argument("particles must be 1 ... " + std::to_string(maxParticles));
        }
    });
}

}  // namespace engine
