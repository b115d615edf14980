// The embedded web browser control (超文本浏览框): what an address must be to load.
#pragma once

#include "platform/controls.h"
#include "platform/text.h"

#include <optional>
#include <string_view>

namespace platform {

// The address a browser loads for `typed`, as an address bar takes it: without the
// spaces, tabs, full-width spaces and line breaks around it, with "http://" in front
// when it names no scheme ("www.x.com", "localhost:8080/a"). Nothing unless the
// result is an http or https address with a host name (and, when given, a port of 1
// to 65535) and no control character: the empty text, "file:", "javascript:",
// "data:" and the like load nothing.
std::optional<TextValue> BrowserAddress(std::string_view typed);

// The browser control starts loading the address and the call returns at once, also
// while an earlier page is still loading. An address BrowserAddress refuses loads
// nothing. A control that is not a browser is a fatal error.
void BrowserNavigate(ComponentRef browser, std::string_view address);

// True while a page given to the browser control would not load in its turn: its
// browser is still being made (the host starts its web engine first), or the page it
// was given last has not answered yet, and a new one would take that one's place before
// its request may have reached the server. A caller that counts its loads waits for the
// control's EventBrowserReady instead, which comes once it can load again, also when its
// place shows that no browser can be made. A control that is not a browser is a fatal
// error.
bool BrowserIsBusy(ComponentRef browser);

}  // namespace platform
