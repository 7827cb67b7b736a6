#!/usr/bin/env python3
"""Makes the sounds Quorvane ships: three event sounds, an OGG tune and a MIDI
piece. Plain Python for the synthesis and the MIDI bytes; gst-launch-1.0 with
vorbisenc turns the tune into OGG. Run it from anywhere; it writes beside
itself. The build never runs it: the results are committed.

    start.wav    rising chime, 1.5 s
    between.wav  soft bell tick, 0.4 s
    end.wav      falling chime, 1.5 s
    music1.ogg   24 s melody over C-Am-F-G chords
    music2.mid   General MIDI piece of about 19 s
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def note_hz(midi_note):
    return 440.0 * 2 ** ((midi_note - 69) / 12)


def bell(buf, start_s, midi_note, length_s, gain, decay=4.0):
    """Adds a bell-like tone (fundamental plus two soft partials) to buf."""
    f = note_hz(midi_note)
    first = int(start_s * RATE)
    count = min(int(length_s * RATE), len(buf) - first)
    partials = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.12))
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.005)
        env = attack * math.exp(-decay * t)
        s = sum(a * math.sin(2 * math.pi * f * m * t) for m, a in partials)
        buf[first + i] += gain * env * s


def pad(buf, start_s, midi_notes, length_s, gain):
    """Adds a soft chord that swells in and fades out."""
    first = int(start_s * RATE)
    count = min(int(length_s * RATE), len(buf) - first)
    freqs = [note_hz(n) for n in midi_notes]
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / 0.25) * min(1.0, (length_s - t) / 0.3)
        s = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        buf[first + i] += gain * env * s


def write_wav(path, buf):
    peak = max(1e-9, max(abs(x) for x in buf))
    scale = 0.8 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(x * scale)) for x in buf))


def chime(notes, seconds):
    buf = [0.0] * int(seconds * RATE)
    step = 0.18
    for k, n in enumerate(notes):
        bell(buf, k * step, n, seconds - k * step, 1.0, decay=3.0)
    return buf


def tune():
    beat = 0.75
    chords = [(48, 52, 55), (45, 48, 52), (41, 45, 48), (43, 47, 50)] * 2
    melody = [
        (72, 1), (74, 1), (76, 2), (76, 1), (74, 1), (72, 2),
        (69, 1), (72, 1), (76, 2), (74, 4),
        (72, 1), (69, 1), (65, 2), (69, 1), (72, 1), (77, 2),
        (74, 1), (71, 1), (67, 2), (71, 2), (74, 2),
        (76, 1), (74, 1), (72, 2), (79, 2), (76, 2),
        (72, 2), (69, 2), (72, 1), (76, 3),
        (77, 1), (76, 1), (74, 2), (72, 2), (69, 2),
        (67, 2), (71, 2), (72, 4),
    ]
    total = len(chords) * 4 * beat + 1.0
    buf = [0.0] * int(total * RATE)
    for bar, chord in enumerate(chords):
        pad(buf, bar * 4 * beat, chord, 4 * beat, 0.5)
    at = 0.0
    for n, beats in melody:
        bell(buf, at, n, beats * beat + 0.5, 0.6, decay=2.5)
        at += beats * beat
    return buf


def make_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "tune.wav")
        write_wav(raw, tune())
        subprocess.run(
            ["gst-launch-1.0", "-q", "filesrc", f"location={raw}", "!", "wavparse",
             "!", "audioconvert", "!", "vorbisenc", "quality=0.3", "!", "oggmux",
             "!", "filesink", f"location={path}"],
            check=True)


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def midi_piece():
    """A format-1 file: a tempo track (100 bpm) and three instrument tracks
    (piano melody, strings, bass): eight bars, about 19 s."""
    ppq = 480
    bar = 4 * ppq

    def track(events):
        # events: (tick, bytes); sorted, then written with delta times.
        data = b""
        last = 0
        for tick, ev in sorted(events, key=lambda e: e[0]):
            data += var_len(tick - last) + ev
            last = tick
        data += var_len(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data

    def notes(channel, program, items, velocity):
        ev = [(0, bytes([0xC0 | channel, program]))]
        for start, key, length in items:
            ev.append((start, bytes([0x90 | channel, key, velocity])))
            ev.append((start + length - 10, bytes([0x80 | channel, key, 0])))
        return ev

    tempo = [(0, b"\xff\x51\x03" + (600000).to_bytes(3, "big"))]
    progression = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2
    strings, bass, melody = [], [], []
    for i, chord in enumerate(progression):
        for key in chord:
            strings.append((i * bar, key, bar))
        bass.append((i * bar, chord[0] - 24, 2 * ppq))
        bass.append((i * bar + 2 * ppq, chord[0] - 17, 2 * ppq))
    tune_notes = [72, 74, 76, 79, 76, 74, 72, 69, 72, 76, 77, 76, 74, 72, 71, 72]
    for i, key in enumerate(tune_notes):
        melody.append((i * 2 * ppq, key, 2 * ppq))
    tracks = [track(tempo),
              track(notes(0, 0, melody, 96)),
              track(notes(1, 48, strings, 60)),
              track(notes(2, 32, bass, 80))]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), ppq)
    return header + b"".join(tracks)


def main():
    write_wav(os.path.join(HERE, "start.wav"), chime([72, 76, 79, 84], 1.5))
    between = [0.0] * int(0.4 * RATE)
    bell(between, 0.0, 88, 0.4, 1.0, decay=12.0)
    write_wav(os.path.join(HERE, "between.wav"), between)
    write_wav(os.path.join(HERE, "end.wav"), chime([84, 79, 76, 72], 1.5))
    make_ogg(os.path.join(HERE, "music1.ogg"))
    with open(os.path.join(HERE, "music2.mid"), "wb") as f:
        f.write(midi_piece())
    return 0


if __name__ == "__main__":
    sys.exit(main())
