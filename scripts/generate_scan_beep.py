#!/usr/bin/env python3
"""Writes assets/alerts/scan_beep.wav, the scanner's own confirmation beep: a 1.9 kHz tone of
110 ms, 16-bit mono at 22050 Hz, with 8 ms fades so it does not click."""
import math
import struct
import wave
from pathlib import Path

RATE = 22050
FREQ = 1900.0
LENGTH_S = 0.110
FADE_S = 0.008
VOLUME = 0.45

out = Path(__file__).resolve().parent.parent / "assets" / "alerts" / "scan_beep.wav"
frames = int(RATE * LENGTH_S)
fade = int(RATE * FADE_S)
samples = bytearray()
for i in range(frames):
    gain = min(1.0, i / fade, (frames - 1 - i) / fade)
    samples += struct.pack("<h", int(32767 * VOLUME * gain * math.sin(2 * math.pi * FREQ * i / RATE)))
with wave.open(str(out), "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(bytes(samples))
print(out)
