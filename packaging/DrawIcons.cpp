// Draws the game's icon for the desktop's icon theme while building: one PNG a size,
// each in the theme's <size>x<size>/apps folder.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameIcon.h"

/// draw_icons FOLDER NAME SIZE...: writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: draw_icons FOLDER NAME SIZE...\n";
        return 2;
    }
    try {
        for (int i = 3; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            const std::string square = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / square / "apps";
            std::filesystem::create_directories(folder);
            danceclub::SaveGameIcon(folder / (std::string(argv[2]) + ".png"), size);
        }
    } catch (const std::exception& error) {
        std::cerr << "draw_icons: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
