"""Card backs, the not-yet-turned marker, UI icons, panels and the game background (SVG)."""
import math
import random

from sea import _star_points

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'


def _svg(w, h, body):
    return SVG_HEAD.format(w=w, h=h) + body + "</svg>"


def _shade(hex_colour, factor):
    """Lighter (factor > 1) or darker (factor < 1) version of a #rrggbb colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor >= 1:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    else:
        r, g, b = (int(c * factor) for c in (r, g, b))
    return "#%02x%02x%02x" % (min(r, 255), min(g, 255), min(b, 255))


# ---------------------------------------------------------------- card backs

def _back_frame(c1, c2, pattern, emblem):
    return _svg(256, 256, f"""
<defs>
 <linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>
 </linearGradient>
 <clipPath id="inner"><rect x="16" y="16" width="224" height="224" rx="22"/></clipPath>
 <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
 </radialGradient>
</defs>
<rect x="2" y="2" width="252" height="252" rx="34" fill="{_shade(c2, 0.8)}"/>
<rect x="6" y="6" width="244" height="244" rx="30" fill="url(#bg)"/>
<g clip-path="url(#inner)">{pattern}</g>
<rect x="16" y="16" width="224" height="224" rx="22" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="4"/>
<rect x="24" y="24" width="208" height="208" rx="16" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>
<circle cx="128" cy="128" r="96" fill="url(#glow)"/>
{emblem}
<path d="M8 60 Q8 8 60 8 L196 8 Q248 8 248 60 L248 90 Q128 60 8 110 Z" fill="#ffffff" opacity="0.10"/>
""")


def _star_path(cx, cy, outer, inner, n=5, rot=-90):
    return "M" + " L".join(_star_points(cx, cy, outer, inner, n, rot).split(" ")) + " Z"


def back_0():
    # Blue lattice with a golden question-mark medallion.
    lines = "".join(
        f'<path d="M{x} 0 L{x + 256} 256 M{x + 256} 0 L{x} 256" stroke="#ffffff" stroke-opacity="0.13" stroke-width="10"/>'
        for x in range(-256, 257, 40))
    emblem = ('<circle cx="128" cy="128" r="54" fill="#1b3f8f" opacity="0.35" transform="translate(0 5)"/>'
              '<circle cx="128" cy="128" r="54" fill="#ffc93c" stroke="#ffffff" stroke-width="6"/>'
              '<circle cx="128" cy="128" r="42" fill="none" stroke="#e8a317" stroke-width="3"/>'
              '<text x="128" y="156" font-family="Comfortaa" font-weight="bold" font-size="82" '
              'text-anchor="middle" fill="#ffffff" stroke="#d48806" stroke-width="3">?</text>')
    return _back_frame("#4f8df7", "#2a56c6", lines, emblem)


def back_1():
    # Coral polka dots with a white star.
    dots = ""
    for row in range(0, 8):
        for col in range(0, 8):
            x = col * 36 + (18 if row % 2 else 0)
            y = row * 36
            dots += f'<circle cx="{x}" cy="{y}" r="7" fill="#ffffff" opacity="0.16"/>'
    emblem = (f'<path d="{_star_path(128, 134, 66, 28)}" fill="#a8201a" opacity="0.3" stroke="#a8201a" stroke-width="10" stroke-linejoin="round"/>'
              f'<path d="{_star_path(128, 128, 66, 28)}" fill="#ffffff" stroke="#ffffff" stroke-width="12" stroke-linejoin="round"/>'
              f'<path d="{_star_path(128, 128, 52, 22)}" fill="#ffd23f" stroke="#ffd23f" stroke-width="8" stroke-linejoin="round"/>')
    return _back_frame("#ff7a6b", "#d93a4a", dots, emblem)


def back_2():
    # Green stripes with twin hearts, one for each card of a pair.
    stripes = "".join(
        f'<path d="M{x} 0 L{x - 256} 256" stroke="#ffffff" stroke-opacity="0.12" stroke-width="14"/>'
        for x in range(0, 520, 34))
    heart = "M0 -14 C -10 -32 -40 -26 -40 -2 C -40 18 -16 32 0 44 C 16 32 40 18 40 -2 C 40 -26 10 -32 0 -14 Z"
    emblem = (f'<circle cx="128" cy="128" r="70" fill="#ffffff" opacity="0.92"/>'
              f'<circle cx="128" cy="128" r="62" fill="none" stroke="#2e9e5b" stroke-width="3" stroke-dasharray="6 7"/>'
              f'<path d="{heart}" transform="translate(106 120) rotate(-14)" fill="#ff5a7a"/>'
              f'<path d="{heart}" transform="translate(150 126) rotate(14)" fill="#ffb020" opacity="0.95"/>')
    return _back_frame("#5fd07a", "#1f8a5a", stripes, emblem)


def back_3():
    # Night purple with sunburst, moon and stars.
    rays = "".join(
        f'<path d="M128 128 L{128 + 260 * math.cos(math.radians(a)):.1f} {128 + 260 * math.sin(math.radians(a)):.1f} '
        f'L{128 + 260 * math.cos(math.radians(a + 10)):.1f} {128 + 260 * math.sin(math.radians(a + 10)):.1f} Z" '
        f'fill="#ffffff" opacity="0.08"/>' for a in range(0, 360, 20))
    rng = random.Random(7)
    sparkles = "".join(f'<circle cx="{rng.randint(24, 232)}" cy="{rng.randint(24, 232)}" r="{rng.choice([1.5, 2, 2.5])}" '
                       f'fill="#ffffff" opacity="0.7"/>' for _ in range(26))
    emblem = ('<mask id="crescent"><rect width="256" height="256" fill="#ffffff"/>'
              '<circle cx="152" cy="110" r="46" fill="#000000"/></mask>'
              '<circle cx="126" cy="132" r="52" fill="#2a1470" opacity="0.3" mask="url(#crescent)"/>'
              '<circle cx="124" cy="128" r="52" fill="#ffe27a" mask="url(#crescent)"/>'
              f'<path d="{_star_path(160, 150, 16, 7)}" fill="#ffe27a" stroke="#ffe27a" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="{_star_path(180, 104, 9, 4)}" fill="#ffffff"/>')
    return _back_frame("#8d6bf0", "#4a2aa8", rays + sparkles, emblem)


BACKS = [back_0, back_1, back_2, back_3]


def marker():
    # Fills its picture: the card shows it as a badge about a quarter of the card wide, so the
    # "not turned yet" sign reads on a phone. A sparkle, not a star, so it never looks like
    # part of a card back; the dark ring keeps it clear on every back colour.
    sparkle = ("M128 50 Q138 114 206 128 Q138 142 128 206 Q118 142 50 128 Q118 114 128 50 Z")
    return _svg(256, 256, f"""
