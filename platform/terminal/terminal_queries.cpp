// The queries klvt sends at start and for "status", and the bounded wait.
#include "terminal_queries.h"

#include <cstdlib>
#include <cstring>

#include "palette_codes.h"
#include "tty.h"

namespace {
// Builds the query text, sends it and sorts the events that come back into answers and other
// input. AskTerminal writes Text and leaves the rest to AwaitAnswers, which offers each parsed
// event to Take until Done. Text and Take must agree on the order, keyboard first and then the
// colours, because answeredQueries_ alone tells whose turn it is.
const char KeyboardQuery[] = "\033[?u";
} // namespace

QueryAnswers::QueryAnswers(bool keyboard, bool colors) : keyboard_(keyboard) {
  for (int ansi = 0; colors && ansi < TextColors; ansi++)
    asked_[colors_++] = uint8_t(ansi);
}

QueryAnswers::QueryAnswers(const bool colors[16]) : keyboard_(false) {
  for (int ansi = 0; ansi < TextColors; ansi++)
    if (colors[ansi])
      asked_[colors_++] = uint8_t(ansi);
}

bool QueryAnswers::Done() const {
  // With the keyboard and three colours asked, four DA1 replies are needed; with nothing asked, 0
  // >= 0 holds and AwaitAnswers reads nothing.
  return answeredQueries_ >= (keyboard_ ? 1 : 0) + colors_ +
                                 (defaults_ ? 1 : 0) + (cursor_ ? 1 : 0);
}

std::string QueryAnswers::Text(const char *oscEnd) const {
  std::string text;
  if (keyboard_)
    text += std::string(KeyboardQuery) + DeviceAttributesRequest;
  for (int k = 0; k < colors_; k++)
    text += OscQueryColor(asked_[k], oscEnd) + DeviceAttributesRequest;
  // Both OSC queries share one DA1 request, so Done counts them as one.
  if (defaults_)
    text += std::string("\033]10;?") + oscEnd + "\033]11;?" + oscEnd +
            DeviceAttributesRequest;
  if (cursor_)
    text += std::string("\033]12;?") + oscEnd + DeviceAttributesRequest;
  return text;
}

// A colour reply without its index answers the colour query whose DA1
// reply has not come yet.
bool QueryAnswers::Take(const InputEvent &e) {
  switch (e.kind) {
  case InputEvent::DeviceAttributes:
    answeredQueries_++;
    return true;
  case InputEvent::KeyboardFlags:
    kitty |= keyboard_;
    return true;
  case InputEvent::ColorReply: {
    if (e.code == CursorIndex) {
      if (cursor_ && !Done()) {
        answeredCursor = true;
        memcpy(cursor, e.rgb, 3);
      }
      return true;
    }
    if (e.code == ForegroundIndex || e.code == BackgroundIndex) {
      int k = e.code - ForegroundIndex;
      if (defaults_ && !Done()) {
        answeredDefaults[k] = true;
        memcpy(defaults[k], e.rgb, 3);
      }
      return true;
    }
    // With the keyboard and colours 1 and 4 asked, one DA1 reply makes this 0 (colour 1), two make
    // it 1 (colour 4).
    int at = answeredQueries_ - (keyboard_ ? 1 : 0);
    int ansi = e.code != NoIndex         ? e.code
               : at >= 0 && at < colors_ ? asked_[at]
                                         : -1;
    if (colors_ > 0 && !Done() && ansi >= 0 && ansi < TextColors) {
      answered[ansi] = true;
      for (int k = 0; k < 3; k++)
        rgb[ansi][k] = e.rgb[k];
    }
    // A reply that was not stored is still taken, so it does not reach the caller as input.
    return true;
  }
  default:
    return false;
  }
}

void AskTerminal(TerminalInput &input, QueryAnswers &answers,
                 std::vector<InputEvent> *other) {
  TtyWrite(answers.Text(OscEndFor(getenv("TERM"))));
  AwaitAnswers(input, answers, other);
}

void AwaitAnswers(TerminalInput &input, QueryAnswers &answers,
                  std::vector<InputEvent> *other) {
  // The deadline is fixed once, so keys typed meanwhile cannot prolong the wait.
  long deadline = MonotonicMs() + ReplyTimeoutMs;
  std::vector<InputEvent> events;
  char buffer[512];
  for (long left = ReplyTimeoutMs; !answers.Done() && left > 0;
       left = deadline - MonotonicMs()) {
    int n = TtyRead(buffer, sizeof buffer, int(left));
    // 0 is no failure: a wake-up can end a read early, and the loop then waits out what is left.
    if (n < 0)
      break;
    events.clear();
    input.Feed(buffer, size_t(n), &events);
    for (const InputEvent &e : events)
      if (!answers.Take(e))
        other->push_back(e);
  }
}
