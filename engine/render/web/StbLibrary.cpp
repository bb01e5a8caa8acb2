// The code of the two stb libraries the painter uses: the desktop links Debian's
// built library, which has no WebAssembly build, so the browser build compiles its own.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
