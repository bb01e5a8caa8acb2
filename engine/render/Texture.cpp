// A texture without a positive size could never be drawn: it is refused when made or
// loaded rather than when the renderer first meets it.
#include "engine/render/Texture.h"

#include <stdexcept>
#include <utility>

#include "engine/data/Fields.h"

namespace engine {
namespace {

bool ValidSize(int width, int height) {
    return width > 0 && height > 0;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Texture::Texture(int width, int height, std::string source)
    : width(width), height(height), source(std::move(source)) {
    if (!ValidSize(width, height)) {
        throw std::invalid_argument("Texture: a size of " + SizeText(width, height) +
                                    " pixels; both must be positive");
    }
}

void Texture::Describe(Fields& fields) {
    fields.Add("width", width);
    fields.Add("height", height);
    fields.Add("source", source);
    if (!ValidSize(width, height)) {
        throw fields.Context().Error("a size of " + SizeText(width, height) +
                                     " pixels; \"width\" and \"height\" must both be positive");
    }
}

}  // namespace engine
