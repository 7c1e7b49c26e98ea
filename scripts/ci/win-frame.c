// Asks Windows, from inside the same Wine prefix, where the running program's window is: its
// outer frame (the extended frame bounds where the window manager tells them, else the window
// rectangle), its client area and the work area of its monitor, all in pixels. Waits up to
// a minute for a visible top-level window titled TITLE, prints one line and, with --close,
// then asks the window to close as its close box does.
// Usage: win-frame.exe TITLE [--close]
// Exit status: 0 the whole frame is inside the work area, 1 it is not, 2 no such window.
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

#include <dwmapi.h>

static const wchar_t* wanted_title;
static HWND found;

static BOOL CALLBACK look_at(HWND window, LPARAM unused) {
  (void)unused;
  wchar_t title[256];
  if (!IsWindowVisible(window)) return TRUE;
  if (GetWindowTextW(window, title, 256) <= 0) return TRUE;
  if (wcscmp(title, wanted_title) != 0) return TRUE;
  found = window;
  return FALSE;
}

// The outer frame as the user sees it: Windows 10 and later leave invisible resize borders
// around the visible frame inside the window rectangle; only the extended frame bounds leave
// them out.
static RECT outer_frame(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  if (dwm != NULL) {
    typedef HRESULT(WINAPI * Attribute)(HWND, DWORD, PVOID, DWORD);
    Attribute get = (Attribute)(void*)GetProcAddress(dwm, "DwmGetWindowAttribute");
    RECT bounds;
    if (get != NULL && get(window, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds) == S_OK &&
        bounds.right > bounds.left && bounds.bottom > bounds.top) {
      frame = bounds;
    }
  }
  return frame;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: win-frame TITLE [--close]\n");
    return 2;
  }
  // Pixels, not the units of a program that Windows scales.
  SetProcessDPIAware();
  wanted_title = argv[1];
  for (int i = 0; i < 600 && found == NULL; ++i) {
    EnumWindows(look_at, 0);
    if (found == NULL) Sleep(100);
  }
  if (found == NULL) {
    printf("no window %ls\n", wanted_title);
    return 2;
  }
  // A window that is still being placed: its rectangle holds still for half a second first.
  RECT frame = outer_frame(found);
  for (int i = 0; i < 40; ++i) {
    Sleep(500);
    RECT now = outer_frame(found);
    if (EqualRect(&now, &frame)) break;
    frame = now;
  }
  RECT client;
  GetClientRect(found, &client);
  POINT origin = {0, 0};
  ClientToScreen(found, &origin);
  MONITORINFO monitor;
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(found, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  HDC screen = GetDC(NULL);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(NULL, screen);
  const int inside = frame.left >= work.left && frame.top >= work.top &&
                     frame.right <= work.right && frame.bottom <= work.bottom;
  RECT outer;
  GetWindowRect(found, &outer);
  printf(
      "dpi %d work %ld,%ld-%ld,%ld frame %ld,%ld-%ld,%ld (window %ld,%ld-%ld,%ld) client %ldx%ld "
      "at %ld,%ld %s\n",
      dpi, work.left, work.top, work.right, work.bottom, frame.left, frame.top, frame.right,
      frame.bottom, outer.left, outer.top, outer.right, outer.bottom, client.right, client.bottom,
      origin.x, origin.y, inside ? "inside" : "OUTSIDE");
  fflush(stdout);
  if (argc > 2 && wcscmp(argv[2], L"--close") == 0) PostMessageW(found, WM_CLOSE, 0, 0);
  return inside ? 0 : 1;
}
