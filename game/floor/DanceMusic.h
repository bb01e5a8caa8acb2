// The dance's music: the active dance's track from its beginning, and the pitch
// that follows the tap boost.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/dance/Dances.h"

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

namespace Game {

struct DanceDataElement;

class DanceMusic {
  public:
    /// `owner` is named when the source is missing.
    explicit DanceMusic(const engine::Component& owner) : owner(owner) {}

    /// Plays through `source` from now on, silent until the first Play.
    void Take(engine::AudioSource* musicSource);
    /// `dance`'s track from its beginning.
    void Play(const DanceDataElement& dance);
    void SetPitch(float pitch);
    /// Has the tracks of `active` and of the dance after it in `list` made ahead, the next
    /// being the one a player is likely to choose (or buy) from here.
    void BuildAhead(const std::vector<DanceDataElement>& list, Dances active);
    /// Throws NullReferenceError before Take or when it was given none.
    engine::AudioSource& Source() const;

  private:
    const engine::Component& owner;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace Game
