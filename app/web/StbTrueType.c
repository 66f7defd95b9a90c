/* The font rasteriser's code. Natively it comes from Debian's libstb; the browser build has no
   such library, so it compiles the header's implementation once, here. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
