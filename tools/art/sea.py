"""Sea creatures that have no emoji, drawn flat in the same 36x36 style as Twemoji."""
import math

OUTLINE = "#292f33"


def _wrap(body, scale=1):
    """A 36x36 drawing; `scale` shrinks it about the centre so nothing reaches the edge, where
    the rendered picture would cut it flat."""
    if scale != 1:
        body = f'<g transform="translate(18 18) scale({scale}) translate(-18 -18)">{body}</g>'
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">{body}</svg>'


def _eye(x, y, r=1.6):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>'
            f'<circle cx="{x + r * 0.2:.2f}" cy="{y + r * 0.1:.2f}" r="{r * 0.62:.2f}" fill="{OUTLINE}"/>'
            f'<circle cx="{x - r * 0.1:.2f}" cy="{y - r * 0.25:.2f}" r="{r * 0.22:.2f}" fill="#ffffff"/>')


def _star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def starfish():
    body = (f'<polygon points="{_star_points(18, 19, 15.5, 6.8)}" fill="#f4900c" stroke="#f4900c" '
            f'stroke-width="3.4" stroke-linejoin="round"/>'
            f'<polygon points="{_star_points(18, 19, 13.5, 5.6)}" fill="#ffac33" stroke="#ffac33" '
            f'stroke-width="1.5" stroke-linejoin="round"/>')
    dots = []
    for k in range(5):
        a = math.radians(-90 + k * 72)
        for d in (5.0, 8.5, 11.8):
            dots.append(f'<circle cx="{18 + d * math.cos(a):.2f}" cy="{19 + d * math.sin(a):.2f}" '
                        f'r="{1.25 - d * 0.04:.2f}" fill="#ffe8b6"/>')
    face = _eye(15.6, 17.6, 1.4) + _eye(20.4, 17.6, 1.4) + \
        '<path d="M16.2 21.2 Q18 22.8 19.8 21.2" fill="none" stroke="#c1440e" stroke-width="0.9" stroke-linecap="round"/>'
    return _wrap(body + "".join(dots) + face)


def urchin():
    spikes = []
    for k in range(28):
        a = math.radians(k * 360 / 28)
        r = 16.5 if k % 2 == 0 else 14.5
        spikes.append(f'<line x1="{18 + 8 * math.cos(a):.2f}" y1="{19 + 8 * math.sin(a):.2f}" '
                      f'x2="{18 + r * math.cos(a):.2f}" y2="{19 + r * math.sin(a):.2f}" '
                      f'stroke="#553788" stroke-width="1.5" stroke-linecap="round"/>')
    body = ('<circle cx="18" cy="19" r="10" fill="#744eaa"/>'
            '<circle cx="18" cy="19" r="7.4" fill="#9266cc"/>'
            '<ellipse cx="15.2" cy="15.6" rx="2.4" ry="1.5" fill="#cbb7ea" transform="rotate(-30 15.2 15.6)"/>')
    face = _eye(15.5, 19, 1.5) + _eye(20.5, 19, 1.5) + \
        '<path d="M16.6 22.4 Q18 23.6 19.4 22.4" fill="none" stroke="#3b1d6b" stroke-width="0.9" stroke-linecap="round"/>'
    return _wrap("".join(spikes) + body + face, 0.95)


