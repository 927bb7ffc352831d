// Gives a window keys and clicks as a user does (XTest) and times some of them from the press
// to the window's first painted damage (XDamage), ignoring rectangles smaller than the caret's.
// Usage: window-edits-client WINDOW < PLAN
// The plan has one step a line:
//   key SPEC              press and release, untimed
//   time LABEL SPEC       press, timed to the first damage; prints "LABEL ms" or "LABEL miss"
//   settle MS             wait until the window has had no damage for MS ms (at most 20 s)
//   waitmap MS            wait up to MS ms for a new top-level window (a menu, a box)
//   sleep MS
//   click X Y             a left click at a point of the window
//   drag X Y DX DY        the left button pressed at a point of the window, moved by DX, DY
//   timeclick LABEL X,Y   a left click, timed as "time" times a key
//   clip FILE             own the clipboard, offering the UTF-8 text of FILE
//   seek M ITEM P D N     clicks in the text from P on, D (DX,DY) apart, until the menu item is
//                         enabled: after each click the menu opened with a click at M, the
//                         item's text looked at (dark when enabled) and the menu closed; at
//                         most N clicks. M, ITEM and P as X,Y; ITEM the middle of the item's text
// SPEC: a keysym name (Return, BackSpace, Down), "uXXXX" for a Unicode character, with any of
// the prefixes "ctrl+", "shift+", "alt+". A step that cannot be carried out ends the plan with
// exit code 1 and the reason on the error output.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

enum { kMinSide = 5, kTimeoutMs = 10000, kSettleCapMs = 20000 };

static Display* d;
static Window target, owner;
static int damageBase, damageError;
static double lastDamage, lastMap;
static char* clipText;
static size_t clipLength;
static Atom clipboard, targets, utf8, textPlain;

static double NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void SleepMs(double ms) {
  struct timespec ts = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&ts, NULL);
}

static void AnswerSelection(const XSelectionRequestEvent* rq) {
  XSelectionEvent ev = {.type = SelectionNotify, .display = rq->display, .requestor = rq->requestor,
                        .selection = rq->selection, .target = rq->target, .property = None, .time = rq->time};
  Atom property = rq->property != None ? rq->property : rq->target;
  if (rq->target == targets) {
    Atom offered[] = {targets, utf8, textPlain};
    XChangeProperty(d, rq->requestor, property, XA_ATOM, 32, PropModeReplace, (unsigned char*)offered, 3);
    ev.property = property;
  } else if (clipText && (rq->target == utf8 || rq->target == textPlain)) {
    XChangeProperty(d, rq->requestor, property, rq->target, 8, PropModeReplace, (unsigned char*)clipText,
                    (int)clipLength);
    ev.property = property;
  }
  XSendEvent(d, rq->requestor, False, 0, (XEvent*)&ev);
  XFlush(d);
}

// Handles what is pending: notes damage of the window and new top-level windows, answers the
// clipboard. Returns the time of the first damage seen of at least kMinSide, or -1.
static double Pump(void) {
  double first = -1;
  while (XPending(d)) {
    XEvent ev;
    XNextEvent(d, &ev);
    if (ev.type == damageBase + XDamageNotify) {
      const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&ev;
      if (de->area.width < kMinSide || de->area.height < kMinSide) continue;
      lastDamage = NowMs();
      if (first < 0) first = lastDamage;
    } else if (ev.type == MapNotify) {
      lastMap = NowMs();
    } else if (ev.type == SelectionRequest) {
      AnswerSelection(&ev.xselectionrequest);
    }
  }
  return first;
}

static void WaitForEvents(double ms) {
  if (ms <= 0) return;
  fd_set set;
  FD_ZERO(&set);
  FD_SET(ConnectionNumber(d), &set);
  struct timeval tv = {(long)(ms / 1000), ((long)ms % 1000) * 1000};
  select(ConnectionNumber(d) + 1, &set, NULL, NULL, &tv);
}

static double WaitDamage(double deadline) {
  for (;;) {
    double at = Pump();
    if (at >= 0) return at;
    if (NowMs() >= deadline) return -1;
    WaitForEvents(deadline - NowMs());
  }
}

static void Idle(double ms) {
  double until = NowMs() + ms;
  while (NowMs() < until) {
    Pump();
    WaitForEvents(until - NowMs());
  }
  Pump();
}

static int Settle(double quietMs) {
  double start = NowMs();
  lastDamage = start;
  while (NowMs() - lastDamage < quietMs) {
    if (NowMs() - start > kSettleCapMs) return 0;
    Pump();
    WaitForEvents(quietMs / 4);
  }
  return 1;
}

static int WaitMap(double ms) {
  double start = NowMs();
  while (NowMs() - start < ms) {
    Pump();
    if (lastMap >= start) return 1;
    WaitForEvents(10);
  }
  return 0;
}

