#!/usr/bin/env python3
"""Writes down where the keyboard focus goes, for the end-to-end cases whose keys depend on it: every
change of the X input focus and of the window manager's active window, with the time since the start
and the window's name, one line each, to standard output. A case shows the lines when it fails, so a
focus that moved for a moment is seen, not guessed.

Usage: focus_trace.py [START]  (runs until terminated; START is a time.monotonic() value of the
caller's, so that its own notes and these lines share one clock)
"""
import sys
import time

from Xlib import X, Xatom, display, error

POLL_SECONDS = 0.005


class Trace:
    def __init__(self, start):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.active_atom = self.display.intern_atom("_NET_ACTIVE_WINDOW")
        self.name_atom = self.display.intern_atom("_NET_WM_NAME")
        self.utf8_atom = self.display.intern_atom("UTF8_STRING")
        self.start = start

    def name_of(self, window_id):
        """The name of the window or of its nearest named ancestor (focus is often on a child)."""
        if window_id in (X.NONE, X.PointerRoot):
            return "<none>" if window_id == X.NONE else "<pointer root>"
        try:
            window = self.display.create_resource_object("window", window_id)
            for _ in range(4):
                for atom, kind in ((self.name_atom, self.utf8_atom), (Xatom.WM_NAME, Xatom.STRING)):
                    value = window.get_full_property(atom, kind)
                    if value and value.value:
                        text = value.value
                        return text.decode("utf-8", "replace") if isinstance(text, bytes) else str(text)
                parent = window.query_tree().parent
                if not parent or parent.id == self.root.id:
                    break
                window = parent
        except error.XError:
            return "<gone>"
        return "<unnamed>"

    def active(self):
        value = self.root.get_full_property(self.active_atom, Xatom.WINDOW)
        return value.value[0] if value and len(value.value) else 0

    def focus(self):
        window = self.display.get_input_focus().focus
        return window if isinstance(window, int) else window.id

    def note(self, what, window_id):
        print(f"+{time.monotonic() - self.start:.3f}s {what} 0x{window_id:x} {self.name_of(window_id)!r}", flush=True)

    def run(self):
        last_focus = last_active = None
        while True:
            focus, active = self.focus(), self.active()
            if focus != last_focus:
                self.note("focus", focus)
                last_focus = focus
            if active != last_active:
                self.note("active", active)
                last_active = active
            time.sleep(POLL_SECONDS)


if __name__ == "__main__":
    try:
        Trace(float(sys.argv[1]) if len(sys.argv) > 1 else time.monotonic()).run()
    except (KeyboardInterrupt, BrokenPipeError):
        sys.exit(0)