def clownfish():
    clip = ('<defs><clipPath id="b"><path d="M5 18 C 8 9.5 24 8.5 31.5 15.5 C 33.5 17.5 33.5 19 31.5 21 '
            'C 24 27.5 8 26.5 5 18 Z"/></clipPath></defs>')
    tail = '<path d="M6.5 18 L1 11 Q0 10 1 12 L2.6 18 L1 24 Q0 26 1 25 Z" fill="#f4900c" stroke="#292f33" stroke-width="0.9" stroke-linejoin="round"/>'
    fins = ('<path d="M14 10.4 Q18 5.5 23.5 9.5 Z" fill="#f4900c" stroke="#292f33" stroke-width="0.9" stroke-linejoin="round"/>'
            '<path d="M15 25.8 Q18.5 30.5 22 26 Z" fill="#f4900c" stroke="#292f33" stroke-width="0.9" stroke-linejoin="round"/>')
    body = '<path d="M5 18 C 8 9.5 24 8.5 31.5 15.5 C 33.5 17.5 33.5 19 31.5 21 C 24 27.5 8 26.5 5 18 Z" fill="#ff7a1a"/>'
    stripes = ('<g clip-path="url(#b)">'
               '<path d="M9.5 5 Q7.5 18 9.5 31 L13 31 Q11 18 13 5 Z" fill="#ffffff" stroke="#292f33" stroke-width="0.9"/>'
               '<path d="M17.6 5 Q15.6 18 17.6 31 L21.6 31 Q19.6 18 21.6 5 Z" fill="#ffffff" stroke="#292f33" stroke-width="0.9"/>'
               '<path d="M26 5 Q24.5 18 26 31 L28.6 31 Q27.2 18 28.6 5 Z" fill="#ffffff" stroke="#292f33" stroke-width="0.9"/>'
               '</g>')
    outline = '<path d="M5 18 C 8 9.5 24 8.5 31.5 15.5 C 33.5 17.5 33.5 19 31.5 21 C 24 27.5 8 26.5 5 18 Z" fill="none" stroke="#292f33" stroke-width="0.9"/>'
    side_fin = '<path d="M20 20 Q23 19 23.5 22.5 Q21 22.8 20 20 Z" fill="#f4900c" stroke="#292f33" stroke-width="0.7"/>'
    return _wrap(clip + tail + fins + body + stripes + outline + side_fin + _eye(29.3, 16.4, 1.5), 0.93)


def stingray():
    body = ('<path d="M18 5.5 C 23 8.5 30 12.5 34.5 17 C 29 21.5 23 25.5 18 27.5 C 13 25.5 7 21.5 1.5 17 '
            'C 6 12.5 13 8.5 18 5.5 Z" fill="#c3a37a" stroke="#8a6b47" stroke-width="0.8" stroke-linejoin="round"/>')
    tail = '<path d="M18 27 Q18.5 31.5 22.5 34.5" fill="none" stroke="#8a6b47" stroke-width="1.3" stroke-linecap="round"/>'
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#3b88c3"/>' for x, y, r in [
        (12, 16, 1.2), (24, 16, 1.2), (8, 17.5, 0.9), (28, 17.5, 0.9), (14.5, 21, 1.0), (21.5, 21, 1.0),
        (18, 23.8, 0.9), (18, 14.5, 0.9), (10.5, 20, 0.7), (25.5, 20, 0.7), (15, 12.5, 0.8), (21, 12.5, 0.8)])
    face = _eye(16, 10.6, 1.2) + _eye(20, 10.6, 1.2)
    return _wrap(tail + body + spots + face)


def nautilus():
    # A shell of chambers: a spiral of growing arcs with tiger stripes, tentacles at the opening.
    pts = []
    for i in range(0, 200):
        t = i / 199 * 3.2 * math.pi
        r = 1.0 * math.exp(0.26 * t)
        pts.append((15 + r * math.cos(t + math.pi), 17 + r * math.sin(t + math.pi)))
    spiral = " ".join(f"{x:.2f},{y:.2f}" for x, y in pts)
    shell = '<circle cx="15.5" cy="17" r="12.5" fill="#fff1d6" stroke="#c1694f" stroke-width="1"/>'
    stripes = ""
    for k in range(7):
        a = math.radians(150 + k * 28)
        x1, y1 = 15.5 + 12.3 * math.cos(a), 17 + 12.3 * math.sin(a)
        x2, y2 = 15.5 + 6.5 * math.cos(a + 0.4), 17 + 6.5 * math.sin(a + 0.4)
        stripes += (f'<path d="M{x1:.2f} {y1:.2f} Q{(x1 + x2) / 2 + 1:.2f} {(y1 + y2) / 2:.2f} {x2:.2f} {y2:.2f}" '
                    f'fill="none" stroke="#d2733a" stroke-width="1.8" stroke-linecap="round"/>')
    coil = f'<polyline points="{spiral}" fill="none" stroke="#a0522d" stroke-width="1.1" stroke-linecap="round"/>'
    hood = '<path d="M24 9 Q31 12 30.5 19 Q28 23 24 24 Q26 17 24 9 Z" fill="#e8a87c" stroke="#a0522d" stroke-width="0.9"/>'
    tentacles = "".join(
        f'<path d="M{x0} {y0} q {dx} {dy} {ex} {ey}" fill="none" stroke="#f4abba" stroke-width="1.2" stroke-linecap="round"/>'
        for x0, y0, dx, dy, ex, ey in [(26, 22, 3, 3, 7, 4), (25, 23, 2, 4, 4, 8), (27, 20, 4, 1, 7, 0.5),
                                       (24, 24, 0, 4, 1, 8)])
    return _wrap(shell + stripes + coil + tentacles + hood + _eye(27.2, 16.5, 1.3))


