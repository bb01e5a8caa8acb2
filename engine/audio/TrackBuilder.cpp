// One track is made at a time. The worker gets the whole work of a track under the
// lock and hands back the finished samples the same way; nothing else is shared with
// it, so the main thread never waits on it but to take a track it needs at once.
#include "engine/audio/TrackBuilder.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/TrackSynth.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

// Requests fill a queue, one track at a time is made from it, and the finished samples are leased
// to the track while a small cache holds them. BuildAhead and Need choose the order, StartNext
// gives the front track to the worker or to Slice, and Collect or Slice passes the result to Keep.
// `making` stays set from the hand-over until the result is taken, so Step has to keep running for
// the queue to move on.
bool Ahead(TrackBuilding mode) {
    return mode != TrackBuilding::WhenPlayed;
}

bool OnWorker(TrackBuilding mode) {
    return mode == TrackBuilding::AheadOrWait || mode == TrackBuilding::AheadOnWorker;
}

}  // namespace

TrackBuilder::TrackBuilder(const AudioSystem& audio) : audio(audio) {}

TrackBuilder::~TrackBuilder() {
    if (worker.joinable()) {
        {
            // Set under the lock although it is atomic: otherwise the worker could test its wait
            // condition, miss the change and sleep through the notify, and join would not return.
            const std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        wake.notify_one();
        worker.join();
    }
}

void TrackBuilder::BuildAhead(std::span<AudioClip* const> clips) {
    if (!Ahead(mode)) {
        return;
    }
    wanted.assign(clips.begin(), clips.end());
    std::deque<MusicTrack*> next;
    for (AudioClip* clip : clips) {
        auto* track = dynamic_cast<MusicTrack*>(clip);
        if (!track) {
            continue;
        }
        if (track->Made()) {
            Touch(*track);
        } else if (track != making && std::find(next.begin(), next.end(), track) == next.end()) {
            next.push_back(track);
        }
    }
    // A source waiting for a track keeps its place, ahead of what is only wanted.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        // Walked from the back because push_front reverses: with A and B in use in the old queue
        // and C newly wanted, B and then A go in front, giving A, B, C.
        if (audio.IsUsed(*it) && std::find(next.begin(), next.end(), *it) == next.end()) {
            next.push_front(*it);
        }
    }
    queue = std::move(next);
    StartNext();
}

bool TrackBuilder::Need(MusicTrack& track) {
    if (track.Made()) {
        Touch(track);
        return true;
    }
    // The worker already has this track, so waiting avoids making it twice. A build that failed
    // there leaves the track unmade, and the answer is false.
    if (mode == TrackBuilding::AheadOrWait && making == &track) {
        Collect(true);
        return track.Made() != nullptr;
    }
    if (mode == TrackBuilding::WhenPlayed || mode == TrackBuilding::AheadOrWait) {
        std::erase(queue, &track);
        Trim(keptTracks - 1);
        Keep(track, SynthesizeTrack(track));
        return true;
    }
    // A track in hand needs nothing more. Any other moves to the front, but StartNext does not
    // interrupt the work in hand, so it begins only after that.
    if (making != &track) {
        std::erase(queue, &track);
        queue.push_front(&track);
        StartNext();
    }
    return false;
}

void TrackBuilder::Step() {
    if (OnWorker(mode)) {
        Collect(false);
        StartNext();
    } else if (mode == TrackBuilding::AheadInSlices) {
        StartNext();
        Slice();
    }
}

void TrackBuilder::FinishMaking() {
    if (OnWorker(mode)) {
        Collect(true);
    } else {
        while (build) {
            Slice();
        }
    }
}

void TrackBuilder::StartNext() {
    while (!making && !queue.empty()) {
        MusicTrack& track = *queue.front();
        queue.pop_front();
        if (track.Made()) {
            continue;
        }
        Trim(keptTracks - 1);
        auto work = std::make_unique<TrackBuild>(track);
        making = &track;
        if (mode == TrackBuilding::AheadInSlices) {
            build = std::move(work);
            longestStep = 0;
            return;
        }
        {
            const std::lock_guard<std::mutex> guard(lock);
            handed = std::move(work);
        }
        if (!worker.joinable()) {
            worker = std::thread([this] { RunWorker(); });
        }
        wake.notify_one();
    }
}

