// The ghosts are plain figures copied from the merged dancers, children of this object;
// the merged dancers themselves are back in their pool at once, as before.
#include "game/feedback/MergeSlide.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "game/feedback/MilestoneLabel.h"
#include "game/figures/DancerFigure.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"
#include "game/floor/MergeData.h"

namespace Game {

// Finding no active MergeSlide leaves `result` untouched, so it simply stands at its full size
// with no slide.
void MergeSlide::Show(engine::Engine& engine, const MergeData& merge, Dancer& result) {
    if (MergeSlide* slide = engine.FindFirstActive<MergeSlide>()) {
        slide->Play(merge, result);
    }
}

// Ghosts take 0.3 s to reach the merge point while `result` is held at scale zero; the delayed pop
// then grows it for 0.25 s, so the whole show ends 0.55 s after the merge.
void MergeSlide::Play(const MergeData& merge, Dancer& result) {
    // A pop still running is ended at its full size first, so a quick second merge never
    // leaves a dancer shrunk.
    popTween.Kill(true);
    engine::Transform& grown = result.GetTransform();
    // Read after the old pop has ended and before the scale is zeroed below: this is the size the
    // new pop grows back to.
    const glm::vec3 size = grown.LocalScale();
    const glm::vec3 target = grown.Position();
    for (const engine::Ref<Dancer>& merged : merge.mergedDancers) {
        if (merged) {
            MakeGhost(*merged, target);
        }
    }
    // The level is stored as reached at once, though its label waits for the pop to end.
    const bool milestone = FirstTimeAt(result.DancerLevel(), result);
    grown.SetLocalScale(glm::vec3(0.0f));
    ++running;
    const bool still = GetEngine().Tweens().ReducedMotion();
    const engine::Ref<Dancer> shown = &result;
    popTween = GetEngine()
                   .Tweens()
                   .Scale(grown, size, popSeconds)
                   .SetDelay(slideSeconds)
                   .SetEase(still ? engine::Ease::Linear : engine::Ease::OutBack)
                   .OnComplete([this, shown, milestone] {
                       // Balances the increment in Play, so the count covers the slide and the pop
                       // together.
                       --running;
                       // The dancer may be gone by now, so the reference is checked before the
                       // label is asked for.
                       if (milestone && shown) {
                           MilestoneLabel::Show(GetEngine(), *shown);
                       }
                   })
                   .SetLink(*this);
}

void MergeSlide::MakeGhost(const Dancer& merged, const glm::vec3& target) {
    // The merged dancers are already off the floor, so the search has to find figures that are
    // inactive too. A dancer without a figure gets no ghost.
    const DancerFigure* figure = merged.GetObject().GetComponentInChildren<DancerFigure>(true);
    if (!figure) {
        return;
    }
    auto object = std::make_unique<engine::SceneObject>("MergeGhost");
    DancerFigure& ghost = object->AddComponent<DancerFigure>();
    ghost.color = figure->color;
    ghost.skinColor = figure->skinColor;
    ghost.hairColor = figure->hairColor;
    ghost.height = figure->height;
    ghost.level = figure->level;
    const engine::Transform& from = figure->GetTransform();
    // The parent takes ownership here and `object` is empty afterwards; only the returned
    // reference may be used.
    engine::SceneObject& added = GetObject().AddChild(std::move(object));
    engine::Transform& transform = added.GetTransform();
    transform.SetPosition(from.Position());
    transform.SetRotation(from.Rotation());
    transform.SetLocalScale(from.LossyScale());
    // Under reduced motion the ghost stays where its dancer stood for the same time and then
    // disappears.
    const bool still = GetEngine().Tweens().ReducedMotion();
    const engine::Ref<engine::SceneObject> copy = &added;
    tweens.push_back(GetEngine()
                         .Tweens()
                         .Move(transform, still ? from.Position() : target, slideSeconds)
                         .SetEase(engine::Ease::InQuad)
                         .OnComplete([this, copy] {
                             if (engine::SceneObject* done = copy.Get()) {
                                 GetEngine().Destroy(*done);
                             }
                         })
                         .SetLink(*this));
    // Finished slides are dropped whenever a ghost is added, so the list doesn't grow with each
    // merge.
    std::erase_if(tweens, [](const engine::Tween& tween) { return !tween.IsActive(); });
}

// With no key and others on the floor at levels 1 and 2, a result of level 3 beats 2, is stored
// and returns true; the next level 3 finds 3 stored and returns false. Level 1 never counts, as
// the search starts from 1.
bool MergeSlide::FirstTimeAt(int level, const Dancer& result) {
    engine::PreferenceStore& store = GetEngine().Preferences();
    int highest = 1;
    if (store.HasKey(highestLevelKey)) {
        highest = store.GetInt(highestLevelKey);
    } else {
        // A save from before the key counts what its floor already shows as reached.
        for (const engine::Ref<Dancer>& dancer : Level::Active(GetEngine()).Dancers().Dancers()) {
            // The result already stands at the new level; counting it would make `level <=
            // highest` true and hide the milestone.
            if (dancer && dancer.Get() != &result) {
                highest = std::max(highest, dancer->DancerLevel());
            }
        }
    }
    if (level <= highest) {
        return false;
    }
    store.SetInt(highestLevelKey, level);
    return true;
}

// Tweens are ended at their final values, not just stopped, so no dancer is left at scale zero.
void MergeSlide::OnDisable() {
    popTween.Kill(true);
    for (engine::Tween& tween : tweens) {
        tween.Kill(true);
    }
    tweens.clear();
}

}  // namespace Game