def eel():
    body = ('<path d="M4 32 C 4 24 14 26 14 19 C 14 12 5 14 7 8 C 9 3 20 3 24 6" fill="none" '
            'stroke="#5c913b" stroke-width="6.5" stroke-linecap="round"/>'
            '<path d="M4 32 C 4 24 14 26 14 19 C 14 12 5 14 7 8 C 9 3 20 3 24 6" fill="none" '
            'stroke="#a6d388" stroke-width="2" stroke-linecap="round" stroke-dasharray="0.1 3.2"/>')
    head = ('<path d="M20 4.5 Q27 1.5 32.5 5.5 Q34 8 31.5 9.5 Q26 11.5 20.5 9 Z" fill="#5c913b"/>'
            '<path d="M27 7.8 L33 7.6" stroke="#292f33" stroke-width="0.8" stroke-linecap="round"/>'
            '<path d="M29.5 7.8 l0.5 1 0.5 -1 0.5 1 0.5 -1" fill="none" stroke="#ffffff" stroke-width="0.5"/>')
    fin = '<path d="M6 31 Q2 34 1.5 30 Q3 28 6 29" fill="#77b255"/>'
    return _wrap(fin + body + head + _eye(27.5, 5, 1.3))


def sanddollar():
    disc = ('<circle cx="18" cy="18" r="15.5" fill="#e9d3a5" stroke="#b89768" stroke-width="1"/>'
            '<circle cx="18" cy="18" r="13" fill="#f2e2bf"/>')
    petals = ""
    for k in range(5):
        a = -90 + k * 72
        petals += (f'<ellipse cx="18" cy="11.5" rx="2.2" ry="5.4" fill="#e2c893" stroke="#b89768" stroke-width="0.8" '
                   f'transform="rotate({a + 90} 18 18)"/>')
        petals += (f'<line x1="18" y1="7" x2="18" y2="16" stroke="#b89768" stroke-width="0.5" stroke-dasharray="0.6 0.8" '
                   f'transform="rotate({a + 90} 18 18)"/>')
    holes = ""
    for k in range(5):
        a = math.radians(-90 + 36 + k * 72)
        holes += f'<ellipse cx="{18 + 10.5 * math.cos(a):.2f}" cy="{18 + 10.5 * math.sin(a):.2f}" rx="0.8" ry="2" ' \
                 f'fill="#b89768" transform="rotate({-90 + 36 + k * 72 + 90} {18 + 10.5 * math.cos(a):.2f} {18 + 10.5 * math.sin(a):.2f})"/>'
    return _wrap(disc + petals + holes + '<circle cx="18" cy="18" r="1.3" fill="#b89768"/>')


def narwhal():
    tusk = ('<path d="M27 12.5 L35 2" stroke="#fff1d6" stroke-width="1.8" stroke-linecap="round"/>'
            '<path d="M27.6 11.6 l1.4 -0.2 M29 9.8 l1.4 -0.2 M30.4 8 l1.4 -0.2 M31.8 6.2 l1.3 -0.2 M33.1 4.5 l1.1 -0.2" '
            'stroke="#c9b37e" stroke-width="0.6"/>')
    tail = '<path d="M6 20 Q2.5 14 0.5 14.5 Q2.5 18 3 21 Q1 24 0.5 27.5 Q3.5 27 6 22 Z" fill="#7a93ab"/>'
    body = ('<path d="M4 21 C 8 12 22 10 29 13 C 33 15 33.5 21 29.5 24 C 23 28.5 10 28 4 21 Z" fill="#8fa9c2"/>'
            '<path d="M8 23.5 C 14 27.5 24 27 29.5 24 C 27 25.5 14 28.5 8 23.5 Z" fill="#dbe6f0"/>'
            '<path d="M9 23 C 15 26.5 25 26 30.5 22.5 C 28 27 12 28.5 9 23 Z" fill="#dbe6f0"/>')
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5f7a94"/>' for x, y, r in [
        (12, 16.5, 0.8), (15, 14.5, 0.6), (18, 15.5, 0.9), (21, 13.5, 0.6), (10, 19.5, 0.6), (23.5, 15.8, 0.7),
        (14, 18.5, 0.5), (19.5, 18.5, 0.5)])
    flipper = '<path d="M19 22 Q17 26.5 21.5 27 Q21.5 24.5 22 23 Z" fill="#7a93ab"/>'
    smile = '<path d="M27.5 20.5 Q29.5 21.5 31.5 19.8" fill="none" stroke="#3d5266" stroke-width="0.7" stroke-linecap="round"/>'
    return _wrap(tusk + tail + body + spots + flipper + smile + _eye(26.5, 17, 1.2), 0.94)


