// Preloaded into the window program by first-frame.sh: prints, on stderr, when the window
// system's calls begin and end, in milliseconds after the moment in MO_LAUNCHED_NS (the
// wall clock's nanoseconds, taken just before the process was started).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Since(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* launched = getenv("MO_LAUNCHED_NS");
  const double start = launched ? strtod(launched, NULL) / 1e6 : 0.0;
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6 - start;
}

static void Stamp(const char* what) { fprintf(stderr, "first-frame %s %.2f\n", what, Since()); }

// Each program the preload enters (the launcher, then the window program it starts).
__attribute__((constructor)) static void Loaded(void) { Stamp("program"); }

int glfwInit(void) {
  static int (*next)(void);
  if (!next) next = (int (*)(void))dlsym(RTLD_NEXT, "glfwInit");
  Stamp("glfwInit");
  const int result = next();
  Stamp("glfwInit-done");
  return result;
}

void* glfwCreateWindow(int w, int h, const char* title, void* monitor, void* share) {
  static void* (*next)(int, int, const char*, void*, void*);
  if (!next) next = (void* (*)(int, int, const char*, void*, void*))dlsym(RTLD_NEXT, "glfwCreateWindow");
  Stamp("window");
  void* window = next(w, h, title, monitor, share);
  Stamp("window-done");
  return window;
}

void glfwSwapBuffers(void* window) {
  static void (*next)(void*);
  static int swaps;
  if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  if (swaps == 0) Stamp("swap");
  next(window);
  if (swaps++ == 0) Stamp("swap-done");
}
