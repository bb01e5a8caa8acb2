// Boots the real game: its data folder and its types on top of a framework fixture, the
// plain one or one of its kinds (the menus, for instance).
#pragma once

#include <filesystem>

#include "framework/FrameworkFixture.h"
#include "game/GameTypes.h"

template <class Base = FrameworkFixture>
class GameFixture : public Base {
  protected:
    explicit GameFixture(const std::filesystem::path& dataFolder = DANCECLUB_SOURCE_DATA_DIR)
        : Base(dataFolder) {
        Game::RegisterGameTypes(this->types);
    }
};
