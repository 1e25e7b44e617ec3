"""Instruments and retro objects that have no emoji, drawn in the same flat 36x36 style as Twemoji."""
import math

from sea import _wrap, OUTLINE


def metronome():
    body = ('<path d="M14 3 L22 3 L29 32 L7 32 Z" fill="#a0522d" stroke="#6b3419" stroke-width="1" stroke-linejoin="round"/>'
            '<path d="M15.6 6 L20.4 6 L25 27 L11 27 Z" fill="#ffe8b6"/>')
    ticks = "".join(f'<line x1="{18 - w}" y1="{y}" x2="{18 + w}" y2="{y}" stroke="#c1694f" stroke-width="0.6"/>'
                    for y, w in [(9, 1.2), (12, 1.8), (15, 2.4), (18, 3), (21, 3.6)])
    arm = ('<line x1="18" y1="25" x2="24.5" y2="6.5" stroke="#66757f" stroke-width="1.2" stroke-linecap="round"/>'
           '<rect x="20.6" y="12.6" width="4" height="3" rx="0.6" fill="#ffcc4d" stroke="#c1694f" stroke-width="0.5" '
           'transform="rotate(19 22.6 14.1)"/>'
           '<circle cx="18" cy="25" r="1.3" fill="#66757f"/>')
    base = '<rect x="5" y="31" width="26" height="3.5" rx="1.2" fill="#6b3419"/>'
    return _wrap(body + ticks + arm + base)


def xylophone():
    colours = ["#dd2e44", "#f4900c", "#ffcc4d", "#77b255", "#55acee", "#744eaa"]
    bars = ""
    for i, c in enumerate(colours):
        x = 4 + i * 4.8
        top = 6 + i * 1.8
        bottom = 32 - i * 1.8
        bars += (f'<rect x="{x:.1f}" y="{top:.1f}" width="3.8" height="{bottom - top:.1f}" rx="1" fill="{c}"/>'
                 f'<circle cx="{x + 1.9:.1f}" cy="{top + 2.5:.1f}" r="0.5" fill="#ffffff" opacity="0.8"/>'
                 f'<circle cx="{x + 1.9:.1f}" cy="{bottom - 2.5:.1f}" r="0.5" fill="#ffffff" opacity="0.8"/>')
    rails = ('<path d="M2.5 9 L33.5 17" stroke="#8a5a3c" stroke-width="1.6" stroke-linecap="round"/>'
             '<path d="M2.5 29 L33.5 21" stroke="#8a5a3c" stroke-width="1.6" stroke-linecap="round"/>')
    mallets = ('<path d="M20 34 L33 12" stroke="#c1694f" stroke-width="1.2" stroke-linecap="round"/>'
               '<circle cx="33" cy="11.5" r="2.2" fill="#e1e8ed" stroke="#99aab5" stroke-width="0.6"/>'
               '<path d="M15 34 L28 3.5" stroke="#c1694f" stroke-width="1.2" stroke-linecap="round"/>'
               '<circle cx="28.3" cy="3.2" r="2.2" fill="#e1e8ed" stroke="#99aab5" stroke-width="0.6"/>')
    return _wrap(rails + bars + mallets)


def triangle():
    return _wrap(
        '<path d="M18 2 L18 7" stroke="#dd2e44" stroke-width="1" stroke-linecap="round"/>'
        '<path d="M15.6 10.5 L4 31 L32 31 L19.5 9" fill="none" stroke="#8899a6" stroke-width="3.4" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M15.6 10.5 L4 31 L32 31 L19.5 9" fill="none" stroke="#e1e8ed" stroke-width="1.2" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        '<circle cx="18" cy="7.5" r="1.3" fill="none" stroke="#dd2e44" stroke-width="0.9"/>'
        '<path d="M24 15 L35 27" stroke="#66757f" stroke-width="1.4" stroke-linecap="round"/>'
        '<path d="M6 11 l-3 -1.5 M5.5 15 l-3.5 0 M27 8 l3 -2.5" stroke="#ffac33" stroke-width="1" stroke-linecap="round"/>')


