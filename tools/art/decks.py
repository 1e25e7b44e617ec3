"""Deck definitions: theme colours and the ordered motif list of every deck.

A motif is an emoji (rendered from Twemoji), "draw:<name>" (drawn in sea.py or props.py)
or "text:<glyphs>" (a lettered tile). The order is the motif code order.
"""

BUILT_IN = ["c_musica", "c_frutas", "c_cartoon", "c_animales", "c_logos", "c_mobile", "c_vehiculos"]
DOWNLOADABLE = ["c_ropa", "c_animales_marinos", "c_banderas", "c_cocina", "c_deportes",
                "c_emojis", "c_juguetes", "c_letras", "c_numeros", "c_retro"]


def _e(s):
    return s.split()


# frame (outer rim, darker), light (tile centre), mid (tile edge)
THEMES = {
    "c_musica": ("#7b5cd6", "#f4efff", "#d9ccff"),
    "c_frutas": ("#5aa832", "#f7fde9", "#d6f0b4"),
    "c_cartoon": ("#f29b1d", "#fffbe8", "#ffe39a"),
    "c_animales": ("#2f9e6e", "#effcf4", "#c3ecd6"),
    "c_logos": ("#4a5f86", "#f4f7fc", "#d3dcec"),
    "c_mobile": ("#1f8fd1", "#eef8ff", "#c4e6fb"),
    "c_vehiculos": ("#e0662f", "#fff5ec", "#ffd9bc"),
    "c_ropa": ("#d9488f", "#fff0f6", "#ffd0e5"),
    "c_animales_marinos": ("#168aa8", "#eafcff", "#b4e9f4"),
    "c_banderas": ("#56627a", "#ffffff", "#dfe4ee"),
    "c_cocina": ("#c7652a", "#fff9ef", "#fde2bd"),
    "c_deportes": ("#3c8f2f", "#f1fcea", "#c9eeb9"),
    "c_emojis": ("#3f6fd8", "#f0f6ff", "#c8dcff"),
    "c_juguetes": ("#e04b4b", "#fff4ef", "#ffd6c8"),
    "c_letras": ("#8a4fc9", "#fffdf6", "#f6ead0"),
    "c_numeros": ("#17a389", "#f4fffb", "#c9f1e5"),
    "c_retro": ("#a8652f", "#fdf6ea", "#efd8b4"),
}

