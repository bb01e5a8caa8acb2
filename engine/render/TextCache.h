// The UI font at every size and style it is asked for, and the strings drawn with it
// kept white, as textures per renderer or as surfaces for the software painter, so a
// label that does not change is rendered once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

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
        /// Owned by the cache; valid until the next Find or Forget. A line found for a renderer
        /// has a texture, one found for none a surface (ARGB8888, the text in its alpha).
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        int width = 0;
        int height = 0;
    };
    /// `text` (UTF-8) rendered in white for `renderer`, or for the software painter when it is
    /// null; an empty line when there is nothing to draw: empty text, a size below 1, or a font
    /// file that cannot be opened (logged once).
    Line Find(SDL_Renderer* renderer, std::string_view text, int pixelSize, FontStyle style);
    /// Drops the textures made for `renderer`, before it is destroyed.
    void Forget(SDL_Renderer* renderer);

    std::size_t Count() const { return lines.size(); }

  private:
    struct Entry {
        std::string key;
        SDL_Renderer* renderer;
        Line line;
    };

    TTF_Font* FontFor(int pixelSize, FontStyle style);
    void MakeKey(SDL_Renderer* renderer, std::string_view text, int pixelSize, FontStyle style);
    static void Free(const Line& line);
    void Erase(std::list<Entry>::iterator entry);

    std::filesystem::path fontFolder;
    std::size_t capacity;
    /// Null for a size and style whose file could not be opened.
    std::map<std::pair<int, FontStyle>, TTF_Font*> fonts;
    bool warned[4] = {};
    /// Most recently drawn first.
    std::list<Entry> lines;
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    /// Reused for every lookup, so a hit allocates nothing.
    std::string key;
};

}  // namespace engine
