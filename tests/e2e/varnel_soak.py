#!/usr/bin/env python3
"""Soak run of Varnel on X11: many expansions in a row, and what was lost on the way.

Run it on a display of its own (xvfb_run.py does that). Varnel expands keywords one after the other
into the GTK window (pasted) and into xterm (typed key by key, a sensitive application): plain text,
snippets of several fragments, the cursor marker, characters outside the keyboard layout and emoji
shortcodes. Before each expansion the user's clipboard gets a new text, every tenth time a PNG
image; after it the clipboard must hold those bytes again.

Counts: garbled (the window holds other text than the snippet), lost (the keyword stayed or the
text never came), clipboard not restored (other bytes than the user's). Exit code 0 when all are 0.

Usage: varnel_soak.py --varnel PATH [--expansions N] [--seed N]
"""
import argparse
import random
import shutil
import sys
import tempfile
import time

from varnel_e2e import GtkWindow, Terminal, Varnel, clipboard_get, clipboard_set, png_bytes, type_text, wait_for

# keyword -> (snippet, what the window holds after the keyword and `after` are typed, after)
EXPANSIONS = {
    "zsa": ("Soak alpha", "Soak alpha", ""),
    "zsm": ("multi#{delay:30}part#{delay:20}s", "multiparts", ""),
    "zsc": ("<#{cursor}>", "<x>", "x"),
    "zse": ("\u00e9\u20ac\u00df\U0001F600", "\u00e9\u20ac\u00df\U0001F600", ""),
}
EMOJI = ("|smile|", "\U0001F604")


class Counts:
    def __init__(self):
        self.expansions, self.garbled, self.lost, self.clipboard = 0, 0, 0, 0

    def failed(self):
        return self.garbled + self.lost + self.clipboard

    def report(self):
        return (f"expansions {self.expansions}, garbled {self.garbled}, lost {self.lost}, "
                f"clipboard not restored {self.clipboard}")


def user_clipboard(index, png):
    """The bytes and type the user's clipboard holds before expansion `index`."""
    if index % 10 == 9:
        return png, "image/png"
    return f"user clipboard {index} \u00e9".encode(), "UTF8_STRING"


def new_warnings(varnel, seen):
    """Varnel's log warnings since the last call (they never hold typed text)."""
    lines = [line for line in varnel.log().splitlines() if "WARNING" in line]
    fresh = lines[seen[0]:]
    seen[0] = len(lines)
    return fresh


def expand(target, keyword, counts):
    """Types one keyword (or emoji shortcode) into `target` and counts the outcome."""
    if keyword == EMOJI[0]:
        typed, expected, after = EMOJI[0], EMOJI[1], ""
    else:
        typed, (expected, after) = keyword, EXPANSIONS[keyword][1:]
    target.clear()
    target.focus()
    type_text(typed)
    if after:
        # The cursor keys come after the snippet shows; the typed key must land at the cursor.
        wait_for(lambda: target.text() == expected.replace(after, ""), 8)
        time.sleep(0.3)
        type_text(after)
    if wait_for(lambda: target.text() == expected, 8):
        time.sleep(0.3)
        return True
    text = target.text()
    lost = text in ("", typed) or (after and text in (after, typed + after))
    if lost:
        counts.lost += 1
    else:
        counts.garbled += 1
    # The snippets are the test's own, so the window's text may be shown.
    print(f"expansion {counts.expansions}: {keyword!r} into {target.title}: {'lost' if lost else 'garbled'}, "
          f"got {text[:80]!r}", flush=True)
    return False


def soak(varnel_binary, expansions, seed):
    rng = random.Random(seed)
    root = tempfile.mkdtemp(prefix="varnel-soak-")
    started, counts = [], Counts()
    seen_warnings = [0]
    try:
        gtk, term = GtkWindow(root), Terminal(root)
        started += [gtk, term]
        png = png_bytes(root)
        preferences = {"UseAutomaticSubstitution": "true", "ComboTriggersOnSpace": "false",
                       "PlaySoundOnCombo": "false", "AutoStartAtLogin": "false",
                       "EmojiShortcodesEnabled": "true"}
        varnel = Varnel(varnel_binary, root, preferences,
                        combos={keyword: snippet for keyword, (snippet, _, _) in EXPANSIONS.items()})
        started.append(varnel)
        keywords = list(EXPANSIONS) + [EMOJI[0]]
        for index in range(expansions):
            content, mime = user_clipboard(index, png)
            clipboard_set(content, mime)
            if not wait_for(lambda: clipboard_get(mime) == content, 4):
                raise RuntimeError("xclip did not take the clipboard")
            keyword = rng.choice(keywords)
            # The terminal sink keeps no cursor position, so the cursor marker goes to the GTK window.
            target = gtk if keyword == "zsc" or rng.random() < 0.6 else term
            counts.expansions += 1
            expanded = expand(target, keyword, counts)
            warnings = new_warnings(varnel, seen_warnings)
            if not expanded:
                for line in warnings:
                    print("  Varnel:", line, flush=True)
            if not wait_for(lambda: clipboard_get(mime) == content, 5):
                counts.clipboard += 1
                print(f"expansion {index}: clipboard not restored ({mime})", flush=True)
            if varnel.process.poll() is not None:
                raise RuntimeError(f"Varnel ended after {index + 1} expansions")
            if (index + 1) % 100 == 0:
                print(counts.report(), flush=True)
    finally:
        for process in reversed(started):
            process.stop()
        shutil.rmtree(root, ignore_errors=True)
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--expansions", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"seed {seed} (--seed repeats the run)", flush=True)
    counts = soak(args.varnel, args.expansions, seed)
    print(counts.report(), flush=True)
    return 0 if counts.failed() == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
