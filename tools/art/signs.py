"""Road signs that have no emoji, drawn flat in the same 36x36 style as Twemoji."""

from sea import _wrap


def yieldsign():
    return _wrap('<path d="M2.5 5 L33.5 5 L18 32 Z" fill="#dd2e44" stroke="#dd2e44" stroke-width="3" stroke-linejoin="round"/>'
                 '<path d="M9.4 9 L26.6 9 L18 24.4 Z" fill="#ffffff" stroke="#ffffff" stroke-width="1.5" stroke-linejoin="round"/>')


def roundabout():
    arrows = ""
    for k in range(3):
        arrows += (f'<g transform="rotate({k * 120} 18 18)">'
                   '<path d="M10.4 13.6 A8.8 8.8 0 0 1 22.6 10.4" stroke="#ffffff" stroke-width="2.8" fill="none"/>'
                   '<path d="M21 6.6 L26.4 11.6 L19.8 13.4 Z" fill="#ffffff"/></g>')
    return _wrap('<circle cx="18" cy="18" r="17" fill="#ffffff"/><circle cx="18" cy="18" r="15.6" fill="#3b88c3"/>' + arrows)


def speedlimit():
    return _wrap('<circle cx="18" cy="18" r="17" fill="#dd2e44"/><circle cx="18" cy="18" r="13" fill="#ffffff"/>'
                 '<text x="18" y="23.6" font-family="Comfortaa" font-weight="bold" font-size="15.5" text-anchor="middle" '
                 'fill="#292f33">50</text>')


DRAWINGS = {"yield": yieldsign, "roundabout": roundabout, "speedlimit": speedlimit}