def angelfish():
    clip = '<defs><clipPath id="a"><path d="M6 18 L19 4 Q27 8 31 17 Q27 27 19 32 Z"/></clipPath></defs>'
    fins = ('<path d="M14 9 Q10 1 21 0.5 L19 6 Z" fill="#ffcc4d" stroke="#292f33" stroke-width="0.7"/>'
            '<path d="M14 27 Q10 35 21 35.5 L19 30 Z" fill="#ffcc4d" stroke="#292f33" stroke-width="0.7"/>'
            '<path d="M7 18 L1.5 12 Q0.5 18 1.5 24 Z" fill="#ffcc4d" stroke="#292f33" stroke-width="0.7" stroke-linejoin="round"/>')
    body = '<path d="M6 18 L19 4 Q27 8 31 17 Q27 27 19 32 Z" fill="#ffcc4d" stroke="#292f33" stroke-width="0.8" stroke-linejoin="round"/>'
    stripes = ('<g clip-path="url(#a)">'
               '<path d="M11 0 L13 36" stroke="#3b88c3" stroke-width="3"/>'
               '<path d="M18 0 L19.5 36" stroke="#3b88c3" stroke-width="3"/>'
               '<path d="M24.5 0 L25.5 36" stroke="#3b88c3" stroke-width="2.2"/></g>')
    mouth = '<path d="M30.5 17 l1.8 0.3" stroke="#292f33" stroke-width="0.8" stroke-linecap="round"/>'
    return _wrap(clip + fins + body + stripes + mouth + _eye(27.4, 15.2, 1.3), 0.94)


def swordfish():
    sword = '<path d="M29 15.5 L35.8 14.2 L29.5 17.6 Z" fill="#8899a6"/>'
    sail = '<path d="M11 12 Q14 2 22 5 Q20 9 22 11.5 Z" fill="#226699"/>'
    tail = '<path d="M5 17 Q2 10 0.3 8 Q4.5 9.5 6.5 15 Z M5 19 Q2 26 0.3 28 Q4.5 26.5 6.5 21 Z" fill="#226699"/>'
    body = ('<path d="M3.5 18 C 8 12 20 10 30 15 C 31 16.2 31 17 30 18 C 20 24 8 23 3.5 18 Z" fill="#3b88c3"/>'
            '<path d="M5 19 C 10 22.5 22 22.5 29.8 17.8 C 22 19.5 11 20.5 5 19 Z" fill="#bbddf5"/>')
    fin = '<path d="M15 20 Q13 25 17.5 26 Q17 23 18.5 21 Z" fill="#226699"/>'
    return _wrap(sail + tail + body + fin + sword + _eye(26, 15.5, 1.1))


