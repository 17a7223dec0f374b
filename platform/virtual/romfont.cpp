// Stand-in for the ROM character set until the real one is embedded.
#include "machine.h"

const uint8_t RomFont8x16[FontBytes] = {};
