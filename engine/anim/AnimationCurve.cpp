// Keys are checked once when the curve is made, so evaluating never meets a segment of
// zero width and needs no allocation or error path.
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/data/Fields.h"

namespace engine {
namespace {

// Holds the one check that both ways of filling a curve, the constructor and Describe, must pass.
// Evaluate relies on it: with finite, strictly increasing times, a binary search finds the segment
// and its width is never zero. Times 0, 1, 1 are refused at key 2.
void CheckKeys(const std::vector<Keyframe>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& key = keys[i];
        if (!std::isfinite(key.time) || !std::isfinite(key.value) ||
            !std::isfinite(key.inTangent) || !std::isfinite(key.outTangent)) {
            throw std::invalid_argument("AnimationCurve: key " + std::to_string(i) +
                                        " has a number that is not finite");
        }
        if (i > 0 && !(keys[i - 1].time < key.time)) {
            throw std::invalid_argument("AnimationCurve: key " + std::to_string(i) +
                                        " does not come after the key before it");
        }
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
    // The parameter of the same name has been moved from, so the check has to name the member.
    CheckKeys(this->keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 1) to (2, 5) the slope is 2. Equal times give an infinite or NaN slope, which the
    // constructor refuses.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // Written as a negation because comparisons with NaN are false. A plain <= would let NaN
    // through to the search, which would return end().
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time` ends the segment; the checks above keep it past the first.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float at, const Keyframe& key) { return at < key.time; });
    // A time equal to a key's belongs to the segment that key starts, so s is 0 there and the
    // result is the key's value.
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    const float width = to.time - from.time;
    const float s = (time - from.time) / width;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor width. Keys (0,
    // 0) and (2, 4) with slopes 2, at time 1: 0 + 0.5 + 2 - 0.5 = 2.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * width * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * width * to.inTangent;
}

void AnimationCurve::Describe(Fields& fields) {
    std::vector<glm::vec4> rows;
    rows.reserve(keys.size());
    for (const Keyframe& key : keys) {
        rows.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    }
    fields.Add("keys", rows);
    std::vector<Keyframe> read;
    read.reserve(rows.size());
    for (const glm::vec4& row : rows) {
        read.push_back({row.x, row.y, row.z, row.w});
    }
    try {
        CheckKeys(read);
    } catch (const std::invalid_argument& error) {
        throw fields.Context().Error(std::string("keys: ") + error.what());
    }
    // Reached only when the check passed; bad data leaves the old keys in place.
    keys = std::move(read);
}

}  // namespace engine
