// Preloaded into the program (LD_PRELOAD) by bench/whole_show.sh and
// bench/present_times.sh, passing every call on to SDL:
// - writes to standard error, once, the wall-clock time at which the first
//   frame is handed to the window;
// - with $PRESENT_LOG, notes the monotonic time of every frame handed to the
//   window and writes them there at exit, nanoseconds, one a line;
// - with $PRESENT_PROBE_HZ, the display says it refreshes at that rate (Xvfb
//   says nothing), so that the program presents as it would on such a display;
// - with $PRESENT_PICTURE_LOG, for every frame copied to the window surface
//   (the path without a GPU, as under Xvfb), the wall-clock time and a hash
//   of the picture's upper three fifths (above the timeline and its preview),
//   written there at exit, "nanoseconds hash" a line: bench/scrub_updates.sh
//   counts the changes of the main picture from them.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };
static long long frames[kMaxFrames];
static int count;

static void note(void) {
    static int first_noted;
    if (!first_noted) {
        first_noted = 1;
        struct timespec wall;
        clock_gettime(CLOCK_REALTIME, &wall);
        fprintf(stderr, "first frame at %lld.%09ld\n", (long long)wall.tv_sec, wall.tv_nsec);
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (count < kMaxFrames) frames[count++] = now.tv_sec * 1000000000LL + now.tv_nsec;
}

// SDL_Surface's layout up to its pixels.
struct Surface {
    unsigned flags;
    void* format;
    int w, h, pitch;
    unsigned char* pixels;
};

static long long picture_at[kMaxFrames];
static unsigned picture_hash[kMaxFrames];
static int pictures;

static void notePicture(void* window) {
    static struct Surface* (*get_surface)(void*);
    if (!getenv("PRESENT_PICTURE_LOG") || pictures >= kMaxFrames) return;
    if (!get_surface) get_surface = (struct Surface * (*)(void*)) dlsym(RTLD_NEXT, "SDL_GetWindowSurface");
    const struct Surface* surface = get_surface ? get_surface(window) : NULL;
    if (!surface || !surface->pixels) return;
    unsigned hash = 2166136261u;  // FNV-1a
    for (int y = 0; y < surface->h * 3 / 5; ++y) {
        const unsigned char* row = surface->pixels + (long)y * surface->pitch;
        for (int x = 0; x < surface->w * 4; ++x) hash = (hash ^ row[x]) * 16777619u;
    }
    struct timespec wall;
    clock_gettime(CLOCK_REALTIME, &wall);
    picture_at[pictures] = wall.tv_sec * 1000000000LL + wall.tv_nsec;
    picture_hash[pictures++] = hash;
}

__attribute__((destructor)) static void writeLog(void) {
    const char* path = getenv("PRESENT_LOG");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        for (int i = 0; i < count; ++i) fprintf(out, "%lld\n", frames[i]);
        fclose(out);
    }
    path = getenv("PRESENT_PICTURE_LOG");
    out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < pictures; ++i) fprintf(out, "%lld %08x\n", picture_at[i], picture_hash[i]);
    fclose(out);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    note();
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    note();
    notePicture(window);
    return real(window);
}

// SDL_DisplayMode's layout: format, w, h, refresh_rate, driver data.
struct DisplayMode {
    unsigned format;
    int w, h, refresh_rate;
    void* driverdata;
};

int SDL_GetCurrentDisplayMode(int display, struct DisplayMode* mode) {
    static int (*real)(int, struct DisplayMode*);
    if (!real)
        real = (int (*)(int, struct DisplayMode*))dlsym(RTLD_NEXT, "SDL_GetCurrentDisplayMode");
    const int result = real(display, mode);
    const char* hz = getenv("PRESENT_PROBE_HZ");
    if (result == 0 && hz) mode->refresh_rate = atoi(hz);
    return result;
}
