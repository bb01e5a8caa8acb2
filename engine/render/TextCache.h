// The UI font at every size and style it is asked for, and the strings drawn with it
// kept white, as images for the software painter and, for a painter that draws on a
// device, as that device's textures, so a label that does not change is rendered once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/PixelSurface.h"
#include "engine/ui/Text.h"

struct SDL_Texture;

namespace engine {

class FontFace;

/// Where a painter that draws on a device keeps its copies of the lines.
class TextTextures {
  public:
    TextTextures() = default;
    virtual ~TextTextures() = default;
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// The device's copy of `line`; null when it cannot be made.
    virtual SDL_Texture* Make(const PixelSurface& line) = 0;
    virtual void Free(SDL_Texture* texture) = 0;
};

class TextCache {
  public:
    /// The font files read from `fontFolder`; `capacity` strings are kept, the least recently
    /// drawn one giving way to a new one.
    explicit TextCache(std::filesystem::path fontFolder, std::size_t capacity = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The one cache of the process, reading the system's DejaVu Sans.
    static TextCache& Shared();

    struct Line {
        /// Owned by the cache; valid until the next Find or Forget. A line found for a device
        /// has its texture, one found for none its image (ARGB8888, the text in its alpha).
        SDL_Texture* texture = nullptr;
        const PixelSurface* surface = nullptr;
        int width = 0;
        int height = 0;
    };
    /// `text` (UTF-8) rendered in white for `device`, or for the software painter when it is
    /// null; an empty line when there is nothing to draw: empty text, a size below 1, or a font
    /// file that cannot be read (logged once).
    Line Find(TextTextures* device, std::string_view text, int pixelSize, FontStyle style);
    /// Drops the textures made by `device`, before it goes.
    void Forget(TextTextures* device);

    std::size_t Count() const { return lines.size(); }
    /// The font of `style`, read when first asked for; null when its file cannot be read
    /// (logged once).
    const FontFace* FaceFor(FontStyle style);

  private:
    struct Image {
        std::vector<std::uint32_t> pixels;
        PixelSurface surface;
    };
    struct Entry {
        std::string key;
        TextTextures* device;
        std::unique_ptr<Image> image;
        Line line;
    };

    void MakeKey(TextTextures* device, std::string_view text, int pixelSize, FontStyle style);
    void Erase(std::list<Entry>::iterator entry);

    std::filesystem::path fontFolder;
    std::size_t capacity;
    /// Null for a style whose file could not be read.
    std::map<FontStyle, std::unique_ptr<FontFace>> faces;
    /// Most recently drawn first.
    std::list<Entry> lines;
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    /// Reused for every lookup, so a hit allocates nothing.
    std::string key;
};

}  // namespace engine
