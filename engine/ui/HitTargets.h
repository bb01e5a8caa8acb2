// What a press can hit, kept by the UI as it comes and goes: the live graphics that
// are raycast targets, and the live canvases and canvas groups that decide whether
// and in what order they are hit. A press tests only the targets' rectangles, so it
// costs the same however many other objects the scenes hold.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class SceneManager;
class SceneObject;

class HitTargets {
  public:
    HitTargets();
    HitTargets(const HitTargets&) = delete;
    HitTargets& operator=(const HitTargets&) = delete;

    /// A graphic lists itself while it is live and a raycast target.
    void Add(const Graphic& graphic) { Insert(targets, &graphic); }
    void Remove(const Graphic& graphic) { Erase(targets, &graphic); }
    /// A canvas and a canvas group list themselves while live.
    void Add(const Canvas& canvas) { Insert(canvases, &canvas); }
    void Remove(const Canvas& canvas) { Erase(canvases, &canvas); }
    void Add(const CanvasGroup& group) { Insert(groups, &group); }
    void Remove(const CanvasGroup& group) { Erase(groups, &group); }

    std::size_t TargetCount() const { return targets.size(); }

    /// The object of the top-most target whose screen rectangle holds `point`, or null (see
    /// UserInterface::Raycast for which targets count and which is top-most).
    SceneObject* Raycast(glm::vec2 point, const SceneManager& scenes) const;

  private:
    template <class T>
    static void Insert(std::vector<const T*>& list, const T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <class T>
    static void Erase(std::vector<const T*>& list, const T* item) {
        std::erase(list, item);
    }

    /// The outermost live canvas over `object` (itself included), or null when a canvas group
    /// there stops raycasts or there is no canvas.
    const Canvas* CanvasCatching(const SceneObject& object) const;
    bool HasCanvas(const SceneObject& object) const;
    bool StopsRaycasts(const SceneObject& object) const;

    std::vector<const Graphic*> targets;
    std::vector<const Canvas*> canvases;
    std::vector<const CanvasGroup*> groups;
};

}  // namespace engine
