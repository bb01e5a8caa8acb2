// Lines rasterized by our own font code and kept white, so that one image serves
// every colour through the painter's tint; fonts are read when first drawn with.
#include "engine/render/TextCache.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"

namespace engine {
namespace {

// FaceFor indexes this by the numeric value of a FontStyle, so the order must follow the
// enumerators.
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                      "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

}  // namespace

TextCache::TextCache(std::filesystem::path fontFolder, std::size_t capacity)
    : fontFolder(std::move(fontFolder)), capacity(capacity) {
    // Find adds a line before it evicts one, so the map briefly holds capacity + 1 entries;
    // reserving that many avoids rehashing.
    byKey.reserve(capacity + 1);
}

TextCache::~TextCache() {
    // Erase hands each texture back to its device, so a device that goes before the cache must be
    // passed to Forget first.
    while (!lines.empty()) {
        Erase(lines.begin());
    }
}

TextCache::Line TextCache::Find(TextTextures* device, std::string_view text, int pixelSize,
                                FontStyle style) {
    if (text.empty() || pixelSize < 1) {
        return {};
    }
    // Leaves the result in the member `key`, which the lookup and the insertion below both read.
    MakeKey(device, text, pixelSize, style);
    if (const auto found = byKey.find(key); found != byKey.end()) {
        // Splicing relinks the node without invalidating iterators, so the one stored in byKey
        // stays good.
        lines.splice(lines.begin(), lines, found->second);
        return found->second->line;
    }
    const FontFace* face = FaceFor(style);
    if (!face) {
        return {};
    }
    const FontFace::Coverage coverage = face->Render(text, pixelSize);
    if (coverage.alpha.empty()) {
        return {};
    }
    auto image = std::make_unique<Image>();
    image->pixels.resize(coverage.alpha.size());
    for (std::size_t i = 0; i < coverage.alpha.size(); ++i) {
        // Coverage becomes the top byte over white: 128 gives 0x80FFFFFF.
        image->pixels[i] = 0x00FFFFFFu | static_cast<std::uint32_t>(coverage.alpha[i]) << 24;
    }
    image->surface = {image->pixels.data(), coverage.width, coverage.height, coverage.width * 4};
    // The surface lives in the heap Image, so this pointer still holds after the unique_ptr moves
    // into the entry.
    Line line{nullptr, &image->surface, coverage.width, coverage.height};
    if (device) {
        line.texture = device->Make(image->surface);
        if (!line.texture) {
            // Nothing is stored on failure, so the next Find renders the line and asks the device
            // again.
            return {};
        }
        // The device keeps its own copy.
        line.surface = nullptr;
        image.reset();
    }
    lines.push_front({key, device, std::move(image), line});
    byKey.emplace(key, lines.begin());
    if (lines.size() > capacity) {
        Erase(std::prev(lines.end()));
    }
    return line;
}

void TextCache::Forget(TextTextures* device) {
    for (auto entry = lines.begin(); entry != lines.end();) {
        // Taken first, because Erase invalidates `entry`.
        const auto next = std::next(entry);
        if (entry->device == device) {
            Erase(entry);
        }
        entry = next;
    }
}

const FontFace* TextCache::FaceFor(FontStyle style) {
    // The null stays in the map when reading fails, so a style's file is tried, and warned about,
    // only once.
    const auto [found, added] = faces.try_emplace(style, nullptr);
    if (added) {
        const std::filesystem::path file = fontFolder / kFontFiles[static_cast<int>(style)];
        try {
            found->second = std::make_unique<FontFace>(file);
        } catch (const std::runtime_error& error) {
            Log::Warning("cannot open the font " + std::string(error.what()) +
                         "; its texts are not drawn");
        }
    }
    return found->second.get();
}

void TextCache::MakeKey(TextTextures* device, std::string_view text, int pixelSize,
                        FontStyle style) {
    // Text may hold any byte but a NUL, so one NUL ends it and the rest is fixed-size.
    key.assign(text);
    key.push_back('\0');
    const auto append = [this](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    // The pointer's own bytes keep each device's lines apart from the others' and from the
    // software painter's, whose device is null.
    append(device);
    append(pixelSize);
    append(style);
}

void TextCache::Erase(std::list<Entry>::iterator entry) {
    if (entry->device && entry->line.texture) {
        entry->device->Free(entry->line.texture);
    }
    // The map goes first: the key passed here lives in the list node that the next line destroys.
    byKey.erase(entry->key);
    lines.erase(entry);
}

}  // namespace engine
