#!/usr/bin/env python3
"""Writes Game 2's templates (assets/Prefabs/G002, G00201, G00203, G00204).

The board, the launch row and the header share one set of measures here, so the
geometry the controller relies on (110-unit cells, a 550 x 770 board, the end line under
it, the launch slots under the columns) stays consistent. Run it from the repository root.
"""
import colorsys
import json
import pathlib

OUT = pathlib.Path("assets/Prefabs")

# Style table colours (assets/Prefabs/common/style.json).
BG_DEEP = "#1B2140"
BG_GLOW = "#3A4FA055"
PANEL = "#FFF8EF"
INK = "#3B3355"
INK_SOFT = "#6B6485"
ACCENT = "#FF8A3D"
NEUTRAL = "#8C93B0"
TRACK = "#E6E2F0"
GEM = "#36B5E8"
WHITE = "#FFFFFF"
GLASS = "#FFFFFF1F"
FONT = "font/font_common"

# Board measures, in design units (canvas 720 x 1280, origin at the centre, y up).
CELL = 110
BOARD_W, BOARD_H = 5 * CELL, 7 * CELL
BOARD_Y = 15              # the board's centre at the start: its top edge at y = 400
END_LINE_Y = -420
LAUNCH_Y = -500
PROPS_Y = -596
SLOT_X = [(-2 + i) * CELL for i in range(5)]


def text(value, size, color=WHITE, align="center"):
    return {"value": value, "font": FONT, "size": size, "color": color, "align": align, "lineSpacing": 1}


def language(key, m_text=None):
    fields = {"m_id": key, "m_linespace_default": 1.0, "m_linespace_ru": 1.0}
    if m_text:
        fields["m_text"] = m_text
    return {"type": "LanguageComponent", "fields": fields}


def sprite(name, sprite_name, pos, size, color, **extra):
    view = {"name": name, "pos": list(pos), "size": list(size), "image": {"sprite": sprite_name, "color": color}, "raycast": False}
    view.update(extra)
    return view


def label(name, pos, size, value, font_size, color=WHITE, key=None, **extra):
    view = {"name": name, "pos": list(pos), "size": list(size), "text": text(value, font_size, color), "raycast": False}
    if key:
        view["components"] = [language(key)]
    view.update(extra)
    return view