def seahorse():
    body = ('<path d="M20.5 3.5 C 25 3 27.5 6 26.5 9.5 L 33 10.5 Q 34 12 33 13.5 L 25.5 13.5 '
            'C 23.5 15 25.5 18 25 21.5 C 24.3 26 19.5 27.5 17.5 30 C 15.8 32 17 34.5 19.5 34 '
            'C 21.5 33.6 21.5 31.5 20 31.2 C 19 31 18.6 32.2 19.3 32.5 '
            'C 14.5 33.5 13.5 29 16 26 C 18 23.5 18.5 20 16.5 17.5 C 14.5 15 15 6.5 20.5 3.5 Z" '
            'fill="#ffac33" stroke="#c96f0a" stroke-width="0.9" stroke-linejoin="round"/>')
    belly = ('<path d="M24.5 14.5 C 22.5 16 24 19 23.4 21.5 C 22.8 24 20.6 25.2 19 26.2 '
             'C 20.2 23.5 21 20 20.2 17.2 C 21.5 16 23 15 24.5 14.5 Z" fill="#ffd983"/>')
    rings = "".join(
        f'<path d="M{x0} {y0} q {dx} {dy} {ex} {ey}" fill="none" stroke="#c96f0a" stroke-width="0.6" stroke-linecap="round"/>'
        for x0, y0, dx, dy, ex, ey in [(20.5, 17.5, 1.5, -0.6, 3.8, -0.5), (20.8, 20.5, 1.5, -0.4, 3.3, 0),
                                       (20, 23.5, 1.2, 0, 2.8, 0.6), (18.3, 26.5, 1, 0.3, 2.2, 1.2)])
    fin = '<path d="M16.2 12 Q10 13 11 18.5 Q14 17 16.4 17.5 Z" fill="#f4900c" stroke="#c96f0a" stroke-width="0.7"/>'
    crown = '<path d="M19.5 4 l-1.2 -2.3 2.2 1.2 0.6 -2.4 1.2 2.4 1.6 -1.8 -0.2 2.6 Z" fill="#f4900c"/>'
    return _wrap(fin + body + belly + rings + crown + _eye(22.5, 8, 1.4))


def anglerfish():
    lure = ('<path d="M17 9 Q16 1 25 1.5 Q29 2 29.5 6" fill="none" stroke="#3e4a59" stroke-width="1" stroke-linecap="round"/>'
            '<circle cx="29.5" cy="7.5" r="3.2" fill="#ffe8b6" opacity="0.55"/>'
            '<circle cx="29.5" cy="7.5" r="1.9" fill="#ffcc4d"/>')
    tail = '<path d="M6 19 L0.8 13 Q0 19 0.8 26 Z" fill="#4a5a6d"/>'
    body = '<path d="M5 19.5 C 5 11 12 8 19 8 C 27 8 32 13 32 19.5 C 32 27 25 31 18 31 C 11 31 5 27 5 19.5 Z" fill="#5b6b80"/>'
    mouth = ('<path d="M15 22 Q24 18 32.5 21 Q30 30 21 29.5 Q16 28 15 22 Z" fill="#2a1a2e"/>'
             '<path d="M17 22 l1 2 1 -2.6 1 2.6 1.1 -3 1.1 3 1.1 -3.2 1.1 3.2 1.1 -3.1 1.1 3 1 -2.8 1 2.6 1 -2.2" '
             'fill="#ffffff" stroke="#ffffff" stroke-width="0.3" stroke-linejoin="round"/>'
             '<path d="M18 28.5 l1 -1.8 1 1.9 1.1 -2 1.1 2 1.1 -2 1.1 1.8 1 -1.6" fill="#ffffff" stroke="#ffffff" stroke-width="0.3"/>')
    fin = '<path d="M12 21 Q8 24 10.5 27 Q12 24.5 14 24 Z" fill="#4a5a6d"/>'
    return _wrap(tail + lure + body + mouth + fin + _eye(23, 14.5, 2.2))


def walrus():
    body = ('<path d="M3 33 C 2 20 8 8 18 8 C 28 8 34 20 33 33 Z" fill="#b57a55"/>'
            '<path d="M3 33 C 3.5 30 6 28.5 9 29 L9 33 Z M33 33 C 32.5 30 30 28.5 27 29 L27 33 Z" fill="#9a6041"/>')
    muzzle = ('<ellipse cx="15" cy="20.5" rx="4.2" ry="3.4" fill="#e3b38f"/>'
              '<ellipse cx="21" cy="20.5" rx="4.2" ry="3.4" fill="#e3b38f"/>'
              '<ellipse cx="18" cy="17.6" rx="1.7" ry="1.1" fill="#5c3b26"/>')
    tusks = ('<path d="M14.8 22.5 Q14.2 28.5 15.6 32 Q16.8 28 16.9 23 Z" fill="#ffffff" stroke="#c9b37e" stroke-width="0.5"/>'
             '<path d="M21.2 22.5 Q21.8 28.5 20.4 32 Q19.2 28 19.1 23 Z" fill="#ffffff" stroke="#c9b37e" stroke-width="0.5"/>')
    whiskers = "".join(f'<circle cx="{x}" cy="{y}" r="0.35" fill="#8a5a3c"/>' for x, y in [
        (13, 20), (14.5, 21.5), (13.5, 22.5), (16, 20.8), (23, 20), (21.5, 21.5), (22.5, 22.5), (20, 20.8)])
    return _wrap(body + tusks + muzzle + whiskers + _eye(13.5, 14.5, 1.5) + _eye(22.5, 14.5, 1.5))