// A keycode for the keysym, mapping a spare one when the keyboard has none.
static KeyCode CodeFor(KeySym sym) {
  KeyCode code = XKeysymToKeycode(d, sym);
  if (code) return code;
  int first, last, per;
  XDisplayKeycodes(d, &first, &last);
  KeySym* map = XGetKeyboardMapping(d, first, last - first + 1, &per);
  for (int k = last; k >= first && !code; --k) {
    int empty = 1;
    for (int j = 0; j < per; ++j) empty &= map[(k - first) * per + j] == NoSymbol;
    if (empty) code = k;
  }
  XFree(map);
  if (!code) return 0;
  KeySym syms[2] = {sym, sym};
  XChangeKeyboardMapping(d, code, 2, syms, 1);
  XSync(d, False);
  SleepMs(300);
  return code;
}

typedef struct {
  KeyCode mods[3];
  int nMods;
  KeyCode code;
} KEY;

static int ParseKey(const char* spec, KEY* key) {
  static const struct { const char* prefix; KeySym sym; } kMods[] = {
      {"ctrl+", XK_Control_L}, {"shift+", XK_Shift_L}, {"alt+", XK_Alt_L}};
  key->nMods = 0;
  for (int found = 1; found;) {
    found = 0;
    for (int m = 0; m < 3; ++m) {
      size_t n = strlen(kMods[m].prefix);
      if (strncmp(spec, kMods[m].prefix, n) == 0 && key->nMods < 3) {
        key->mods[key->nMods++] = XKeysymToKeycode(d, kMods[m].sym);
        spec += n;
        found = 1;
      }
    }
  }
  KeySym sym = (spec[0] == 'u' && strlen(spec) == 5) ? 0x1000000 + strtoul(spec + 1, NULL, 16) : XStringToKeysym(spec);
  key->code = sym == NoSymbol ? 0 : CodeFor(sym);
  return key->code != 0;
}

static void Press(const KEY* key) {
  for (int m = 0; m < key->nMods; ++m) XTestFakeKeyEvent(d, key->mods[m], True, 0);
  XTestFakeKeyEvent(d, key->code, True, 0);
  XFlush(d);
}

static void Release(const KEY* key) {
  XTestFakeKeyEvent(d, key->code, False, 0);
  for (int m = key->nMods - 1; m >= 0; --m) XTestFakeKeyEvent(d, key->mods[m], False, 0);
  XFlush(d);
}

static int MoveTo(int x, int y) {
  Window child;
  int rx, ry;
  if (!XTranslateCoordinates(d, target, DefaultRootWindow(d), x, y, &rx, &ry, &child)) return 0;
  XTestFakeMotionEvent(d, -1, rx, ry, 0);
  XFlush(d);
  return 1;
}

static void Button(int down) {
  XTestFakeButtonEvent(d, 1, down, 0);
  XFlush(d);
}

static int Click(int x, int y) {
  if (!MoveTo(x, y)) return 0;
  Button(True);
  Button(False);
  return 1;
}

// Moved in steps, as a hand drags a bar's thumb.
static int Drag(int x, int y, int dx, int dy) {
  if (!MoveTo(x, y)) return 0;
  Button(True);
  Idle(50);
  for (int step = 1; step <= 10; ++step) {
    MoveTo(x + dx * step / 10, y + dy * step / 10);
    Idle(30);
  }
  Button(False);
  return 1;
}

// The darkest grey in a box of the screen around a point of the window, 0 black to 255 white.
static int Darkest(int x, int y) {
  enum { kHalfWidth = 20, kHalfHeight = 5 };
  Window child;
  int rx, ry, darkest = 255;
  if (!XTranslateCoordinates(d, target, DefaultRootWindow(d), x, y, &rx, &ry, &child)) return -1;
  XImage* image = XGetImage(d, DefaultRootWindow(d), rx - kHalfWidth, ry - kHalfHeight, 2 * kHalfWidth,
                            2 * kHalfHeight, AllPlanes, ZPixmap);
  if (!image) return -1;
  for (int j = 0; j < image->height; ++j)
    for (int i = 0; i < image->width; ++i) {
      unsigned long pixel = XGetPixel(image, i, j);
      int grey = (int)(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
      if (grey < darkest) darkest = grey;
    }
  XDestroyImage(image);
  return darkest;
}

static int Seek(int mx, int my, int ix, int iy, int px, int py, int dx, int dy, int tries) {
  enum { kEnabledBelow = 96 };
  KEY escape;
  if (!ParseKey("Escape", &escape)) return 0;
  for (int t = 0; t < tries; ++t) {
    if (!Click(px + t * dx, py + t * dy)) return 0;
    Settle(150);
    if (!Click(mx, my) || !WaitMap(5000)) return 0;
    Idle(200);
    int darkest = Darkest(ix, iy);
    Press(&escape);
    Release(&escape);
    Settle(150);
    if (darkest < 0) return 0;
    if (darkest < kEnabledBelow) return 1;
  }
  return 0;
}

static void Report(const char* label, double pressed, double painted) {
  if (painted < 0)
    printf("%s miss\n", label);
  else
    printf("%s %.3f\n", label, painted - pressed);
  fflush(stdout);
}

static int OwnClipboard(const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  free(clipText);
  clipText = NULL;
  clipLength = 0;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
    clipText = realloc(clipText, clipLength + n);
    memcpy(clipText + clipLength, buffer, n);
    clipLength += n;
  }
  fclose(f);
  XSetSelectionOwner(d, clipboard, owner, CurrentTime);
  XSync(d, False);
  return XGetSelectionOwner(d, clipboard) == owner;
}