# Every deck holds exactly the faces the levels draw from (check_decks.py), and no motif is in
# two decks: a player who meets a face in one deck never meets it again in another.
MOTIFS = {
    "c_musica": _e("🎵 🎶 🎼 🎤 🎧 🎷 🎸 🎹 🎺 🎻 🥁 🪘 🪗 🪕 🪈 🪇 📯 🔔 💿 🎙️ 🎚️ "
                   "🎛️ 🔊 🪩 🧑‍🎤")
    + ["draw:metronome", "draw:xylophone", "draw:triangle", "draw:tambourine", "draw:boombox",
       "draw:harmonica", "draw:gong", "text:♯", "text:♭", "text:♮", "text:♩"],
    "c_frutas": _e("🍇 🍈 🍉 🍊 🍋 🍌 🍍 🥭 🍎 🍏 🍐 🍑 🍒 🍓 🫐 🥝 🥥 🥑")
    + ["draw:" + n for n in ["orangeslice", "lime", "dragonfruit", "pomegranate", "fig", "papaya",
                          "passionfruit", "starfruit", "raspberry", "lychee", "plum", "persimmon",
                          "watermelon", "currants", "cantaloupe", "rambutan", "durian", "mangosteen"]],
    "c_cartoon": _e("👻 👽 🤖 🤡 👹 👺 🎃 ⛄ 🧙 🧚 🧛 🧜‍♀️ 🧝 🧞 🧟 🧌 🦸 🦹 🥷 🎅 "
                    "🤶 👸 🤴 🤹 🧑‍🚀 🧑‍🚒 👮 🕵️ 🧑‍🍳 🧑‍🎨 🧑‍🔬 🧑‍🌾 👼 🦄 🐲 💂"),
    "c_animales": _e("🐶 🐱 🐰 🦊 🐻 🐼 🐨 🐯 🦁 🐮 🐷 🐸 🐵 🐤 🦉 🦇 🐴 🐝 🦋 🐞 "
                     "🐢 🐍 🐘 🦒 🦓 🦔 🦘 🦩 🦜 🦚 🐫 🦙 🦛 🦏 🐊 🐭"),
    # Signs seen on roads and in public places.
    "c_logos": _e("🛑 ⚠️ ⛔ 🚫 🚸 ☢️ ☣️ ♻️ 🚭 🚯 🚱 🚳 🚷 📵 🅿️ ♿ 🚻 🚼 🚾 🚰 "
                  "ℹ️ 🏧 🚮 Ⓜ️ 🔰 ♨️ ⚕️ 🚦 🚧 🚏 🛂 🛄 🛗")
    + ["draw:yield", "draw:roundabout", "draw:speedlimit"],
    "c_mobile": _e("📱 💻 🖥️ ⌨️ 🖱️ 🖨️ 📷 📹 🎮 ⌚ 🔋 🔌 📡 🔦 💡 🔍 📧 💬 📅 🗺️ "
                   "🛒 💳 📶 🛜 🔒 ⚙️ 📊 📝 📁 🗑️ 🔗 🌐 ☁️ 🤳 📍 ⏱️"),
    "c_vehiculos": _e("🚗 🚕 🚙 🚌 🏎️ 🚓 🚑 🚒 🚐 🛻 🚚 🚜 🏍️ 🛵 🚲 🛴 🚂 🚋 🚝 "
                      "🚄 🚀 ✈️ 🛩️ 🚁 🛸 🛶 ⛵ 🚤 🚢 🚠 🛺 🛰️ 🚎 ⛴️ 🚛 🛷"),
    "c_ropa": _e("👕 👖 👗 👘 🥻 🩱 🩳 👙 👚 👜 🎒 🩴 👞 👟 🥾 👠 🩰 👢 👒 🎩 "
                 "🎓 🧢 👑 ⛑️ 💍 👓 🩲 🥼 🦺 👔 🧣 🧤 🧥 🧦 🎀 👛"),
    "c_animales_marinos": _e("🐳 🐬 🦭 🐟 🐠 🐡 🦈 🐙 🐚 🪸 🪼 🦀 🦞 🦐 🦑 🦪 🐧 🦦 🐻‍❄️")
    + ["draw:" + n for n in ["starfish", "urchin", "clownfish", "stingray", "nautilus", "eel",
                          "sanddollar", "narwhal", "angelfish", "swordfish", "seahorse",
                          "anglerfish", "walrus", "orca", "anemone", "seagull", "lionfish"]],
    "c_banderas": _e("🇪🇸 🇲🇽 🇦🇷 🇧🇷 🇺🇸 🇨🇦 🇬🇧 🇫🇷 🇩🇪 🇮🇹 🇵🇹 🇯🇵 🇨🇳 🇰🇷 🇮🇳 🇦🇺 🇸🇪 🇨🇭 🇬🇷 🇯🇲 "
                     "🇿🇦 🇹🇷 🇨🇱 🇨🇴 🇧🇴 🇳🇴 🇨🇺 🇵🇦 🇳🇵 🇰🇪 🇰🇿 🇪🇬 🇹🇭 🇵🇭 🇧🇩 🇫🇮"),
    # Dishes and sweets: prepared food (fruit has its own deck).
    "c_cocina": _e("🍕 🍔 🍟 🌭 🥪 🌮 🌯 🥗 🍝 🍜 🍳 🥘 🍞 🥐 🥖 🥨 🧀 🥚 🥓 🥞 "
                   "🍗 🍣 🍙 🍩 🍪 🎂 🍰 🧁 🍫 🍦 🍯 🫕 🥟 🍤 🧇 🍿"),
    "c_deportes": _e("⚽ 🏀 🏈 ⚾ 🎾 🏐 🏉 🎱 🏓 🏸 🏒 🥍 🏏 ⛳ 🏹 🎣 🥊 🥋 🛼 ⛸️ "
                     "🥌 🎿 🏂 🏋️ 🤸 🤺 🏇 🏄 🚣 🏊 🚴 🧗 🏆 🎳 🏁 🛹"),
    "c_emojis": _e("😀 😂 🙃 😉 😇 😍 🤩 😘 😋 🤪 🤑 🤗 🤫 🤔 🤐 🙄 😴 😷 🤒 🤕 "
                   "🥵 🥶 😵‍💫 🤯 🤠 🥳 🥸 😎 🤓 🧐 😱 😭 😈 🥺 🤧 🫠"),
    "c_juguetes": _e("🧸 🪀 🪁 🎈 🪅 🪆 🎎 🧩 🎲 ♟️ 🃏 🀄 🎯 🪄 🪃 🖍️ 🛝 🔫 🫧 🎁 🎨 🎠 🥏")
    + ["draw:" + n for n in ["rubberduck", "beachball", "spinningtop", "toyblocks", "stackingrings",
                          "pinwheel", "paperplane", "paperboat", "rattle", "marbles", "slinky",
                          "bucket", "skippingrope"]],
    # The Spanish alphabet in capitals: its 27 letters, the three double letters and the
    # accented vowels.
    "c_letras": ["text:" + c for c in "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"]
    + ["text:CH", "text:LL", "text:RR"]
    + ["text:" + c for c in "ÁÉÍÓÚÜ"],
    "c_numeros": ["text:%d" % n for n in range(1, 37)],
    "c_retro": _e("💾 📟 📠 ☎️ 📺 🎞️ 📽️ 🕹️ 👾 💽 🕰️ ⏳ 🪔 🏮 🕯️ 🪙 📜 ✒️ 🧮 🔭 "
                  "🗝️ 🧭 🏺 📞 ⏰ ⚖️ 📮 📻 📼 💈 🛎️")
    + ["draw:cassette", "draw:vinyl", "draw:lavalamp", "draw:puzzlecube", "draw:typewriter"],
}


def motif_file(emoji):
    """Twemoji file stem for an emoji; the caller falls back to dropping FE0F."""
    return "-".join("%x" % ord(c) for c in emoji)
