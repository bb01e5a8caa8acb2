// The shortest start-up a window can have: SDL, the window and its renderer, one
// presented frame, exit. Measured from outside as the process's wall time.
#include "SdlBareWindow.h"

int main() {
    const bench::SdlBareWindow bare;
    bare.ClearAndPresent();
    return 0;
}
