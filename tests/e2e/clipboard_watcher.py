#!/usr/bin/env python3
"""A clipboard manager's first step, for the end-to-end tests: on every change of the CLIPBOARD
owner it asks for the offered targets and, when the password-manager hint is among them, for the
hint's value, and appends one line to OUTPUT_FILE: the hint's value, or "none". It never asks for
the content itself, so it never counts as a paste.

Usage: clipboard_watcher.py OUTPUT_FILE
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

HINT = "x-kde-passwordManagerHint"


def main():
    output = sys.argv[1]
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    hint_atom = Gdk.Atom.intern(HINT, False)

    def record(line):
        with open(output, "a", encoding="utf-8") as file:
            file.write(line + "\n")

    def on_hint(_clipboard, selection):
        data = selection.get_data() if selection else None
        record(bytes(data).decode("latin-1") if data else "none")

    def on_targets(_clipboard, atoms, _count=None):
        names = [atom.name() for atom in (atoms or [])]
        if HINT in names:
            clipboard.request_contents(hint_atom, on_hint)
        else:
            record("none")

    clipboard.connect("owner-change", lambda *_: clipboard.request_targets(on_targets))
    open(output, "a", encoding="utf-8").close()
    Gtk.main()


if __name__ == "__main__":
    main()
