// The queries klvt sends at start and for "status", and the bounded wait.
#include "terminal_queries.h"

#include "palette_codes.h"
#include "tty.h"

namespace {
const char KeyboardQuery[] = "\033[?u";
} // namespace

QueryAnswers::QueryAnswers(bool keyboard, bool colors)
    : keyboard_(keyboard), colors_(colors),
      queries_((keyboard ? 1 : 0) + (colors ? TextColors : 0)) {}

std::string QueryAnswers::Text() const {
  std::string text;
  if (keyboard_)
    text += std::string(KeyboardQuery) + DeviceAttributesRequest;
  for (int ansi = 0; colors_ && ansi < TextColors; ansi++)
    text += OscQueryColor(uint8_t(ansi)) + DeviceAttributesRequest;
  return text;
}

bool QueryAnswers::Take(const InputEvent &e) {
  switch (e.kind) {
  case InputEvent::DeviceAttributes:
    answeredQueries_++;
    return true;
  case InputEvent::KeyboardFlags:
    kitty |= keyboard_;
    return true;
  case InputEvent::ColorReply: {
    int ansi =
        e.code != NoIndex ? e.code : answeredQueries_ - (keyboard_ ? 1 : 0);
    if (colors_ && !Done() && ansi >= 0 && ansi < TextColors) {
      answered[ansi] = true;
      for (int k = 0; k < 3; k++)
        rgb[ansi][k] = e.rgb[k];
    }
    return true;
  }
  default:
    return false;
  }
}

void AskTerminal(TerminalInput &input, QueryAnswers &answers,
                 std::vector<InputEvent> *other) {
  TtyWrite(answers.Text());
  long deadline = MonotonicMs() + ReplyTimeoutMs;
  std::vector<InputEvent> events;
  char buffer[512];
  for (long left = ReplyTimeoutMs; !answers.Done() && left > 0;
       left = deadline - MonotonicMs()) {
    int n = TtyRead(buffer, sizeof buffer, int(left));
    if (n < 0)
      break;
    events.clear();
    input.Feed(buffer, size_t(n), &events);
    for (const InputEvent &e : events)
      if (!answers.Take(e))
        other->push_back(e);
  }
}