<defs><linearGradient id="m" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#ffd23f"/><stop offset="1" stop-color="#ff8f1f"/>
</linearGradient></defs>
<circle cx="128" cy="134" r="120" fill="#000000" opacity="0.25"/>
<circle cx="128" cy="128" r="120" fill="#3a1d6e"/>
<circle cx="128" cy="128" r="108" fill="#ffffff"/>
<circle cx="128" cy="128" r="94" fill="url(#m)"/>
<path d="{sparkle}" transform="translate(0 5)" fill="#c25e00" opacity="0.45"/>
<path d="{sparkle}" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>
<circle cx="186" cy="72" r="11" fill="#ffffff"/>
""")


# ---------------------------------------------------------------- icons

def _round_button(colour, glyph):
    light, dark = _shade(colour, 1.35), _shade(colour, 0.78)
    return _svg(256, 256, f"""
<defs>
 <linearGradient id="b" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{colour}"/>
 </linearGradient>
 <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
 </linearGradient>
</defs>
<circle cx="128" cy="136" r="114" fill="#000000" opacity="0.18"/>
<circle cx="128" cy="130" r="114" fill="{dark}"/>
<circle cx="128" cy="122" r="112" fill="url(#b)"/>
<circle cx="128" cy="122" r="104" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4"/>
<ellipse cx="128" cy="66" rx="72" ry="36" fill="url(#g)"/>
<g transform="translate(0 4)" opacity="0.25">{glyph.replace('#ffffff', dark)}</g>
<g>{glyph}</g>
""")


W = "#ffffff"


def _speaker():
    return f'<path d="M58 100 L82 100 L116 70 L116 174 L82 144 L58 144 Z" fill="{W}" stroke="{W}" stroke-width="10" stroke-linejoin="round"/>'


def _notes():
    return (f'<ellipse cx="84" cy="164" rx="22" ry="17" fill="{W}" transform="rotate(-20 84 164)"/>'
            f'<ellipse cx="164" cy="148" rx="22" ry="17" fill="{W}" transform="rotate(-20 164 148)"/>'
            f'<path d="M98 160 L98 74 L178 58 L178 144" fill="none" stroke="{W}" stroke-width="12" stroke-linejoin="round"/>'
            f'<path d="M98 74 L178 58 L178 84 L98 100 Z" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>')


def _slash():
    return (f'<path d="M62 62 L194 186" stroke="#d32f2f" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M62 62 L194 186" stroke="{W}" stroke-width="12" stroke-linecap="round"/>')


def _gear():
    teeth, outer, inner = 8, 74, 58
    pts = []
    for i in range(teeth):
        base = i * 360 / teeth
        for a, r in ((base - 13, inner), (base - 8, outer), (base + 8, outer), (base + 13, inner)):
            t = math.radians(a)
            pts.append(f"{128 + r * math.cos(t):.1f},{122 + r * math.sin(t):.1f}")
    ring = "M" + " L".join(pts) + " Z"
    hole = "M128 96 a26 26 0 1 0 0.01 0 Z"
    return f'<path d="{ring} {hole}" fill="{W}" fill-rule="evenodd" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>'


GLYPHS = {
    "pause": f'<rect x="78" y="66" width="34" height="112" rx="10" fill="{W}"/><rect x="144" y="66" width="34" height="112" rx="10" fill="{W}"/>',
    "play": f'<path d="M96 68 L182 122 L96 176 Z" fill="{W}" stroke="{W}" stroke-width="22" stroke-linejoin="round"/>',
    "magnifier": (f'<circle cx="112" cy="108" r="40" fill="none" stroke="{W}" stroke-width="18"/>'
                  f'<path d="M142 140 L180 178" stroke="{W}" stroke-width="26" stroke-linecap="round"/>'),
    "gear": _gear(),
    "sound_on": _speaker() + (f'<path d="M140 96 Q156 122 140 148" fill="none" stroke="{W}" stroke-width="14" stroke-linecap="round"/>'
                              f'<path d="M162 76 Q192 122 162 168" fill="none" stroke="{W}" stroke-width="14" stroke-linecap="round"/>'),
    "sound_off": _speaker() + (f'<path d="M146 96 L190 142 M190 96 L146 142" stroke="{W}" stroke-width="16" stroke-linecap="round"/>'),
    "music_on": _notes(),
    "music_off": _notes() + _slash(),
    "share": (f'<path d="M88 122 L164 80 M88 122 L164 164" stroke="{W}" stroke-width="14"/>'
              f'<circle cx="86" cy="122" r="24" fill="{W}"/><circle cx="166" cy="78" r="24" fill="{W}"/>'
              f'<circle cx="166" cy="166" r="24" fill="{W}"/>'),
    "home": (f'<path d="M60 118 L128 58 L196 118" fill="none" stroke="{W}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="M82 112 L82 178 L112 178 L112 140 L144 140 L144 178 L174 178 L174 112 L128 74 Z" fill="{W}" stroke="{W}" stroke-width="8" stroke-linejoin="round"/>'),
    "retry": (f'<path d="M172 128 A48 48 0 1 1 150 84" fill="none" stroke="{W}" stroke-width="20" stroke-linecap="round"/>'
              f'<path d="M130 56 L180 70 L150 112 Z" fill="{W}" stroke="{W}" stroke-width="10" stroke-linejoin="round"/>'),
    "back": (f'<path d="M186 122 L90 122" stroke="{W}" stroke-width="24" stroke-linecap="round"/>'
             f'<path d="M122 76 L72 122 L122 168" fill="none" stroke="{W}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'),
    "close": f'<path d="M82 76 L174 168 M174 76 L82 168" stroke="{W}" stroke-width="28" stroke-linecap="round"/>',
    "download": (f'<path d="M128 60 L128 140" stroke="{W}" stroke-width="24" stroke-linecap="round"/>'
                 f'<path d="M88 112 L128 154 L168 112" fill="none" stroke="{W}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'
                 f'<path d="M76 180 L180 180" stroke="{W}" stroke-width="20" stroke-linecap="round"/>'),
    "up": f'<path d="M80 150 L128 96 L176 150" fill="none" stroke="{W}" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>',
    "down": f'<path d="M80 100 L128 154 L176 100" fill="none" stroke="{W}" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>',
    "rotate": (f'<path d="M176 122 A48 48 0 1 1 128 74" fill="none" stroke="{W}" stroke-width="20" stroke-linecap="round"/>'
               f'<path d="M122 48 L160 74 L122 100 Z" fill="{W}" stroke="{W}" stroke-width="10" stroke-linejoin="round"/>'),
    "swap": (f'<path d="M70 96 L170 96" stroke="{W}" stroke-width="18" stroke-linecap="round"/>'
             f'<path d="M150 70 L182 96 L150 122 Z" fill="{W}" stroke="{W}" stroke-width="8" stroke-linejoin="round"/>'
             f'<path d="M186 152 L86 152" stroke="{W}" stroke-width="18" stroke-linecap="round"/>'
             f'<path d="M106 126 L74 152 L106 178 Z" fill="{W}" stroke="{W}" stroke-width="8" stroke-linejoin="round"/>'),
}

ICON_COLOURS = {
    "pause": "#ff9f1c", "play": "#43b649", "magnifier": "#ffb300", "gear": "#607d8b",
    "sound_on": "#26a69a", "sound_off": "#90979e", "music_on": "#7e57c2", "music_off": "#90979e",
    "share": "#1e88e5", "home": "#00acc1", "retry": "#fb8c00", "back": "#3f7de0", "close": "#e53935",
    "download": "#1e88e5", "up": "#3f7de0", "down": "#3f7de0", "rotate": "#8e24aa", "swap": "#00897b",
}


def icon(name):
    return _round_button(ICON_COLOURS[name], GLYPHS[name])


def star(filled):
    path = _star_path(128, 134, 112, 50)
    if filled:
        fill, edge, shine = "#ffc62e", "#e8890c", "#fff3b0"
    else:
        fill, edge, shine = "#cfd4dc", "#98a0ab", "#eef1f5"
    return _svg(256, 256, f"""
