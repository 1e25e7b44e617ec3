"""Small rendering helpers shared by the generators (rsvg-convert, pngquant, Pillow)."""
import io
import os
import shutil
import subprocess

from PIL import Image, ImageFilter

RSVG = shutil.which("rsvg-convert") or "/usr/bin/rsvg-convert"
PNGQUANT = shutil.which("pngquant") or "/usr/bin/pngquant"


# Every worker process already keeps one core busy; pngquant's own threads would only contend.
_SINGLE_THREAD = dict(os.environ, OMP_NUM_THREADS="1")


def svg_to_image(svg, width, height=None):
    """Render SVG text (str) or an SVG file path to an RGBA image."""
    height = height or width
    cmd = [RSVG, "-w", str(width), "-h", str(height), "-f", "png"]
    if isinstance(svg, str) and svg.lstrip().startswith("<"):
        out = subprocess.run(cmd, input=svg.encode("utf-8"), capture_output=True, check=True).stdout
    else:
        out = subprocess.run(cmd + [svg], capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(out)).convert("RGBA")


def drop_shadow(img, offset=(0, 6), blur=6, opacity=0.28):
    """img on a canvas grown on every side so its soft shadow fits whole, img on top.

    The margin keeps the shadow from being cut flat at the image's edge, and the shadow is
    moved by pasting, not by ImageChops.offset, which wraps the bottom rows round to the top
    and left a faint line above every motif that reaches its image's bottom edge."""
    margin = max(abs(offset[0]), abs(offset[1])) + 3 * blur
    size = (img.width + 2 * margin, img.height + 2 * margin)
    shadow_alpha = Image.new("L", size, 0)
    shadow_alpha.paste(img.getchannel("A").point(lambda a: int(a * opacity)),
                       (margin + offset[0], margin + offset[1]))
    shadow = Image.new("RGBA", size, (20, 20, 40, 0))
    shadow.putalpha(shadow_alpha.filter(ImageFilter.GaussianBlur(blur)))
    top = Image.new("RGBA", size, (0, 0, 0, 0))
    top.paste(img, (margin, margin))
    return Image.alpha_composite(shadow, top)


def paste_centered(base, img, dy=0):
    x = (base.width - img.width) // 2
    y = (base.height - img.height) // 2 + dy
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(img, (x, y), img)
    return Image.alpha_composite(base, layer)


def save_png(img, path, quantize=True):
    """Write img as PNG; squeeze it with pngquant when that keeps good quality."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if quantize:
        tmp = path + ".tmp.png"
        img.save(tmp, compress_level=1)
        q = subprocess.run([PNGQUANT, "--quality=75-98", "--speed", "3", "--strip", "--force",
                            "--output", path, tmp], capture_output=True, env=_SINGLE_THREAD)
        os.remove(tmp)
        if q.returncode == 0:
            return path
    img.save(path, optimize=True)
    return path
