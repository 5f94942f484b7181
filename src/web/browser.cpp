#include "web/browser.h"

#include <emscripten.h>
#include <time.h>

namespace {

unsigned yields = 0;
double last_turn_ms = 0;

// One turn resolves through a message port: setTimeout(0) would be clamped to
// 4 ms once nested, a quarter of every frame in a headless run.
EM_JS(void, web_yield, (), {
    Asyncify.handleSleep(function(wakeUp) {
        if (!Module.yieldChannel) {
            Module.yieldChannel = new MessageChannel();
            Module.yieldChannel.port1.onmessage = function() { Module.yieldWakeUp(); };
        }
        Module.yieldWakeUp = wakeUp;
        Module.yieldChannel.port2.postMessage(0);
    });
});

// The page's animation frame calls Module.wakeOnRefresh first; the timer is
// there for a tab that gets no animation frames. Whichever comes first wakes
// the show, once.
EM_JS(void, web_wait_for_refresh, (double ms), {
    Asyncify.handleSleep(function(wakeUp) {
        var shown = typeof document !== 'undefined' && !document.hidden;
        var timer;
        var wake = function() {
            if (Module.wakeOnRefresh !== wake) return;
            Module.wakeOnRefresh = null;
            clearTimeout(timer);
            wakeUp();
        };
        Module.wakeOnRefresh = wake;
        timer = setTimeout(wake, shown ? Math.max(ms, 100) : ms);
    });
});

EM_JS(void, web_landed, (), {
    if (Module.onLanded) Module.onLanded();
});

EM_JS(void, web_paused, (int paused), {
    if (Module.onPause) Module.onPause(paused !== 0);
});

EM_JS(void, web_volume, (int percent), {
    if (Module.onVolume) Module.onVolume(percent);
});

}  // namespace

namespace web {

double browserNowMs() { return emscripten_get_now(); }

void yieldToBrowser() {
    ++yields;
    web_yield();
    last_turn_ms = browserNowMs();
}

void waitForRefresh(double ms) {
    ++yields;
    web_wait_for_refresh(ms);
    last_turn_ms = browserNowMs();
}

unsigned yieldCount() { return yields; }

double lastTurnMs() { return last_turn_ms; }

void announceLanding() { web_landed(); }

void announcePause(bool paused) { web_paused(paused ? 1 : 0); }

void announceVolume(int percent) { web_volume(percent); }

}  // namespace web

// The machine clock's real-time waits are std::this_thread::sleep_for, which
// ends in nanosleep; the C library's version busy-waits in the browser, which
// would freeze the page. This one suspends the show until the display's next
// refresh instead: the machine clock runs without sleeping until it has caught
// up with the wall clock, so waking late costs the show no time.
extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining) {
    if (!request || request->tv_nsec < 0 || request->tv_nsec > 999'999'999 || request->tv_sec < 0) return -1;
    web::waitForRefresh(double(request->tv_sec) * 1e3 + double(request->tv_nsec) / 1e6);
    if (remaining) *remaining = {};
    return 0;
}
