// Preloaded into a game to clock its frames: every SDL_RenderPresent is timestamped, and at exit one line goes to
// the file named by PRESENT_CLOCK_OUT:
//   first_frame_ms frames seconds fps p50_ms p99_ms max_ms over20ms
// first_frame_ms counts from the moment the game's libraries were loaded to its first present. Only a process that
// presented writes the line, so wrappers that are preloaded too (time, taskset) leave it alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };
static double loaded, stamps[kMaxFrames];
static long count;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static int ByValue(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static void Report(void) {
  const char* out = getenv("PRESENT_CLOCK_OUT");
  if (count == 0) return;
  FILE* f = out ? fopen(out, "w") : NULL;
  if (!f) return;
  if (count < 2) {
    fprintf(f, "%.1f %ld 0 0 0 0 0 0\n", (stamps[0] - loaded) * 1000, count);
    fclose(f);
    return;
  }
  long n = count - 1, over = 0;
  double* gaps = malloc(sizeof(double) * n);
  for (long i = 0; i < n; ++i) {
    gaps[i] = (stamps[i + 1] - stamps[i]) * 1000;
    if (gaps[i] > 20) ++over;
  }
  qsort(gaps, n, sizeof(double), ByValue);
  double span = stamps[count - 1] - stamps[0];
  fprintf(f, "%.1f %ld %.2f %.1f %.2f %.2f %.2f %ld\n", (stamps[0] - loaded) * 1000, count, span, n / span,
          gaps[n / 2], gaps[(long)(n * 0.99)], gaps[n - 1], over);
  free(gaps);
  fclose(f);
}

__attribute__((constructor)) static void Start(void) {
  loaded = Now();
  atexit(Report);
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (count < kMaxFrames) stamps[count++] = Now();
}
