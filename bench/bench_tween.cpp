// One frame of running tweens of mixed kinds (eased floats through a getter and a setter,
// moves, scale punches, shakes) against the same values computed by hand over plain arrays,
// and against a header-only tweening library stepping its tweens one by one.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/base/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Motion.h"
#include "engine/tween/TweenRunner.h"

namespace {

// Runs the same mix of tweens in three ways: through engine::TweenRunner, by hand over one array
// per kind, and through tweeny. KindAt, DurationAt and PlaceAt derive a tween's kind, length and
// position from its index alone, so the set-ups agree without sharing data. Each benchmark builds
// its tweens first, then opens a block in which an AllocationCount lives just as long as the timed
// loop. The first two step by this frame length; the third uses whole milliseconds.
constexpr double frame = 1.0 / 60;

/// Every fourth tween is of one kind, in this order.
enum class Kind { Float, Move, Punch, Shake };

// The cast relies on the order of the enumerators: index 6 gives 6 % 4 = 2, which is Punch. Both
// counts used, 1000 and 10000, divide by four, so the kinds come out equal in number.
Kind KindAt(int i) {
    return static_cast<Kind>(i % 4);
}

/// Half a second to two; each tween loops for ever, so the frames measured stay alike.
float DurationAt(int i) {
    // Index 3 lasts 0.5 + 0.25 * 3 = 1.25 seconds, and index 7 is back at 0.5. Seven lengths
    // against four kinds share no factor, so each kind meets each length within 28 indices.
    return 0.5f + 0.25f * static_cast<float>(i % 7);
}

glm::vec3 PlaceAt(int i) {
    // Rows of a hundred along x, with the row number on z: index 250 stands at (50, 1, 2). The
    // division is between integers, so z is a whole number.
    return glm::vec3(static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100));
}

const glm::vec3 punch(0.2f);
const glm::vec3 strength(10.0f, 10.0f, 0.0f);
constexpr int punchVibrato = 6;
constexpr int shakeVibrato = 10;

int Count(const benchmark::State& state) {
    // Reads the value given by Arg() where the benchmark is registered.
    return static_cast<int>(state.range(0));
}

void TweenRunnerFrame(benchmark::State& state) {
    const int count = Count(state);
    engine::Random random(42);
    engine::TweenRunner tweens(random, static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<engine::SceneObject>> objects;
    // Sized in full before the loop, because the getters and setters below hold references to its
    // elements and a later growth would leave them dangling. Only the slots of Float indices are
    // used.
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const float duration = DurationAt(i);
        engine::Tween tween;
        if (KindAt(i) == Kind::Float) {
            float& value = values[static_cast<std::size_t>(i)];
            tween = tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; },
                                     1.0f, duration);
        } else {
            // Each object has its own heap allocation, so the Transform handed to the runner stays
            // at its address when the vector grows.
            objects.push_back(std::make_unique<engine::SceneObject>());
            engine::Transform& transform = objects.back()->GetTransform();
            transform.SetLocalPosition(PlaceAt(i));
            switch (KindAt(i)) {
                case Kind::Move:
                    tween = tweens.Move(transform, PlaceAt(i) + glm::vec3(3, 0, 0), duration);
                    break;
                case Kind::Punch:
                    tween = tweens.PunchScale(transform, punch, duration, punchVibrato);
                    break;
                default:
                    tween = tweens.ShakePosition(transform, duration, strength, shakeVibrato);
                    break;
            }
        }
        tween.SetLoops(-1);
    }
    // One frame runs before counting and timing begin, so that work done only on a first frame
    // stays out of the result.
    tweens.Advance(frame, frame);
    {
        // The block ends the count right after the loop, before the reporting calls below.
        AllocationCount counting(state);
        for (auto _ : state) {
            tweens.Advance(frame, frame);
        }
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TweenRunnerFrame)->Arg(1000)->Arg(10000);

/// The clock of one looping value, kept as the runner keeps it.
struct Clock {
    double time = 0;
    double duration;

    float Advance() {
        time += frame;
        // One subtraction is enough, as a frame is much shorter than the shortest duration, 0.5 s.
        // The remainder is kept: 0.495 plus a frame is about 0.5117, which wraps to 0.0117 and
        // returns about 0.023. Landing exactly on the duration returns 1 and wraps on the next
        // call.
        if (time > duration) {
            time -= duration;
        }
        return static_cast<float>(time / duration);
    }
};

struct HandFloat {
    Clock clock;
    float from;
    float to;
};

struct HandMove {
    Clock clock;
    glm::vec3 from;
    glm::vec3 to;
};

struct HandPunch {
    Clock clock;
    glm::vec3 start;
    engine::PunchMotion motion;
};

struct HandShake {
    Clock clock;
    glm::vec3 start;
    engine::ShakeMotion motion;
};

