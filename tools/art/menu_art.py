"""Art of the main menu and its panels: the title logo, the promoted games' icons and the
menu's round icons (SVG)."""
import os

import ui

W = ui.W


def _nested(svg, prefix, x, y, size, angle):
    """An SVG document placed as a tilted card inside another, its ids made unique."""
    body = svg.replace('id="', 'id="%s' % prefix).replace("url(#", "url(#%s" % prefix)
    inner = body.replace(ui.SVG_HEAD.format(w=256, h=256),
                         '<svg x="0" y="0" width="%d" height="%d" viewBox="0 0 256 256">' % (size, size))
    cx, cy = x + size / 2, y + size / 2
    return (f'<g transform="translate({x} {y}) rotate({angle} {size / 2} {size / 2})">'
            f'<rect x="6" y="14" width="{size - 12}" height="{size - 12}" rx="{size * 0.13:.0f}" fill="#000000" opacity="0.22"/>'
            f'{inner}</g>') if cx and cy else ""


def logo(w=960, h=560):
    """Two cards fanned above the game's name."""
    cards = _nested(ui.back_0(), "a", 250, 40, 260, -14) + _nested(ui.back_1(), "b", 450, 40, 260, 12)
    title = ('<text x="{x}" y="{y}" font-family="Comfortaa" font-weight="bold" font-size="176" text-anchor="middle" '
             '{paint}>Gemelas</text>')
    return ui._svg(w, h, f"""
<defs>
 <linearGradient id="t" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff7c9"/><stop offset="0.55" stop-color="#ffd23f"/><stop offset="1" stop-color="#ff9f1c"/>
 </linearGradient>
</defs>
{cards}
{title.format(x=w / 2, y=518, paint='fill="#2a165e" opacity="0.45"')}
{title.format(x=w / 2, y=506, paint='fill="#5a2ca0" stroke="#5a2ca0" stroke-width="30" stroke-linejoin="round"')}
{title.format(x=w / 2, y=506, paint='fill="url(#t)" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"')}
""")


def _app_icon(c1, c2, glyph):
    return ui._svg(256, 256, f"""
<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient></defs>
<rect x="10" y="18" width="236" height="232" rx="54" fill="#000000" opacity="0.2"/>
<rect x="10" y="8" width="236" height="232" rx="54" fill="url(#g)"/>
<rect x="18" y="16" width="220" height="100" rx="46" fill="#ffffff" opacity="0.14"/>
{glyph}
""")


def _tile(x, y, s, colour, letter):
    return (f'<rect x="{x}" y="{y + 6}" width="{s}" height="{s}" rx="{s * 0.2:.0f}" fill="#000000" opacity="0.18"/>'
            f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.2:.0f}" fill="{colour}"/>'
            f'<text x="{x + s / 2}" y="{y + s * 0.74:.0f}" font-family="Comfortaa" font-weight="bold" '
            f'font-size="{s * 0.62:.0f}" text-anchor="middle" fill="#ffffff">{letter}</text>')


