// Writes clips of the data folder as WAV files for listening: each is made as the
// game makes it at first play, and one line per clip gives its length, how long it
// took to make and its peak.
//
//   render_music DATA_DIR OUT_DIR NAME...
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/MusicTrack.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"

namespace {

/// The clip's frames as floats, whichever way it stores them.
std::vector<float> FloatsOf(const engine::AudioClip& clip) {
    // A track has to be asked through its own type, so the cast is tried first; other clips answer
    // through the base class. The caller gets a vector of its own either way.
    if (const auto* track = dynamic_cast<const engine::MusicTrack*>(&clip)) {
        return track->Samples();
    }
    return clip.Samples();
}

void WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    SF_INFO info{};
    info.samplerate = engine::audioSampleRate;
    info.channels = static_cast<int>(engine::audioChannels);
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks for the library's last
        // open error.
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    const auto frames = static_cast<sf_count_t>(clip.FrameCount());
    // Counts frames, not single floats: each frame takes one float per channel, so the vector must
    // hold frames times channels values.
    const sf_count_t written = sf_writef_float(file, FloatsOf(clip).data(), frames);
    // Closed before the count is checked, so the file is not left open when a short write throws.
    sf_close(file);
    if (written != frames) {
        throw std::runtime_error("cannot write all of " + path.string());
    }
}

double PeakDbfs(const engine::AudioClip& clip) {
    float peak = 0;
    for (float sample : FloatsOf(clip)) {
        peak = std::max(peak, std::abs(sample));
    }
    // Full scale is 1.0, which gives 0 dB; a peak of 0.5 gives about -6.02. A silent or empty clip
    // gives minus infinity.
    return 20.0 * std::log10(peak);
}

}  // namespace

int main(int argc, char** argv) {
    // The program's name, two folders and at least one clip name make four.
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_music DATA_DIR OUT_DIR NAME...\n");
        return 2;
    }
    try {
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        // Declared before the engine, so it is destroyed after the engine and the loader the
        // engine owns.
        engine::TypeRegistry types;
        engine::RegisterEngineTypes(types);
        engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
        engine.Assets().SetSource(std::make_unique<engine::DataLoader>(argv[1], types));
        for (int i = 3; i < argc; ++i) {
            auto& clip = engine.Assets().Load<engine::AudioClip>(argv[i]);
            // The clock spans Prepare alone; loading the clip's data and writing the WAV are left
            // out of the printed time.
            const auto start = std::chrono::steady_clock::now();
            clip.Prepare();
            const std::chrono::duration<double, std::milli> made =
                std::chrono::steady_clock::now() - start;
            // The clip's name becomes the file name, so MusicDance1 ends up as MusicDance1.wav in
            // OUT_DIR, replacing a file already there.
            const std::filesystem::path path = out / (std::string(argv[i]) + ".wav");
            WriteWav(path, clip);
            std::printf("%-12s %6.2f s  made in %6.1f ms  peak %6.2f dBFS  %s\n", argv[i],
                        clip.Length(), made.count(), PeakDbfs(clip), path.c_str());
        }
    } catch (const std::exception& error) {
        // The first failure ends the run: later names are not tried, while WAV files already
        // finished stay. Exit status 1 tells this from the 2 of a usage error.
        std::fprintf(stderr, "render_music: %s\n", error.what());
        return 1;
    }
    return 0;
}