def tambourine():
    ring = ('<circle cx="18" cy="18" r="15.5" fill="#c1694f"/>'
            '<circle cx="18" cy="18" r="12.5" fill="#fff1d6"/>'
            '<circle cx="18" cy="18" r="12.5" fill="none" stroke="#e2c893" stroke-width="0.8"/>'
            '<path d="M10 13 Q14 9 19 9.5" fill="none" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round"/>')
    jingles = ""
    for k in range(6):
        a = math.radians(k * 60 + 30)
        x, y = 18 + 14 * math.cos(a), 18 + 14 * math.sin(a)
        rot = k * 60 + 30 + 90
        jingles += (f'<rect x="{x - 2.6:.2f}" y="{y - 1.3:.2f}" width="5.2" height="2.6" rx="0.6" fill="#6b3419" '
                    f'transform="rotate({rot} {x:.2f} {y:.2f})"/>'
                    f'<circle cx="{x:.2f}" cy="{y:.2f}" r="2.1" fill="#ccd6dd" stroke="#8899a6" stroke-width="0.6"/>'
                    f'<circle cx="{x:.2f}" cy="{y:.2f}" r="0.6" fill="#8899a6"/>')
    ribbons = ('<path d="M18 33.5 Q15 35.5 13 35" stroke="#dd2e44" stroke-width="1.2" fill="none" stroke-linecap="round"/>'
               '<path d="M18 33.5 Q21 35.8 23.5 35" stroke="#ffcc4d" stroke-width="1.2" fill="none" stroke-linecap="round"/>')
    return _wrap(ring + jingles + ribbons)


def vinyl():
    grooves = "".join(f'<circle cx="18" cy="18" r="{r}" fill="none" stroke="#4a5a6d" stroke-width="0.35"/>'
                      for r in (8, 9.5, 11, 12.5, 14, 15.2))
    return _wrap('<circle cx="18" cy="18" r="17" fill="#292f33"/>' + grooves +
                 '<path d="M8 9 A13.5 13.5 0 0 1 17 4.6" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
                 'stroke-width="1.6" stroke-linecap="round"/>'
                 '<path d="M28 27 A13.5 13.5 0 0 1 21 31.2" fill="none" stroke="#ffffff" stroke-opacity="0.2" '
                 'stroke-width="1.6" stroke-linecap="round"/>'
                 '<circle cx="18" cy="18" r="6.2" fill="#dd2e44"/><circle cx="18" cy="18" r="4.6" fill="none" '
                 'stroke="#ffcc4d" stroke-width="0.6"/><circle cx="18" cy="18" r="1" fill="#ffffff"/>')


def _reel(x, y):
    teeth = "".join(
        f'<rect x="{x - 0.45:.2f}" y="{y - 2.1:.2f}" width="0.9" height="1.4" fill="#292f33" transform="rotate({a} {x} {y})"/>'
        for a in range(0, 360, 60))
    return f'<circle cx="{x}" cy="{y}" r="2.8" fill="#ffffff"/>' + teeth


def cassette():
    return _wrap(
        '<rect x="1.5" y="7" width="33" height="22" rx="2.2" fill="#3e4a59"/>'
        '<rect x="4" y="9.2" width="28" height="13" rx="1.2" fill="#ffcc4d"/>'
        '<rect x="4" y="9.2" width="28" height="3" rx="1" fill="#dd2e44"/>'
        '<rect x="9" y="13.6" width="18" height="7" rx="3.5" fill="#292f33"/>'
        '<rect x="14.6" y="15" width="6.8" height="4.2" fill="#8a5a3c" opacity="0.8"/>'
        + _reel(12.5, 17.1) + _reel(23.5, 17.1) +
        '<path d="M8 29 L10 24 L26 24 L28 29 Z" fill="#66757f"/>'
        '<circle cx="12.5" cy="26.7" r="0.9" fill="#292f33"/><circle cx="23.5" cy="26.7" r="0.9" fill="#292f33"/>'
        '<circle cx="4" cy="26.5" r="0.9" fill="#99aab5"/><circle cx="32" cy="26.5" r="0.9" fill="#99aab5"/>')


