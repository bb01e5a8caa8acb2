// A painter that draws nothing and keeps what it was asked to draw, in order, so that
// the drawing can be compared with another one and played into a real painter later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class PaintRecording : public Painter {
  public:
    /// Records for a painter of `size`, which is what Size() answers.
    void Start(glm::ivec2 size);

    glm::ivec2 Size() const override { return size; }
    void Clear(const glm::vec4& color) override;
    void FillTriangles(std::span<const PaintVertex> vertices) override;
    void FillRect(const Rect& rect, const glm::vec4& color) override;
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                     int segments) override;
    void FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int segments) override;
    void FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) override;
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                  TextAlignment alignment, const glm::vec4& color) override;

    /// Takes over `other`'s drawing and gives it this one, allocating nothing.
    void Swap(PaintRecording& other);
    /// Becomes a copy of `other`, in the room it already has where that suffices.
    void Assign(const PaintRecording& other);

    /// Draws what was recorded into `target`, in the order it was asked for.
    void Replay(Painter& target) const;

    /// The same calls with the same arguments for a painter of the same size.
    bool operator==(const PaintRecording& other) const;

  private:
    enum class Kind : std::uint8_t { Clear, Triangles, Rect, Ellipse, Glow, RoundedRect, Text };

    /// One call; which members matter depends on the kind.
    struct Command {
        Kind kind;
        glm::vec4 color;
        /// A rectangle's position and size, or an ellipse's centre and radii.
        glm::vec4 shape{0.0f};
        float radius = 0.0f;
        int number = 0;
        /// Triangles and texts: where their vertices or characters start and how many.
        std::size_t first = 0;
        std::size_t count = 0;
        FontStyle style = FontStyle::Normal;
        TextAlignment alignment = TextAlignment::MiddleCenter;

        bool operator==(const Command&) const = default;
    };

    void Add(const Command& command) { commands.push_back(command); }

    glm::ivec2 size{0};
    std::vector<Command> commands;
    std::vector<PaintVertex> vertices;
    std::string characters;
};

}  // namespace engine
