#!/usr/bin/env python3
"""End-to-end table of Varnel on X11: the real binary, real target applications, xdotool typing.

Run it on a display of its own (xvfb_run.py does that). Each session starts Varnel with a private
HOME and XDG folders holding a prepared combo list and preferences, and stops it (and every target)
at the end. Targets: a GTK text window that writes its text to a file on every change, and an xterm
that appends what it receives to a file (listed as a sensitive application, so Varnel types there).
Most cases run without a window manager; the input prompt cases also run under openbox, which they
start and stop themselves.

Usage: varnel_e2e.py --varnel PATH [--hotkey-holder PATH] [--only TEXT] [--skip TEXT]...
--only runs the cases whose name contains TEXT; --skip leaves out those whose name contains TEXT (for
parts of the program not built yet). Exit code 0 when every case run passed.
"""
import argparse
import contextlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
GROUP_UUID = "{a1b2c3d4-0000-4000-8000-000000000001}"
STAMP = "2026-01-01T10:00:00.000"

# key name of a snippet -> the keysym the target must receive
MEDIA_KEYS = {
    "volumeup": "XF86AudioRaiseVolume",
    "volumedown": "XF86AudioLowerVolume",
    "volumemute": "XF86AudioMute",
    "medianexttrack": "XF86AudioNext",
    "mediaprevioustrack": "XF86AudioPrev",
    "mediastop": "XF86AudioStop",
    "mediaplaypause": "XF86AudioPlay",
    "mediaselect": "XF86AudioMedia",
}

# keyword -> snippet of the prepared combo list
COMBOS = {
    "zhw": "Hello World",
    "zcur": "<#{cursor}>",
    "zkey": "first#{key:enter}second",
    "zuni": "\u00e9\u20ac\U0001F600",
    "zsecond": "Second one",
    "zqxt": "typed ok",
    "zqv": "V-ok",
    "zq\u00fcv": "umlaut ok",
    "zqok\U0001F600": "emoji ok",
    "zvol": "".join(f"#{{key:{name}}}" for name in MEDIA_KEYS),
    "zqdl": "A#{delay:99999999}B",
    "zqsh": "C#{key:shift:2000000}D",
    "zqin": "Dear #{input:Name}, thanks",
    "zqpw": "pasted text",
    "zqkw": "Hello \u00e9\u20ac",
    "zqcu": "ab#{cursor}cd",
    "zqself": "s#{combo:zqself}",
    "zqmut": "m#{combo:zqmu2}",
    "zqmu2": "n#{combo:zqmut}",
    "zqexp": "#{combo:zqd0}",
    "zqbig": "".join(f"line {i:07d} of a snippet of one megabyte\n" for i in range(25000)),
    "zqbm": "a#{delay:x}#{key:}#{shortcut:}#{key:nosuchkey}b#{",
}
# Combos that include each other, each doubling the text: 2^25 copies of "leaf" if nothing stopped it.
COMBOS.update({f"zqd{i}": f"#{{combo:zqd{i + 1}}}#{{combo:zqd{i + 1}}}" for i in range(25)})
COMBOS["zqd25"] = "leaf"

# Keys typed right after a keyword, before its substitution has ended: (name, target, typed, expected)
TYPE_AHEAD = [
    ("pasted", "gtk", "zqpw next", "pasted text next"),
    ("typed into xterm", "term", "zqkw next", "Hello \u00e9\u20ac next"),
    ("cursor marker", "gtk", "zqcuX", "abXcd"),
]