def orca():
    fin = '<path d="M15 12 Q15 4 19 1.5 Q19 7 21.5 11.5 Z" fill="#292f33"/>'
    tail = '<path d="M5 19 Q2 13 0.3 12.5 Q2 17 2.5 20 Q1 24 0.3 27 Q3.5 25 5.5 21 Z" fill="#292f33"/>'
    body = '<path d="M3.5 20 C 7 11 24 9 31 14 C 35 17 34.5 22 31 24 C 24 28.5 9 28 3.5 20 Z" fill="#292f33"/>'
    belly = '<path d="M13 24 C 18 27 27 26.5 31.5 23.3 C 33 22 33.6 20.5 33.5 19 C 30 22 22 23.8 13 24 Z" fill="#ffffff"/>'
    patch = ('<ellipse cx="26" cy="15.8" rx="2.6" ry="1.3" fill="#ffffff" transform="rotate(-12 26 15.8)"/>'
             '<path d="M9 22.5 Q12 19.5 15 22 Q12 23.8 9 22.5 Z" fill="#e1e8ed"/>')
    flipper = '<path d="M20 23.5 Q17.5 28.5 22.5 29 Q22.3 26 23.2 24.3 Z" fill="#292f33"/>'
    eye = '<circle cx="24.2" cy="17.6" r="0.9" fill="#ffffff"/><circle cx="24.3" cy="17.7" r="0.5" fill="#000"/>'
    smile = '<path d="M29 21 Q31.5 21.6 33.3 19.8" fill="none" stroke="#8899a6" stroke-width="0.6" stroke-linecap="round"/>'
    return _wrap(fin + tail + body + belly + patch + flipper + eye + smile)


def anemone():
    rock = '<path d="M1 35 Q3 27.5 11 28 L25 28 Q33 27.5 35 35 Z" fill="#8899a6"/>' \
           '<path d="M6 31 Q9 29.5 12 30.5" fill="none" stroke="#aab8c2" stroke-width="0.8" stroke-linecap="round"/>'
    tentacles = ""
    count = 15
    for k in range(count):
        a = math.radians(-165 + k * 150 / (count - 1))
        length = 12 + 2.5 * math.cos(k * 1.7)
        bx, by = 18 + 6 * math.cos(a) * 0.9, 18.5
        ex, ey = 18 + length * 1.15 * math.cos(a), 18.5 + length * math.sin(a)
        cx = (bx + ex) / 2 + 2.2 * math.sin(k * 2.1)
        cy = (by + ey) / 2 + 1.2 * math.cos(k * 1.3)
        colour = "#e75a70" if k % 2 else "#f27d95"
        tentacles += (f'<path d="M{bx:.2f} {by:.2f} Q{cx:.2f} {cy:.2f} {ex:.2f} {ey:.2f}" fill="none" '
                      f'stroke="{colour}" stroke-width="2.4" stroke-linecap="round"/>'
                      f'<circle cx="{ex:.2f}" cy="{ey:.2f}" r="1.35" fill="#ffc2d1"/>')
    column = ('<path d="M11 29 Q12 20 18 18.5 Q24 20 25 29 Z" fill="#dd2e44"/>'
              '<path d="M14 28.5 Q14.5 23 16.5 20.5 M19.5 20.5 Q21.5 23 22 28.5" fill="none" stroke="#b61f35" '
              'stroke-width="0.9" stroke-linecap="round"/>'
              '<ellipse cx="18" cy="19" rx="5.5" ry="1.6" fill="#a3192d"/>')
    fish = ('<path d="M27.5 4.5 Q30.5 2 33.5 4.5 Q30.5 7 27.5 4.5 Z" fill="#ff7a1a"/>'
            '<path d="M27.9 4.5 L25.9 3 L25.9 6 Z" fill="#ff7a1a"/>'
            '<path d="M30 3 Q29.6 4.5 30 6" stroke="#ffffff" stroke-width="0.7" fill="none"/>'
            '<circle cx="32.2" cy="4.1" r="0.45" fill="#292f33"/>')
    return _wrap(rock + tentacles + column + fish)


