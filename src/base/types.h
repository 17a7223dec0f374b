// Fixed-size integer names used everywhere in the program. Both builds
// (the host and the 16-bit DOS target) have a 32-bit int, so these hold
// the same meaning in both.
#pragma once

typedef unsigned char u8;
typedef signed char i8;
typedef unsigned short u16;
typedef short i16;
typedef unsigned int u32;
typedef int i32;
