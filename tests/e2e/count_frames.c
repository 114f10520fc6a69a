/* count_frames WINDOW-ID: counts the frames a program shows in an X window.
 * A screen's flip puts the whole window's picture to the X server in one
 * request; the server's damage reports (one per drawing request, raw
 * rectangles) tell those puts from anything smaller. Prints "ready" once the
 * reports are asked for, then the running count after every frame, and ends
 * when its standard input closes or the window goes away. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <unistd.h>

static int gone = 0;

static int on_error(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  gone = 1;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: count_frames WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "count_frames: cannot open the display\n");
    return 1;
  }
  int damage_event, damage_error;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    fprintf(stderr, "count_frames: the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(on_error);
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    fprintf(stderr, "count_frames: no window %s\n", argv[1]);
    return 1;
  }
  XDamageCreate(display, window, XDamageReportRawRectangles);
  XSelectInput(display, window, StructureNotifyMask);
  XSync(display, False);
  if (gone) {
    fprintf(stderr, "count_frames: window %s went away\n", argv[1]);
    return 1;
  }
  printf("ready\n");
  fflush(stdout);

  long frames = 0;
  int connection = ConnectionNumber(display);
  while (!gone) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == DestroyNotify) gone = 1;
      if (event.type != damage_event + XDamageNotify) continue;
      const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
      if (damage->area.width == attributes.width && damage->area.height == attributes.height) {
        frames++;
        printf("%ld\n", frames);
        fflush(stdout);
      }
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    FD_SET(STDIN_FILENO, &readable);
    if (select(connection + 1, &readable, NULL, NULL, NULL) < 0) break;
    if (FD_ISSET(STDIN_FILENO, &readable)) {
      char buffer[64];
      if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
    }
  }
  XCloseDisplay(display);
  return 0;
}
