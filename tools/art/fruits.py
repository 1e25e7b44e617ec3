"""Fruits that have no emoji, drawn flat in the same 36x36 style as Twemoji."""
import math
import random

from sea import _wrap, _star_points

LEAF = "#77b255"
LEAF_DARK = "#5c913b"
STEM = "#662113"


def _leaf(x, y, angle, length=8, colour=LEAF):
    """A pointed leaf from (x, y) towards `angle` degrees (0 = right)."""
    w = length * 0.38
    return (f'<path d="M0 0 Q{length * 0.5:.2f} {-w:.2f} {length} 0 Q{length * 0.5:.2f} {w:.2f} 0 0 Z" '
            f'fill="{colour}" transform="translate({x} {y}) rotate({angle})"/>'
            f'<path d="M0.6 0 L{length * 0.8:.2f} 0" stroke="{LEAF_DARK}" stroke-width="0.5" '
            f'transform="translate({x} {y}) rotate({angle})"/>')


def _dots(cx, cy, rx, ry, n, r, colour, seed):
    """n small seeds scattered inside an ellipse, the same every run."""
    rng = random.Random(seed)
    out = ""
    for _ in range(n):
        a, d = rng.uniform(0, 2 * math.pi), math.sqrt(rng.uniform(0, 1))
        out += f'<circle cx="{cx + rx * d * math.cos(a):.2f}" cy="{cy + ry * d * math.sin(a):.2f}" r="{r}" fill="{colour}"/>'
    return out


def _shine(x, y, rx, ry, angle=-35, opacity=0.45):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="{opacity}" '
            f'transform="rotate({angle} {x} {y})"/>')


def orangeslice():
    wedges = ""
    for k in range(10):
        a0, a1 = math.radians(k * 36 + 3), math.radians(k * 36 + 33)
        wedges += (f'<path d="M{18 + 1.6 * math.cos((a0 + a1) / 2):.2f} {18 + 1.6 * math.sin((a0 + a1) / 2):.2f} '
                   f'L{18 + 11.6 * math.cos(a0):.2f} {18 + 11.6 * math.sin(a0):.2f} '
                   f'A11.6 11.6 0 0 1 {18 + 11.6 * math.cos(a1):.2f} {18 + 11.6 * math.sin(a1):.2f} Z" '
                   f'fill="#ffac33" stroke="#ffac33" stroke-width="0.6" stroke-linejoin="round"/>')
    return _wrap('<circle cx="18" cy="18" r="16.5" fill="#f4900c"/>'
                 '<circle cx="18" cy="18" r="14.2" fill="#ffe8b6"/>' + wedges +
                 '<circle cx="18" cy="18" r="1.3" fill="#ffe8b6"/>'
                 + _dots(18, 18, 9, 9, 10, 0.5, "#ffe8b6", 3))


def lime():
    return _wrap('<ellipse cx="18" cy="19.5" rx="15" ry="12.5" fill="#5c913b" transform="rotate(-20 18 19.5)"/>'
                 '<ellipse cx="18" cy="19.5" rx="13.4" ry="11" fill="#77b255" transform="rotate(-20 18 19.5)"/>'
                 + _dots(18, 19.5, 11, 8.5, 22, 0.35, "#5c913b", 5)
                 + _shine(12.5, 14.5, 5, 2.4)
                 + '<ellipse cx="31.4" cy="13.6" rx="1.7" ry="1.2" fill="#5c913b" transform="rotate(-20 31.4 13.6)"/>'
                 + _leaf(8.5, 9.5, -140, 8))


def dragonfruit():
    scales = ""
    for k in range(9):
        a = math.radians(k * 40 + 10)
        x, y = 18 + 14.2 * math.cos(a), 18 + 15.4 * math.sin(a)
        scales += (f'<path d="M-2 0 Q0 -4.5 3 -5.5 Q1.6 -2 2 0 Z" fill="#77b255" '
                   f'transform="translate({x:.2f} {y:.2f}) rotate({k * 40 + 100})"/>')
    return _wrap(scales + '<ellipse cx="18" cy="18" rx="14" ry="15.6" fill="#e0245e"/>'
                 '<ellipse cx="18" cy="18" rx="11.6" ry="13.2" fill="#ffffff"/>'
                 + _dots(18, 18, 10.2, 11.8, 60, 0.45, "#292f33", 7), 0.82)


