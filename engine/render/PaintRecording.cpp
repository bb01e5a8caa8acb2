// Commands hold their numbers by value and point into shared buffers for vertices and
// characters, so that a recording of a steady frame reuses its capacity and a
// comparison is a walk over three arrays.
#include "engine/render/PaintRecording.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {

// Turns painter calls into a flat list of commands instead of pixels. Each drawing call appends
// one command; triangles and texts also append their data to a shared buffer, and the command
// keeps the offset and length of its slice. Replay walks the list and makes the same calls on
// another painter, while the equality operator compares two recordings. Start has to come before
// each new drawing, or its commands land behind the previous ones.
void PaintRecording::Start(glm::ivec2 drawn) {
    size = drawn;
    commands.clear();
    vertices.clear();
    characters.clear();
}

void PaintRecording::Swap(PaintRecording& other) {
    std::swap(size, other.size);
    commands.swap(other.commands);
    vertices.swap(other.vertices);
    characters.swap(other.characters);
}

void PaintRecording::Assign(const PaintRecording& other) {
    size = other.size;
    commands = other.commands;
    vertices = other.vertices;
    characters = other.characters;
}

void PaintRecording::Clear(const glm::vec4& color) {
    // Recorded like any other call: earlier commands stay in the list, since only Start empties
    // it. Members a kind doesn't use keep their defaults, so they can't make two equal calls
    // compare as different.
    Add({.kind = Kind::Clear, .color = color});
}

void PaintRecording::FillTriangles(std::span<const PaintVertex> drawn) {
    // The command goes in before the vertices do, because `first` has to be the buffer's length
    // without them. An offset also survives the buffer's reallocation, which a pointer would not.
    Add({.kind = Kind::Triangles,
         .color = glm::vec4(0.0f),
         .first = vertices.size(),
         .count = drawn.size()});
    vertices.insert(vertices.end(), drawn.begin(), drawn.end());
}

void PaintRecording::FillRect(const Rect& rect, const glm::vec4& color) {
    Add({.kind = Kind::Rect, .color = color, .shape = {rect.position, rect.size}});
}

void PaintRecording::FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                                 int segments) {
    // Nothing is filtered here: an ellipse with a zero radius is kept too, and the painter
    // replayed into decides what to do with it.
    Add({.kind = Kind::Ellipse, .color = color, .shape = {center, radii}, .number = segments});
}

void PaintRecording::FillGlow(glm::vec2 center, float radius, const glm::vec4& color,
                              int segments) {
    Add({.kind = Kind::Glow,
         .color = color,
         .shape = {center, glm::vec2(0.0f)},
         .radius = radius,
         .number = segments});
}

void PaintRecording::FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) {
    Add({.kind = Kind::RoundedRect,
         .color = color,
         .shape = {rect.position, rect.size},
         .radius = radius});
}

void PaintRecording::DrawText(std::string_view text, const Rect& box, int pixelSize,
                              FontStyle style, TextAlignment alignment, const glm::vec4& color) {
    // With "OK" and then "Menu" drawn after Start, the first command holds first 0 and count 2,
    // the second first 2 and count 4. An empty text gets a command with count 0.
    Add({.kind = Kind::Text,
         .color = color,
         .shape = {box.position, box.size},
         .number = pixelSize,
         .first = characters.size(),
         .count = text.size(),
         .style = style,
         .alignment = alignment});
    characters.append(text);
}

// `target` must not be this recording, as its calls would append to the list being walked.
void PaintRecording::Replay(Painter& target) const {
    for (const Command& command : commands) {
        // `shape` is unpacked in both readings before the kind is known; for an ellipse, rect.size
        // therefore holds the radii.
        const Rect rect{glm::vec2(command.shape), glm::vec2(command.shape.z, command.shape.w)};
        const glm::vec2 center(command.shape);
        switch (command.kind) {
            case Kind::Clear:
                target.Clear(command.color);
                break;
            case Kind::Triangles:
                target.FillTriangles(
                    std::span<const PaintVertex>(vertices).subspan(command.first, command.count));
                break;
            case Kind::Rect:
                target.FillRect(rect, command.color);
                break;
            case Kind::Ellipse:
                target.FillEllipse(center, rect.size, command.color, command.number);
                break;
            case Kind::Glow:
                target.FillGlow(center, command.radius, command.color, command.number);
                break;
            case Kind::RoundedRect:
                target.FillRoundedRect(rect, command.radius, command.color);
                break;
            case Kind::Text:
                target.DrawText(std::string_view(characters).substr(command.first, command.count),
                                rect, command.number, command.style, command.alignment,
                                command.color);
                break;
        }
    }
}

bool PaintRecording::operator==(const PaintRecording& other) const {
    const auto sameVertex = [](const PaintVertex& a, const PaintVertex& b) {
        return a.position == b.position && a.color == b.color;
    };
    // Offsets and counts are part of each command, so the same characters split differently don't
    // match: "ab", "c" and "a", "bc" both store "abc", but with counts 2, 1 and 1, 2. Floats are
    // compared exactly.
    return size == other.size && commands == other.commands && characters == other.characters &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(),
                      other.vertices.end(), sameVertex);
}

}  // namespace engine