def wait_for(predicate, timeout=10.0, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def run(*command, check=False, timeout=15, stdin=None):
    return subprocess.run(command, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, check=check)


def xdotool(*arguments):
    return run("xdotool", *arguments).stdout.decode().strip()


def type_text(text, delay_ms=40):
    xdotool("type", "--delay", str(delay_ms), text)


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return file.read()
    except FileNotFoundError:
        return ""


def kill_group(process):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Target:
    """A window that reports its text through a file."""

    def __init__(self, command, title, output):
        self.title, self.output = title, output
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        self.window = xdotool("search", "--sync", "--onlyvisible", "--name", title).split("\n")[0]

    def focus(self):
        xdotool("windowfocus", "--sync", self.window)
        time.sleep(0.2)

    def text(self):
        return read_text(self.output)

    def stop(self):
        kill_group(self.process)


class GtkWindow(Target):
    def __init__(self, folder):
        output = os.path.join(folder, "gtk.txt")
        self.key_log = os.path.join(folder, "gtk-keys.txt")
        super().__init__([SYSTEM_PYTHON, os.path.join(HERE, "gtk_text_window.py"), "varnel-e2e-gtk", output,
                          self.key_log], "varnel-e2e-gtk", output)

    def keys(self):
        """The keysym names of the key presses the window received so far."""
        return read_text(self.key_log).split()

    def clear(self):
        self.focus()
        xdotool("key", "ctrl+a", "Delete")
        wait_for(lambda: self.text() == "", 3)


class QtWindow(Target):
    """tests/e2e/x11/QtTextWindow.cpp: a Qt text view."""

    def __init__(self, binary, folder):
        output = os.path.join(folder, "qt.txt")
        super().__init__([binary, "varnel-e2e-qt", output], "varnel-e2e-qt", output)

    def clear(self):
        self.focus()
        xdotool("key", "ctrl+a", "Delete")
        wait_for(lambda: self.text() == "", 3)


class Terminal(Target):
    def __init__(self, folder):
        output = os.path.join(folder, "xterm.txt")
        super().__init__(["xterm", "-u8", "-title", "varnel-e2e-xterm", "-e", SYSTEM_PYTHON,
                          os.path.join(HERE, "terminal_sink.py"), output], "varnel-e2e-xterm", output)

    def clear(self):
        self.focus()
        xdotool("key", "ctrl+u")
        wait_for(lambda: self.text() == "", 3)


class Varnel:
    """One run of the binary with prepared folders."""

    def __init__(self, binary, root, preferences, with_combos=True, combos=None, typed_into=("xterm",),
                 wait_until_ready=True):
        """`typed_into`: the programs Varnel types into rather than pastes ("*" for all)."""
        self.combos = COMBOS if combos is None else combos
        self.home = os.path.join(root, "home-" + uuid.uuid4().hex[:8])
        config, data = os.path.join(self.home, "config"), os.path.join(self.home, "data")
        self.data_dir = os.path.join(data, "Orrinco", "Varnel")
        os.makedirs(self.data_dir)
        os.makedirs(os.path.join(config, "Orrinco"))
        if with_combos:
            self.write_combo_list()
        with open(os.path.join(self.data_dir, "sensitiveApps.json"), "w", encoding="utf-8") as file:
            json.dump(list(typed_into), file)
        with open(os.path.join(config, "Orrinco", "Varnel.conf"), "w", encoding="utf-8") as file:
            file.write("[General]\n")
            for key, value in preferences.items():
                file.write(f"{key}={value}\n")
        self.binary = binary
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data,
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.log_path = os.path.join(self.data_dir, "log.txt")
        self.process = self.start_process()
        if wait_until_ready:
            try:
                self.wait_until_ready()
            except RuntimeError:
                self.stop()  # the case never gets the object to stop it
                raise

    def start_process(self):
        return subprocess.Popen([self.binary], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)

    def launch(self):
        self.process = self.start_process()
        self.wait_until_ready()

    def wait_until_ready(self):
        # Logged once the hooks, the keymap and the hot keys are in place.
        if not wait_for(lambda: "Ready with" in self.log(), 30):
            raise RuntimeError("Varnel did not start:\n" + self.log())

    def window_shown_at_start_up(self, with_window_manager=True):
        """Waits until the main window that Varnel shows at start-up (a first start, or no tray) is on
        screen and has taken the focus, as it does when nothing else was activated since the launch, so
        that the case starts from a settled focus; a problem, or None."""
        shown = wait_for(lambda: self.visible_windows("^Varnel"), 10)
        if not shown:
            return "the main window did not show at start-up"
        focused = ("getactivewindow",) if with_window_manager else ("getwindowfocus", "-f")
        if not wait_for(lambda: xdotool(*focused) in shown, 10):
            return "the main window shown at start-up did not take the focus"
        return None

    def last_use(self, keyword):
        """The last-use text of the combo with `keyword` in comboLastUse.json, or None."""
        with open(os.path.join(self.data_dir, "comboList.json"), encoding="utf-8") as file:
            combo_uuid = next(c["uuid"] for c in json.load(file)["combos"] if c["keyword"] == keyword)
        text = read_text(os.path.join(self.data_dir, "comboLastUse.json"))
        if not text:
            return None
        for element in json.loads(text).get("dateTimes", []):
            if combo_uuid in element.values():
                return element.get("dateTime") or None
        return None

    def write_combo_list(self, extra=None):
        combos = [{"caseSensitivity": 0, "creationDateTime": STAMP, "description": "", "enabled": True,
                   "group": GROUP_UUID, "keyword": keyword, "matchingMode": 1, "modificationDateTime": STAMP,
                   "name": keyword, "snippet": snippet, "uuid": "{" + str(uuid.uuid4()) + "}"}
                  for keyword, snippet in dict(self.combos, **(extra or {})).items()]
        groups = [{"creationDateTime": STAMP, "description": "", "enabled": True, "modificationDateTime": STAMP,
                   "name": "Main", "uuid": GROUP_UUID}]
        with open(os.path.join(self.data_dir, "comboList.json"), "w", encoding="utf-8") as file:
            json.dump({"combos": combos, "fileFormatVersion": 10, "groups": groups}, file, indent=4)

    def log(self):
        return read_text(self.log_path)

    def visible_windows(self, name=None):
        """The ids of the visible top-level windows of this Varnel (not its tray icon), those whose title
        matches the regular expression `name` only."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)).stdout.decode().split()

        def wanted(window):
            geometry = xdotool("getwindowgeometry", "--shell", window)
            width = int(re.search(r"WIDTH=(\d+)", geometry).group(1)) if "WIDTH=" in geometry else 0
            return width >= 100 and (name is None or re.search(name, xdotool("getwindowname", window)))
        return [window for window in found if wanted(window)]

    def stop(self):
        kill_group(self.process)


class FocusTrace:
    """Where the focus went while a case ran (tests/e2e/focus_trace.py), with the case's own notes on
    the same clock, for the message of a case that failed."""

    def __init__(self):
        self.start = time.monotonic()
        self.output = tempfile.TemporaryFile()
        self.notes = []
        self.process = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "focus_trace.py"), str(self.start)],
                                        stdout=self.output, stderr=subprocess.DEVNULL, start_new_session=True)

    def note(self, text):
        self.notes.append(f"+{time.monotonic() - self.start:.3f}s case: {text}")

    def stop(self):
        kill_group(self.process)

    def text(self):
        self.stop()
        self.output.seek(0)
        lines = self.output.read().decode(errors="replace").splitlines() + self.notes
        return "\n".join(sorted(lines, key=lambda line: float(line.split()[0].strip("+s"))))


class WindowManager:
    """openbox on the test display, for the cases where focus moves as on a desktop."""

    def __init__(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        if not wait_for(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout.decode(), 10):
            self.stop()
            raise RuntimeError("openbox did not start")

    def stop(self):
        kill_group(self.process)


class Tray:
    """trayer, a small XEmbed system tray docked at the top right of the screen."""

    def __init__(self):
        self.process = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                                         "--width", "120", "--heighttype", "pixel", "--height", "32"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.panel = wait_for(lambda: xdotool("search", "--name", "^panel$").split("\n")[0], 10)
        if not self.panel:
            self.stop()
            raise RuntimeError("trayer did not start")

    def icon_centre(self):
        """Screen position of the centre of the first icon docked in the tray, or None."""
        tree = run("xwininfo", "-tree", "-id", self.panel).stdout.decode()
        for match in re.finditer(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", tree):
            width, height, x, y = (int(value) for value in match.groups())
            if 12 <= width <= 64 and 12 <= height <= 64:
                return x + width // 2, y + height // 2
        return None

    def click_icon(self, button):
        position = wait_for(self.icon_centre, 10)
        if not position:
            raise RuntimeError("no icon in the tray")
        xdotool("mousemove", str(position[0]), str(position[1]))
        time.sleep(0.2)
        xdotool("click", str(button))

    def stop(self):
        kill_group(self.process)


def clipboard_set(data, mime="UTF8_STRING"):
    run("sh", "-c", f"xclip -selection clipboard -t {mime} -i >/dev/null 2>&1", stdin=data)


def clipboard_get(mime="UTF8_STRING"):
    return run("xclip", "-selection", "clipboard", "-o", "-t", mime).stdout


MIXED_ALPHABET = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" * 3
                  + ".,;:!?-_'\"()[]{}<>/\\@$%&*+=~|^`" + " " * 30 + "\n" * 2
                  + "\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6\u00fc\u00fb\u00e7\u00f1\u00df\u00c9\u00dc"
                  + "\u20ac\u00a3\u00a5\u00a7\u00b0\u00b5"
                  + "\u4e2d\u6587\u5b57\u65e5\u672c\u3072\u3089\u304c\u306a\u30ab\u30bf\u30ab\u30ca" + "\U0001F600")


def mixed_text(seed, length):
    """Letters, digits, punctuation, spaces, line breaks, accented letters, symbols, CJK and an emoji
    (no "#", so that no variable marker appears), starting with "A" and ending with "Z" so that the
    start and the end are seen."""
    rnd = random.Random(seed)
    text = "".join(rnd.choice(MIXED_ALPHABET) for _ in range(length))
    return "A" + text[1:-1].replace("\n\n", "\n") + "Z"


def difference(expected, actual):
    """Where `actual` first differs from `expected`, in a few words."""
    actual = actual or ""
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b), min(len(expected), len(actual)))
    return (f"{len(actual)} of {len(expected)} characters, first difference at {at}: "
            f"{expected[at:at + 3]!r} became {actual[at:at + 3]!r}")


class Run:
    """The cases of one session, with their outcomes."""

    def __init__(self, only, skip):
        self.only, self.skip, self.failures, self.passed = only, skip, [], 0

    def case(self, name, function):
        if (self.only and not re.search(self.only, name)) or any(text in name for text in self.skip):
            print(f"SKIP {name}", flush=True)
            return
        problem = self.attempt(function)
        if problem:
            # Third-party windows on a loaded machine now and then miss a key; a fault of Varnel's
            # fails both attempts.
            print(f"RETRY {name}: {problem}", flush=True)
            problem = self.attempt(function)
        if problem:
            self.failures.append(name)
            print(f"FAIL {name}: {problem}", flush=True)
        else:
            self.passed += 1
            print(f"PASS {name}", flush=True)


    @staticmethod
    def attempt(function):
        try:
            return function()
        except Exception as error:  # a broken case must not stop the others
            return f"raised {error!r}"


def expect(target, typed, expected, timeout=8, delay_ms=40):
    target.clear()
    target.focus()
    type_text(typed, delay_ms)
    if wait_for(lambda: target.text() == expected, timeout):
        # The text shows before the substitution has ended (cursor keys, hook back on): keys typed
        # earlier would not be seen by Varnel or would land before the cursor move.
        time.sleep(0.5)
        return None
    return f"expected {expected!r}, got {target.text()!r}"


def expect_unchanged(target, typed):
    """Typed text that no keyword ends is left as it is."""
    problem = expect(target, typed, typed)
    if problem:
        return problem
    time.sleep(1.0)
    return None if target.text() == typed else f"expected {typed!r} to stay, got {target.text()!r}"


def expect_keys(gtk, typed, expected, timeout=8):
    """The keyword is erased, and the window receives the keys `expected` (keysym names)."""
    gtk.clear()
    gtk.focus()
    start = len(gtk.keys())
    type_text(typed)

    def named():
        # GTK names the XF86 keysyms without their prefix.
        return ["XF86" + key for key in gtk.keys()[start:] if "XF86" + key in expected]

    if wait_for(lambda: named() == expected, timeout) and wait_for(lambda: gtk.text() == "", 3):
        time.sleep(0.5)
        return None
    return f"expected keys {expected}, got {named()} and text {gtk.text()!r}"


def remapped_keycode_cases(run_, gtk):
    # xdotool types a character the layout lacks as other tools do: it gives a spare keycode the
    # character, presses it, and empties the keycode again.
    run_.case("character through a remapped keycode completes a keyword",
              lambda: expect(gtk, "zq\u00fcv", "umlaut ok"))
    run_.case("character through a remapped keycode is never erased", lambda: expect_unchanged(gtk, "zq\u00e4v"))
    run_.case("emoji outside the basic plane completes a keyword", lambda: expect(gtk, "zqok\U0001F600", "emoji ok"))


def window_switch_case(run_, gtk, term):
    def check():
        gtk.clear()
        term.clear()
        gtk.focus()
        type_text("zq")
        if not wait_for(lambda: gtk.text() == "zq", 5):
            return f"the GTK window got {gtk.text()!r}"
        term.focus()
        type_text("xt")
        if not wait_for(lambda: term.text() == "xt", 5):
            return f"xterm got {term.text()!r}"
        time.sleep(1.0)
        return None if (gtk.text(), term.text()) == ("zq", "xt") else f"got {gtk.text()!r} and {term.text()!r}"
    run_.case("a window switch ends the typed word", check)


def automatic_cases(run_, gtk, term, varnel, png):
    run_.case("strict combo pasted into GTK", lambda: expect(gtk, "say zhw", "say Hello World"))
    run_.case("typed key by key into sensitive xterm", lambda: expect(term, "say zhw", "say Hello World"))
    run_.case("cursor marker", lambda: expect(gtk, "zcur", "<>") or
              (type_text("x") or None) or
              (None if wait_for(lambda: gtk.text() == "<x>", 5) else f"cursor not inside: {gtk.text()!r}"))
    run_.case("key marker between two fragments", lambda: expect(gtk, "zkey", "first\nsecond"))
    run_.case("unicode typed into xterm", lambda: expect(term, "zuni", "\u00e9\u20ac\U0001F600"))
    for delay_ms in (40, 150):
        run_.case(f"typed into xterm, the keyword's last key starts the snippet ({delay_ms} ms per key)",
                  lambda delay_ms=delay_ms: expect(term, "zqxt", "typed ok", delay_ms=delay_ms))
    remapped_keycode_cases(run_, gtk)
    window_switch_case(run_, gtk, term)
    run_.case("media and volume key names reach the window as XF86 keys",
              lambda: expect_keys(gtk, "zvol", list(MEDIA_KEYS.values())))
    run_.case("emoji shortcode", lambda: expect(gtk, "a |smile| b", "a \U0001F604 b"))
    def second_right_after():
        problem = expect(gtk, "zhw", "Hello World")
        if problem:
            return problem
        type_text(" zsecond")
        if wait_for(lambda: gtk.text() == "Hello World Second one", 8):
            return None
        return f"second expansion: {gtk.text()!r}"
    run_.case("second expansion right after the first", second_right_after)

    def own_backspaces():
        # Varnel's own Backspaces (and pasted text) never reach its buffer: the keyword typed again
        # after the expansion expands again.
        problem = expect(gtk, "zhw", "Hello World")
        if problem:
            return problem
        type_text("zhw")
        if wait_for(lambda: gtk.text() == "Hello WorldHello World", 8):
            return None
        return f"second keyword not expanded: {gtk.text()!r}"
    run_.case("own Backspaces never reach the buffer", own_backspaces)

    def clipboard_kept(mime, content):
        def check():
            clipboard_set(content, mime)
            if not wait_for(lambda: clipboard_get(mime) == content, 4):
                return "xclip did not take the clipboard"
            problem = expect(gtk, "zhw", "Hello World")
            if problem:
                return problem
            if not wait_for(lambda: clipboard_get(mime) == content, 4):
                return f"clipboard not restored ({mime})"
            return None
        return check
    run_.case("user's text clipboard back after one second",
              clipboard_kept("UTF8_STRING", "user text \u00e9".encode()))
    run_.case("user's image clipboard back after one second", clipboard_kept("image/png", png))
    run_.case("the pasted snippet is marked secret for clipboard managers, the restored content is not",
              lambda: history_mark_case(gtk, varnel))
    run_.case("a combo list changed by another program is loaded again", lambda: outside_change_case(gtk, varnel))


def history_mark_case(gtk, varnel):
    log = os.path.join(varnel.home, "clipboard-owners.txt")
    watcher = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "clipboard_watcher.py"), log],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        if not wait_for(lambda: os.path.exists(log), 5):
            return "the clipboard watcher did not start"
        clipboard_set("user text".encode())
        if not wait_for(lambda: read_text(log).split()[-1:] == ["none"], 4):
            return f"the watcher did not see xclip take the clipboard: {read_text(log).split()}"
        problem = expect(gtk, "zhw", "Hello World")
        if problem:
            return problem
        if not wait_for(lambda: read_text(log).split()[-2:] == ["secret", "none"], 5):
            return f"owners seen (hint per change): {read_text(log).split()}"
        if clipboard_get() != "user text".encode():
            return "the user's clipboard did not come back"
        return None
    finally:
        kill_group(watcher)


def outside_change_case(gtk, varnel):
    """Another program (a sync folder) rewrites the combo list: the new keyword works within 2 s."""
    varnel.write_combo_list({"zqsync": "synced in"})
    if not wait_for(lambda: "has been loaded again" in varnel.log(), 2):
        return "the changed combo list was not loaded again within 2 s"
    return expect(gtk, "zqsync", "synced in")


def hostile_cases(run_, gtk, varnel):
    # Snippets written to hurt: Varnel inserts what it can, or nothing and says why in the log, and
    # an ordinary expansion right after works.
    def then_normal(problem):
        return problem or expect(gtk, "zhw", "Hello World")

    def not_inserted():
        problem = expect_unchanged(gtk, "zqexp")
        if problem:
            return problem
        if not wait_for(lambda: "was not inserted" in varnel.log(), 3):
            return "no line in the log says why nothing was inserted"
        return then_normal(None)

    run_.case("hostile: a combo including itself", lambda: then_normal(expect(gtk, "zqself", "ss#{combo:zqself}")))
    run_.case("hostile: combos including each other",
              lambda: then_normal(expect(gtk, "zqmut", "mnm#{combo:zqmu2}")))
    run_.case("hostile: combos doubling the text 25 times insert nothing", not_inserted)
    run_.case("hostile: a snippet of one megabyte", lambda: then_normal(expect(gtk, "zqbig", COMBOS["zqbig"], 60)))
    run_.case("hostile: broken markers and an unknown key name stay text or vanish",
              lambda: then_normal(expect(gtk, "zqbm", "a#{delay:x}#{key:}#{shortcut:}b#{")))


def type_ahead_cases(run_, gtk, term, delay_ms=40):
    # The keys after the keyword come while the substitution still plays: they belong after it.
    targets = {"gtk": gtk, "term": term}
    for name, target, typed, expected in TYPE_AHEAD:
        run_.case(f"keys typed during a substitution come after it, {name} ({delay_ms} ms per key)",
                  lambda target=target, typed=typed, expected=expected:
                  expect(targets[target], typed, expected, delay_ms=delay_ms))


def last_use_case(run_, gtk, binary, root, preferences):
    # A substitution, a normal exit (SIGTERM), a restart and another exit: the last use stays.
    def check():
        varnel = Varnel(binary, root, preferences)
        try:
            problem = expect(gtk, "zhw", "Hello World")
            if problem:
                return problem
            varnel.stop()
            first = varnel.last_use("zhw")
            if not first:
                return "no last use in comboLastUse.json after SIGTERM"
            varnel.launch()
            varnel.stop()
            second = varnel.last_use("zhw")
            return None if second == first else f"last use changed across a restart: {first!r} -> {second!r}"
        finally:
            varnel.stop()
    run_.case("last use kept after SIGTERM and a restart", check)


def paste_with_content_on_clipboard(gtk, content):
    """Puts `content` on the clipboard, expands a pasted combo and waits for Varnel to put the
    content back (Varnel owns it then); a problem or None."""
    clipboard_set(content)
    if not wait_for(lambda: clipboard_get() == content, 4):
        return "xclip did not take the clipboard"
    problem = expect(gtk, "zhw", "Hello World")
    if problem:
        return problem
    if not wait_for(lambda: clipboard_get() == content, 4):
        return "clipboard not restored"
    return None


def clipboard_manager_case(run_, gtk, binary, root, preferences):
    # The content Varnel put back on the clipboard after a paste is Varnel's to serve: at a normal exit
    # (SIGTERM) it goes to the clipboard manager, when there is one, and stays on the clipboard.
    def check():
        log = os.path.join(root, "clipboard-manager-" + uuid.uuid4().hex[:8] + ".txt")
        manager = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "clipboard_manager.py"), log],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        varnel = None
        try:
            if not wait_for(lambda: "ready" in read_text(log), 5):
                return "the clipboard manager did not start"
            varnel = Varnel(binary, root, preferences)
            content = "kept after the exit \u00e9".encode()
            problem = paste_with_content_on_clipboard(gtk, content)
            if problem:
                return problem
            varnel.process.terminate()
            varnel.process.wait(timeout=10)
            if "saved" not in read_text(log):
                return "the clipboard was not handed to the clipboard manager at the exit"
            if not wait_for(lambda: clipboard_get() == content, 4):
                return f"clipboard after the exit: {clipboard_get()!r}"
            return None
        finally:
            if varnel:
                varnel.stop()
            kill_group(manager)
    run_.case("the clipboard put back goes to the clipboard manager at a normal exit", check)


def clipboard_keepers(binary):
    """The processes that keep an ended Varnel's clipboard content on this display."""
    display = ("DISPLAY=" + os.environ.get("DISPLAY", "")).encode()
    program = os.fsencode(os.path.realpath(binary))
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as file:
                arguments = file.read().split(b"\0")
            with open(f"/proc/{entry}/environ", "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if (len(arguments) >= 2 and arguments[1] == b"--keep-clipboard" and display in environment
                and os.path.realpath(arguments[0]) == program):
            found.append(int(entry))
    return found


def end_clipboard_keepers(binary):
    for pid in clipboard_keepers(binary):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def clipboard_keeper_case(run_, gtk, binary, root, preferences):
    # Without a clipboard manager, the content Varnel put back after a paste outlives a normal exit:
    # a process of Varnel's keeps serving it, and ends once another program takes the clipboard.
    def check():
        end_clipboard_keepers(binary)
        varnel = Varnel(binary, root, preferences)
        try:
            content = "kept without a manager \u00e9".encode()
            problem = paste_with_content_on_clipboard(gtk, content)
            if problem:
                return problem
            varnel.process.terminate()
            varnel.process.wait(timeout=10)
            if not wait_for(lambda: clipboard_keepers(binary), 4):
                return "no process keeps the clipboard after the exit"
            if not wait_for(lambda: clipboard_get() == content, 4):
                return f"clipboard after the exit: {clipboard_get()!r}"
            if "a helper process keeps the clipboard content" not in varnel.log():
                return "the log does not say that the clipboard is kept"
            if "kept without a manager" in varnel.log():
                return "the clipboard content went to the log"
            clipboard_set(b"taken by another program")
            if not wait_for(lambda: not clipboard_keepers(binary), 4):
                return "the keeper still runs after another program took the clipboard"
            return None
        finally:
            varnel.stop()
            end_clipboard_keepers(binary)
    run_.case("without a clipboard manager the clipboard put back is kept after a normal exit", check)


def stopped_substitution_cases(run_, gtk, binary, root, preferences):
    # A snippet that would keep Varnel busy for hours stops when the user pauses Varnel or ends it.
    def started(keyword, first):
        gtk.clear()
        gtk.focus()
        type_text(keyword)
        return wait_for(lambda: gtk.text() == first, 8)

    def ends_on_sigterm(keyword, first):
        def check():
            varnel = Varnel(binary, root, preferences)
            try:
                if not started(keyword, first):
                    return f"the snippet did not start: {gtk.text()!r}"
                time.sleep(0.3)
                begin = time.monotonic()
                varnel.process.send_signal(signal.SIGTERM)
                try:
                    code = varnel.process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    return "still running 5 s after SIGTERM"
                elapsed = time.monotonic() - begin
                if elapsed > 1.0:
                    return f"ended {elapsed:.2f} s after SIGTERM (exit code {code})"
                if code != 0:
                    return f"exit code {code} (the exit sequence did not run)"
                return None if "The substitution was cancelled." in varnel.log() else "no cancel in the log"
            finally:
                varnel.stop()
        return check
    run_.case("SIGTERM during a long delay marker ends Varnel at once", ends_on_sigterm("zqdl", "A"))
    run_.case("SIGTERM during a huge key repeat ends Varnel at once", ends_on_sigterm("zqsh", "C"))

    def pause_shortcut_stops_it():
        varnel = Varnel(binary, root, dict(preferences, EnableAppEnableDisableShortcut="true"))
        try:
            if not started("zqdl", "A"):
                return f"the snippet did not start: {gtk.text()!r}"
            time.sleep(0.3)
            xdotool("key", "ctrl+alt+shift+v")
            if not wait_for(lambda: "The substitution was cancelled." in varnel.log(), 3):
                return "the pause shortcut did not stop the substitution"
            time.sleep(0.5)
            if "B" in gtk.text():
                return f"the rest of the snippet was played: {gtk.text()!r}"
            gtk.clear()
            gtk.focus()
            type_text("zhw ")
            time.sleep(1.0)
            return None if gtk.text() == "zhw " else f"substituted after the pause: {gtk.text()!r}"
        finally:
            varnel.stop()
    run_.case("pause shortcut stops a long delay marker", pause_shortcut_stops_it)


def paused_case(run_, gtk):
    # This session starts with Varnel paused (VarnelEnabled off).
    def check():
        gtk.clear()
        gtk.focus()
        type_text("zhw zhw")
        time.sleep(1.5)
        return None if gtk.text() == "zhw zhw" else f"substituted while paused: {gtk.text()!r}"
    run_.case("nothing substituted while paused", check)


def zero_delay_typing_cases(run_, targets, binary, root, preferences):
    # Typed with X11's default of no delay between keys: a character outside the layout goes through
    # a spare keycode, which must not get the next such character before the window has read it.
    snippet = mixed_text(11, 400)
    defaults = {key: value for key, value in preferences.items() if key != "DelayBetweenKeystrokes"}

    def check(target):
        target.clear()
        target.focus()
        type_text("zqmix", 30)
        if wait_for(lambda: target.text() == snippet, 30):
            return None
        return "typed text lost or changed: " + difference(snippet, target.text())
    varnel = Varnel(binary, root, defaults, combos=dict(COMBOS, zqmix=snippet), typed_into=("*",))
    try:
        for name, target in targets.items():
            run_.case(f"400 mixed characters typed without delay into {name}", lambda target=target: check(target))
    finally:
        varnel.stop()


def space_mode_cases(run_, gtk):
    def check():
        problem = expect(gtk, "zhw ", "Hello World ")
        if problem:
            return problem
        type_text("done")
        return None if wait_for(lambda: gtk.text() == "Hello World done", 5) else f"got {gtk.text()!r}"
    run_.case("space mode keeps the final space", check)


class Geometry:
    """Where a window is on the screen (its frame left out)."""

    def __init__(self, values):
        self.x, self.y = int(values["X"]), int(values["Y"])
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])

    def contains(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height


def geometry(window):
    shell = xdotool("getwindowgeometry", "--shell", window)
    return Geometry(dict(line.split("=", 1) for line in shell.splitlines() if "=" in line))


def press_picker_hot_key(varnel, held_seconds=0.0):
    """Presses the picker's hot key, held for `held_seconds` as a person holds it (its release then
    comes once the picker has the focus); the id of the window it opened (the main window may be
    shown already), or None."""
    before = set(varnel.visible_windows())
    if held_seconds:
        xdotool("keydown", "ctrl+alt+shift+Return")
        time.sleep(held_seconds)
        xdotool("keyup", "ctrl+alt+shift+Return")
    else:
        xdotool("key", "ctrl+alt+shift+Return")
    opened = wait_for(lambda: [window for window in varnel.visible_windows() if window not in before], 5)
    return opened[0] if opened else None


def picker_cases(run_, varnel, holder):
    def fires_with_num_lock():
        xdotool("key", "Num_Lock")
        try:
            return None if press_picker_hot_key(varnel) else "the picker did not open"
        finally:
            xdotool("key", "Escape")
            xdotool("key", "Num_Lock")
    run_.case("picker shortcut fires with Num Lock on", fires_with_num_lock)


def picker_choice_cases(run_, gtk, binary, root, preferences):
    """The picker opened by its hot key over the GTK window, under openbox so that the focus goes back
    to the GTK window when the picker closes, as on a desktop."""

    def open_picker(varnel):
        gtk.clear()
        xdotool("windowactivate", "--sync", gtk.window)
        time.sleep(0.2)
        return press_picker_hot_key(varnel)

    def chosen(search, keys, check):
        def case():
            window_manager = varnel = None
            try:
                window_manager = WindowManager()
                varnel = Varnel(binary, root, dict(preferences, ShowEmojisInPickerWindow="true"))
                problem = varnel.window_shown_at_start_up()
                if problem:
                    return problem
                picker = open_picker(varnel)
                if not picker:
                    return "the picker did not open"
                if not wait_for(lambda: xdotool("getactivewindow") == picker, 5):
                    return "the picker did not get the focus"
                type_text(search)
                time.sleep(0.3)  # the list follows the search
                xdotool("key", keys)
                if not wait_for(lambda: picker not in varnel.visible_windows(), 5):
                    return "the picker did not close"
                return check(varnel)
            finally:
                for started in (varnel, window_manager):
                    if started:
                        started.stop()
        return case

    def lands(expected):
        def check(varnel):
            if wait_for(lambda: gtk.text() == expected, 8):
                return None
            return f"expected {expected!r} in the GTK window, got {gtk.text()!r}; log:\n" + varnel.log()[-600:]
        return check

    def copied(expected):
        def check(_varnel):
            if not wait_for(lambda: clipboard_get().decode(errors="replace") == expected, 5):
                return f"expected {expected!r} on the clipboard, got {clipboard_get()!r}"
            time.sleep(1.0)
            return None if gtk.text() == "" else f"the GTK window changed: {gtk.text()!r}"
        return check

    run_.case("picker inserts a combo found by part of its name",
              chosen("zsec", "Return", lands("Second one")))
    run_.case("picker inserts an emoji", chosen("grinning", "Return", lands("\U0001F600")))
    run_.case("picker copies an emoji with Ctrl+Enter", chosen("grinning", "ctrl+Return", copied("\U0001F600")))


@contextlib.contextmanager
def desktop_with_tray(start_varnel):
    """openbox and a tray, as on a user's desktop, with the Varnel `start_varnel` starts; yields
    (tray, varnel) and stops all three afterwards."""
    started = []
    try:
        started.append(WindowManager())
        tray = Tray()
        started.append(tray)
        varnel = start_varnel()
        started.append(varnel)
        yield tray, varnel
    finally:
        for process in reversed(started):
            process.stop()


def picker_twice_cases(run_, gtk, binary, root, preferences):
    """The picker opened, closed and opened again as on a desktop: openbox, a tray holding Varnel's
    icon and so no Varnel window shown, the GTK window in front."""

    def open_picker(varnel):
        picker = press_picker_hot_key(varnel, held_seconds=0.4)
        if picker and wait_for(lambda: xdotool("getactivewindow") == picker, 5):
            return picker
        return None

    def insert_second_one(varnel, picker):
        type_text("zsec")
        time.sleep(0.3)  # the list follows the search
        xdotool("key", "Return")
        if not wait_for(lambda: picker not in varnel.visible_windows(), 5):
            return "the picker did not close on Return"
        return None if wait_for(lambda: gtk.text().endswith("Second one"), 8) else f"got {gtk.text()!r}"

    def click_on_gtk(_varnel, picker):
        # On a part of the GTK window the picker does not cover: it opens where the text cursor is.
        target, covered = geometry(gtk.window), geometry(picker)
        candidates = [(x, y) for y in (target.y + target.height - 10, target.y + 10, target.y + target.height // 2)
                      for x in (target.x + 10, target.x + target.width - 10, target.x + target.width // 2)]
        outside = [point for point in candidates if not covered.contains(*point)]
        if not outside:
            return "the picker covers the whole GTK window"
        xdotool("mousemove", str(outside[0][0]), str(outside[0][1]), "click", "1")
        return None

    def press_escape(_varnel, _picker):
        xdotool("key", "Escape")
        return None

    def twice(close):
        def case():
            already_launched = dict(preferences, AlreadyLaunched="true")
            with desktop_with_tray(lambda: Varnel(binary, root, already_launched)) as (tray, varnel):
                if not wait_for(tray.icon_centre, 10):
                    return "no icon in the tray"
                if varnel.visible_windows():
                    return "a window is shown at start although a tray holds the icon"
                gtk.clear()
                xdotool("windowactivate", "--sync", gtk.window)
                time.sleep(0.2)
                picker = open_picker(varnel)
                if not picker:
                    return "the picker did not open the first time"
                problem = close(varnel, picker)
                if problem:
                    return "first time: " + problem
                if not wait_for(lambda: picker not in varnel.visible_windows(), 5):
                    return "the picker did not close the first time"
                if not wait_for(lambda: xdotool("getactivewindow") == gtk.window, 5):
                    xdotool("windowactivate", "--sync", gtk.window)
                time.sleep(0.3)
                picker = open_picker(varnel)
                if not picker:
                    return "the picker did not open the second time"
                problem = insert_second_one(varnel, picker)
                return None if not problem else "second time: " + problem
        return case

    run_.case("picker opens again after Escape, with a tray", twice(press_escape))
    run_.case("picker opens again after a click elsewhere, with a tray", twice(click_on_gtk))
    run_.case("picker opens again after inserting, with a tray", twice(insert_second_one))


def taken_picker_case(run_, binary, root, preferences, holder_binary):
    def check():
        # Another program holds Ctrl+Alt+Shift+Enter before Varnel starts.
        holder = subprocess.Popen([holder_binary, "7", "0x0D"], stdout=subprocess.PIPE, start_new_session=True)
        varnel = None
        try:
            if b"registered" not in holder.stdout.readline():
                return "the holder could not grab the key"
            # Start-up reports the taken shortcut in a message box, before it is ready.
            varnel = Varnel(binary, root, preferences, wait_until_ready=False)
            if wait_for(lambda: "could not be registered" in varnel.log(), 15):
                return None
            return "no failure reported for the taken picker shortcut"
        finally:
            if varnel:
                varnel.stop()
            kill_group(holder)
    run_.case("taken picker shortcut reports failure", check)


def input_prompt_cases(run_, gtk, binary, root, preferences):
    # The prompt takes the focus; when it closes, a window manager hands the focus back, and without
    # one Varnel has to. Either way the snippet must reach the window the keyword was typed in.
    def check(with_window_manager):
        window_manager = WindowManager() if with_window_manager else None
        varnel = None
        trace = FocusTrace()
        focused = ("getactivewindow",) if with_window_manager else ("getwindowfocus", "-f")
        try:
            varnel = Varnel(binary, root, preferences)
            problem = varnel.window_shown_at_start_up(with_window_manager)
            if problem:
                return problem
            gtk.clear()
            trace.note(f"activating the GTK window 0x{int(gtk.window):x}")
            xdotool("windowactivate" if with_window_manager else "windowfocus", "--sync", gtk.window)
            time.sleep(0.2)
            # Without a tray the main window is showing already: the prompt is the window that is new.
            before = set(varnel.visible_windows())
            trace.note("typing the keyword")
            type_text("zqin")
            prompt = wait_for(lambda: [window for window in varnel.visible_windows() if window not in before], 8)
            if not prompt:
                return "no input prompt appeared"
            if not wait_for(lambda: xdotool(*focused) in prompt, 5):
                return "the input prompt did not get the focus"
            trace.note("typing the answer")
            type_text("Sam")
            trace.note("pressing Return")
            xdotool("key", "Return")
            expected = "Dear Sam, thanks"
            if wait_for(lambda: gtk.text() == expected, 8):
                return None
            return (f"expected {expected!r}, got {gtk.text()!r}; log:\n" + varnel.log()[-600:]
                    + "\nfocus:\n" + trace.text())
        finally:
            trace.stop()
            if varnel:
                varnel.stop()
            if window_manager:
                window_manager.stop()
    run_.case("input prompt answered under a window manager", lambda: check(True))
    run_.case("input prompt answered without a window manager", lambda: check(False))


def main_window_cases(run_, gtk, term, binary, root, preferences):
    """The main window and the tray, driven as a person does: keys in the window and dialogs, clicks
    on the tray icon. Under openbox, so that new windows take the focus as on a desktop."""

    def focused_window_named(name):
        """Waits until the active window's title matches the regular expression `name`."""
        return wait_for(lambda: re.search(name, xdotool("getactivewindow", "getwindowname")), 10)

    def create_group_and_combo(varnel, main):
        xdotool("windowactivate", "--sync", main)
        xdotool("key", "ctrl+shift+n")
        if not focused_window_named("^New Group"):
            return "no New Group dialog"
        type_text("E2E group")
        xdotool("key", "Return")
        if not focused_window_named("^Varnel$"):
            return "the group dialog did not close"
        xdotool("key", "ctrl+n")
        if not focused_window_named("^New Combo"):
            return "no New Combo dialog"
        type_text("Made by hand")
        # Name, group, new group button, matching, keyword.
        xdotool("key", "Tab", "Tab", "Tab", "Tab")
        type_text("zmwk")
        xdotool("key", "Tab", "Tab")  # case sensitivity, snippet
        type_text("made in the window")
        xdotool("key", "alt+o")
        if not focused_window_named("^Varnel$"):
            return "the combo dialog did not close"
        saved = wait_for(lambda: "zmwk" in read_text(os.path.join(varnel.data_dir, "comboList.json")), 5)
        return None if saved else "the new combo was not saved"

    def tray_menu_entry(tray, key):
        tray.click_icon(3)
        time.sleep(0.5)  # the menu opens and grabs the keyboard
        xdotool("key", key)

    def created_paused_and_resumed():
        with desktop_with_tray(lambda: Varnel(binary, root, preferences, with_combos=False)) as (tray, varnel):
            main = wait_for(lambda: varnel.visible_windows("^Varnel$"), 10)
            if not main:
                return "the main window is not shown at the first start"
            problem = create_group_and_combo(varnel, main[0])
            if problem:
                return problem
            problem = expect(gtk, "zmwk", "made in the window")
            if problem:
                return problem
            tray_menu_entry(tray, "p")
            if not wait_for(lambda: varnel.visible_windows("^Varnel - PAUSED$"), 5):
                return "the title does not say PAUSED"
            problem = expect_unchanged(gtk, "zmwk")
            if problem:
                return "paused from the tray: " + problem
            tray_menu_entry(tray, "r")
            if not wait_for(lambda: varnel.visible_windows("^Varnel$"), 5):
                return "the title still says PAUSED"
            return expect(gtk, "zmwk", "made in the window")
    run_.case("main window creates a combo, tray pauses and resumes it", created_paused_and_resumed)

    def tray_click_and_second_launch():
        already_launched = dict(preferences, AlreadyLaunched="true")
        with desktop_with_tray(lambda: Varnel(binary, root, already_launched)) as (tray, varnel):
            time.sleep(1.0)
            if varnel.visible_windows():
                return "the window is shown at start although a tray holds the icon"
            tray.click_icon(1)
            main = wait_for(lambda: varnel.visible_windows("^Varnel$"), 5)
            if not main:
                return "a click on the tray icon did not show the window"
            xdotool("windowactivate", "--sync", main[0])
            xdotool("key", "alt+F4")
            if not wait_for(lambda: not varnel.visible_windows(), 5):
                return "closing did not hide the window"
            if varnel.process.poll() is not None:
                return "closing the window ended Varnel"
            second = varnel.start_process()
            try:
                code = second.wait(timeout=10)
            except subprocess.TimeoutExpired:
                kill_group(second)
                return "the second Varnel did not end"
            if code != 1:
                return f"the second Varnel ended with {code}"
            return None if wait_for(lambda: varnel.visible_windows("^Varnel$"), 5) else "the window was not shown"
    run_.case("tray click shows the window; a second launch shows it too", tray_click_and_second_launch)

    def no_tray():
        varnel = Varnel(binary, root, dict(preferences, AlreadyLaunched="true"))
        try:
            if not wait_for(lambda: varnel.visible_windows("^Varnel$"), 5):
                return "the window is not shown although there is no tray"
            return None if varnel.log().count("No system tray") == 1 else "the reason is not logged once"
        finally:
            varnel.stop()
    run_.case("without a tray the window is shown at start", no_tray)

    def start_up_focus(switch_meanwhile):
        """The main window of a first start takes the focus, unless the user activated another window
        between the launch and the moment it appears (a long list makes that moment come late)."""
        def check():
            combos = {f"zfill{number:05d}": "filler" for number in range(30000)}
            window_manager = varnel = None
            try:
                window_manager = WindowManager()
                xdotool("windowactivate", "--sync", gtk.window)
                if not wait_for(lambda: xdotool("getactivewindow") == gtk.window, 5):
                    return "the GTK window did not take the focus"
                if switch_meanwhile:
                    xdotool("windowactivate", "--sync", term.window)
                    if not wait_for(lambda: xdotool("getactivewindow") == term.window, 5):
                        return "xterm did not take the focus"
                varnel = Varnel(binary, root, preferences, combos=combos, wait_until_ready=False)
                if not wait_for(lambda: "Platform back end" in varnel.log(), 15):
                    return "Varnel did not start:\n" + varnel.log()
                expected = gtk.window
                if switch_meanwhile:
                    xdotool("windowactivate", "--sync", gtk.window)
                    if "Ready with" in varnel.log():
                        return "Varnel was ready before the switch: the case shows nothing"
                main = wait_for(lambda: varnel.visible_windows("^Varnel$"), 30)
                if not main:
                    return "the main window is not shown at the first start"
                if not switch_meanwhile:
                    expected = main[0]
                    wait_for(lambda: xdotool("getactivewindow") == expected, 5)
                else:
                    time.sleep(1.0)  # time enough for the window to take the focus if it were going to
                active = xdotool("getactivewindow")
                if active == expected:
                    return None
                return f"the focus went to {xdotool('getwindowname', active)!r}, not {xdotool('getwindowname', expected)!r}"
            finally:
                for started in (varnel, window_manager):
                    if started:
                        started.stop()
        return check
    run_.case("main window shown at the first start takes the focus", start_up_focus(False))
    run_.case("main window shown at start-up leaves the focus to a window activated meanwhile",
              start_up_focus(True))


def png_bytes(folder):
    path = os.path.join(folder, "tiny.png")
    # 1x1 red PNG
    data = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c4944415408d763"
                         "f8cfc000000301010018dd8db00000000049454e44ae426082")
    with open(path, "wb") as file:
        file.write(data)
    return data


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--hotkey-holder")
    parser.add_argument("--qt-window", help="the Qt text window of the build, a target besides GTK and xterm")
    parser.add_argument("--only", default="", help="a regular expression: run only the cases whose names match")
    parser.add_argument("--skip", action="append", default=[])
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="varnel-e2e-")
    run_ = Run(args.only, args.skip)
    started = []
    try:
        gtk, term = GtkWindow(root), Terminal(root)
        started += [gtk, term]
        base = {"UseAutomaticSubstitution": "true", "ComboTriggersOnSpace": "false", "PlaySoundOnCombo": "false",
                "AutoStartAtLogin": "false", "EmojiShortcodesEnabled": "true"}
        varnel = Varnel(args.varnel, root, base)
        started.append(varnel)
        automatic_cases(run_, gtk, term, varnel, png_bytes(root))
        hostile_cases(run_, gtk, varnel)
        type_ahead_cases(run_, gtk, term)
        picker_cases(run_, varnel, args.hotkey_holder)
        varnel.stop()
        varnel = Varnel(args.varnel, root, dict(base, ComboTriggersOnSpace="true", KeepFinalSpaceCharacter="true"))
        started.append(varnel)
        space_mode_cases(run_, gtk)
        varnel.stop()
        last_use_case(run_, gtk, args.varnel, root, base)
        clipboard_manager_case(run_, gtk, args.varnel, root, base)
        clipboard_keeper_case(run_, gtk, args.varnel, root, base)
        stopped_substitution_cases(run_, gtk, args.varnel, root, base)
        varnel = Varnel(args.varnel, root, dict(base, VarnelEnabled="false"))
        started.append(varnel)
        paused_case(run_, gtk)
        varnel.stop()
        if args.hotkey_holder:
            taken_picker_case(run_, args.varnel, root, base, args.hotkey_holder)
        input_prompt_cases(run_, gtk, args.varnel, root, base)
        typing_targets = {"GTK": gtk, "xterm": term}
        if args.qt_window:
            typing_targets["Qt"] = QtWindow(args.qt_window, root)
            started.append(typing_targets["Qt"])
        zero_delay_typing_cases(run_, typing_targets, args.varnel, root, base)
        picker_choice_cases(run_, gtk, args.varnel, root, base)
        picker_twice_cases(run_, gtk, args.varnel, root, base)
        main_window_cases(run_, gtk, term, args.varnel, root, base)
    finally:
        for process in reversed(started):
            process.stop()
        # Runs that ended with the clipboard and no manager left a keeper each (at most one serves).
        end_clipboard_keepers(args.varnel)
        shutil.rmtree(root, ignore_errors=True)
    print(f"{run_.passed} passed, {len(run_.failures)} failed", flush=True)
    return 1 if run_.failures else 0


if __name__ == "__main__":
    sys.exit(main())
