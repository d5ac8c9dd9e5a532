/*
 * Drains the page's queued events into the input table, then passes on one controller reading,
 * even when none is connected.
 */
#include "platform/web/WebInputSource.hpp"

#include "platform/input/Input.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"
#include "platform/web/WebBridge.hpp"

namespace platform {

void WebInputSource::poll(Input& input, int64_t /*frame*/) {
    const UiRouter* router = runtime_.findService<UiRouter>();
    const auto toCanvas = [router](Vec2 window) { return router ? router->windowToCanvas(window) : window; };
    int32_t events[64 * 4];
    // Repeats until the queue is empty: 130 waiting events arrive as 64, 64 and 2, each four ints
    // wide.
    for (int n = web_take_events(events, 64); n > 0; n = web_take_events(events, 64))
        for (int i = 0; i < n; ++i) page_.apply(events + 4 * i, input, toCanvas);
    float x = 0, y = 0;
    uint32_t buttons = 0;
    const bool connected = web_gamepad(&x, &y, &buttons) != 0;
    page_.gamepad(connected, x, y, buttons, input);
}

}  // namespace platform
