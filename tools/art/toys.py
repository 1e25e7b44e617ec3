"""Toys that have no emoji, drawn flat in the same 36x36 style as Twemoji."""
import math

from sea import _wrap, _eye


def rubberduck():
    return _wrap('<path d="M4 20 Q3 32 17 32 L26 32 Q34 31 33 22 Q32 17 27 19 Q22 21 16 20 Q9 17 4 20 Z" fill="#ffcc4d"/>'
                 '<path d="M12 23 Q18 21 22 25 Q17 29 11 26 Z" fill="#ffac33"/>'
                 '<circle cx="13" cy="13" r="8" fill="#ffcc4d"/>'
                 '<path d="M4.6 13.4 Q1 14 0.8 16 Q3.4 18 7.6 16 Z" fill="#f4900c"/>'
                 + _eye(11, 11, 1.6)
                 + '<path d="M16 6 Q19 7 19.4 10" stroke="#ffffff" stroke-width="1.2" fill="none" opacity="0.6" stroke-linecap="round"/>')


def beachball():
    colours = ["#dd2e44", "#ffffff", "#55acee", "#ffffff", "#ffcc4d", "#ffffff"]
    out = ""
    for k, c in enumerate(colours):
        a0, a1 = k * 60 - 90, k * 60 - 30
        out += (f'<path d="M18 18 L{18 + 15.5 * math.cos(math.radians(a0)):.2f} {18 + 15.5 * math.sin(math.radians(a0)):.2f} '
                f'A15.5 15.5 0 0 1 {18 + 15.5 * math.cos(math.radians(a1)):.2f} {18 + 15.5 * math.sin(math.radians(a1)):.2f} Z" '
                f'fill="{c}"/>')
    return _wrap('<circle cx="18" cy="18" r="16.3" fill="#ccd6dd"/>' + out
                 + '<circle cx="18" cy="18" r="3.4" fill="#ffffff" stroke="#ccd6dd" stroke-width="0.6"/>'
                 + '<ellipse cx="11" cy="10" rx="4" ry="2" fill="#ffffff" opacity="0.45" transform="rotate(-40 11 10)"/>')


def spinningtop():
    return _wrap('<path d="M16.6 2 L19.4 2 L19.4 9 L16.6 9 Z" fill="#8a5a3c"/>'
                 '<path d="M4 15 Q18 5 32 15 Q27 26 18 34 Q9 26 4 15 Z" fill="#dd2e44"/>'
                 '<path d="M4 15 Q18 5 32 15 Q18 19 4 15 Z" fill="#ea596e"/>'
                 '<path d="M6.4 19.6 Q18 23 29.6 19.6 L28.2 22.2 Q18 25.4 7.8 22.2 Z" fill="#ffcc4d"/>'
                 '<path d="M10.4 25.4 Q18 28 25.6 25.4 L24 27.6 Q18 29.6 12 27.6 Z" fill="#55acee"/>'
                 '<circle cx="18" cy="33.6" r="1.2" fill="#66757f"/>')


def toyblocks():
    def block(x, y, s, colour, dark, letter):
        return (f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="1.6" fill="{dark}"/>'
                f'<rect x="{x + 1.4}" y="{y + 1.4}" width="{s - 2.8}" height="{s - 2.8}" rx="1" fill="{colour}"/>'
                f'<text x="{x + s / 2}" y="{y + s * 0.74:.2f}" font-family="Comfortaa" font-weight="bold" '
                f'font-size="{s * 0.62:.2f}" text-anchor="middle" fill="#ffffff">{letter}</text>')
    return _wrap(block(2.5, 19, 15, "#55acee", "#3b88c3", "A") + block(18.5, 19, 15, "#77b255", "#5c913b", "B")
                 + block(10.5, 4, 15, "#dd2e44", "#be1931", "C"))


