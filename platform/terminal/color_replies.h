// The terminal's answers to the colour queries, read from the bytes as they
// arrive. The queries go out as "OSC 4 query, DA1 request" pairs, one pair
// per colour; a terminal answers in request order, so the DA1 replies count
// the pairs off: a colour reply belongs to the pair whose DA1 reply has not
// come yet. That also places replies that carry no index (tmux 3.3a) and
// survives colours that are not answered at all.
//
// Accepted reply: ESC ] 4 ; [n ;] rgb:R/G/B, ended by BEL or ESC \, with 1 to
// 4 hex digits per component. Everything else is skipped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class ColorReplies {
public:
  // Pair k asked for ANSI colour k, for k below queries.
  explicit ColorReplies(int queries) : queries_(queries) {}
  void Feed(const char *bytes, size_t count);
  bool Done() const { return pairsAnswered_ >= queries_; }

  bool answered[16] = {};
  uint8_t level[16][3] = {}; // 6-bit red, green, blue by ANSI number

private:
  void Byte(uint8_t b);
  void EndOsc();
  void EndCsi();

  enum { Ground, Escape, Osc, OscEscape, Csi, Skip } state_ = Ground;
  enum { SequenceMax = 64 };
  std::string sequence_;
  int queries_;
  int pairsAnswered_ = 0;
};

// The 8-bit level of a component written with 1 to 4 hex digits; -1 when
// the text is no such component.
int ComponentLevel(const std::string &hex);