<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{shine}"/><stop offset="0.55" stop-color="{fill}"/><stop offset="1" stop-color="{fill}"/>
</linearGradient></defs>
<path d="{path}" transform="translate(0 6)" fill="#000000" opacity="0.15" stroke="#000000" stroke-width="22" stroke-linejoin="round"/>
<path d="{path}" fill="{edge}" stroke="{edge}" stroke-width="22" stroke-linejoin="round"/>
<path d="{path}" fill="url(#s)" stroke="url(#s)" stroke-width="6" stroke-linejoin="round"/>
<path d="{_star_path(128, 134, 62, 28)}" fill="#ffffff" opacity="0.18"/>
""")


def burst(rays=16):
    """White rays fading out from the centre; tinted where it is used (popups, celebrations)."""
    parts = []
    for i in range(rays):
        a = 2 * math.pi * i / rays
        w = math.pi / rays * 0.55
        x1, y1 = 256 + 250 * math.cos(a - w), 256 + 250 * math.sin(a - w)
        x2, y2 = 256 + 250 * math.cos(a + w), 256 + 250 * math.sin(a + w)
        parts.append(f'<path d="M256 256 L{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} Z"/>')
    return _svg(512, 512, f"""
<defs><radialGradient id="f" gradientUnits="userSpaceOnUse" cx="256" cy="256" r="256">
 <stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="0.35" stop-color="#ffffff" stop-opacity="0.85"/>
 <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient></defs>
