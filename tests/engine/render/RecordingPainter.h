// A painter that keeps what it was asked to draw, so tests can ask where shapes and
// texts of a colour went without rasterizing anything.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Painter.h"

namespace engine::test {

class RecordingPainter : public Painter {
  public:
    struct DrawnText {
        std::string text;
        Rect box;
        int pixelSize;
        glm::vec4 color;
    };

    explicit RecordingPainter(glm::ivec2 size = {720, 1280}) : size(size) {}

    glm::ivec2 Size() const override { return size; }
    void Clear(const glm::vec4& color) override {
        cleared = color;
        vertices.clear();
        texts.clear();
    }
    void FillTriangles(std::span<const PaintVertex> drawn) override {
        vertices.insert(vertices.end(), drawn.begin(), drawn.end());
    }
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle, TextAlignment,
                  const glm::vec4& color) override {
        texts.push_back({std::string(text), box, pixelSize, color});
    }

    /// The bounds of every vertex drawn in `color` (within a small tolerance per channel); an
    /// empty rectangle at the origin when there is none.
    Rect BoundsOf(const glm::vec4& color) const {
        bool any = false;
        glm::vec2 min(0.0f);
        glm::vec2 max(0.0f);
        for (const PaintVertex& vertex : vertices) {
            if (!SameColor(vertex.color, color)) {
                continue;
            }
            min = any ? glm::min(min, vertex.position) : vertex.position;
            max = any ? glm::max(max, vertex.position) : vertex.position;
            any = true;
        }
        return {min, max - min};
    }

    static bool SameColor(const glm::vec4& a, const glm::vec4& b) {
        constexpr float tolerance = 0.004f;
        for (int channel = 0; channel < 4; ++channel) {
            if (std::abs(a[channel] - b[channel]) > tolerance) {
                return false;
            }
        }
        return true;
    }

    std::vector<PaintVertex> vertices;
    std::vector<DrawnText> texts;
    glm::vec4 cleared{0.0f};

  private:
    glm::ivec2 size;
};

}  // namespace engine::test