def pomegranate():
    crown = ('<path d="M14.2 7.2 L13.2 2.6 L15.9 4.6 L18 1.6 L20.1 4.6 L22.8 2.6 L21.8 7.2 Z" fill="#a0041e" '
             'stroke="#a0041e" stroke-width="1" stroke-linejoin="round"/>')
    seeds = ""
    for i, (x, y) in enumerate([(20.8, 19.2), (23.6, 18.4), (26.4, 19.6), (21.8, 22.2), (24.8, 21.6), (27.4, 22.8),
                                (22.6, 25.2), (25.6, 24.8), (24.2, 27.8)]):
        seeds += (f'<ellipse cx="{x}" cy="{y}" rx="1.35" ry="1.15" fill="#dd2e44"/>'
                  f'<circle cx="{x - 0.4}" cy="{y - 0.4}" r="0.4" fill="#ffffff" opacity="0.7"/>')
    return _wrap(crown + '<circle cx="18" cy="20" r="14" fill="#be1931"/>'
                 '<path d="M18 20 L32 20 A14 14 0 0 1 21.5 33.6 Z" fill="#ffe8b6"/>'
                 '<path d="M19.2 17.6 L30.2 17.6 Q30 25 25 31 Q21 26.6 19.2 17.6 Z" fill="#f4abba"/>' + seeds
                 + _shine(11, 14, 4.4, 2.2))


def fig():
    body = "M18 3.5 Q21 3.5 22.4 8 Q33 14 31 24 Q29 33.5 18 33.5 Q7 33.5 5 24 Q3 14 13.6 8 Q15 3.5 18 3.5 Z"
    inner = "M18 8.4 Q20.2 8.6 21 11.6 Q29 16 27.6 24 Q26.4 30.6 18 30.6 Q9.6 30.6 8.4 24 Q7 16 15 11.6 Q15.8 8.6 18 8.4 Z"
    pulp = "M18 13 Q25 18 24.4 24 Q23.6 28.4 18 28.4 Q12.4 28.4 11.6 24 Q11 18 18 13 Z"
    return _wrap(f'<path d="{body}" fill="#553788"/>'
                 f'<path d="{inner}" fill="#f4f0d0"/>'
                 f'<path d="{pulp}" fill="#dd2e44"/>'
                 + _dots(18, 22.5, 4.8, 4.6, 26, 0.45, "#ffcc4d", 11)
                 + '<path d="M18 3.8 L18 1" stroke="#5c913b" stroke-width="1.6" stroke-linecap="round"/>')


def papaya():
    return _wrap('<ellipse cx="18" cy="18" rx="10.5" ry="16.5" fill="#77b255" transform="rotate(28 18 18)"/>'
                 '<ellipse cx="18" cy="18" rx="9" ry="15" fill="#ffac33" transform="rotate(28 18 18)"/>'
                 '<ellipse cx="18" cy="18" rx="7.4" ry="13.2" fill="#f4900c" transform="rotate(28 18 18)"/>'
                 '<ellipse cx="18.6" cy="17" rx="3.6" ry="8" fill="#ffe8b6" transform="rotate(28 18.6 17)"/>'
                 + "".join(f'<circle cx="{18.6 + d * math.sin(math.radians(28)) * 1.0 + dx:.2f}" '
                           f'cy="{17 - d * math.cos(math.radians(28)) + dy:.2f}" r="0.95" fill="#292f33"/>'
                           for d, dx, dy in [(-5.6, 0, 0), (-3.8, -1.2, 0), (-3.4, 1.1, 0.3), (-1.6, -0.4, 0),
                                             (-0.6, 1.4, 0), (0.6, -1.4, 0), (1.4, 0.6, 0), (2.8, -0.8, 0),
                                             (3.6, 1.2, 0), (5, 0, 0)]))


def passionfruit():
    seeds = ""
    for i, (x, y) in enumerate([(14, 15), (18.5, 13.5), (23, 15.5), (12.6, 19.5), (17, 18.6), (21.6, 19.8),
                                (25, 20.6), (14.6, 24), (19, 23.4), (23, 24.6), (17.4, 27.6)]):
        seeds += (f'<circle cx="{x}" cy="{y}" r="1.9" fill="#fdcb58" opacity="0.9"/>'
                  f'<circle cx="{x}" cy="{y}" r="0.9" fill="#292f33"/>')
    return _wrap('<circle cx="18" cy="20" r="15" fill="#553788"/>'
                 '<circle cx="18" cy="20" r="12.8" fill="#ffffff"/>'
                 '<circle cx="18" cy="20" r="11.2" fill="#ffcc4d"/>' + seeds
                 + '<path d="M18 5 Q19 2.4 21.6 1.6" stroke="#5c913b" stroke-width="1.4" fill="none" stroke-linecap="round"/>')