<g fill="url(#f)">{"".join(parts)}</g>
<circle cx="256" cy="256" r="70" fill="url(#f)"/>
""")


def lock():
    return _svg(256, 256, """
<defs>
 <linearGradient id="body" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd54f"/><stop offset="1" stop-color="#f0a500"/></linearGradient>
 <linearGradient id="steel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9aa5b1"/><stop offset="0.5" stop-color="#e4e9ee"/><stop offset="1" stop-color="#8a95a1"/></linearGradient>
</defs>
<path d="M78 120 L78 88 A50 50 0 0 1 178 88 L178 120" fill="none" stroke="#5f6b78" stroke-width="30" stroke-linecap="round"/>
<path d="M78 120 L78 88 A50 50 0 0 1 178 88 L178 120" fill="none" stroke="url(#steel)" stroke-width="22" stroke-linecap="round"/>
<rect x="46" y="114" width="164" height="126" rx="26" fill="#000000" opacity="0.16" transform="translate(0 6)"/>
<rect x="46" y="114" width="164" height="126" rx="26" fill="#c98200"/>
<rect x="50" y="114" width="156" height="118" rx="24" fill="url(#body)"/>
<rect x="62" y="124" width="132" height="20" rx="10" fill="#ffffff" opacity="0.35"/>
<circle cx="128" cy="168" r="17" fill="#6d4500"/>
<path d="M121 172 L135 172 L139 206 L117 206 Z" fill="#6d4500"/>
""")


# ---------------------------------------------------------------- panels and background

def button(colour, w=480, h=150):
    light, dark = _shade(colour, 1.3), _shade(colour, 0.72)
    r = h * 0.36
    return _svg(w, h, f"""