// With BENCH_PERF_CONTROL naming the control fifo of a `perf record -D -1 --control fifo:...`
// on the editor, perf samples it during the timed edits alone.
static void Profile(const char* command) {
  static FILE* control;
  static int opened;
  if (!opened) {
    const char* path = getenv("BENCH_PERF_CONTROL");
    control = path ? fopen(path, "w") : NULL;
    opened = 1;
  }
  if (!control) return;
  fprintf(control, "%s\n", command);
  fflush(control);
}

static int Fail(const char* step) {
  fprintf(stderr, "window-edits-client: cannot carry out: %s\n", step);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s WINDOW < PLAN\n", argv[0]);
    return 2;
  }
  target = strtoul(argv[1], NULL, 0);
  d = XOpenDisplay(NULL);
  if (!d || !XDamageQueryExtension(d, &damageBase, &damageError)) {
    fprintf(stderr, "no display with the damage extension\n");
    return 2;
  }
  XDamageCreate(d, target, XDamageReportRawRectangles);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  clipboard = XInternAtom(d, "CLIPBOARD", False);
  targets = XInternAtom(d, "TARGETS", False);
  utf8 = XInternAtom(d, "UTF8_STRING", False);
  textPlain = XInternAtom(d, "text/plain;charset=utf-8", False);
  XSync(d, False);
  char line[1024];
  while (fgets(line, sizeof line, stdin)) {
    line[strcspn(line, "\n")] = 0;
    char verb[32] = "", a[512] = "", b[512] = "";
    if (sscanf(line, "%31s %511s %511s", verb, a, b) < 1) continue;
    KEY key;
    if (strcmp(verb, "key") == 0) {
      if (!ParseKey(a, &key)) return Fail(line);
      Press(&key);
      Release(&key);
      XSync(d, False);
    } else if (strcmp(verb, "time") == 0) {
      if (!ParseKey(b, &key)) return Fail(line);
      XSync(d, False);
      Pump();
      Profile("enable");
      double pressed = NowMs();
      Press(&key);
      double painted = WaitDamage(pressed + kTimeoutMs);
      Profile("disable");
      Release(&key);
      Report(a, pressed, painted);
    } else if (strcmp(verb, "timeclick") == 0) {
      int x, y;
      if (sscanf(b, "%d,%d", &x, &y) != 2 || !MoveTo(x, y)) return Fail(line);
      XSync(d, False);
      Pump();
      Profile("enable");
      double pressed = NowMs();
      Button(True);
      Button(False);
      double painted = WaitDamage(pressed + kTimeoutMs);
      Profile("disable");
      Report(a, pressed, painted);
    } else if (strcmp(verb, "seek") == 0) {
      int mx, my, ix, iy, px, py, dx, dy, tries;
      if (sscanf(line, "%*s %d,%d %d,%d %d,%d %d,%d %d", &mx, &my, &ix, &iy, &px, &py, &dx, &dy, &tries) != 9 ||
          !Seek(mx, my, ix, iy, px, py, dx, dy, tries))
        return Fail(line);
    } else if (strcmp(verb, "drag") == 0) {
      int x, y, dx, dy;
      if (sscanf(line, "%*s %d %d %d %d", &x, &y, &dx, &dy) != 4 || !Drag(x, y, dx, dy)) return Fail(line);
    } else if (strcmp(verb, "settle") == 0) {
      if (!Settle(atof(a))) return Fail(line);
    } else if (strcmp(verb, "waitmap") == 0) {
      if (!WaitMap(atof(a))) return Fail(line);
    } else if (strcmp(verb, "sleep") == 0) {
      Idle(atof(a));
    } else if (strcmp(verb, "click") == 0) {
      if (!Click(atoi(a), atoi(b))) return Fail(line);
    } else if (strcmp(verb, "clip") == 0) {
      if (!OwnClipboard(a)) return Fail(line);
    } else {
      return Fail(line);
    }
  }
  // The clipboard's text stays offered until the end: the plan's last paste may still ask.
  XCloseDisplay(d);
  return 0;
}