def seagull():
    wing = '<path d="M12 19 Q18 12 28 13 Q25 19 17 22 Z" fill="#99aab5"/><path d="M24 13.4 Q27 13 28 13 Q27 15.6 25 17 Z" fill="#292f33"/>'
    body = '<path d="M4 14 Q5 9.5 9.5 9.5 Q13 9.6 14 14 Q16 19 24 20 L33 19 Q30 23.5 24 25 Q14 27 9.6 22 Q7.4 19 8 15.6 Z" fill="#ffffff" stroke="#ccd6dd" stroke-width="0.6"/>'
    beak = '<path d="M4.4 12.4 L0.6 13.4 L4.4 14.8 Z" fill="#ffcc4d"/><circle cx="1.8" cy="13.7" r="0.5" fill="#dd2e44"/>'
    legs = '<path d="M14 25.4 L13 31 M18 26 L18.4 31.4" stroke="#ffac33" stroke-width="1" stroke-linecap="round"/>'
    water = '<path d="M3 33 Q8 31 13 33 Q18 35 23 33 Q28 31 33 33" stroke="#55acee" stroke-width="1.6" fill="none" stroke-linecap="round"/>'
    return _wrap(legs + body + wing + beak + _eye(7.6, 12, 1.1) + water)


def lionfish():
    spines = "".join(f'<path d="M{x} {y0} L{x + dx} {y1}" stroke="#c1694f" stroke-width="0.7" stroke-linecap="round"/>'
                     for x, dx, y0, y1 in [(11, -3, 14, 3), (13.5, -1.5, 13, 1.5), (16, 0, 12.6, 1), (18.5, 1.5, 12.8, 2),
                                           (21, 3, 13.5, 4), (23, 4, 14.6, 7)])
    fin = ('<path d="M10.5 14 Q9 4 12.5 1.6 Q15 6 16 1 Q18 6 20 2 Q21.5 8 24.6 6.6 Q24 12 23.4 15 Z" fill="#ffe8b6" '
           'opacity="0.85"/>')
    fans = "".join(f'<path d="M16 22 Q{16 + 11 * math.cos(math.radians(a)):.2f} {22 + 11 * math.sin(math.radians(a)):.2f} '
                   f'{16 + 13 * math.cos(math.radians(a + 12)):.2f} {22 + 13 * math.sin(math.radians(a + 12)):.2f}" '
                   f'stroke="{"#dd2e44" if k % 2 else "#ffffff"}" stroke-width="1.6" fill="none" stroke-linecap="round"/>'
                   for k, a in enumerate(range(60, 160, 14)))
    body = '<path d="M4 17 Q12 10 24 14 Q31 17 33.5 19 Q31 23 24 25 Q12 28 4 21 Z" fill="#f4900c"/>'
    stripes = "".join(f'<path d="M{x} {12 + abs(x - 18) * 0.1:.2f} Q{x - 2} 19 {x} {27 - abs(x - 18) * 0.1:.2f}" '
                      f'stroke="#ffffff" stroke-width="1.7" fill="none"/>' for x in (9, 13, 17, 21, 25))
    tail = '<path d="M4.6 19 L0.5 13.5 Q2 19 0.5 24.5 Z" fill="#dd2e44"/>'
    return _wrap(fin + spines + tail + body + f'<g clip-path="url(#lb)">{stripes}</g>'
                 + '<defs><clipPath id="lb"><path d="M4 17 Q12 10 24 14 Q31 17 33.5 19 Q31 23 24 25 Q12 28 4 21 Z"/>'
                 '</clipPath></defs>' + fans + _eye(28, 18, 1.3)
                 + '<path d="M33.4 19.6 Q32 20.6 30.6 20.4" stroke="#a0041e" stroke-width="0.6" fill="none"/>')


DRAWINGS = {f.__name__: f for f in [starfish, urchin, clownfish, stingray, nautilus, eel, sanddollar, narwhal,
                                    angelfish, swordfish, seahorse, anglerfish, walrus, orca, anemone, seagull, lionfish]}


def svg(name):
    return DRAWINGS[name]()
