#!/usr/bin/env python3
"""A minimal clipboard manager, for the end-to-end tests: it owns the CLIPBOARD_MANAGER selection and,
when a program that owns the clipboard asks it to SAVE_TARGETS (as it does when it exits), fetches
every target the clipboard offers, answers, takes the clipboard over and serves what it saved. Each
save appends a line to OUTPUT_FILE ("saved" and the targets); "ready" is written first.

Usage: clipboard_manager.py OUTPUT_FILE
"""
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

META_TARGETS = ("TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INSERT_SELECTION",
                "INSERT_PROPERTY")
FETCH_TIMEOUT = 3.0


class Manager:
    def __init__(self, output):
        self.output = output
        self.display = display.Display()
        self.window = self.display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.atom = self.display.intern_atom
        self.clipboard = self.atom("CLIPBOARD")
        self.manager = self.atom("CLIPBOARD_MANAGER")
        self.property = self.atom("VARNEL_TEST_MANAGER")
        self.saved = {}  # target atom -> (type atom, format, data)

    def record(self, line):
        with open(self.output, "a", encoding="utf-8") as file:
            file.write(line + "\n")

    def fetch(self, target):
        """(type, format, data) of the clipboard's `target`, or None."""
        self.window.delete_property(self.property)
        self.window.convert_selection(self.clipboard, target, self.property, X.CurrentTime)
        self.display.flush()
        deadline = time.monotonic() + FETCH_TIMEOUT
        while time.monotonic() < deadline:
            if not self.display.pending_events():
                time.sleep(0.005)
                continue
            notice = self.display.next_event()
            if notice.type == X.SelectionRequest:
                self.answer(notice)  # a request for what was saved before
            elif notice.type == X.SelectionNotify and notice.target == target:
                if notice.property == X.NONE:
                    return None
                value = self.window.get_full_property(self.property, X.AnyPropertyType, sizehint=1 << 20)
                return (value.property_type, value.format, value.value) if value else None
        return None

    def save_targets(self):
        offered = self.fetch(self.atom("TARGETS"))
        if not offered:
            return False
        saved = {}
        for target in offered[2]:
            if self.display.get_atom_name(target) in META_TARGETS:
                continue
            content = self.fetch(target)
            if content:
                saved[target] = content
        self.saved = saved
        self.record("saved " + " ".join(sorted(self.display.get_atom_name(target) for target in saved)))
        return bool(saved)

    def reply(self, request, property_atom):
        notice = event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                       target=request.target, property=property_atom)
        request.requestor.send_event(notice)
        self.display.flush()

    def answer(self, request):
        if request.selection == self.manager:
            ok = request.target == self.atom("SAVE_TARGETS") and self.save_targets()
            self.reply(request, request.property if ok else X.NONE)
            if ok:
                self.window.set_selection_owner(self.clipboard, X.CurrentTime)
                self.display.flush()
            return
        target_property = request.property or request.target
        if request.target == self.atom("TARGETS"):
            request.requestor.change_property(target_property, Xatom.ATOM, 32,
                                              [self.atom("TARGETS")] + list(self.saved))
        elif request.target in self.saved:
            kind, width, data = self.saved[request.target]
            request.requestor.change_property(target_property, kind, width, data)
        else:
            self.reply(request, X.NONE)
            return
        self.reply(request, target_property)

    def run(self):
        self.window.set_selection_owner(self.manager, X.CurrentTime)
        self.display.flush()
        self.record("ready")
        while True:
            request = self.display.next_event()
            if request.type == X.SelectionRequest:
                self.answer(request)


if __name__ == "__main__":
    Manager(sys.argv[1]).run()
