// The danceclub program.
#include "app/sdl/Program.h"

int main(int argc, char** argv) {
    return danceclub::RunProgram(argc, argv);
}
