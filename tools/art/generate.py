#!/usr/bin/env python3
"""Builds every generated asset of the game: deck faces, card backs, UI art, flags, fonts,
sounds, the downloadable-deck catalogue and one contact sheet per deck.

  generate.py --out BUILD/generated --tools-dir tools [--jobs N]

Runs offline once the Debian packages and tools/node_modules are installed; if node_modules
is missing it runs `npm ci` first.
"""
import argparse
import gzip
import hashlib
import json
import multiprocessing
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import decks  # noqa: E402
import render  # noqa: E402
import sounds  # noqa: E402
import tiles  # noqa: E402
import menu_art  # noqa: E402
import ui  # noqa: E402

# Language code -> flag emoji for the language panel.
LANGUAGE_FLAGS = {"es": "🇪🇸", "en": "🇬🇧", "pt": "🇵🇹", "fr": "🇫🇷", "de": "🇩🇪", "it": "🇮🇹",
                  "nl": "🇳🇱", "pl": "🇵🇱", "ru": "🇷🇺", "tr": "🇹🇷", "ja": "🇯🇵", "ko": "🇰🇷",
                  "zh": "🇨🇳", "hi": "🇮🇳"}

ICONS = ["pause", "magnifier", "gear", "sound_on", "sound_off", "music_on", "music_off",
         "share", "home", "retry", "play", "back", "close", "download", "up", "down", "rotate", "swap"]

FONT_DIR = "/usr/share/fonts/truetype"
FONTS = {"Game.ttf": ["comfortaa/Comfortaa-Regular.ttf", "dejavu/DejaVuSans.ttf"],
         "GameBold.ttf": ["comfortaa/Comfortaa-Bold.ttf", "dejavu/DejaVuSans-Bold.ttf"]}

COVER_SIZE = 192

# Folders this generator owns; they are emptied before a run so no stale file survives.
OWNED = ["assets/Decks", "assets/content", "assets/Cards", "assets/UI", "assets/Flags", "assets/Sounds",
         "assets/Music", "assets/Fonts", "assets/Covers", "content-host", "artifacts/contact-sheets"]


def deck_dir(out, key):
    if key in decks.BUILT_IN:
        return os.path.join(out, "assets", "Decks", key)
    return os.path.join(out, "content-host", key)


# ---------------------------------------------------------------- tasks (run in worker processes)

def task_face(out, twemoji, key, index, motif):
    img = tiles.face(key, index, motif, twemoji)
    return render.save_png(img, os.path.join(deck_dir(out, key), "%02d.png" % index))


def task_svg(path, svg, w, h=None):
    return render.save_png(render.svg_to_image(svg, w, h), path)


def task_flag(out, twemoji, code, emoji):
    img = render.svg_to_image(tiles.twemoji_path(twemoji, emoji), 256)
    return render.save_png(img, os.path.join(out, "assets", "Flags", "Banderas", "flag_%s.png" % code))


def task_players(out):
    # The side to move shows the player in colour; the side that waits, the same figure faded
    # to grey.
    ui_dir = os.path.join(out, "assets", "UI")
    active = render.svg_to_image(ui.player(), 256)
    grey = active.convert("L").point(lambda v: int(80 + v * 0.6)).convert("RGBA")
    grey.putalpha(active.getchannel("A").point(lambda a: int(a * 0.6)))
    return [render.save_png(active, os.path.join(ui_dir, "jugador_activo.png")),
            render.save_png(grey, os.path.join(ui_dir, "jugador_inactivo.png"))]


def task_sound(out, name):
    return sounds.effect(name, os.path.join(out, "assets", "Sounds"))


def task_music(out, name):
    tune = {"menu": sounds.MENU, "game": sounds.GAME}[name]
    return sounds.music(tune, os.path.join(out, "assets", "Music"))


def task_cover(out, key):
    # Every deck's first face, packed with the app, so the deck screens can show a deck that
    # is still to be downloaded.
    face = Image.open(os.path.join(deck_dir(out, key), "00.png")).convert("RGBA")
    return render.save_png(face.resize((COVER_SIZE, COVER_SIZE), Image.LANCZOS),
                           os.path.join(out, "assets", "Covers", key + ".png"))


def task_contact_sheet(out, key):
    folder = deck_dir(out, key)
    files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    cols, thumb, pad, label_h, head = 8, 128, 10, 24, 56
    rows = (len(files) + cols - 1) // cols
    w = pad + cols * (thumb + pad)
    h = head + rows * (thumb + label_h + pad) + pad
    sheet = Image.new("RGB", (w, h), "#2b2f3a")
    draw = ImageDraw.Draw(sheet)
    title = ImageFont.truetype(tiles.LETTER_FONT, 28)
    label = ImageFont.truetype(tiles.LETTER_FONT, 18)
    where = "built-in" if key in decks.BUILT_IN else "downloadable"
    draw.text((pad, 12), "%s  (%d faces, %s)" % (key, len(files), where), font=title, fill="#ffffff")
    for i, name in enumerate(files):
        x = pad + (i % cols) * (thumb + pad)
        y = head + (i // cols) * (thumb + label_h + pad)
        face = Image.open(os.path.join(folder, name)).convert("RGBA").resize((thumb, thumb), Image.LANCZOS)
        sheet.paste(face, (x, y), face)
        text = name[:-4]
        tw = draw.textlength(text, font=label)
        draw.text((x + (thumb - tw) / 2, y + thumb + 2), text, font=label, fill="#e8eaf0")
    path = os.path.join(out, "artifacts", "contact-sheets", key + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path, optimize=True)
    return path


def run_task(task):
    fn, args = task
    return fn(*args)


# ---------------------------------------------------------------- main process

def ensure_twemoji(tools_dir):
    twemoji = os.path.join(tools_dir, "node_modules", "@twemoji", "svg")
    if not os.path.isdir(twemoji):
        print("assets: tools/node_modules missing, running npm ci", flush=True)
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=tools_dir, check=True)
    return twemoji


