#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Synthesise the game's sound clips (Python standard library only).

Every clip is built from oscillators and filtered noise with fixed random
seeds, so running this twice writes byte-identical files.

Usage: make-sounds.py OUTPUT_DIR
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi
PEAK = 10 ** (-3.0 / 20.0)  # -3 dBFS


# ---------------------------------------------------------------- helpers

def seconds(n):
    return int(round(n * RATE))


def bandpass_coeffs(centre, q):
    """RBJ biquad band-pass (constant 0 dB peak gain)."""
    w0 = TWO_PI * centre / RATE
    alpha = math.sin(w0) / (2.0 * q)
    a0 = 1.0 + alpha
    b0 = alpha / a0
    b2 = -alpha / a0
    a1 = -2.0 * math.cos(w0) / a0
    a2 = (1.0 - alpha) / a0
    return b0, 0.0, b2, a1, a2


def lowpass_coeffs(cutoff, q=0.7071):
    w0 = TWO_PI * cutoff / RATE
    alpha = math.sin(w0) / (2.0 * q)
    cw = math.cos(w0)
    a0 = 1.0 + alpha
    b0 = (1.0 - cw) / 2.0 / a0
    b1 = (1.0 - cw) / a0
    a1 = -2.0 * cw / a0
    a2 = (1.0 - alpha) / a0
    return b0, b1, b0, a1, a2


def biquad(samples, coeffs):
    b0, b1, b2, a1, a2 = coeffs
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def formant_gain(freq, formants):
    """Magnitude of a sum of resonance peaks (centre, bandwidth, gain)."""
    g = 0.0
    for centre, bw, amp in formants:
        d = (freq - centre) / (bw / 2.0)
        g += amp / (1.0 + d * d)
    return g


def finish(buf, fade_in=0.005, fade_out=0.010):
    """Remove DC, fade both ends and normalise to -3 dBFS peak."""
    mean = sum(buf) / len(buf)
    buf = [s - mean for s in buf]
    n_in = max(1, seconds(fade_in))
    n_out = max(1, seconds(fade_out))
    for i in range(min(n_in, len(buf))):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(buf))):
        buf[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    peak = max(abs(s) for s in buf) or 1.0
    return [s * PEAK / peak for s in buf]


def write_wav(path, buf):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
        for s in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---------------------------------------------------------------- chime

def make_chime():
    """Two rising bell strokes (C6 then G6) with slightly inharmonic partials."""
    dur = 0.55
    buf = [0.0] * seconds(dur)
    # (relative frequency, amplitude, decay time constant in s)
    partials = [(1.0, 1.0, 0.16), (2.0, 0.45, 0.10), (3.01, 0.22, 0.06),
                (4.17, 0.12, 0.04), (5.43, 0.06, 0.03)]
    strokes = [(0.000, 1046.5, 0.8), (0.085, 1568.0, 1.0)]
    for start, f0, level in strokes:
        s0 = seconds(start)
        for ratio, amp, tau in partials:
            f = f0 * ratio
            if f > RATE / 2 * 0.9:
                continue
            w = TWO_PI * f / RATE
            for i in range(len(buf) - s0):
                t = i / RATE
                attack = 1.0 if t >= 0.003 else \
                    0.5 - 0.5 * math.cos(math.pi * t / 0.003)
                buf[s0 + i] += level * amp * attack * math.exp(-t / tau) \
                    * math.sin(w * i)
    return finish(buf, fade_in=0.001, fade_out=0.030)


# ---------------------------------------------------------------- buzz

def make_buzz():
    """Two detuned band-limited saw/square oscillators near 120 Hz, drooping."""
    dur = 0.42
    n = seconds(dur)
    buf = [0.0] * n
    for f_start, f_end, level in [(132.0, 116.0, 1.0), (135.5, 118.5, 0.8)]:
        phase = 0.0
        for i in range(n):
            t = i / n
            f = f_start + (f_end - f_start) * t
            phase += TWO_PI * f / RATE
            s = 0.0
            k = 1
            while k * f < 4000.0:
                # odd harmonics strong (square-ish), even weaker (saw-ish)
                a = 1.0 / k if k % 2 else 0.45 / k
                if k * f > 3000.0:
                    # taper the top so harmonics fade in/out smoothly
                    a *= 0.5 + 0.5 * math.cos(math.pi * (k * f - 3000.0) / 1000.0)
                s += a * math.sin(k * phase)
                k += 1
            buf[i] += level * s
    # amplitude: fast attack, a gentle 28 Hz rasp, fade over the last part
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.008)
        tail = dur - t
        if tail < 0.15:
            env *= (tail / 0.15) ** 1.5
        env *= 0.85 + 0.15 * math.sin(TWO_PI * 28.0 * t)
        buf[i] *= env
    return finish(buf, fade_in=0.002, fade_out=0.010)


# ---------------------------------------------------------------- applause

def crowd_level(t, dur):
    """Swell in over 0.5 s, hold, fade out over the last 1.4 s."""
    rise = min(1.0, t / 0.5)
    fall = min(1.0, max(0.0, (dur - t) / 1.4))
    return rise * (fall ** 1.3)


