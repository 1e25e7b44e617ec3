"""Small rendering helpers shared by the generators (rsvg-convert, pngquant, Pillow)."""
import io
import os
import shutil
import subprocess

from PIL import Image, ImageChops, ImageFilter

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
    """Image of the same size holding a soft shadow of img's opaque parts, img on top."""
    alpha = img.getchannel("A")
    shadow_alpha = alpha.point(lambda a: int(a * opacity))
    shadow_alpha = ImageChops.offset(shadow_alpha, offset[0], offset[1]).filter(ImageFilter.GaussianBlur(blur))
    shadow = Image.new("RGBA", img.size, (20, 20, 40, 0))
    shadow.putalpha(shadow_alpha)
    return Image.alpha_composite(shadow, img)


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
