"""Card faces: a rounded tile in the deck's colours with the motif centred on it."""
import os

from PIL import Image, ImageDraw, ImageFont

import decks
import fruits
import render
import props
import sea
import signs
import toys

DRAWINGS = {**sea.DRAWINGS, **props.DRAWINGS, **fruits.DRAWINGS, **toys.DRAWINGS, **signs.DRAWINGS}

SIZE = 256
FONT_DIR = "/usr/share/fonts/truetype"
LETTER_FONT = os.path.join(FONT_DIR, "comfortaa/Comfortaa-Bold.ttf")
SYMBOL_FONT = os.path.join(FONT_DIR, "dejavu/DejaVuSans-Bold.ttf")

# Glyph colours for lettered tiles, cycled so neighbouring codes differ.
GLYPH_COLOURS = ["#e53935", "#1e88e5", "#43a047", "#fb8c00", "#8e24aa",
                 "#00897b", "#d81b60", "#3949ab", "#6d4c41"]

# Motif edge length in pixels; flags are wide, so they get a little more room.
MOTIF_SIZE = {"c_banderas": 204}
DEFAULT_MOTIF = 178


def tile_svg(frame, light, mid):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<defs>
 <linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{frame}" stop-opacity="0.78"/><stop offset="1" stop-color="{frame}"/>
 </linearGradient>
 <radialGradient id="face" cx="0.5" cy="0.42" r="0.7">
  <stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{light}"/><stop offset="1" stop-color="{mid}"/>
 </radialGradient>
 <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
 </linearGradient>
</defs>
<rect x="2" y="2" width="252" height="252" rx="34" fill="url(#rim)"/>
<rect x="2" y="2" width="252" height="126" rx="34" fill="url(#gloss)" opacity="0.5"/>
<rect x="11" y="11" width="234" height="234" rx="26" fill="url(#face)"/>
<rect x="12.5" y="12.5" width="231" height="231" rx="25" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="3"/>
<circle cx="128" cy="128" r="92" fill="#ffffff" opacity="0.35"/>
</svg>"""


_tile_cache = {}


def tile(key):
    if key not in _tile_cache:
        _tile_cache[key] = render.svg_to_image(tile_svg(*decks.THEMES[key]), SIZE)
    return _tile_cache[key].copy()


def _missing_glyphs(text, font_path):
    """The characters of text that the font draws as its empty box."""
    font = ImageFont.truetype(font_path, 48)

    def pixels(c):
        mask = font.getmask(c)
        return mask.size, bytes(mask)
    box = pixels("\U0010fffd")
    return [c for c in text if pixels(c) == box]


def _text_motif(text, colour, font_path):
    """The glyphs big, a little emboldened and centred, with a white rim, on a transparent square."""
    missing = _missing_glyphs(text, font_path)
    if missing:
        raise ValueError("%s has no glyph for %s" % (os.path.basename(font_path), ", ".join(missing)))
    scale = 2
    canvas = SIZE * scale
    bold = 3 * scale
    rim = 10 * scale
    max_w = (196 if len(text) > 1 else 170) * scale
    max_h = 164 * scale
    size = 320 * scale
    while True:
        font = ImageFont.truetype(font_path, size)
        box = font.getbbox(text, stroke_width=bold)
        if box[2] - box[0] <= max_w and box[3] - box[1] <= max_h:
            break
        size -= 4 * scale
    img = Image.new("RGBA", (canvas, canvas), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    x = (canvas - (box[2] - box[0])) / 2 - box[0]
    y = (canvas - (box[3] - box[1])) / 2 - box[1]
    underline = text in ("6", "9")
    if underline:
        # Underlined so a turned board cannot make one read as the other.
        y -= 12 * scale
    draw.text((x, y), text, font=font, fill="#ffffff", stroke_width=bold + rim, stroke_fill="#ffffff")
    draw.text((x, y), text, font=font, fill=colour, stroke_width=bold, stroke_fill=colour)
    if underline:
        bar_y = y + box[3] + 12 * scale
        x0, x1 = x + box[0] + 8 * scale, x + box[2] - 8 * scale
        draw.rounded_rectangle((x0 - rim, bar_y - rim, x1 + rim, bar_y + 12 * scale + rim),
                               radius=16 * scale, fill="#ffffff")
        draw.rounded_rectangle((x0, bar_y, x1, bar_y + 12 * scale), radius=6 * scale, fill=colour)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def _reaches_edge(img, threshold=8):
    """Whether a picture has more than a faint antialiased pixel on its outermost rows or columns."""
    alpha = img.getchannel("A")
    w, h = alpha.size
    strips = [alpha.crop(box) for box in ((0, 0, w, 1), (0, h - 1, w, h), (0, 0, 1, h), (w - 1, 0, w, h))]
    return any(strip.getextrema()[1] > threshold for strip in strips)


def motif_image(key, index, motif, twemoji_dir):
    if motif.startswith("text:"):
        text = motif[5:]
        font = LETTER_FONT if text.isalnum() else SYMBOL_FONT
        colour = GLYPH_COLOURS[index % len(GLYPH_COLOURS)]
        return _text_motif(text, colour, font)
    size = MOTIF_SIZE.get(key, DEFAULT_MOTIF)
    if motif.startswith("draw:"):
        img = render.svg_to_image(DRAWINGS[motif[5:]](), size)
        if _reaches_edge(img):
            raise ValueError("drawing %s reaches the edge of its picture, which would cut it flat" % motif[5:])
        return img
    return render.svg_to_image(twemoji_path(twemoji_dir, motif), size)


def twemoji_path(twemoji_dir, emoji):
    stem = decks.motif_file(emoji)
    for candidate in (stem, stem.replace("-fe0f", ""), stem.replace("-fe0f", "").removesuffix("-fe0f")):
        path = os.path.join(twemoji_dir, candidate + ".svg")
        if os.path.exists(path):
            return path
    raise FileNotFoundError(f"no Twemoji art for {emoji!r} ({stem})")


def face(key, index, motif, twemoji_dir):
    """The finished 256x256 card face."""
    motif_img = render.drop_shadow(motif_image(key, index, motif, twemoji_dir), offset=(0, 5), blur=5)
    return render.paste_centered(tile(key), motif_img, dy=0)
