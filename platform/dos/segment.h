// The program's one segment: CS = DS = ES = SS, so an address that the
// program hands to the BIOS or DOS is that segment and the pointer's value.
#pragma once
#include "base/types.h"

inline u16 OwnSegment() {
  u16 segment;
  asm("mov %%ds, %0" : "=r"(segment));
  return segment;
}

inline u16 Near(const void *p) {
  return u16(reinterpret_cast<u32>(p));
}
