// The fields are checked when the file is read, so that a mistake in a track names
// its file at start-up instead of failing when the dance is first chosen.
#include "engine/audio/MusicTrack.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/TrackBuilder.h"
#include "engine/audio/TrackSynth.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Turns a failed check into std::invalid_argument; `what` completes the message after the shared
// prefix.
void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("music track: " + what);
    }
}

}  // namespace

void MusicTrack::Validate() const {
    // Written as what must hold, so a NaN tempo fails too. It comes before the length check, which
    // divides by the tempo.
    Require(tempo > 0 && tempo <= maxTempo,
            "tempo must lie above 0 and at most 400 beats per minute");
    Require(bars >= 1, "bars must be at least 1");
    // Length in seconds: 8 bars at 120 beats per minute give 8 * 4 * 60 / 120 = 16.
    Require(bars * beatsPerBar * 60.0 / tempo <= maxLength,
            "bars at this tempo last longer than 60 s");
    // Called only for its exception on an unknown name; the tonic it returns is dropped.
    TonicFromName(key);
    Require(!chords.empty(), "chords needs at least one chord");
    for (int chord : chords) {
        Require(chord >= 1 && chord <= 7, "chords are steps of the key, from 1 to 7");
    }
    Require(chordSteps >= 1, "chordSteps must be at least 1");
    Require(chordTones == 3 || chordTones == 4, "chordTones must be 3 or 4");
    Require(swing >= 0 && swing <= 0.5f, "swing must lie between 0 and 0.5");
    Require(!parts.empty(), "a track needs at least one part");
    for (const TrackPart& part : parts) {
        part.Validate();
    }
}

std::size_t MusicTrack::BarFrames() const {
    // Seconds of a bar times the sample rate: at 120 beats per minute a bar lasts 2 s.
    return static_cast<std::size_t>(std::lround(beatsPerBar * 60.0 / tempo * audioSampleRate));
}

std::size_t MusicTrack::LoopFrames() const {
    // Multiplies the rounded bar instead of rounding the whole length, so the loop ends exactly on
    // a bar line.
    return static_cast<std::size_t>(bars) * BarFrames();
}

void MusicTrack::Prepare() {
    // A borrowed track that is still alive counts as made, so `own` stays empty then.
    if (!Made()) {
        own = std::make_shared<const TrackSamples>(SynthesizeTrack(*this));
    }
}

bool MusicTrack::PrepareToPlay(AudioSystem& audio) {
    return audio.Tracks().Need(*this);
}

std::shared_ptr<const TrackSamples> MusicTrack::Made() const {
    // Own samples win over borrowed ones. An expired loan locks to null, and a live one is held
    // for as long as the caller keeps the result.
    return own ? own : borrowed.lock();
}

std::size_t MusicTrack::FrameCount() const {
    const std::shared_ptr<const TrackSamples> made = Made();
    return made ? made->FrameCount() : 0;
}

// The result carries a raw pointer and `made` lets go on return, so `own` or the lender must
// outlast its use.
ClipFrames MusicTrack::FramesToMix() const {
    // The maker keeps what it lent until the main thread lets go of it, between two blocks.
    const std::shared_ptr<const TrackSamples> made = Made();
    return made ? ClipFrames{nullptr, made.get(), made->FrameCount()} : ClipFrames{};
}

std::vector<float> MusicTrack::Samples() const {
    const std::shared_ptr<const TrackSamples> made = Made();
    return made ? made->Floats() : std::vector<float>{};
}

void MusicTrack::Borrow(std::weak_ptr<const TrackSamples> samples) {
    // Replaces any earlier loan but leaves `own` alone, which Made() still prefers.
    borrowed = std::move(samples);
}

void MusicTrack::Describe(Fields& fields) {
    fields.Add("tempo", tempo);
    fields.Add("bars", bars);
    fields.Add("key", key);
    fields.Add("scale", scale);
    fields.Add("chords", chords);
    fields.Add("chordSteps", chordSteps);
    fields.Add("chordTones", chordTones);
    fields.Add("swing", swing);
    fields.Add("parts", parts);
    // Handed over after the last field because some checks combine several, such as bars with
    // tempo.
    fields.Validate([&] { Validate(); });
}

}  // namespace engine