<defs>
 <linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{colour}"/></linearGradient>
 <linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
</defs>
<rect x="6" y="16" width="{w - 12}" height="{h - 20}" rx="{r}" fill="#000000" opacity="0.18"/>
<rect x="6" y="12" width="{w - 12}" height="{h - 20}" rx="{r}" fill="{dark}"/>
<rect x="6" y="4" width="{w - 12}" height="{h - 20}" rx="{r}" fill="url(#b)"/>
<rect x="9" y="7" width="{w - 18}" height="{h - 26}" rx="{r - 3}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>
<rect x="{r * 0.6:.0f}" y="12" width="{w - r * 1.2:.0f}" height="{(h - 20) * 0.4:.0f}" rx="{(h - 20) * 0.2:.0f}" fill="url(#g)"/>
""")


def panel(w=512, h=512):
    return _svg(w, h, f"""
<defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#eee8ff"/></linearGradient></defs>
<rect x="8" y="16" width="{w - 16}" height="{h - 22}" rx="44" fill="#1d1147" opacity="0.25"/>
<rect x="8" y="8" width="{w - 16}" height="{h - 22}" rx="44" fill="#7b5cd6"/>
<rect x="20" y="20" width="{w - 40}" height="{h - 46}" rx="34" fill="url(#p)"/>
<rect x="20" y="20" width="{w - 40}" height="{h - 46}" rx="34" fill="none" stroke="#c9b8ff" stroke-width="4"/>
""")


def background(w=1080, h=1920):
    rng = random.Random(42)
    shapes = []
    for _ in range(26):
        x, y = rng.randint(-60, w + 60), rng.randint(-60, h + 60)
        s = rng.randint(70, 170)
        a = rng.randint(-30, 30)
        shapes.append(f'<rect x="{x - s / 2:.0f}" y="{y - s * 0.7:.0f}" width="{s}" height="{s * 1.4:.0f}" rx="{s * 0.18:.0f}" '
                      f'fill="#ffffff" opacity="{rng.choice([0.05, 0.07, 0.09])}" transform="rotate({a} {x} {y})"/>')
    for _ in range(40):
        x, y, r = rng.randint(0, w), rng.randint(0, h), rng.randint(4, 14)
        shapes.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{rng.choice([0.12, 0.18, 0.25])}"/>')
    for _ in range(14):
        x, y, r = rng.randint(0, w), rng.randint(0, h), rng.randint(10, 22)
        shapes.append(f'<path d="{_star_path(x, y, r, r * 0.45)}" fill="#fff6c2" opacity="0.35"/>')
    return _svg(w, h, f"""
