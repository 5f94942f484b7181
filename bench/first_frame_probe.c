// Preloaded into the program by bench/whole_show.sh (LD_PRELOAD): writes to
// standard error, once, the wall-clock time at which the first frame is handed
// to the window, then passes the call on to SDL.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static void noteFirstFrame(void) {
    static int noted;
    if (noted) return;
    noted = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(stderr, "first frame at %lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    noteFirstFrame();
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    noteFirstFrame();
    return real(window);
}