def starfruit():
    pts = _star_points(18, 19, 16.5, 9, rot=-90)
    inner = _star_points(18, 19, 13.5, 7.2, rot=-90)
    ridges = "".join(f'<path d="M18 19 L{18 + 10 * math.cos(math.radians(-90 + k * 72)):.2f} '
                     f'{19 + 10 * math.sin(math.radians(-90 + k * 72)):.2f}" stroke="#f4900c" stroke-width="0.7" '
                     f'stroke-linecap="round"/>' for k in range(5))
    seeds = "".join(f'<ellipse cx="{18 + 3.6 * math.cos(math.radians(-54 + k * 72)):.2f}" '
                    f'cy="{19 + 3.6 * math.sin(math.radians(-54 + k * 72)):.2f}" rx="0.8" ry="1.3" fill="#a0522d" '
                    f'transform="rotate({k * 72 + 36} {18 + 3.6 * math.cos(math.radians(-54 + k * 72)):.2f} '
                    f'{19 + 3.6 * math.sin(math.radians(-54 + k * 72)):.2f})"/>' for k in range(5))
    return _wrap(f'<polygon points="{pts}" fill="#f4900c" stroke="#f4900c" stroke-width="2" stroke-linejoin="round"/>'
                 f'<polygon points="{inner}" fill="#ffcc4d" stroke="#ffcc4d" stroke-width="2" stroke-linejoin="round"/>'
                 + ridges + seeds)


def _drupelets(cells, colour, light, r):
    out = ""
    for x, y in cells:
        out += (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r}" fill="{colour}"/>'
                f'<circle cx="{x - r * 0.35:.2f}" cy="{y - r * 0.35:.2f}" r="{r * 0.32:.2f}" fill="{light}"/>')
    return out


def raspberry():
    cells = []
    for row, (y, half) in enumerate([(11, 5), (15, 6), (19, 5.5), (23, 4.2), (27, 2.6), (30.4, 0.6)]):
        n = max(1, int(half / 1.9) + 1)
        for i in range(n):
            x = 18 - half + (2 * half) * (i / (n - 1) if n > 1 else 0.5)
            cells.append((x + (0.9 if row % 2 else 0), y))
    calyx = "".join(_leaf(18, 9, a, 7) for a in (-160, -110, -70, -20))
    return _wrap('<path d="M9 12 Q9 8 18 8 Q27 8 27 12 Q27 24 18 33 Q9 24 9 12 Z" fill="#be1931"/>'
                 + _drupelets(cells, "#dd2e44", "#f4abba", 2.3) + calyx
                 + '<path d="M18 8 L18 3" stroke="#5c913b" stroke-width="1.4" stroke-linecap="round"/>')


def blackberry():
    cells = []
    for y, half in [(12, 5), (15.6, 7.4), (19.4, 8.2), (23.2, 7.4), (27, 5.2), (30.2, 2)]:
        n = max(1, int(half / 2.2) + 1)
        for i in range(n):
            cells.append((18 - half + (2 * half) * (i / (n - 1) if n > 1 else 0.5), y))
    calyx = "".join(_leaf(18, 10, a, 6, LEAF_DARK) for a in (-165, -120, -60, -15))
    return _wrap('<ellipse cx="18" cy="21" rx="10.5" ry="12" fill="#292f33"/>'
                 + _drupelets(cells, "#553788", "#9266cc", 2.5) + calyx
                 + '<path d="M18 10 Q17 5 20 2" stroke="#5c913b" stroke-width="1.4" fill="none" stroke-linecap="round"/>')


def lychee():
    bumps = ""
    for k in range(16):
        a = math.radians(k * 22.5)
        bumps += (f'<circle cx="{12 + 8.6 * math.cos(a):.2f}" cy="{20 + 8.6 * math.sin(a):.2f}" r="1.6" fill="#be1931"/>')
    texture = _dots(12, 20, 7, 7, 24, 0.7, "#a0041e", 13)
    return _wrap('<circle cx="12" cy="20" r="9" fill="#dd2e44"/>' + bumps + texture
                 + '<path d="M12 11 Q13 7 16 5" stroke="#662113" stroke-width="1.2" fill="none" stroke-linecap="round"/>'
                 + _leaf(15.6, 5.2, -30, 7)
                 + '<path d="M20 23 Q19 30 25 33 Q31 32 33 26 Q33 19 27 17 Z" fill="#a0041e"/>'
                 + '<ellipse cx="26.5" cy="24" rx="6.4" ry="7" fill="#f5f8fa"/>'
                 + '<ellipse cx="26.5" cy="24" rx="6.4" ry="7" fill="#ccd6dd" opacity="0.5"/>'
                 + _shine(24.6, 21.2, 2.4, 1.4, -40, 0.9))


