#!/usr/bin/env python3
"""Sets the star thresholds and time bonuses of a level list from the bots' games.

The bots do not look at the score, so one run of `gemelas levels check --play N --raw RAW`
gives every game's moves, seconds and board points; this script then chooses, per level, a
time bonus window and thresholds so that the good bot reaches three stars in a share of its
games that falls evenly from FIRST (level 1) to LAST (the last level), while the perfect bot
keeps three stars in at least 95% of its games and the forgetful bot one star in at least 97%.

    tools/levels/fit_thresholds.py RAW LIST.json --list Niveles/LevelList --first 0.85 --last 0.08
    tools/levels/fit_thresholds.py RAW LIST.json --list Niveles/JuegoRapidoList --first 0.5 --last 0.5
"""
import argparse
import json
import math


def bonus_tiempo(level, seconds):
    t = math.trunc(seconds)
    if t <= level["MinTiempo"]:
        return level["puntosTiempo"]
    if t >= level["MaxTiempo"]:
        return 0
    step = level["puntosTiempo"] // (level["MaxTiempo"] - level["MinTiempo"])
    return level["puntosTiempo"] - (t - level["MinTiempo"]) * step


def quantile(values, q):
    v = sorted(values)
    pos = q * (len(v) - 1)
    lo = int(math.floor(pos))
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (pos - lo)


def share_at_least(scores, threshold):
    return sum(1 for s in scores if s >= threshold) / len(scores)


def cards(level):
    cells = level["filas"] * level["columnas"]
    plantilla = level.get("tableroDef") or []
    if not plantilla:
        return cells
    return max(0, cells - len(plantilla)) + sum(1 for v in plantilla if v >= 0)


def fit(level, games, target):
    """Chooses the time bonus and the thresholds of one level; returns the shares reached."""
    perfect, good, forgetful = games["perfect"], games["good"], games["forgetful"]
    level["puntosTiempo"] = 25 * cards(level)
    best = None
    for min_q in (0.5, 0.75, 0.9):
        for max_factor in (1.3, 1.6, 2.0, 2.6):
            trial = dict(level)
            trial["MinTiempo"] = int(quantile([g[2] for g in perfect], min_q))
            trial["MaxTiempo"] = max(trial["MinTiempo"] + 10, int(quantile([g[2] for g in good], 0.9) * max_factor))
            score = {name: [g[3] + bonus_tiempo(trial, g[2]) for g in gs] for name, gs in games.items()}
            # Three stars: as close to the target share of the good bot as the perfect bot allows.
            ceiling = quantile(score["perfect"], 0.03)
            candidates = sorted(set(int(s) // 10 * 10 for s in score["good"] + score["perfect"]))
            p3 = None
            for c in candidates:
                if c > ceiling:
                    break
                if p3 is None or abs(share_at_least(score["good"], c) - target) <= abs(
                        share_at_least(score["good"], p3) - target):
                    p3 = c
            if p3 is None:
                continue
            miss = abs(share_at_least(score["good"], p3) - target)
            if best is None or miss < best[0] - 1e-9:
                best = (miss, trial, score, p3)
    _, trial, score, p3 = best
    level.update({k: trial[k] for k in ("MinTiempo", "MaxTiempo", "puntosTiempo")})
    p1 = int(quantile(score["forgetful"], 0.02)) // 10 * 10
    p1 = max(10, min(p1, p3 - 20))
    p2 = int(quantile(score["good"], 1 - min(0.97, target + 0.35))) // 10 * 10
    p2 = max(p1 + 10, min(p2, p3 - 10))
    level["puntos1Estrella"], level["puntos2Estrella"], level["puntos3Estrella"] = p1, p2, p3
    return {name: [share_at_least(s, t) for t in (p1, p2, p3)] for name, s in score.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raw")
    parser.add_argument("levels")
    parser.add_argument("--list", default="Niveles/LevelList")
    parser.add_argument("--first", type=float, default=0.85)
    parser.add_argument("--last", type=float, default=0.08)
    args = parser.parse_args()

    raw = json.load(open(args.raw))
    games = {}
    for entry in raw:
        if entry["list"] == args.list:
            games.setdefault(entry["number"], {})[entry["bot"]] = [g for g in entry["games"] if g[0]]
    doc = json.load(open(args.levels))
    count = len(doc["levelList"])
    for i, level in enumerate(doc["levelList"]):
        n = i + 1
        target = args.first + (args.last - args.first) * (n - 1) / max(1, count - 1)
        shares = fit(level, games[n], target)
        print("%2d target %3.0f%%  good %s  perfect 3* %3.0f%%  forgetful 1* %3.0f%%  stars %d/%d/%d  time %d-%d s %d" % (
            n, 100 * target, "/".join("%3.0f%%" % (100 * s) for s in shares["good"]), 100 * shares["perfect"][2],
            100 * shares["forgetful"][0], level["puntos1Estrella"], level["puntos2Estrella"],
            level["puntos3Estrella"], level["MinTiempo"], level["MaxTiempo"], level["puntosTiempo"]))
    with open(args.levels, "w") as out:
        out.write(dump_list(doc))


def dump_list(doc):
    """The list as JSON, with each layout template laid out as the grid it draws."""
    grids = []
    for level in doc["levelList"]:
        if level.get("tableroDef"):
            grids.append((level["tableroDef"], level["columnas"]))
            level["tableroDef"] = "@GRID%d@" % (len(grids) - 1)
    text = json.dumps(doc, indent=2, ensure_ascii=False) + "\n"
    for i, (cells, columns) in enumerate(grids):
        width = max(len(str(v)) for v in cells)
        rows = [", ".join(str(v).rjust(width) for v in cells[r:r + columns]) for r in range(0, len(cells), columns)]
        text = text.replace('"@GRID%d@"' % i, "[\n        " + ",\n        ".join(rows) + "\n      ]")
    for level, (cells, _) in zip([l for l in doc["levelList"] if isinstance(l.get("tableroDef"), str)], grids):
        level["tableroDef"] = cells
    return text


if __name__ == "__main__":
    main()