<defs>
 <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#6a5cf0"/><stop offset="0.55" stop-color="#4b8ef0"/><stop offset="1" stop-color="#35c3d9"/>
 </linearGradient>
 <radialGradient id="light" cx="0.5" cy="0.3" r="0.6">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.28"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
 </radialGradient>
</defs>
<rect width="{w}" height="{h}" fill="url(#sky)"/>
<rect width="{w}" height="{h}" fill="url(#light)"/>
{''.join(shapes)}
""")


# ---------------------------------------------------------------- versus players

def player():
    """A versus player, head and shoulders, drawn to sit on a disc of the side's colour (the
    shoulders are cut round so nothing passes the disc)."""
    return _svg(256, 256, """
<defs>
 <clipPath id="disc"><circle cx="128" cy="128" r="124"/></clipPath>
 <linearGradient id="shirt" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfe6ee"/>
 </linearGradient>
 <radialGradient id="skin" cx="0.42" cy="0.38" r="0.7">
  <stop offset="0" stop-color="#ffe3b3"/><stop offset="1" stop-color="#f6c58a"/>
 </radialGradient>
</defs>
<g clip-path="url(#disc)"><g transform="translate(128 150) scale(1.1) translate(-128 -150)">
 <path d="M22 262 Q24 186 92 172 L164 172 Q232 186 234 262 Z" fill="url(#shirt)"/>
 <path d="M92 172 L128 214 L164 172 Z" fill="#ffcc4d"/>
 <path d="M92 172 L128 214 L110 226 L80 182 Z" fill="#f4f7fa"/>
 <path d="M164 172 L128 214 L146 226 L176 182 Z" fill="#f4f7fa"/>
 <path d="M110 150 L146 150 L146 180 Q128 196 110 180 Z" fill="#e8ac6c"/>
</g></g>
<g transform="translate(128 150) scale(1.1) translate(-128 -150)">
<ellipse cx="64" cy="112" rx="14" ry="18" fill="#f6c58a"/>
<ellipse cx="192" cy="112" rx="14" ry="18" fill="#f6c58a"/>
<ellipse cx="128" cy="106" rx="64" ry="68" fill="url(#skin)"/>
<path d="M62 104 Q56 40 118 32 Q170 26 190 60 Q202 80 194 108 Q186 78 160 70 Q150 86 120 88 Q130 76 128 66
         Q104 86 72 86 Q66 94 62 104 Z" fill="#6b3a1f"/>
<path d="M96 40 Q120 30 150 38" stroke="#8a5230" stroke-width="6" fill="none" stroke-linecap="round"/>
<ellipse cx="104" cy="114" rx="8" ry="11" fill="#292f33"/>
<ellipse cx="152" cy="114" rx="8" ry="11" fill="#292f33"/>
<circle cx="107" cy="109" r="3" fill="#ffffff"/>
<circle cx="155" cy="109" r="3" fill="#ffffff"/>
<path d="M90 96 Q104 88 116 94" stroke="#6b3a1f" stroke-width="5" fill="none" stroke-linecap="round"/>
<path d="M140 94 Q152 88 166 96" stroke="#6b3a1f" stroke-width="5" fill="none" stroke-linecap="round"/>
<ellipse cx="88" cy="134" rx="12" ry="8" fill="#ff8a80" opacity="0.45"/>
<ellipse cx="168" cy="134" rx="12" ry="8" fill="#ff8a80" opacity="0.45"/>
<path d="M106 140 Q128 162 150 140 Q128 150 106 140 Z" fill="#a0341e" stroke="#a0341e" stroke-width="4"
      stroke-linejoin="round"/>
<path d="M116 148 Q128 156 140 148" stroke="#ff8a80" stroke-width="4" fill="none" stroke-linecap="round"/>
</g>
""")