def make_applause():
    rng = random.Random(5)
    dur = 3.6
    n = seconds(dur)
    buf = [0.0] * n

    clap_len = seconds(0.07)
    clappers = 32
    count = 0
    for _ in range(clappers):
        rate = rng.uniform(3.2, 5.2)           # claps per second
        centre = rng.uniform(900.0, 2600.0)    # hand "size"
        q = rng.uniform(0.9, 1.8)
        loud = rng.uniform(0.35, 1.0)
        coeffs = bandpass_coeffs(centre, q)
        t = rng.uniform(0.0, 0.45)             # people join in at different times
        while t < dur:
            level = crowd_level(t, dur)
            if level > 0.02 and rng.random() < 0.5 + 0.5 * level:
                tau = rng.uniform(0.006, 0.016)
                noise = [rng.uniform(-1.0, 1.0) for _ in range(clap_len)]
                # 0.5 ms attack, exponential decay
                for i in range(clap_len):
                    tt = i / RATE
                    noise[i] *= min(1.0, tt / 0.0005) * math.exp(-tt / tau)
                shaped = biquad(noise, coeffs)
                a = loud * level * rng.uniform(0.6, 1.0)
                s0 = seconds(t)
                for i, v in enumerate(shaped):
                    if s0 + i >= n:
                        break
                    buf[s0 + i] += a * v
                count += 1
            t += (1.0 / rate) * rng.uniform(0.85, 1.15)

    # a soft wash of distant clapping underneath
    bed = biquad([rng.uniform(-1.0, 1.0) for _ in range(n)],
                 bandpass_coeffs(1500.0, 0.6))
    for i in range(n):
        buf[i] += 0.10 * crowd_level(i / RATE, dur) * bed[i]

    # a faint cheer: a few "êêê!" voices rising in pitch
    vowel = [(500.0, 120.0, 1.0), (1900.0, 200.0, 0.5), (2600.0, 250.0, 0.3)]
    for start, f0, level in [(0.55, 320.0, 0.05), (0.80, 390.0, 0.04),
                             (1.10, 280.0, 0.04)]:
        length = 0.9
        s0 = seconds(start)
        phase = 0.0
        m = seconds(length)
        for i in range(m):
            t = i / RATE
            f = f0 * (1.0 + 0.18 * math.sin(math.pi * min(1.0, t / length)))
            f *= 1.0 + 0.01 * math.sin(TWO_PI * 5.5 * t)
            phase += TWO_PI * f / RATE
            s = 0.0
            k = 1
            while k * f < 3500.0:
                s += formant_gain(k * f, vowel) / k * math.sin(k * phase)
                k += 1
            env = math.sin(math.pi * t / length) ** 2
            buf[s0 + i] += level * env * s

    print(f"  applause: {count} claps", file=sys.stderr)
    return finish(buf, fade_in=0.010, fade_out=0.050)


# ---------------------------------------------------------------- booing

def make_boo():
    rng = random.Random(2)
    dur = 1.8
    n = seconds(dur)
    buf = [0.0] * n
    # vowel "u": low first formant, low second formant, weak upper ones
    vowel_u = [(310.0, 90.0, 1.0), (780.0, 140.0, 0.35), (2250.0, 250.0, 0.04)]
    voices = 16
    for _ in range(voices):
        f0 = rng.uniform(100.0, 220.0)
        glide = rng.uniform(0.10, 0.20)        # fraction the pitch drops
        vib_rate = rng.uniform(3.5, 5.5)
        vib_depth = rng.uniform(0.012, 0.028)
        vib_phase = rng.uniform(0.0, TWO_PI)
        start = rng.uniform(0.0, 0.25)
        stop = dur - rng.uniform(0.0, 0.30)
        level = rng.uniform(0.5, 1.0)
        s0, s1 = seconds(start), seconds(stop)
        length = stop - start
        phase = rng.uniform(0.0, TWO_PI)
        # harmonic weights are recomputed every few ms as the pitch moves
        weights = []
        for i in range(s0, s1):
            t = (i - s0) / RATE
            x = t / length
            f = f0 * (1.0 - glide * x * x) * \
                (1.0 + vib_depth * math.sin(TWO_PI * vib_rate * t + vib_phase))
            phase += TWO_PI * f / RATE
            if (i - s0) % 64 == 0:
                weights = []
                k = 1
                while k * f < 3000.0:
                    weights.append(formant_gain(k * f, vowel_u) / k ** 0.7)
                    k += 1
            s = 0.0
            for k, wgt in enumerate(weights, 1):
                s += wgt * math.sin(k * phase)
            # soft swell and fade for each voice
            env = min(1.0, t / 0.25) * min(1.0, (length - t) / 0.35)
            buf[i] += level * env * s

    # a little breath, low-passed like the voices
    breath = biquad([rng.uniform(-1.0, 1.0) for _ in range(n)],
                    lowpass_coeffs(700.0))
    for i in range(n):
        buf[i] += 0.6 * breath[i]

    # overall soft start and end
    for i in range(n):
        t = i / RATE
        buf[i] *= min(1.0, t / 0.20) * min(1.0, (dur - t) / 0.30)
    return finish(buf, fade_in=0.010, fade_out=0.020)


# ---------------------------------------------------------------- main

def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-sounds.py OUTPUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, maker in [("certa.wav", make_chime), ("erro.wav", make_buzz),
                        ("aplausos5.wav", make_applause),
                        ("vaia2.wav", make_boo)]:
        print(f"writing {name}", file=sys.stderr)
        write_wav(os.path.join(out, name), maker())


if __name__ == "__main__":
    main()