def stackingrings():
    rings = ""
    for i, (w, c) in enumerate([(13.5, "#744eaa"), (11.8, "#55acee"), (10, "#77b255"), (8.2, "#ffcc4d"),
                                (6.4, "#f4900c"), (4.8, "#dd2e44")]):
        y = 29 - i * 3.9
        rings += (f'<ellipse cx="18" cy="{y:.2f}" rx="{w}" ry="2.6" fill="{c}"/>'
                  f'<ellipse cx="{18 - w * 0.45:.2f}" cy="{y - 0.8:.2f}" rx="{w * 0.3:.2f}" ry="0.7" fill="#ffffff" opacity="0.45"/>')
    return _wrap('<rect x="16.6" y="4" width="2.8" height="28" rx="1.4" fill="#c1694f"/>'
                 '<rect x="3" y="31" width="30" height="4" rx="1.6" fill="#c1694f"/>' + rings
                 + '<circle cx="18" cy="6" r="3.2" fill="#dd2e44"/><circle cx="17" cy="5" r="0.9" fill="#ffffff" opacity="0.6"/>')


def pinwheel():
    colours = ["#dd2e44", "#ffcc4d", "#55acee", "#77b255"]
    blades = "".join(f'<path d="M0 0 L0 -12.5 Q7 -11 8.5 -4 Z" fill="{c}" transform="translate(18 13) rotate({k * 90})"/>'
                     f'<path d="M0 0 L8.5 -4 Q6 -1.5 0 0 Z" fill="#000000" opacity="0.15" '
                     f'transform="translate(18 13) rotate({k * 90})"/>' for k, c in enumerate(colours))
    return _wrap('<rect x="16.9" y="13" width="2.2" height="22" rx="1" fill="#c1694f"/>' + blades
                 + '<circle cx="18" cy="13" r="1.8" fill="#ffffff" stroke="#99aab5" stroke-width="0.6"/>')


def paperplane():
    return _wrap('<path d="M2 17 L34 4 L14 21 Z" fill="#ffffff"/>'
                 '<path d="M14 21 L34 4 L22 31 Z" fill="#e1e8ed"/>'
                 '<path d="M14 21 L16 30 L19.6 24.4 Z" fill="#99aab5"/>'
                 '<path d="M2 17 L34 4 L14 21 Z M14 21 L34 4 L22 31 Z" fill="none" stroke="#55acee" stroke-width="0.8" '
                 'stroke-linejoin="round"/>'
                 '<path d="M3 26 Q6 24 9 26 M1 31 Q5 28.6 9 31" stroke="#55acee" stroke-width="0.9" fill="none" '
                 'stroke-linecap="round" stroke-dasharray="1.4 1.4"/>')


def paperboat():
    return _wrap('<path d="M2 26 Q18 28 34 26" stroke="#55acee" stroke-width="2" fill="none" stroke-linecap="round"/>'
                 '<path d="M3 19 L33 19 L27.4 27 L8.6 27 Z" fill="#ffcc4d"/>'
                 '<path d="M3 19 L33 19 L30.6 22.4 L5.4 22.4 Z" fill="#ffac33"/>'
                 '<path d="M10 19 L18 4 L26 19 Z" fill="#fff3d6"/>'
                 '<path d="M18 4 L26 19 L18 19 Z" fill="#ffe8b6"/>'
                 '<path d="M2.6 31 Q6.4 28.4 10.2 31 Q14.1 33.6 18 31 Q21.9 28.4 25.8 31 Q29.6 33.6 33.4 31" '
                 'stroke="#3b88c3" stroke-width="1.8" fill="none" stroke-linecap="round"/>')


def rattle():
    return _wrap('<path d="M15 21 L6.5 31" stroke="#f4abba" stroke-width="4" stroke-linecap="round"/>'
                 '<circle cx="5.4" cy="32.2" r="3.2" fill="#ea596e"/>'
                 '<circle cx="21" cy="13" r="11" fill="#ffcc4d"/>'
                 '<circle cx="21" cy="13" r="11" fill="none" stroke="#f4900c" stroke-width="1.2"/>'
                 '<path d="M10.4 11 Q21 15 31.6 11" stroke="#ea596e" stroke-width="2.2" fill="none"/>'
                 '<circle cx="17" cy="18.6" r="1.4" fill="#55acee"/><circle cx="22" cy="20" r="1.4" fill="#77b255"/>'
                 '<circle cx="27" cy="18" r="1.4" fill="#744eaa"/>'
                 '<ellipse cx="16" cy="6.6" rx="3.6" ry="1.8" fill="#ffffff" opacity="0.5" transform="rotate(-30 16 6.6)"/>')


