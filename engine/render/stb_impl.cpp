// The one place that compiles the stb image libraries' code; every
// other file includes the headers for declarations only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Natively stb_image decodes PNG only (JPEG goes to libjpeg-turbo); leaving
// the other decoders out keeps the attack surface of untrusted files small.
#define STBI_ONLY_PNG
// The browser build reads JPEGs with stb_image too (engine/render/web/): it
// reads only the assets packed into it at build time. CMake sets this there.
#ifdef ENG_STB_JPEG
#define STBI_ONLY_JPEG
#endif

#include <stb_image.h>
#include <stb_image_write.h>