def lavalamp():
    return _wrap(
        '<defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff5fa2"/>'
        '<stop offset="1" stop-color="#ff9a3c"/></linearGradient>'
        '<clipPath id="g"><path d="M14.5 8 L21.5 8 L26 25 L10 25 Z"/></clipPath></defs>'
        '<path d="M15 2.5 L21 2.5 L22 8 L14 8 Z" fill="#99aab5"/>'
        '<path d="M14.5 8 L21.5 8 L26 25 L10 25 Z" fill="url(#l)"/>'
        '<g clip-path="url(#g)" fill="#ffe066">'
        '<ellipse cx="17" cy="12" rx="2" ry="2.6"/><ellipse cx="20.5" cy="17" rx="2.6" ry="2"/>'
        '<ellipse cx="15" cy="20" rx="2.2" ry="1.6"/><ellipse cx="18" cy="25" rx="7" ry="2.4"/></g>'
        '<path d="M15.6 9.5 L13 21" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1" stroke-linecap="round"/>'
        '<path d="M10 25 L26 25 L29 34 L7 34 Z" fill="#8899a6"/>'
        '<path d="M10 25 L26 25 L26.6 27 L9.4 27 Z" fill="#ccd6dd"/>')


def boombox():
    def speaker(x):
        return (f'<circle cx="{x}" cy="22" r="6.2" fill="#99aab5"/><circle cx="{x}" cy="22" r="4.8" fill="#292f33"/>'
                f'<circle cx="{x}" cy="22" r="2.6" fill="#4a5a6d"/><circle cx="{x}" cy="22" r="1" fill="#99aab5"/>')
    return _wrap(
        '<path d="M9 11 L9 6.5 Q9 5 10.5 5 L25.5 5 Q27 5 27 6.5 L27 11" fill="none" stroke="#66757f" stroke-width="1.8"/>'
        '<rect x="1.5" y="10.5" width="33" height="20.5" rx="2.5" fill="#dd2e44"/>'
        '<rect x="1.5" y="10.5" width="33" height="4" rx="2" fill="#ea596e"/>'
        + speaker(8.6) + speaker(27.4) +
        '<rect x="14" y="16.5" width="8" height="10" rx="1" fill="#292f33"/>'
        '<rect x="15" y="18" width="6" height="3.5" rx="0.6" fill="#ffcc4d"/>'
        '<circle cx="16.6" cy="24.2" r="0.9" fill="#ffffff"/><circle cx="19.4" cy="24.2" r="0.9" fill="#ffffff"/>'
        '<rect x="13" y="12" width="2" height="1.4" rx="0.4" fill="#ffcc4d"/><rect x="16" y="12" width="2" height="1.4" rx="0.4" fill="#77b255"/>'
        '<rect x="19" y="12" width="2" height="1.4" rx="0.4" fill="#55acee"/><rect x="22" y="12" width="2" height="1.4" rx="0.4" fill="#ffffff"/>')


def puzzlecube():
    # Isometric cube; each face split 3x3.
    def face(origin, u, v, colours):
        out = ""
        for i in range(3):
            for j in range(3):
                p = [(origin[0] + (i + di) * u[0] / 3 + (j + dj) * v[0] / 3,
                      origin[1] + (i + di) * u[1] / 3 + (j + dj) * v[1] / 3)
                     for di, dj in ((0.08, 0.08), (0.92, 0.08), (0.92, 0.92), (0.08, 0.92))]
                pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in p)
                out += f'<polygon points="{pts}" fill="{colours[(i * 3 + j) % len(colours)]}" stroke-linejoin="round"/>'
        return out
    c, s = 14.0, 8.0
    top = (18, 3)
    back = ('<polygon points="18,2 33,10 33,27 18,35 3,27 3,10" fill="#292f33" stroke="#292f33" stroke-width="1.6" '
            'stroke-linejoin="round"/>')
    return _wrap(back
                 + face(top, (c, s), (-c, s), ["#ffffff", "#ffcc4d", "#ffffff", "#ffcc4d", "#ffffff", "#ffffff", "#ffcc4d"])
                 + face((4, 11), (c, s), (0, 16), ["#dd2e44", "#dd2e44", "#77b255", "#dd2e44", "#f4900c", "#dd2e44"])
                 + face((18, 19), (14, -8), (0, 16), ["#3b88c3", "#77b255", "#3b88c3", "#3b88c3", "#3b88c3", "#f4900c"]))


