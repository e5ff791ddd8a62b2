#!/usr/bin/env python3
"""A GTK text window for the end-to-end tests: it writes its whole text to a file on every change,
and, when given a second file, appends the name of the keysym of every key press it receives there
(one a line), so that keys without text can be seen arriving.

Usage: gtk_text_window.py TITLE OUTPUT_FILE [KEY_LOG_FILE]
"""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    title, output = sys.argv[1], sys.argv[2]
    window = Gtk.Window(title=title)
    window.set_default_size(500, 300)
    view = Gtk.TextView()
    # Scrolled, so that a long text does not grow the window past what the X server can allocate.
    scrolled = Gtk.ScrolledWindow()
    scrolled.add(view)
    window.add(scrolled)
    buffer = view.get_buffer()

    def write_text(_buffer):
        text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
        temporary = output + ".part"
        with open(temporary, "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(temporary, output)

    def log_key(_window, event):
        with open(key_log, "a", encoding="utf-8") as file:
            file.write(f"{Gdk.keyval_name(event.keyval)}\n")
        return False

    buffer.connect("changed", write_text)
    key_log = sys.argv[3] if len(sys.argv) > 3 else None
    if key_log:
        window.connect("key-press-event", log_key)
    write_text(buffer)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    Gtk.main()


if __name__ == "__main__":
    main()