def cell_colours():
    """31 entries: 0 unused, then one per power of two up to 2^30.

    Ten hues walk the wheel; each tier of ten is darker and shifted in hue, so that
    neighbours in value and the same hue in two tiers stay apart. All keep white numbers
    readable (lightness 0.34-0.52)."""
    hues = [200, 160, 95, 48, 28, 6, 338, 300, 262, 228]
    tiers = [(0.0, 0.52, 0.72), (18.0, 0.42, 0.78), (9.0, 0.34, 0.62)]
    colours = ["#000000"]
    for shift, light, sat in tiers:
        for hue in hues:
            r, g, b = colorsys.hls_to_rgb(((hue + shift) % 360) / 360.0, light, sat)
            colours.append("#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255)))
    return colours


# Font size by digit count: the widest number, 1073741824, fits the 104-unit square.
FONT_SIZES = [54, 50, 42, 34, 27, 22, 19, 17, 15, 13]


def g00201():
    return {
        "//": "One Game 2 cell: a rounded square in the colour of its power of two with the number in white.",
        "name": "G00201",
        "size": [CELL, CELL],
        "components": [{"type": "G2Block", "fields": {
            "colors": cell_colours(),
            "img_block": "img_block",
            "txt_number": "img_block/txt_number",
            "scoreLabel": "Prefabs/effect/eff_score",
            "fontSizes": FONT_SIZES}}],
        "children": [{
            "name": "img_block", "size": [104, 104],
            "image": {"sprite": "shape/roundrect?r=18", "color": "#4F9FD8"},
            "children": [
                sprite("gloss", "shape/roundrect?r=14", (0, 28), (92, 38), "#FFFFFF1A"),
                label("txt_number", (0, 0), (100, 96), "2", FONT_SIZES[0]),
            ]}],
    }


def pill(name, pos, size, icon, icon_color, value_name, extra_children=()):
    return {
        "name": name, "pos": list(pos), "size": list(size), "raycast": False,
        "image": {"sprite": "shape/roundrect?r=30", "color": GLASS},
        "children": [
            sprite("icon", icon, (-size[0] / 2 + 40, 0), (36, 36), icon_color),
            dict(label(value_name, (20, 0), (size[0] - 76, 56), "0", 30), text=dict(text("0", 30), minSize=12)),
            *extra_children,
        ],
    }


def header():
    return {
        "name": "panel_top", "pos": [0, 520], "size": [720, 240],
        "image": {"sprite": "shape/rect", "color": BG_DEEP},
        "children": [
            {"name": "btn_pause", "pos": [-252, 70], "size": [168, 72],
             "image": {"sprite": "shape/roundrect?r=30", "color": GLASS},
             "button": {"onClick": "Game2Manager.OnClickBack"},
             "children": [
                 sprite("icon", "icon/pause", (-50, 0), (30, 30), WHITE),
                 label("label", (20, 0), (110, 56), "", 28, key="TXT_NO_75003"),
             ]},
            pill("best", (0, 70), (196, 72), "icon/trophy", "#FFB547", "txt_best"),
            pill("diamond", (238, 70), (196, 72), "icon/gem", GEM, "txt_diamond"),
            label("caption", (0, 0), (300, 40), "", 28, "#FFFFFFB3", key="TXT_NO_75001"),
            {"name": "txt_score", "pos": [0, -58], "size": [500, 80], "text": text("0", 68), "raycast": False,
             "components": [{"type": "OverlayNumber", "fields": {}}]},
            sprite("edge", "shape/rect", (0, -119), (720, 2), "#FFFFFF14"),
        ],
    }


def board():
    lanes = [sprite("lane%d" % i, "shape/rect", (x, -10), (CELL - 6, 820), "#FFFFFF0A") for i, x in enumerate(SLOT_X)]
    return [
        {"name": "lanes", "size": [720, 1280], "raycast": False, "children": lanes},
        {"name": "board", "pos": [0, BOARD_Y], "size": [BOARD_W, BOARD_H], "raycast": False, "children": [
            # The cover hangs above the board and comes down with it.
            {"name": "cover", "pos": [0, BOARD_H], "size": [BOARD_W + 20, BOARD_H], "raycast": False,
             "image": {"sprite": "shape/rect", "color": "#252C55"},
             "children": [
                 sprite("hatch", "shape/rect", (0, -BOARD_H / 2 + 9), (BOARD_W + 20, 18), "#2E3766"),
                 sprite("rim", "shape/rect", (0, -BOARD_H / 2 + 2), (BOARD_W + 20, 4), "#8C93B0"),
             ]},
            {"name": "map", "size": [BOARD_W, BOARD_H], "raycast": False, "children": [
                {"name": "img_coin", "size": [56, 56], "active": False, "raycast": False,
                 "image": {"sprite": "shape/circle", "color": "#FFD54A"},
                 "children": [sprite("mark", "icon/coin", (0, 0), (30, 30), "#B7791F")]},
            ]},
        ]},
    ]


def end_line():
    dashes = [sprite("dash%d" % i, "shape/rect", (-285 + 30 * i + 10, 0), (20, 6), "#FF5A6E") for i in range(20)]
    return {"name": "end_line", "pos": [0, END_LINE_Y], "size": [600, 6], "raycast": False, "children": [
        sprite("glow", "shape/rect", (0, -14), (600, 22), "#FF5A6E1A"),
        *dashes,
    ]}


def launch_row():
    slots = []
    for i, x in enumerate(SLOT_X):
        slots.append({"name": "pos%d" % i, "pos": [x, 0], "size": [100, 100], "raycast": False,
                      "image": {"sprite": "shape/roundrect?r=18", "color": "#FFFFFF12"},
                      "children": [sprite("arrow", "icon/arrow-up", (0, 0), (34, 34), "#FFFFFF33")]})
    return {"name": "box", "pos": [0, LAUNCH_Y], "size": [BOARD_W + 10, 110],
            "pointer": {"down": "Game2Manager.OnTouchStartBox", "drag": "Game2Manager.OnTouchMoveBox",
                        "up": "Game2Manager.onTouchEndBox"},
            "children": slots}


def props():
    items = []
    for prop, (icon, price) in enumerate([("icon/hammer", 100), ("icon/bomb", 300), ("icon/bolt", 200)], start=1):
        items.append({"name": "item%d" % prop, "pos": [(prop - 2) * 220, 0], "size": [200, 76],
                      "image": {"sprite": "shape/roundrect?r=24", "color": GLASS},
                      "button": {"onClick": {"method": "Game2Manager.OnClickProp", "arg": prop}},
                      "children": [
                          sprite("icon", icon, (-58, 0), (40, 40), "#FFB547"),
                          sprite("gem", "icon/gem", (6, 0), (26, 26), GEM),
                          label("txt_price", (50, 0), (70, 44), str(price), 28),
                      ]})
    # The props row takes the bottom strip, so an ad banner gives way while it shows.
    return {"name": "props", "pos": [0, PROPS_Y], "size": [680, 80], "raycast": False,
            "components": [{"type": "BottomStripUser"}], "children": [
        {"name": "img_pros", "size": [680, 80], "raycast": False, "children": items}]}


def g002():
    return {
        "//": "Game 2: the score header, the board that sinks towards the end line, the launch row, props, guide and badges.",
        "name": "G002",
        "size": [720, 1280],
        "components": [SKIN_TREE, {"type": "Game2Manager", "fields": {
            "bloodPosList": ["box/pos%d" % i for i in range(5)],
            "downSpeed": 10, "m_backLength": 50, "m_deleteBackLength": 100, "m_upSpeed": 2400,
            "speedStepSeconds": 60,
            "m_img_coin": "board/map/img_coin",
            "m_img_double": "img_double",
            "m_img_finger": "img_finger",
            "m_map": "board/map",
            "m_mask": "board/cover",
            "m_objEndPos": "end_line",
            "m_pannel_props": "props",
            "m_txt_tips": "txt_tips",
            "m_img_aim": "img_aim",
            "txt_score": "panel_top/txt_score",
            "txt_best": "panel_top/best/txt_best",
            "txt_diamond": "panel_top/diamond/txt_diamond"}}],
        "children": [
            sprite("bg", "shape/rect", (0, 0), (720, 1280), BG_DEEP),
            *board(),
            end_line(),
            {"name": "touch_map", "pos": [0, -10], "size": [BOARD_W, 820], "pointer": {"down": "Game2Manager.OnTouchMap"}},
            launch_row(),
            sprite("img_aim", "shape/frame?r=22&t=5", (0, LAUNCH_Y), (116, 116), ACCENT, active=False),
            props(),
            label("txt_tips", (0, -330), (620, 100), "", 36, key="TXT_NO_50011"),
            {"name": "img_double", "pos": [0, 180], "size": [250, 100], "active": False, "raycast": False,
             "image": {"sprite": "shape/roundrect?r=30", "color": ACCENT},
             "children": [
                 label("caption", (-40, 0), (150, 60), "", 32, key="TXT_NO_75004"),
                 label("txt", (78, 0), (80, 70), "2", 52),
             ]},
            sprite("img_finger", "icon/finger", (SLOT_X[2] + 70, LAUNCH_Y - 70), (84, 84), WHITE, active=False),
            header(),
            {"name": "fx", "size": [1, 1], "raycast": False, "children": [
                {"name": "particles", "size": [1, 1], "raycast": False, "components": [{"type": "ParticlesControl"}]}]},
        ],
    }


def g00204():
    return {
        "//": "The banner of a new all-time highest Game 2 number.",
        "name": "G00204", "pos": [0, 60], "size": [600, 330], "raycast": False,
        "components": [SKIN_TREE],
        "children": [
            sprite("shadow", "shape/shadow?r=32&blur=24", (0, -10), (600, 340), "#00000059"),
            sprite("panel", "shape/roundrect?r=32", (0, 0), (560, 300), "#2B2F4AEE"),
            sprite("frame", "shape/frame?r=32&t=5", (0, 0), (560, 300), ACCENT),
            sprite("star_l", "icon/star", (-232, 92), (40, 40), "#FFB547"),
            sprite("star_r", "icon/star", (232, 92), (40, 40), "#FFB547"),
            label("title", (0, 92), (400, 70), "", 48, "#FFB547", key="TXT_NO_75005"),
            {"name": "prefab_max", "template": "Prefabs/G00201", "pos": [0, -40], "scale": 1.35},
        ],
    }


def result_button(name, pos, size, method, key, icon, color):
    return {"name": name, "pos": list(pos), "size": list(size),
            "image": {"sprite": "shape/roundrect?r=28", "color": color},
            "button": {"onClick": "G2UIManager." + method},
            "children": [
                sprite("icon", icon, (-size[0] / 2 + 44, 0), (36, 36), WHITE),
                label("label", (24, 0), (size[0] - 100, 64), "", 36, key=key),
            ]}


def score_box(name, x, icon, icon_color, key, value_name):
    return {"name": name, "pos": [x, 50], "size": [240, 156], "raycast": False,
            "image": {"sprite": "shape/roundrect?r=24", "color": TRACK},
            "children": [
                sprite("icon", icon, (0, 48), (34, 34), icon_color),
                label("caption", (0, 10), (220, 36), "", 28, INK_SOFT, key=key),
                label(value_name, (0, -40), (224, 64), "0", 48, INK),
            ]}


def g00203():
    return {
        "//": "Game 2's result view: score and best, play again, home and rate, with a ring that shows each button's tip.",
        "name": "G00203", "size": [600, 720],
        "components": [SKIN_TREE, {"type": "G2UIManager", "fields": {
            "m_txt_score_value": "score/txt_score_value",
            "m_txt_record_value": "best/txt_record_value",
            "m_btn_again": "btn_again",
            "m_btn_main": "btn_home",
            "gameID": 2,
            "m_img_circle": "img_circle",
            "m_txt_tips": "txt_tips",
            "m_tips_component": ["btn_again", "btn_home", "btn_rate"],
            "m_tips_content": ["TXT_NO_76002", "TXT_NO_76003", "TXT_NO_76004"]}}],
        "children": [
            {"template": "Prefabs/common/panel_shadow", "name": "shadow", "pos": [0, -10], "size": [640, 760]},
            {"template": "Prefabs/common/panel", "name": "panel", "pos": [0, 0], "size": [600, 720]},
            sprite("badge_bg", "shape/circle", (0, 280), (120, 120), ACCENT),
            sprite("badge", "icon/trophy", (0, 280), (64, 64), WHITE),
            {"template": "Prefabs/common/title", "name": "title", "pos": [0, 184], "components": [language("TXT_NO_75010")]},
            score_box("score", -128, "icon/star", ACCENT, "TXT_NO_75001", "txt_score_value"),
            score_box("best", 128, "icon/trophy", "#C9A227", "TXT_NO_75002", "txt_record_value"),
            label("txt_tips", (0, -70), (504, 50), "", 28, INK_SOFT, key="TXT_NO_76002"),
            result_button("btn_again", (0, -150), (504, 96), "OnClickAgain", "TXT_NO_75011", "icon/restart", ACCENT),
            result_button("btn_home", (-128, -270), (244, 96), "OnClickHome", "TXT_NO_75012", "icon/home", NEUTRAL),
            result_button("btn_rate", (128, -270), (244, 96), "OnClickRate", "TXT_NO_76001", "icon/star", NEUTRAL),
            sprite("img_circle", "shape/frame?r=34&t=5", (0, -150), (524, 116), ACCENT, active=False),
        ],
    }


# The screens follow the player's skin: every image and text under the root.
SKIN_TREE = {"type": "SkinComponent", "fields": {"m_style": "tree"}}


def write(name, tree):
    (OUT / (name + ".json")).write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    write("G00201", g00201())
    write("G002", g002())
    write("G00203", g00203())
    write("G00204", g00204())