def art_tasks(out, twemoji):
    tasks = []
    for key in decks.BUILT_IN + decks.DOWNLOADABLE:
        for index, motif in enumerate(decks.MOTIFS[key]):
            tasks.append((task_face, (out, twemoji, key, index, motif)))
    cards = os.path.join(out, "assets", "Cards")
    for i, back in enumerate(ui.BACKS):
        tasks.append((task_svg, (os.path.join(cards, "back_%d.png" % i), back(), 256)))
    tasks.append((task_svg, (os.path.join(cards, "marker.png"), ui.marker(), 256)))
    ui_dir = os.path.join(out, "assets", "UI")
    for name in ICONS:
        tasks.append((task_svg, (os.path.join(ui_dir, name + ".png"), ui.icon(name), 256)))
    tasks += [
        (task_svg, (os.path.join(ui_dir, "star.png"), ui.star(True), 256)),
        (task_svg, (os.path.join(ui_dir, "star_empty.png"), ui.star(False), 256)),
        (task_svg, (os.path.join(ui_dir, "lock.png"), ui.lock(), 256)),
        (task_svg, (os.path.join(ui_dir, "burst.png"), ui.burst(), 512)),
        (task_svg, (os.path.join(ui_dir, "button.png"), ui.button("#43b649"), 480, 150)),
        (task_svg, (os.path.join(ui_dir, "button_alt.png"), ui.button("#ff8f1f"), 480, 150)),
        (task_svg, (os.path.join(ui_dir, "panel.png"), ui.panel(), 512, 512)),
        (task_svg, (os.path.join(ui_dir, "background.png"), ui.background(), 1080, 1920)),
    ]
    tasks += [(task_svg, job) for job in menu_art.svg_jobs(ui_dir)]
    tasks.append((task_players, (out,)))
    for code, emoji in LANGUAGE_FLAGS.items():
        tasks.append((task_flag, (out, twemoji, code, emoji)))
    return tasks


def sound_tasks(out):
    return [(task_music, (out, "menu")), (task_music, (out, "game"))] + [(task_sound, (out, name)) for name in sounds.EFFECTS]


def copy_fonts(out):
    dest = os.path.join(out, "assets", "Fonts")
    os.makedirs(dest, exist_ok=True)
    for name, candidates in FONTS.items():
        for rel in candidates:
            src = os.path.join(FONT_DIR, rel)
            if os.path.exists(src):
                shutil.copyfile(src, os.path.join(dest, name))
                break
        else:
            raise FileNotFoundError("no font found for " + name)
    # The OFL asks for its text to travel with the font.
    ofl = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
    if os.path.exists(ofl):
        with gzip.open(ofl, "rb") as src, open(os.path.join(dest, "OFL.txt"), "wb") as dst:
            shutil.copyfileobj(src, dst)


def write_catalog(out):
    entries = []
    for key in decks.DOWNLOADABLE:
        folder = deck_dir(out, key)
        files = []
        for name in sorted(f for f in os.listdir(folder) if f.endswith(".png")):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            files.append({"name": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()})
        entries.append({"key": key, "files": files})
    path = os.path.join(out, "assets", "content", "catalog.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"version": 1, "decks": entries}, f, indent=2)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the generated folder (GEMELAS_GENERATED_DIR)")
    parser.add_argument("--tools-dir", required=True, help="the repository's tools/ folder")
    parser.add_argument("--credits", help="CREDITS.md to ship beside the assets")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    started = time.monotonic()
    out = os.path.abspath(args.out)
    twemoji = ensure_twemoji(os.path.abspath(args.tools_dir))
    for rel in OWNED:
        shutil.rmtree(os.path.join(out, rel), ignore_errors=True)

    tasks = sound_tasks(out) + art_tasks(out, twemoji)
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        for _ in pool.imap_unordered(run_task, tasks, chunksize=1):
            pass
        copy_fonts(out)
        write_catalog(out)
        sheets = [(task_contact_sheet, (out, key)) for key in decks.BUILT_IN + decks.DOWNLOADABLE]
        sheets += [(task_cover, (out, key)) for key in decks.BUILT_IN + decks.DOWNLOADABLE]
        for _ in pool.imap_unordered(run_task, sheets):
            pass
    if args.credits:
        shutil.copyfile(args.credits, os.path.join(out, "assets", "CREDITS.md"))
    faces = sum(len(decks.MOTIFS[k]) for k in decks.MOTIFS)
    print("assets: %d card faces in %d decks, %d files in all, %.1f s"
          % (faces, len(decks.MOTIFS), len(tasks), time.monotonic() - started), flush=True)


if __name__ == "__main__":
    main()
