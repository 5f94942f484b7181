#pragma once
// What the page's host asks of the browser: the time, and giving the browser
// its turn. The show runs on the page's main thread under Asyncify: a call
// here suspends the show, lets the browser run its events and animation
// frames, and resumes the show where it stopped.
namespace web {

// Milliseconds of the browser's monotonic clock.
double browserNowMs();
// Suspends the show for about `ms` milliseconds (0: just one turn of the
// browser's event loop, without the timer's minimum delay).
void yieldToBrowser(double ms);
// How many times the show has been suspended; key events can only have
// arrived when this changed.
unsigned yieldCount();
// When the browser last had its turn (browserNowMs), by any suspension: the
// machine clock's waits give it one too.
double lastTurnMs();
// Tells the page that the run has reached its landing moment (Module.onLanded).
void announceLanding();
// Tells the page that the run has paused or resumed (Module.onPause(paused)).
void announcePause(bool paused);
// Tells the page the music's level, 0 (muted) to 100 percent (Module.onVolume(percent)).
void announceVolume(int percent);

}  // namespace web
