// The colours of VTE's pairs.
#include "vte_pairs.h"

Color PairColor(const Palette &p, NamedColor n, NamedColor instead, int ansi) {
  return p.has[n]         ? p.named[n]
         : p.has[instead] ? p.named[instead]
                          : p.ansi[ansi];
}