def marbles():
    # Glass marbles, each with a cat's-eye twist through the middle.
    def marble(x, y, r, glass, twist, angle):
        return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{glass}"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.82:.2f}" ry="{r * 0.3:.2f}" fill="{twist}" '
                f'transform="rotate({angle} {x} {y})"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.55:.2f}" ry="{r * 0.1:.2f}" fill="#ffffff" opacity="0.7" '
                f'transform="rotate({angle} {x} {y})"/>'
                f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="#000000" stroke-opacity="0.15" stroke-width="0.8"/>'
                f'<circle cx="{x - r * 0.42:.2f}" cy="{y - r * 0.5:.2f}" r="{r * 0.2:.2f}" fill="#ffffff" opacity="0.9"/>')
    return _wrap(marble(11, 24, 8, "#55acee", "#ffcc4d", -35) + marble(25.4, 25, 7, "#f4abba", "#dd2e44", 40)
                 + marble(19, 11.4, 7.4, "#a6d388", "#3e721d", 10))


def slinky():
    coils = ""
    for i in range(12):
        y = 6 + i * 2.3
        coils += f'<ellipse cx="18" cy="{y:.2f}" rx="12" ry="3.4" fill="none" stroke="#99aab5" stroke-width="1.6"/>'
    highlights = "".join(f'<path d="M7 {6 + i * 2.3 + 0.6:.2f} Q18 {6 + i * 2.3 + 4.6:.2f} 29 {6 + i * 2.3 + 0.6:.2f}" '
                         f'stroke="#e1e8ed" stroke-width="1" fill="none"/>' for i in range(12))
    return _wrap('<ellipse cx="18" cy="31.3" rx="12" ry="3.4" fill="#66757f"/>' + coils + highlights)


def bucket():
    return _wrap('<path d="M23 3 L28 3 L27 16 L24 16 Z" fill="#c1694f"/>'
                 '<path d="M22 15 L29 15 L30 23 Q25.5 26 21 23 Z" fill="#ffcc4d"/>'
                 '<path d="M6 13 Q6 4 15 4 Q24 4 24 13" stroke="#3b88c3" stroke-width="1.6" fill="none"/>'
                 '<path d="M3 15 L27 15 L24 33 Q15 35.5 6 33 Z" fill="#55acee"/>'
                 '<ellipse cx="15" cy="15" rx="12" ry="3" fill="#3b88c3"/>'
                 '<ellipse cx="15" cy="15" rx="10.4" ry="2.2" fill="#ffe8b6"/>'
                 '<path d="M4.4 22 Q15 24.6 25.6 22" stroke="#ffffff" stroke-width="1.4" fill="none"/>'
                 '<path d="M8 31 L22 31" stroke="#3b88c3" stroke-width="1" opacity="0.6"/>')


def skippingrope():
    def handle(x, y, angle, c):
        return (f'<rect x="-2" y="-6" width="4" height="12" rx="2" fill="{c}" transform="translate({x} {y}) rotate({angle})"/>'
                f'<rect x="-2.4" y="-7.4" width="4.8" height="2" rx="0.8" fill="#66757f" '
                f'transform="translate({x} {y}) rotate({angle})"/>')
    return _wrap('<path d="M8.6 12 Q2 33 18 33 Q34 33 27.4 12" stroke="#dd2e44" stroke-width="1.8" fill="none" '
                 'stroke-linecap="round"/>'
                 + handle(8, 8.4, -20, "#ffcc4d") + handle(28, 8.4, 20, "#55acee"))


DRAWINGS = {f.__name__: f for f in [rubberduck, beachball, spinningtop, toyblocks, stackingrings, pinwheel, paperplane,
                                    paperboat, rattle, marbles, slinky, bucket, skippingrope]}
