// The one place that compiles the stb image libraries' code; every
// other file includes the headers for declarations only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// stb_image decodes PNG only (JPEG goes to libjpeg-turbo); leaving the other
// decoders out keeps the attack surface of untrusted files small.
#define STBI_ONLY_PNG

#include <stb_image.h>
#include <stb_image_write.h>
