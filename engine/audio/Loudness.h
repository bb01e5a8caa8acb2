// How loud a mix sounds, measured as broadcast loudness meters do (K-weighted and
// gated, in LUFS), and the master stage that brings a mix to a loudness with
// headroom under full scale.
#pragma once

#include <span>
#include <vector>

namespace engine {

/// Integrated loudness in LUFS of interleaved stereo frames at audioSampleRate: K-weighted
/// mean square over 400 ms blocks, gated at -70 LUFS and 10 LU under the ungated mean.
/// Returns -infinity when every block is gated out (silence, or less than 400 ms).
double IntegratedLoudness(std::span<const float> interleaved);

/// Takes off each channel's mean (the DC), scales `interleaved` to `targetLufs`, then rounds
/// off every sample above two thirds of `ceiling` smoothly so that none exceeds it. A silent
/// mix stays silent.
void MasterToLoudness(std::vector<float>& interleaved, double targetLufs, float ceiling);

}  // namespace engine