void TrackBuilder::Collect(bool wait) {
    // `build` is set only for work in slices, which the worker never gets and so never reports
    // finished: waiting for it here would not end.
    if (!making || build) {
        return;
    }
    std::unique_ptr<TrackSamples> samples;
    {
        std::unique_lock<std::mutex> guard(lock);
        if (wait) {
            made.wait(guard, [this] { return finishedReady; });
        }
        if (!finishedReady) {
            return;
        }
        // The flag is kept apart from the pointer because a failed build reports in too, with null
        // samples.
        finishedReady = false;
        samples = std::move(finished);
    }
    MusicTrack& track = *std::exchange(making, nullptr);
    if (samples) {
        Keep(track, std::move(*samples));
    } else {
        Log::Error("music: \"" + track.GetName() + "\" could not be made");
    }
}

void TrackBuilder::Slice() {
    if (!build) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // At least one step runs in every slice, so the track gets on even when a step outlasts the
    // slice. With 0.0016 s spent and a longest step of 0.0005 s, the sum of 0.0021 passes 0.002
    // and the slice ends.
    for (;;) {
        const auto before = std::chrono::steady_clock::now();
        const bool more = build->Step();
        const auto after = std::chrono::steady_clock::now();
        longestStep = std::max(longestStep, Seconds(after - before).count());
        if (!more) {
            TrackSamples samples = build->Take();
            build.reset();
            Keep(*std::exchange(making, nullptr), std::move(samples));
            return;
        }
        // Stopped before a step that could take the slice past its time.
        if (Seconds(after - start).count() + longestStep > sliceSeconds) {
            return;
        }
    }
}

void TrackBuilder::Keep(MusicTrack& track, TrackSamples samples) {
    auto lease =
        std::make_shared<Lease>(Lease{std::make_unique<const TrackSamples>(std::move(samples))});
    // An aliasing pointer: it leads to the samples but shares ownership of the lease, so Trim can
    // still move the samples out and have them freed elsewhere.
    track.Borrow(std::shared_ptr<const TrackSamples>(lease, lease->samples.get()));
    kept.push_back({&track, std::move(lease), ++uses});
    Trim(keptTracks);
}

void TrackBuilder::Touch(const MusicTrack& track) {
    const AudioClip* clip = &track;
    for (Kept& entry : kept) {
        if (entry.track == clip) {
            entry.lastUse = ++uses;
        }
    }
}

// Each round drops the unneeded track with the smallest `lastUse`: with uses 4, 7 and 9, the first
// still playing and `most` 1, 7 goes and then 9. When every kept track is needed it stops early,
// leaving more than `most`.
void TrackBuilder::Trim(std::size_t most) {
    while (kept.size() > most) {
        auto oldest = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const bool needed = audio.IsUsed(it->track) ||
                                std::find(wanted.begin(), wanted.end(), it->track) != wanted.end();
            if (!needed && (oldest == kept.end() || it->lastUse < oldest->lastUse)) {
                oldest = it;
            }
        }
        if (oldest == kept.end()) {
            return;
        }
        // Moved out first, so that erasing the entry gives up the lease without freeing the
        // samples on this thread.
        Retire(std::move(oldest->lease->samples));
        kept.erase(oldest);
    }
}

void TrackBuilder::Retire(std::unique_ptr<const TrackSamples> samples) {
    // Handing back a track's pages to the system takes a while: a worker does it off the frame.
    if (!worker.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(lock);
        retired.push_back(std::move(samples));
    }
    wake.notify_one();
}

void TrackBuilder::RunWorker() {
    for (;;) {
        std::unique_ptr<TrackBuild> work;
        std::vector<std::unique_ptr<const TrackSamples>> freed;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping || handed || !retired.empty(); });
            if (stopping) {
                return;
            }
            work = std::move(handed);
            freed.swap(retired);
        }
        // Freed outside the lock, so the main thread is not held up meanwhile, and before the
        // build, so that the memory can be used again.
        freed.clear();
        if (!work) {
            continue;
        }
        std::unique_ptr<TrackSamples> samples;
        try {
            while (work->Step()) {
                // Read between steps without the lock, which is why `stopping` is atomic; the
                // destructor waits for the step in hand at most.
                if (stopping) {
                    return;
                }
            }
            samples = std::make_unique<TrackSamples>(work->Take());
        } catch (const std::exception&) {
            // Told to the main thread as a track that could not be made.
        }
        // The mix goes here, on the thread that made it, before the track is handed back.
        work.reset();
        {
            const std::lock_guard<std::mutex> guard(lock);
            finished = std::move(samples);
            finishedReady = true;
        }
        made.notify_all();
    }
}

}  // namespace engine
