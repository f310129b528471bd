"""The game's sound effects, synthesised from scratch.

All sounds are 22050 Hz, 16-bit, mono.  Each is built from sines, seeded
noise and simple filters, then cleaned up the same way: DC removed, short
fades at both ends, and normalised to one peak, PEAK of full scale, so that
they keep their loudness relative to each other.

The game mixes whatever plays at once by adding it up.  The loudest overlap
it can make is all six at once (a footstep of each foot, a jump, a landing,
the hero's cry and an explosion) at the top volume, 120 of 128: PEAK leaves
that at most 0.9 of full scale, so the mix never clips.
"""

import math
import random
import struct
import wave

RATE = 22050
LOUDEST_OVERLAP = 0.9       # of full scale, all six sounds' peaks together
TOP_VOLUME = 120 / 128      # the mixer's channel volume the game never exceeds
PEAK = round(LOUDEST_OVERLAP / 6 / TOP_VOLUME, 2)  # 0.16 of full scale, -15.9 dBFS
TAU = 2 * math.pi


def _n(seconds):
    return int(round(seconds * RATE))


class Biquad:
    """RBJ cookbook band-pass / low-pass / high-pass section."""

    def __init__(self, kind, freq, q):
        self.kind, self.q = kind, q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        freq = max(20.0, min(freq, RATE * 0.45))
        w = TAU * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * self.q)
        if self.kind == 'lp':
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == 'hp':
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        else:  # band-pass, 0 dB peak
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)

    def __call__(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def finish(samples, fade_in=0.002, fade_out=0.012):
    """Remove DC, fade the ends, normalise."""
    # DC blocker, then take out whatever mean is left
    out, prev_x, prev_y = [], 0.0, 0.0
    for x in samples:
        y = x - prev_x + 0.995 * prev_y
        prev_x, prev_y = x, y
        out.append(y)
    mean = sum(out) / len(out)
    out = [s - mean for s in out]
    n_in, n_out = max(1, _n(fade_in)), max(1, _n(fade_out))
    for i in range(n_in):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    peak = max(abs(s) for s in out) or 1.0
    return [s * PEAK / peak for s in out]


def write_wav(path, samples):
    data = b''.join(struct.pack('<h', int(round(max(-1.0, min(1.0, s)) * 32767)))
                    for s in samples)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def hit():
    """A rock thuds onto stone: a dropping low thump, a crack, some grit."""
    rng = random.Random(101)
    n = _n(0.26)
    lp = Biquad('lp', 1400, 0.8)
    clack = Biquad('bp', 2300, 3.0)
    grit = Biquad('bp', 3200, 2.0)
    grains = sorted(rng.uniform(0.02, 0.16) for _ in range(7))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 52 + 95 * math.exp(-t / 0.035)
        phase += TAU * f / RATE
        body = math.sin(phase) * math.exp(-t / 0.07) * min(1.0, t / 0.002)
        noise = rng.uniform(-1, 1)
        thud = lp(noise) * math.exp(-t / 0.018)
        crack = clack(noise) * math.exp(-t / 0.006) * 2.5
        g = 0.0
        for t0 in grains:
            if 0 <= t - t0 < 0.008:
                g += math.exp(-(t - t0) / 0.002) * 0.9
        gr = grit(noise) * g
        out.append(body * 1.0 + thud * 0.9 + crack * 0.6 + gr * 0.5)
    return finish(out, fade_out=0.03)


def explosion():
    """A rock bursts: a noisy crunch falling in pitch, crackle, rumble."""
    rng = random.Random(202)
    n = _n(0.5)
    lp = Biquad('lp', 4000, 0.9)
    lp2 = Biquad('lp', 300, 0.7)
    bands = [Biquad('bp', f, 3.0) for f in (900, 1700, 3100)]
    # crackle: grains of band-passed noise, thinning out as the dust settles
    grains = []
    t = 0.004
    while t < 0.38:
        grains.append((t, rng.randrange(3), rng.uniform(0.002, 0.007), rng.uniform(0.4, 1.0)))
        t += rng.expovariate(1.0 / (0.005 + t * 0.06))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        lp.set(300 + 4200 * math.exp(-t / 0.08))
        att = min(1.0, t / 0.003)
        crunch = lp(noise) * att * math.exp(-t / 0.12)
        gains = [0.0, 0.0, 0.0]
        for (t0, band, d, a) in grains:
            age = t - t0
            if 0 <= age < d * 6:
                gains[band] += a * min(1.0, age / 0.0006) * math.exp(-age / d)
        crackle = sum(b(noise) * g for b, g in zip(bands, gains))
        crackle *= 1.6 * math.exp(-t / 0.25)
        f = 38 + 40 * math.exp(-t / 0.1)
        phase += TAU * f / RATE
        rumble = (math.sin(phase) * 0.6 + lp2(noise) * 2.0) * att * math.exp(-t / 0.16)
        out.append(crunch * 1.0 + crackle * 0.8 + rumble * 0.8)
    return finish(out, fade_out=0.06)


def _step(seed, length, click_freq, click_q, click_decay, tone_freq, tone_decay, mix):
    rng = random.Random(seed)
    n = _n(length)
    bp = Biquad('bp', click_freq, click_q)
    hp = Biquad('hp', 300, 0.7)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        click = bp(noise) * math.exp(-t / click_decay)
        # the second, softer contact as the sole rolls down
        if t > length * 0.35:
            click += bp(noise) * 0.35 * math.exp(-(t - length * 0.35) / (click_decay * 0.7))
        phase += TAU * tone_freq * (1 - 0.25 * t / length) / RATE
        tone = math.sin(phase) * math.exp(-t / tone_decay)
        out.append(hp(click * (1 - mix) * 3 + tone * mix))
    return finish(out, fade_in=0.001, fade_out=0.01)


def tic():
    """A light, bright footstep: a crisp scuff on grit."""
    return _step(303, 0.055, 3400, 1.8, 0.006, 1250, 0.008, 0.3)


def tac():
    """The other foot: lower and duller, more heel than toe."""
    return _step(404, 0.07, 1300, 1.4, 0.010, 420, 0.016, 0.45)


FORMANTS_START = [(780, 90, 1.0), (1180, 110, 0.55), (2500, 160, 0.25), (3400, 250, 0.1)]
FORMANTS_END = [(340, 70, 1.0), (760, 90, 0.45), (2350, 150, 0.15), (3300, 250, 0.06)]


def shout():
    """The hero's "ow!": a voiced cry gliding up then down, vowel moving
    from "ah" to "oo", made by shaping the harmonics of a glottal tone."""
    rng = random.Random(505)
    n = _n(0.42)
    breath = Biquad('bp', 1500, 0.8)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        u = t / 0.42
        # pitch: a quick rise to a peak, then a long fall
        if t < 0.07:
            f0 = 290 + 90 * (t / 0.07)
        else:
            f0 = 380 - 170 * ((t - 0.07) / 0.35) ** 0.8
        f0 *= 1 + 0.015 * math.sin(TAU * 6.0 * t)
        phase += TAU * f0 / RATE
        # the vowel glides from "ah" to "oo" over the middle of the cry
        k = min(1.0, max(0.0, (u - 0.2) / 0.6))
        k = k * k * (3 - 2 * k)
        forms = [(a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k)
                 for a, b in zip(FORMANTS_START, FORMANTS_END)]
        s = 0.0
        h = 1
        while h * f0 < 5000:
            fh = h * f0
            amp = 0.0
            for (fc, bw, g) in forms:
                d = (fh - fc) / bw
                amp += g / (1 + d * d)
            s += amp * math.sin(h * phase) / (h ** 0.5)
            h += 1
        env = min(1.0, t / 0.03) * (1.0 if t < 0.3 else max(0.0, 1 - (t - 0.3) / 0.12) ** 1.5)
        s += breath(rng.uniform(-1, 1)) * 0.08
        out.append(s * env)
    return finish(out, fade_in=0.004, fade_out=0.02)


def jump():
    """A springy jump: a rising chirp with a quick wobble."""
    n = _n(0.2)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        u = t / 0.2
        f = 260 * (3.6 ** u) * (1 + 0.06 * math.sin(TAU * 28 * t) * (1 - u))
        phase += TAU * f / RATE
        s = math.sin(phase) + 0.3 * math.sin(3 * phase) / 3 + 0.15 * math.sin(5 * phase) / 5
        env = min(1.0, t / 0.006) * (1 - u) ** 1.3
        out.append(s * env)
    return finish(out, fade_in=0.003, fade_out=0.015)


SOUNDS = {
    'hit.wav': hit,
    'explosion.wav': explosion,
    'tic.wav': tic,
    'tac.wav': tac,
    'shout.wav': shout,
    'jump.wav': jump,
}
