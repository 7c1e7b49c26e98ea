/* How long the program takes to answer a key press on screen, as a person sees it: presses the
 * keys through XTest, as a keyboard does, by turns, and after each press waits until the text
 * drawn in a region of the window changes. The text is told from the background by the region's
 * corner pixel, so that a change of colours alone (light to dark) does not count as an answer.
 *   x-key-latency WINDOW X Y WIDTH HEIGHT COUNT PAUSE_MS KEY...
 * prints each answer's time in ms, then "median M max N"; exits 1 where a press is not answered
 * within 5 s. Example: x-key-latency 0x400006 14 40 396 24 20 100 Up Down */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void pause_ms(double ms) {
  struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&t, NULL);
}

static int luminance(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  const int red = (int)((pixel & image->red_mask) >> 16),
            green = (int)((pixel & image->green_mask) >> 8), blue = (int)(pixel & image->blue_mask);
  return (299 * red + 587 * green + 114 * blue) / 1000;
}

/* The region's text as a mask: 1 where a pixel stands out from the corner pixel by more than half
 * as much as the pixel that stands out most. A glyph's blended edge falls on the same side of that
 * line in light and dark, so the same text gives the same mask in either look. */
static int read_mask(Display* display, Window window, int x, int y, int w, int h,
                     unsigned char* mask, int* levels) {
  XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
  if (!image) return 0;
  const int background = luminance(image, 0, 0);
  int most = 0;
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      const int distance = abs(luminance(image, column, row) - background);
      levels[row * w + column] = distance;
      if (distance > most) most = distance;
    }
  for (int i = 0; i < w * h; ++i) mask[i] = most > 40 && 2 * levels[i] > most;
  XDestroyImage(image);
  return 1;
}

/* New text differs in many pixels; a few are a glyph's edge drawn anew. */
static int text_changed(const unsigned char* a, const unsigned char* b, int size) {
  int differing = 0;
  for (int i = 0; i < size; ++i) differing += a[i] != b[i];
  return differing > 24;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 9) {
    fprintf(stderr, "usage: x-key-latency WINDOW X Y WIDTH HEIGHT COUNT PAUSE_MS KEY...\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x-key-latency: no display\n");
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    fprintf(stderr, "x-key-latency: the X server has no XTest\n");
    return 1;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
  const int count = atoi(argv[6]);
  const double pause = atof(argv[7]);
  const int keys = argc - 8;
  if (w <= 0 || h <= 0 || count <= 0) return 2;
  unsigned char* before = malloc((size_t)(w * h));
  unsigned char* after = malloc((size_t)(w * h));
  int* levels = malloc(sizeof(int) * (size_t)(w * h));
  double* answers = malloc(sizeof(double) * (size_t)count);
  int unanswered = 0;
  for (int i = 0; i < count; ++i) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[8 + i % keys]));
    if (code == 0) {
      fprintf(stderr, "x-key-latency: no key %s\n", argv[8 + i % keys]);
      return 2;
    }
    if (!read_mask(display, window, x, y, w, h, before, levels)) return 1;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    const double pressed = now_ms();
    double answered = -1;
    while (now_ms() - pressed < 5000) {
      if (!read_mask(display, window, x, y, w, h, after, levels)) return 1;
      if (text_changed(before, after, w * h)) {
        answered = now_ms() - pressed;
        break;
      }
      pause_ms(1);
    }
    if (answered < 0) {
      printf("press %d (%s): no answer within 5000 ms\n", i + 1, argv[8 + i % keys]);
      ++unanswered;
      answered = 5000;
    } else {
      printf("press %d (%s): %.1f ms\n", i + 1, argv[8 + i % keys], answered);
    }
    answers[i] = answered;
    pause_ms(pause);
  }
  qsort(answers, (size_t)count, sizeof(double), by_value);
  printf("median %.1f max %.1f\n", answers[count / 2], answers[count - 1]);
  XCloseDisplay(display);
  return unanswered ? 1 : 0;
}