def plum():
    return _wrap('<circle cx="18" cy="20.5" r="13.6" fill="#553788"/>'
                 '<circle cx="17" cy="20" r="12" fill="#744eaa"/>'
                 '<path d="M18 8 Q12.5 19 17 33" stroke="#553788" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
                 + _shine(11.5, 15, 3.6, 1.9, -40, 0.35)
                 + '<path d="M18 8 Q18.6 4 21 2" stroke="#662113" stroke-width="1.5" fill="none" stroke-linecap="round"/>'
                 + _leaf(19.6, 4.4, -10, 10))


def persimmon():
    calyx = "".join(f'<path d="M0 0 Q3 -2.6 7.4 0 Q3 2.6 0 0 Z" fill="{LEAF_DARK}" '
                    f'transform="translate(18 11.4) rotate({a})"/>' for a in (-160, -100, -20, 40, 140))
    return _wrap('<ellipse cx="18" cy="21" rx="16" ry="12.6" fill="#f4900c"/>'
                 '<ellipse cx="17" cy="20" rx="14" ry="10.8" fill="#ffac33"/>'
                 + _shine(10, 17, 4, 2, -25, 0.4) + calyx
                 + '<circle cx="18" cy="11.4" r="2" fill="#3e721d"/>'
                 + '<path d="M18 10 L18.6 6" stroke="#662113" stroke-width="1.6" stroke-linecap="round"/>')


def watermelon():
    stripes = "".join(f'<path d="M{x} 6 Q{x + 3.2} 12 {x} 18 Q{x - 3.2} 24 {x} 30" stroke="#3e721d" stroke-width="2.1" '
                      f'fill="none" transform="rotate(-30 18 18)"/>' for x in (8.6, 14, 19.4, 24.8))
    return _wrap('<defs><clipPath id="w"><ellipse cx="18" cy="18" rx="16.4" ry="12" transform="rotate(-30 18 18)"/>'
                 '</clipPath></defs>'
                 '<ellipse cx="18" cy="18" rx="16.4" ry="12" fill="#77b255" transform="rotate(-30 18 18)"/>'
                 f'<g clip-path="url(#w)">{stripes}</g>'
                 + _shine(11, 17, 4, 1.6, -30, 0.35)
                 + '<path d="M30 8.6 Q32 6 34.4 6.4" stroke="#5c913b" stroke-width="1.4" fill="none" stroke-linecap="round"/>')


def currants():
    stem = '<path d="M6 5 Q16 6 22 14 Q27 21 27.5 30" stroke="#5c913b" stroke-width="1.2" fill="none" stroke-linecap="round"/>'
    berries = ""
    for i, (x, y, sx, sy) in enumerate([(11.6, 11.2, 11, 7), (17, 14.4, 17, 10), (14.2, 19, 18.4, 12.8),
                                        (22.6, 18.8, 21.6, 15.4), (19.4, 23.6, 23, 18.6), (26.6, 24.6, 25.2, 21.6),
                                        (23.2, 28.6, 26.4, 25), (28.4, 31.2, 27.4, 28)]):
        berries += (f'<path d="M{sx} {sy} L{x} {y}" stroke="#5c913b" stroke-width="0.7"/>'
                    f'<circle cx="{x}" cy="{y}" r="3.1" fill="#dd2e44"/>'
                    f'<circle cx="{x - 1}" cy="{y - 1}" r="0.9" fill="#ffffff" opacity="0.75"/>')
    return _wrap(stem + berries + _leaf(7, 5.4, 205, 6) + _leaf(7, 5.5, 120, 7))


