// Apple's XML property lists, as Terminal.app and iTerm2 write them: what
// stands before the top <dict>'s keys and after them.
#pragma once

extern const char PlistXmlHead[];
extern const char PlistXmlTail[];