def typewriter():
    keys = "".join(f'<circle cx="{7 + i * 3.2 + (1.6 if r % 2 else 0):.2f}" cy="{24 + r * 3:.2f}" r="1.15" fill="#e1e8ed" '
                   f'stroke="#292f33" stroke-width="0.4"/>' for r in range(3) for i in range(7 - (r % 2)))
    return _wrap('<rect x="9" y="3" width="18" height="12" fill="#ffffff" stroke="#ccd6dd" stroke-width="0.6"/>'
                 '<path d="M11.5 6.5 L24.5 6.5 M11.5 9 L22 9 M11.5 11.5 L23.5 11.5" stroke="#99aab5" stroke-width="0.8"/>'
                 '<rect x="4" y="13" width="28" height="4.4" rx="2.2" fill="#292f33"/>'
                 '<circle cx="3.6" cy="15.2" r="2" fill="#66757f"/><circle cx="32.4" cy="15.2" r="2" fill="#66757f"/>'
                 '<path d="M5 17 L31 17 L34 33 Q34 35 32 35 L4 35 Q2 35 2 33 Z" fill="#3b88c3"/>'
                 '<path d="M5 17 L31 17 L31.6 20 L4.4 20 Z" fill="#55acee"/>' + keys
                 + '<rect x="11" y="32.4" width="14" height="1.6" rx="0.8" fill="#e1e8ed"/>')


def harmonica():
    holes = "".join(f'<rect x="{5.2 + i * 2.7:.2f}" y="17" width="1.7" height="3.4" rx="0.5" fill="#292f33"/>' for i in range(10))
    return _wrap('<g transform="rotate(-18 18 18)">'
                 '<rect x="2" y="11" width="32" height="6" rx="1.4" fill="#ccd6dd"/>'
                 '<rect x="2" y="20.4" width="32" height="6" rx="1.4" fill="#99aab5"/>'
                 '<rect x="3.4" y="16" width="29.2" height="5.4" fill="#dd2e44"/>' + holes
                 + '<path d="M4 13 L32 13" stroke="#ffffff" stroke-width="1" opacity="0.8"/>'
                 '<path d="M10 24 L26 24" stroke="#66757f" stroke-width="0.7"/></g>')


def gong():
    return _wrap('<path d="M4 34 L4 5 Q4 3 6 3 L30 3 Q32 3 32 5 L32 34" stroke="#a0522d" stroke-width="2.6" fill="none" '
                 'stroke-linecap="round"/>'
                 '<path d="M2 34 L8 34 M28 34 L34 34" stroke="#6b3419" stroke-width="2.4" stroke-linecap="round"/>'
                 '<path d="M13 3 L13 7 M23 3 L23 7" stroke="#66757f" stroke-width="0.8"/>'
                 '<circle cx="18" cy="18" r="11.4" fill="#f4900c"/>'
                 '<circle cx="18" cy="18" r="9.6" fill="#ffcc4d"/>'
                 '<circle cx="18" cy="18" r="4" fill="#f4900c"/>'
                 '<path d="M10.6 13.4 A8.6 8.6 0 0 1 16 9.6" stroke="#ffffff" stroke-width="1.2" fill="none" opacity="0.7" '
                 'stroke-linecap="round"/>'
                 '<path d="M25.6 33 L31.4 24.6" stroke="#c1694f" stroke-width="1.4" stroke-linecap="round"/>'
                 '<ellipse cx="32" cy="23.6" rx="2.2" ry="1.8" fill="#e1e8ed" stroke="#99aab5" stroke-width="0.5"/>')


DRAWINGS = {f.__name__: f for f in [metronome, xylophone, triangle, tambourine, vinyl, cassette, lavalamp,
                                    boombox, puzzlecube, typewriter, harmonica, gong]}
