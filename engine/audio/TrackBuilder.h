// Makes music tracks ahead of need without holding up a frame, and keeps few of
// them: on a worker thread, or in short slices of each frame where a build has no
// threads, or at once when played. Everything but the worker runs on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/audio/TrackSamples.h"

namespace engine {

class AudioClip;
class AudioSystem;
class MusicTrack;
class TrackBuild;

enum class TrackBuilding {
    /// At once, when a source plays the track: tests and tools.
    WhenPlayed,
    /// Ahead on a worker thread; a source that plays a track not made yet waits for it, so the
    /// music changes at the same frame however busy the machine is (headless runs).
    AheadOrWait,
    /// Ahead on a worker thread; a source that plays a track not made yet plays on what it
    /// played until the track is made (a window).
    AheadOnWorker,
    /// Ahead in slices of at most sliceSeconds of each audio step, for a build without threads
    /// (the browser); a source plays on what it played until the track is made.
    AheadInSlices,
};

class TrackBuilder {
  public:
    /// Made tracks kept at most: the one playing and one more. A track a source still plays is
    /// never let go of, so a third is kept only while two sources play two others.
    static constexpr std::size_t keptTracks = 2;
    /// Most seconds of work a slice takes, give or take one step of the work.
    static constexpr double sliceSeconds = 0.002;

    /// The tracks the sources of `audio` use are never let go of.
    explicit TrackBuilder(const AudioSystem& audio);
    /// Stops the worker, dropping what it was making.
    ~TrackBuilder();
    TrackBuilder(const TrackBuilder&) = delete;
    TrackBuilder& operator=(const TrackBuilder&) = delete;

    void SetMode(TrackBuilding newMode) { mode = newMode; }
    TrackBuilding Mode() const { return mode; }

    /// The clips wanted next, most wanted first: the music tracks among them not made are made
    /// in that order and none of them is let go of until the next call; any other track waiting
    /// to be made is dropped unless a source waits for it. The tracks must outlive the builder
    /// (assets do). Other clips and null are passed over, and nothing is made ahead in WhenPlayed.
    void BuildAhead(std::span<AudioClip* const> clips);
    /// A source starts `track`: true once it is made, which WhenPlayed and AheadOrWait see to at
    /// once; the other modes put it first in line and answer false.
    bool Need(MusicTrack& track);
    /// Once an audio step: takes over what the worker made and hands it the next track, or
    /// makes a slice of the track in hand.
    void Step();

    /// Made tracks kept.
    std::size_t KeptCount() const { return kept.size(); }
    /// Nothing is being made or waits to be.
    bool Idle() const { return !making && queue.empty(); }
    /// Waits until the worker has made the track in hand and takes it over; for tests and
    /// measurements, which need a moment they know.
    void FinishMaking();

  private:
    /// What a kept track borrows: its samples are freed apart from it, so that the track is
    /// unmade the moment the lease ends, however long the freeing takes.
    struct Lease {
        std::unique_ptr<const TrackSamples> samples;
    };
    struct Kept {
        /// Only compared: a track let go of may be gone.
        const AudioClip* track;
        std::shared_ptr<Lease> lease;
        std::uint64_t lastUse;
    };

    void StartNext();
    /// Takes over the worker's track, waiting for it when `wait`.
    void Collect(bool wait);
    void Keep(MusicTrack& track, TrackSamples samples);
    void Touch(const MusicTrack& track);
    /// Lets go of the least recently used tracks that no source uses and that are not wanted,
    /// until at most `most` are kept.
    void Trim(std::size_t most);
    void Slice();
    /// Lets go of samples no longer kept: on the worker where there is one, else at once.
    void Retire(std::unique_ptr<const TrackSamples> samples);
    void RunWorker();

    const AudioSystem& audio;
    TrackBuilding mode = TrackBuilding::WhenPlayed;
    std::vector<Kept> kept;
    std::uint64_t uses = 0;
    std::deque<MusicTrack*> queue;
    /// The tracks of the last BuildAhead; only compared.
    std::vector<const AudioClip*> wanted;
    /// The track being made, on the worker or in slices; null when none is.
    MusicTrack* making = nullptr;
    /// The slices' work in hand.
    std::unique_ptr<TrackBuild> build;
    double longestStep = 0;

    /// Between the main thread and the worker, under `lock`.
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable made;
    std::unique_ptr<TrackBuild> handed;
    std::unique_ptr<TrackSamples> finished;
    /// Samples let go of, for the worker to free.
    std::vector<std::unique_ptr<const TrackSamples>> retired;
    bool finishedReady = false;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

}  // namespace engine
