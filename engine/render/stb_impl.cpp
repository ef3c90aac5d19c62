// The one place that compiles the stb image libraries' code; every
// other file includes the headers for declarations only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Natively the game reads images with libspng and libjpeg-turbo; stb_image is
// here for the tests and benchmarks that read back PNGs they wrote, PNG only,
// which keeps the attack surface small should anything call it.
#define STBI_ONLY_PNG
// The browser build reads JPEGs with stb_image too (engine/render/web/): it
// reads only the assets packed into it at build time. CMake sets this there.
#ifdef ENG_STB_JPEG
#define STBI_ONLY_JPEG
#endif

#include <stb_image.h>
#include <stb_image_write.h>
