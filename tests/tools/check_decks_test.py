"""The build's deck check: each case changes the real decks or levels in one way and names the
fault the check must report (or none)."""
import copy
import json
import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import check_decks  # noqa: E402
import decks  # noqa: E402


def levels():
    docs = []
    for name in ("LevelList.json", "JuegoRapidoList.json"):
        with open(os.path.join(ROOT, "assets", "Niveles", name), encoding="utf-8") as f:
            docs.append(json.load(f))
    return docs


def random_motifs():
    with open(os.path.join(ROOT, "board", "pair_draw.h"), encoding="utf-8") as f:
        return check_decks.motifs_the_boards_draw(f.read())


def share_first_face(motifs):
    motifs["c_retro"][3] = motifs["c_frutas"][0]


def share_without_variation_selector(motifs):
    # The same picture, once written with U+FE0F and once without.
    motifs["c_logos"][0] = "⚠"
    motifs["c_mobile"][0] = "⚠\ufe0f"


def drop_a_face(motifs):
    motifs["c_letras"].pop()


def add_a_face(motifs):
    motifs["c_numeros"].append("text:37")


def repeat_in_one_deck(motifs):
    motifs["c_emojis"][5] = motifs["c_emojis"][4]


def template_beyond_the_deck(docs):
    docs[0]["levelList"][0]["tableroDef"] = [40, 40, 99, 99]


def unknown_deck(docs):
    docs[0]["levelList"][0]["tema"] = "c_planetas"


CASES = [
    ("the decks as built", None, None, []),
    ("a motif in two decks", share_first_face, None, ["is face 0 of c_frutas and face 3 of c_retro"]),
    ("the same emoji with and without U+FE0F", share_without_variation_selector, None, ["of c_logos and face 0 of c_mobile"]),
    ("a deck one face short", drop_a_face, None, ["deck c_letras has 35 faces"]),
    ("a deck one face over", add_a_face, None, ["deck c_numeros has 37 faces"]),
    ("a motif twice in one deck", repeat_in_one_deck, None, ["is face 4 of c_emojis and face 5 of c_emojis"]),
    ("a template code past the last face", None, template_beyond_the_deck, ["deck c_musica has 36 faces; the levels draw from exactly 41"]),
    ("a level on a deck with no motifs", None, unknown_deck, ["uses deck c_planetas"]),
]


class CheckDecksTest(unittest.TestCase):
    def test_cases(self):
        keys = decks.BUILT_IN + decks.DOWNLOADABLE
        for name, change_decks, change_levels, expected in CASES:
            with self.subTest(name):
                motifs = copy.deepcopy(decks.MOTIFS)
                docs = levels()
                if change_decks:
                    change_decks(motifs)
                if change_levels:
                    change_levels(docs)
                need = check_decks.faces_needed(random_motifs(), docs)
                found = check_decks.problems(motifs, keys, need, docs)
                if not expected:
                    self.assertEqual(found, [])
                for text in expected:
                    self.assertTrue(any(text in line for line in found), "%r not in %r" % (text, found))


if __name__ == "__main__":
    unittest.main()
