// Fonts through SDL2_ttf, opened lazily; lines rendered blended in white so that one
// texture serves every colour through the texture's colour and alpha modulation.
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                      "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

void InitOnce() {
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("cannot start the font library: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    (void)ready;
}

}  // namespace

TextCache::TextCache(std::filesystem::path fontFolder, std::size_t capacity)
    : fontFolder(std::move(fontFolder)), capacity(capacity) {
    InitOnce();
    byKey.reserve(capacity + 1);
}

TextCache::~TextCache() {
    for (Entry& entry : lines) {
        Free(entry.line);
    }
    if (TTF_WasInit()) {
        for (auto& [size, font] : fonts) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
    }
}

TextCache& TextCache::Shared() {
    static TextCache shared("/usr/share/fonts/truetype/dejavu");
    return shared;
}

TextCache::Line TextCache::Find(SDL_Renderer* renderer, std::string_view text, int pixelSize,
                                FontStyle style) {
    if (text.empty() || pixelSize < 1 || !TTF_WasInit()) {
        return {};
    }
    MakeKey(renderer, text, pixelSize, style);
    if (const auto found = byKey.find(key); found != byKey.end()) {
        lines.splice(lines.begin(), lines, found->second);
        return found->second->line;
    }
    TTF_Font* font = FontFor(pixelSize, style);
    if (!font) {
        return {};
    }
    const std::string terminated(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, terminated.c_str(), {255, 255, 255, 255});
    if (!surface) {
        return {};
    }
    Line line{nullptr, nullptr, surface->w, surface->h};
    if (renderer) {
        line.texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!line.texture) {
            return {};
        }
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    } else {
        line.surface = surface;
    }
    lines.push_front({key, renderer, line});
    byKey.emplace(key, lines.begin());
    if (lines.size() > capacity) {
        Erase(std::prev(lines.end()));
    }
    return line;
}

void TextCache::Forget(SDL_Renderer* renderer) {
    for (auto entry = lines.begin(); entry != lines.end();) {
        const auto next = std::next(entry);
        if (entry->renderer == renderer) {
            Erase(entry);
        }
        entry = next;
    }
}

TTF_Font* TextCache::FontFor(int pixelSize, FontStyle style) {
    const auto [found, added] = fonts.try_emplace({pixelSize, style}, nullptr);
    if (added) {
        const int index = static_cast<int>(style);
        const std::filesystem::path file = fontFolder / kFontFiles[index];
        found->second = TTF_OpenFont(file.c_str(), pixelSize);
        if (!found->second && !warned[index]) {
            warned[index] = true;
            Log::Warning("cannot open the font " + file.string() + ": " + TTF_GetError() +
                         "; its texts are not drawn");
        }
    }
    return found->second;
}

void TextCache::MakeKey(SDL_Renderer* renderer, std::string_view text, int pixelSize,
                        FontStyle style) {
    // Text may hold any byte but a NUL, so one NUL ends it and the rest is fixed-size.
    key.assign(text);
    key.push_back('\0');
    const auto append = [this](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    append(renderer);
    append(pixelSize);
    append(style);
}

void TextCache::Free(const Line& line) {
    if (line.texture) {
        SDL_DestroyTexture(line.texture);
    }
    if (line.surface) {
        SDL_FreeSurface(line.surface);
    }
}

void TextCache::Erase(std::list<Entry>::iterator entry) {
    Free(entry->line);
    byKey.erase(entry->key);
    lines.erase(entry);
}

}  // namespace engine
