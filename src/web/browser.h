#pragma once
// What the page's host asks of the browser: the time, and giving the browser
// its turn. The show runs on the page's main thread under Asyncify: a call
// here suspends the show, lets the browser run its events and animation
// frames, and resumes the show where it stopped.
namespace web {

// Milliseconds of the browser's monotonic clock.
double browserNowMs();
// Suspends the show for one turn of the browser's event loop, without the
// timer's minimum delay.
void yieldToBrowser();
// Suspends the show until the page's next animation frame, which wakes it
// before the frame is drawn (Module.wakeOnRefresh), or after `ms` milliseconds
// where no frame comes: in a hidden tab, or at least 100 ms in a visible one.
// The show's real-time waits end here, so that it wakes about once per refresh
// of the display, catches up with the wall clock and is drawn as it then stands.
void waitForRefresh(double ms);
// How many times the show has been suspended; key events can only have
// arrived when this changed.
unsigned yieldCount();
// When the browser last had its turn (browserNowMs), by any suspension.
double lastTurnMs();
// Tells the page that the run has reached its landing moment (Module.onLanded).
void announceLanding();
// Tells the page that the run has paused or resumed (Module.onPause(paused)).
void announcePause(bool paused);
// Tells the page the music's level, 0 (muted) to 100 percent (Module.onVolume(percent)).
void announceVolume(int percent);

}  // namespace web
