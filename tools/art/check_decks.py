#!/usr/bin/env python3
"""Checks the deck list against the levels before any art is drawn.

  check_decks.py --header board/pair_draw.h --levels LevelList.json [more level files]

Fails (exit 1, one line per fault) when a deck holds a different number of faces than the
levels draw from, when a motif is in two decks (or twice in one), or when a level names a
deck that has no motif list.
"""
import argparse
import json
import re
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import decks as default_decks  # noqa: E402

RANDOM = 99  # a template cell that draws a random motif


def motifs_the_boards_draw(header_text):
    match = re.search(r"CANT_MOTIVOS_CARTA\s*=\s*(\d+)", header_text)
    if not match:
        raise ValueError("no CANT_MOTIVOS_CARTA in the board header")
    return int(match.group(1))


def faces_needed(random_motifs, level_docs):
    """Random boards draw codes 0 .. random_motifs-1; a template's fixed codes may reach further."""
    need = random_motifs
    for doc in level_docs:
        for level in doc.get("levelList", []):
            for code in level.get("tableroDef") or []:
                if code != RANDOM and code >= 0:
                    need = max(need, code + 1)
    return need


def _same(motif):
    # U+FE0F only asks for the emoji look; with or without it the motif is the same picture.
    return motif.replace("\ufe0f", "")


def problems(motifs, keys, need, level_docs):
    out = []
    if sorted(motifs) != sorted(keys):
        out.append("decks without a motif list or listed nowhere: %s"
                   % ", ".join(sorted(set(motifs) ^ set(keys))))
    owner = {}
    for key in keys:
        faces = motifs.get(key, [])
        if len(faces) != need:
            out.append("deck %s has %d faces; the levels draw from exactly %d" % (key, len(faces), need))
        for index, motif in enumerate(faces):
            seen = owner.get(_same(motif))
            if seen:
                out.append("motif %s is face %d of %s and face %d of %s" % (motif, seen[1], seen[0], index, key))
            else:
                owner[_same(motif)] = (key, index)
    for doc in level_docs:
        for level in doc.get("levelList", []):
            tema = level.get("tema", "")
            if tema and tema not in motifs:
                out.append("level %s uses deck %s, which has no motif list" % (level.get("levelNumber"), tema))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--header", required=True, help="the board header that sets CANT_MOTIVOS_CARTA")
    parser.add_argument("--levels", nargs="+", required=True, help="the level list files")
    parser.add_argument("--stamp", help="file to touch when everything holds")
    args = parser.parse_args()

    with open(args.header, encoding="utf-8") as f:
        random_motifs = motifs_the_boards_draw(f.read())
    level_docs = []
    for path in args.levels:
        with open(path, encoding="utf-8") as f:
            level_docs.append(json.load(f))
    need = faces_needed(random_motifs, level_docs)
    found = problems(default_decks.MOTIFS, default_decks.BUILT_IN + default_decks.DOWNLOADABLE, need, level_docs)
    for line in found:
        print("decks: " + line, file=sys.stderr)
    if found:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d decks of %d faces\n" % (len(default_decks.MOTIFS), need))
    return 0


if __name__ == "__main__":
    sys.exit(main())