PROMOS = {
    # Word tiles, a number grid, falling blocks: one picture per promoted game (QA, QB, QC).
    "promo_qa": lambda: _app_icon("#ff7a59", "#e0356b", _tile(40, 52, 84, "#fff3e0", "") + _tile(132, 52, 84, "#fff3e0", "")
                                  + _tile(86, 140, 84, "#fff3e0", "")
                                  + '<text x="82" y="118" font-family="Comfortaa" font-weight="bold" font-size="60" text-anchor="middle" fill="#e0356b">A</text>'
                                  + '<text x="174" y="118" font-family="Comfortaa" font-weight="bold" font-size="60" text-anchor="middle" fill="#e0356b">B</text>'
                                  + '<text x="128" y="206" font-family="Comfortaa" font-weight="bold" font-size="60" text-anchor="middle" fill="#e0356b">C</text>'),
    "promo_qb": lambda: _app_icon("#42c7a5", "#1f7fc9", "".join(
        _tile(44 + 58 * (i % 3), 50 + 58 * (i // 3), 50, "#ffffff" if i % 2 else "#d8f6ff", "")
        + f'<text x="{69 + 58 * (i % 3)}" y="{88 + 58 * (i // 3)}" font-family="Comfortaa" font-weight="bold" font-size="34" '
          f'text-anchor="middle" fill="#1f7fc9">{n}</text>'
        for i, n in enumerate("192837465"))),
    "promo_qc": lambda: _app_icon("#8f6bff", "#4a2fc4", "".join(
        _tile(x, y, 56, c, "") for x, y, c in
        [(44, 160, "#ffca28"), (102, 160, "#ffca28"), (160, 160, "#26c6da"), (160, 102, "#26c6da"),
         (102, 102, "#ef5350"), (102, 44, "#ef5350"), (44, 102, "#66bb6a")])),
}


def _person(cx, colour="#ffffff"):
    return (f'<circle cx="{cx}" cy="92" r="26" fill="{colour}"/>'
            f'<path d="M{cx - 42} 178 Q{cx - 42} 124 {cx} 124 Q{cx + 42} 124 {cx + 42} 178 Z" fill="{colour}"/>')


GLYPHS = {
    "check": f'<path d="M70 126 L110 166 L186 84" fill="none" stroke="{W}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>',
    "more": "".join(f'<rect x="{x}" y="{y}" width="50" height="50" rx="14" fill="{W}"/>'
                    for x, y in [(72, 66), (134, 66), (72, 128), (134, 128)]),
    "quit": (f'<path d="M92 82 A62 62 0 1 0 164 82" fill="none" stroke="{W}" stroke-width="22" stroke-linecap="round"/>'
             f'<path d="M128 52 L128 122" stroke="{W}" stroke-width="22" stroke-linecap="round"/>'),
    "versus": _person(92) + _person(164),
    "levels": (f'<path d="M72 184 L72 56" stroke="{W}" stroke-width="16" stroke-linecap="round"/>'
               f'<path d="M80 60 Q118 44 146 62 Q170 78 194 64 L194 134 Q170 148 146 132 Q118 114 80 130 Z" fill="{W}"/>'),
    "online": (f'<circle cx="128" cy="122" r="66" fill="none" stroke="{W}" stroke-width="14"/>'
               f'<ellipse cx="128" cy="122" rx="28" ry="66" fill="none" stroke="{W}" stroke-width="12"/>'
               f'<path d="M66 100 L190 100 M66 144 L190 144" stroke="{W}" stroke-width="12"/>'),
    "marker_on": (f'<rect x="70" y="58" width="116" height="140" rx="18" fill="none" stroke="{W}" stroke-width="14"/>'
                  f'<circle cx="128" cy="128" r="24" fill="{W}"/>'),
    "marker_off": (f'<rect x="70" y="58" width="116" height="140" rx="18" fill="none" stroke="{W}" stroke-width="14"/>'
                   + ui._slash()),
    "quick": f'<path d="M140 48 L82 134 L124 134 L110 196 L176 104 L132 104 Z" fill="{W}" stroke="{W}" stroke-width="10" stroke-linejoin="round"/>',
}

COLOURS = {"check": "#43b649", "more": "#ec407a", "quit": "#e53935", "versus": "#e65100",
           "levels": "#8e24aa", "online": "#1e88e5", "quick": "#2e7d32",
           "marker_on": "#00897b", "marker_off": "#90979e"}


def svg_jobs(ui_dir):
    """(path, svg, width, height) of every picture this module draws."""
    jobs = [(os.path.join(ui_dir, "logo.png"), logo(), 960, 560)]
    for name, draw in PROMOS.items():
        jobs.append((os.path.join(ui_dir, name + ".png"), draw(), 256, 256))
    for name, glyph in GLYPHS.items():
        jobs.append((os.path.join(ui_dir, name + ".png"), ui._round_button(COLOURS[name], glyph), 256, 256))
    return jobs
