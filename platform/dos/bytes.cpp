// The four byte routines that the compiler calls by itself, even in
// freestanding code, for structure copies, zeroing and comparisons. They
// belong to KLVT.COM; on the host the program gets the C library's. The
// build compiles this file so that the loops are not turned back into calls
// of themselves.
extern "C" {

void *memcpy(void *to, const void *from, __SIZE_TYPE__ count) {
  unsigned char *d = static_cast<unsigned char *>(to);
  const unsigned char *s = static_cast<const unsigned char *>(from);
  while (count-- > 0)
    *d++ = *s++;
  return to;
}

void *memmove(void *to, const void *from, __SIZE_TYPE__ count) {
  unsigned char *d = static_cast<unsigned char *>(to);
  const unsigned char *s = static_cast<const unsigned char *>(from);
  if (d < s) {
    while (count-- > 0)
      *d++ = *s++;
  } else {
    while (count-- > 0)
      d[count] = s[count];
  }
  return to;
}

void *memset(void *to, int value, __SIZE_TYPE__ count) {
  unsigned char *d = static_cast<unsigned char *>(to);
  while (count-- > 0)
    *d++ = static_cast<unsigned char>(value);
  return to;
}

int memcmp(const void *a, const void *b, __SIZE_TYPE__ count) {
  const unsigned char *x = static_cast<const unsigned char *>(a);
  const unsigned char *y = static_cast<const unsigned char *>(b);
  for (__SIZE_TYPE__ i = 0; i < count; i++)
    if (x[i] != y[i])
      return x[i] - y[i];
  return 0;
}
}