def cantaloupe():
    return _wrap('<path d="M1.5 11 A16.5 16.5 0 0 0 34.5 11 Z" fill="#c5a35c" transform="translate(0 3)"/>'
                 '<path d="M3.6 11 A14.4 14.4 0 0 0 32.4 11 Z" fill="#a6d388" transform="translate(0 3)"/>'
                 '<path d="M4.8 11 A13.2 13.2 0 0 0 31.2 11 Z" fill="#ffac33" transform="translate(0 3)"/>'
                 '<path d="M10.4 11 A7.6 7.6 0 0 0 25.6 11 Z" fill="#f4900c" transform="translate(0 3)"/>'
                 + "".join(f'<ellipse cx="{x}" cy="{y}" rx="1" ry="0.55" fill="#ffe8b6"/>'
                           for x, y in [(12.6, 17.2), (15, 19.6), (18, 20.6), (21, 19.6), (23.4, 17.2)])
                 + '<path d="M1.5 14 L34.5 14" stroke="#f4900c" stroke-width="1"/>')


def rambutan():
    hairs = ""
    for k in range(28):
        a = math.radians(k * (360 / 28))
        x0, y0 = 18 + 10.4 * math.cos(a), 19 + 10.4 * math.sin(a)
        x1, y1 = 18 + 15.6 * math.cos(a + 0.25), 19 + 15.6 * math.sin(a + 0.25)
        colour = "#77b255" if k % 3 == 0 else "#dd2e44"
        hairs += (f'<path d="M{x0:.2f} {y0:.2f} Q{18 + 14 * math.cos(a - 0.1):.2f} {19 + 14 * math.sin(a - 0.1):.2f} '
                  f'{x1:.2f} {y1:.2f}" stroke="{colour}" stroke-width="1.3" fill="none" stroke-linecap="round"/>')
    return _wrap(hairs + '<circle cx="18" cy="19" r="11" fill="#be1931"/>'
                 '<circle cx="17" cy="18" r="9.4" fill="#dd2e44"/>'
                 + _dots(17.5, 18.5, 8, 8, 16, 0.6, "#a0041e", 17)
                 + _shine(13, 14, 3, 1.6, -40, 0.5))


def durian():
    spikes = ""
    rng = random.Random(19)
    for y in range(9, 32, 4):
        for x in range(7, 31, 4):
            xx, yy = x + (2 if (y // 4) % 2 else 0) + rng.uniform(-0.4, 0.4), y + rng.uniform(-0.4, 0.4)
            if ((xx - 18) / 12.5) ** 2 + ((yy - 20) / 13) ** 2 <= 1:
                spikes += (f'<path d="M{xx - 1.6:.2f} {yy + 1.2:.2f} L{xx:.2f} {yy - 2.2:.2f} L{xx + 1.6:.2f} {yy + 1.2:.2f} Z" '
                           f'fill="#5c913b" stroke="#3e721d" stroke-width="0.4" stroke-linejoin="round"/>')
    rim = ""
    for k in range(18):
        a = math.radians(k * 20)
        x, y = 18 + 13.4 * math.cos(a), 20 + 14 * math.sin(a)
        rim += (f'<path d="M-1.8 0 L0 -3.2 L1.8 0 Z" fill="#77b255" stroke="#5c913b" stroke-width="0.4" '
                f'transform="translate({x:.2f} {y:.2f}) rotate({k * 20 + 90})"/>')
    return _wrap(rim + '<ellipse cx="18" cy="20" rx="13.4" ry="14" fill="#a6d388"/>' + spikes
                 + '<path d="M18 6 L18 2" stroke="#662113" stroke-width="2" stroke-linecap="round"/>', 0.9)


def mangosteen():
    calyx = "".join(f'<path d="M0 0 Q4 -3.4 8 0 Q4 3 0 0 Z" fill="#5c913b" transform="translate(18 10) rotate({a})"/>'
                    for a in (-165, -120, -60, -15))
    segments = "".join(f'<path d="M18 22 L{18 + 6.6 * math.cos(math.radians(a)):.2f} {22 + 6.6 * math.sin(math.radians(a)):.2f}" '
                       f'stroke="#ccd6dd" stroke-width="0.8"/>' for a in range(0, 360, 60))
    return _wrap('<circle cx="18" cy="21" r="13.4" fill="#4a1942"/>'
                 '<circle cx="18" cy="22" r="9.4" fill="#c03b5f"/>'
                 '<circle cx="18" cy="22" r="7" fill="#ffffff"/>' + segments + calyx
                 + '<path d="M18 10 L18 5.6" stroke="#3e721d" stroke-width="2" stroke-linecap="round"/>')


DRAWINGS = {f.__name__: f for f in [orangeslice, lime, dragonfruit, pomegranate, fig, papaya, passionfruit, starfruit,
                                    raspberry, blackberry, lychee, plum, persimmon, watermelon, currants, cantaloupe,
                                    rambutan, durian, mangosteen]}
