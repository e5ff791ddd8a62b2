#!/usr/bin/env python3
"""Runs inside the end-to-end xterm: keeps the text typed into the terminal as an editor line would
(Backspace erases the last character, Ctrl+U clears everything, Return starts a new line) and
writes it to a file after every change.

Usage: terminal_sink.py OUTPUT_FILE
"""
import codecs
import os
import sys
import tty


def main():
    output = sys.argv[1]
    terminal = sys.stdin.fileno()
    tty.setraw(terminal)
    decoder = codecs.getincrementaldecoder("utf-8")("replace")
    text = ""

    def write():
        temporary = output + ".part"
        with open(temporary, "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(temporary, output)

    write()
    while True:
        data = os.read(terminal, 4096)
        if not data:
            return
        for character in decoder.decode(data):
            if character in "\x7f\x08":
                text = text[:-1]
            elif character == "\x15":
                text = ""
            elif character == "\r":
                text += "\n"
            else:
                text += character
        write()


if __name__ == "__main__":
    main()
