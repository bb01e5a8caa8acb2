// The shortest start-up a window can have: SDL, the window and its renderer, one
// presented frame, exit. It says "first frame shown" on stderr when the frame is
// presented, as the game does, so the time to that line is measured the same way.
#include <cstdio>

#include "SdlBareWindow.h"

int main() {
    const bench::SdlBareWindow bare;
    bare.ClearAndPresent();
    std::fputs("first frame shown\n", stderr);
    return 0;
}
