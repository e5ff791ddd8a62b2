#!/usr/bin/env python3
"""Writes the notification sound: a soft two-tone chime (A5 then E6) of 0.3 s, as a mono 16-bit
PCM WAV file at 44.1 kHz. Each tone starts with a short ramp, so there is no click, and fades
exponentially; the second overlaps the tail of the first, like a door chime."""
import math
import struct
import sys
import wave

RATE = 44100
LENGTH = 0.30
TONES = [(880.0, 0.0), (1318.51, 0.085)]  # (frequency in Hz, start in s)
ATTACK = 0.006
DECAY = 14.0
VOLUME = 0.32


def tone_sample(t, frequency, start):
    if t < start:
        return 0.0
    age = t - start
    envelope = min(1.0, age / ATTACK) * math.exp(-DECAY * age)
    # A quiet octave above gives the bell-like colour.
    return envelope * (math.sin(2 * math.pi * frequency * age) + 0.18 * math.sin(4 * math.pi * frequency * age))


def samples():
    count = int(RATE * LENGTH)
    for i in range(count):
        t = i / RATE
        fade_out = min(1.0, (count - i) / (0.02 * RATE))
        value = sum(tone_sample(t, f, s) for f, s in TONES) * VOLUME * fade_out
        yield max(-32767, min(32767, int(round(value * 32767))))


def main(path):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main(sys.argv[1])