void HandWrittenFrame(benchmark::State& state) {
    const int count = Count(state);
    // The same seed as in TweenRunnerFrame.
    engine::Random random(42);
    std::vector<HandFloat> floats;
    std::vector<HandMove> moves;
    std::vector<HandPunch> punches;
    std::vector<HandShake> shakes;
    for (int i = 0; i < count; ++i) {
        // Copied into the entry pushed below, so each value runs on a clock of its own from time
        // 0.
        const Clock clock{0, DurationAt(i)};
        switch (KindAt(i)) {
            case Kind::Float:
                floats.push_back({clock, 0.0f, 1.0f});
                break;
            case Kind::Move:
                moves.push_back({clock, PlaceAt(i), PlaceAt(i) + glm::vec3(3, 0, 0)});
                break;
            case Kind::Punch:
                punches.push_back({clock, glm::vec3(1.0f), {punch, punchVibrato, 1.0f}});
                break;
            case Kind::Shake:
                shakes.push_back({clock, PlaceAt(i),
                                  engine::ShakeMotion(strength, shakeVibrato, 90.0f, false, true)});
                break;
        }
    }
    // The results have their own arrays, sized before the count starts, so the timed loop only
    // writes into memory that is already there.
    std::vector<float> floatValues(floats.size());
    std::vector<glm::vec3> moveValues(moves.size());
    std::vector<glm::vec3> punchValues(punches.size());
    std::vector<glm::vec3> shakeValues(shakes.size());
    {
        AllocationCount counting(state);
        for (auto _ : state) {
            for (std::size_t i = 0; i < floats.size(); ++i) {
                HandFloat& f = floats[i];
                const float eased = engine::Evaluate(engine::Ease::OutQuad, f.clock.Advance());
                // Blends by weights that add up to 1: eased 0.25 gives 0 * 0.75 + 1 * 0.25 = 0.25.
                floatValues[i] = f.from * (1.0f - eased) + f.to * eased;
            }
            for (std::size_t i = 0; i < moves.size(); ++i) {
                HandMove& m = moves[i];
                const float eased = engine::Evaluate(engine::Ease::OutQuad, m.clock.Advance());
                moveValues[i] = glm::mix(m.from, m.to, eased);
            }
            for (std::size_t i = 0; i < punches.size(); ++i) {
                HandPunch& p = punches[i];
                // Linear easing still goes through Evaluate, so its call is part of the measured
                // work.
                const float eased = engine::Evaluate(engine::Ease::Linear, p.clock.Advance());
                punchValues[i] = p.start + p.motion.Offset(eased);
            }
            for (std::size_t i = 0; i < shakes.size(); ++i) {
                HandShake& s = shakes[i];
                const float eased = engine::Evaluate(engine::Ease::Linear, s.clock.Advance());
                // The shakes share one generator, passed along in array order.
                shakeValues[i] = s.start + s.motion.Offset(eased, random);
            }
            // A barrier at the end of each frame: the compiler has to assume that memory may be
            // read here, so it cannot merge one frame's writes into the next.
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(floatValues.data());
    benchmark::DoNotOptimize(moveValues.data());
    benchmark::DoNotOptimize(punchValues.data());
    benchmark::DoNotOptimize(shakeValues.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HandWrittenFrame)->Arg(1000)->Arg(10000);

/// The peer has no punch or shake: those are three-value tweens, eased linearly as ours are.
/// Its frames are whole milliseconds, and its tweens last a day so that none ends while
/// measured: stepping is all it does.
void PeerLibraryFrame(benchmark::State& state) {
    const int count = Count(state);
    // The signed integer type matters: tweeny's step() takes an integer as time in the tween's
    // units, but a float as a share of the whole duration.
    constexpr std::int32_t frameMilliseconds = 16;
    // 86,400,000 ms, which at 16 ms a step lasts 5,400,000 frames and fits easily in 32 bits.
    constexpr std::uint32_t day = 24 * 60 * 60 * 1000;
    std::vector<tweeny::tween<float>> floats;
    std::vector<tweeny::tween<float, float, float>> triples;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = PlaceAt(i);
        switch (KindAt(i)) {
            case Kind::Float:
                floats.push_back(
                    tweeny::from(0.0f).to(1.0f).during(day).via(tweeny::easing::quadraticOut));
                break;
            case Kind::Move:
                triples.push_back(tweeny::from(at.x, at.y, at.z)
                                      .to(at.x + 3, at.y, at.z)
                                      .during(day)
                                      .via(tweeny::easing::quadraticOut));
                break;
            // Punch and Shake both land here, so of 1000 tweens 250 are floats and 750 are
            // triples.
            default:
                triples.push_back(tweeny::from(at.x, at.y, at.z)
                                      .to(at.x + 1, at.y + 1, at.z)
                                      .during(day)
                                      .via(tweeny::easing::linear));
                break;
        }
    }
    std::vector<float> floatValues(floats.size());
    std::vector<glm::vec3> tripleValues(triples.size());
    {
        AllocationCount counting(state);
        for (auto _ : state) {
            for (std::size_t i = 0; i < floats.size(); ++i) {
                floatValues[i] = floats[i].step(frameMilliseconds);
            }
            for (std::size_t i = 0; i < triples.size(); ++i) {
                // A tween of three values of one type returns them as an array, while the
                // single-value tween above returns a plain float.
                const auto values = triples[i].step(frameMilliseconds);
                tripleValues[i] = glm::vec3(values[0], values[1], values[2]);
            }
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(floatValues.data());
    benchmark::DoNotOptimize(tripleValues.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PeerLibraryFrame)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
