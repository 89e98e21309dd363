#!/usr/bin/env python3
"""Writes the block puzzle's scene, templates, shape lists, themes and block pictures.

The documents are data; this keeps their many similar objects consistent. Run it from the
repository root after changing the layout: python3 games/blockpuzzle/MakeDocuments.py
"""
import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets", "blockpuzzle")
SCREENS = "blockpuzzle/Prefabs/UIScreens/"


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# Objects ---------------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "size": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def obj(name, r=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["rect"] = r or stretch()
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color=(1, 1, 1, 1), sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(value, size=32, color=(1, 1, 1, 1), align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
            "raycastTarget": False}


def label(name, tag, default, r, size=32, color_tag="text", color=(1, 1, 1, 1)):
    comps = [text(default, size, color)]
    if tag:
        comps.append({"type": "LocalizedText", "txtTag": tag})
    if color_tag:
        comps.append({"type": "UIFontColor", "UIColorTag": color_tag})
    return obj(name, r, comps)


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, r, calls, caption_tag=None, caption="", color_tag="button", sprite=None, size=30, extra=None):
    comps = [image((0.22, 0.45, 0.85, 1), sprite), {"type": "Button", "onClick": calls}]
    if color_tag:
        comps.append({"type": "UIImageColor", "UIColorTag": color_tag})
    comps += extra or []
    children = []
    if caption_tag or caption:
        children.append(label("Label", caption_tag, caption, stretch(), size, "buttonText"))
    return obj(name, r, comps, children)


def panel(name, screen_component, title_tag, title, height, children, extra_components=None, active=False):
    """A full-screen dimmed pop-up with a window in the middle."""
    window = obj("Window", rect((0, 0), (600, height)),
                 [image((0.16, 0.18, 0.24, 1)), {"type": "UIImageColor", "UIColorTag": "panel"}],
                 [label("Title", title_tag, title, rect((0, -50), (560, 70), (0.5, 1)), 44)] + children)
    comps = [image((0, 0, 0, 0.6)), {"type": "PopupAnimation", "WindowContent": "Window"}]
    if screen_component:
        comps.append(screen_component)
    comps += extra_components or []
    return obj(name, stretch(), comps, [window], active)


def stack_button(name, y, calls, tag, caption, width=420):
    return button(name, rect((0, y), (width, 80)), calls, tag, caption)


# Shapes ----------------------------------------------------------------------------------------

COLORS = {
    "red": (228, 76, 76), "orange": (240, 150, 50), "yellow": (240, 205, 60), "green": (90, 190, 90),
    "teal": (50, 180, 170), "blue": (70, 130, 230), "purple": (150, 95, 215), "pink": (225, 100, 170),
}

SHAPES = [
    # id, colour, cells (row, column); the first cell is the shape's first block
    (0, "yellow", [(0, 0)]),
    (1, "orange", [(0, 0), (0, 1)]),
    (2, "orange", [(0, 0), (1, 0)]),
    (3, "pink", [(0, 0), (0, 1), (0, 2)]),
    (4, "pink", [(0, 0), (1, 0), (2, 0)]),
    (5, "red", [(0, 0), (0, 1), (0, 2), (0, 3)]),
    (6, "red", [(0, 0), (1, 0), (2, 0), (3, 0)]),
    (7, "purple", [(0, 0), (0, 1), (0, 2), (0, 3), (0, 4)]),
    (8, "purple", [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0)]),
    (9, "green", [(0, 0), (0, 1), (1, 0), (1, 1)]),
    (10, "teal", [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2), (2, 0), (2, 1), (2, 2)]),
    (11, "blue", [(0, 0), (1, 0), (1, 1)]),
    (12, "blue", [(0, 1), (1, 0), (1, 1)]),
    (13, "blue", [(0, 0), (0, 1), (1, 0)]),
    (14, "blue", [(0, 0), (0, 1), (1, 1)]),
    (15, "green", [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2)]),
    (16, "green", [(0, 2), (1, 2), (2, 0), (2, 1), (2, 2)]),
    (17, "green", [(0, 0), (0, 1), (0, 2), (1, 0), (2, 0)]),
    (18, "green", [(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)]),
    # the larger set of ADVANCE and CHALLENGE
    (19, "orange", [(0, 0), (0, 1), (0, 2), (1, 1)]),
    (20, "red", [(0, 1), (0, 2), (1, 0), (1, 1)]),
    (21, "red", [(0, 0), (0, 1), (1, 1), (1, 2)]),
    (22, "purple", [(0, 1), (1, 0), (1, 1), (1, 2), (2, 1)]),
    (23, "teal", [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2)]),
]
WEIGHTS = {0: 2, 1: 2, 2: 2, 3: 2, 4: 2, 5: 1, 6: 1, 7: 1, 8: 1, 9: 2, 10: 1}
CELL = 70
GAP = 5


def shape_template(shape_id, color, cells):
    rows = max(r for r, _ in cells) + 1
    cols = max(c for _, c in cells) + 1
    step = CELL + GAP
    blocks = []
    for r, c in cells:
        x = (c - (cols - 1) / 2) * step
        y = -(r - (rows - 1) / 2) * step
        blocks.append(obj("Block-%d-%d" % (r, c), rect((x, y), (CELL, CELL)), [image(sprite="blockpuzzle/block-" + color)]))
    return {"template": obj("Shape-%d" % shape_id, rect((0, 0), (cols * step, rows * step)),
                            [{"type": "ShapeInfo", "ShapeID": shape_id}], blocks)}


def shape_lists():
    normal, plus = [], []
    for shape_id, color, cells in SHAPES:
        write_json(os.path.join(ASSETS, "Shapes", "Shape-%d.json" % shape_id), shape_template(shape_id, color, cells))
        entry = {"BlockID": shape_id, "shapeBlock": "blockpuzzle/Shapes/Shape-%d" % shape_id,
                 "spawnProbability": WEIGHTS.get(shape_id, 1)}
        plus.append(entry)
        if shape_id <= 18:
            normal.append(entry)
    write_json(os.path.join(ASSETS, "ShapeList.json"), {"type": "ShapeBlockList", "ShapeBlocks": normal})
    write_json(os.path.join(ASSETS, "ShapeList_Plus.json"), {"type": "ShapeBlockList", "ShapeBlocks": plus})


# Pictures --------------------------------------------------------------------------------------

def png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def block_png(path, rgb):
    size = CELL
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        if edge < 5:
            light = 1.25 if (x < 5 or y < 5) and x + y < size else 0.7
        else:
            light = 1.0
        return tuple(min(255, int(v * light)) for v in rgb) + (255,)
    png(path, size, size, pixel)


def bomb_png(path):
    size = CELL
    def pixel(x, y):
        dx, dy = x - size / 2 + 0.5, y - size / 2 + 4.5
        d = (dx * dx + dy * dy) ** 0.5
        if d < size * 0.36:
            shade = 60 if dx + dy < -8 else 30
            return (shade, shade, shade + 10, 255)
        if abs(x - size * 0.62) < 3 and 4 < y < size * 0.3:
            return (240, 170, 40, 255)
        return (0, 0, 0, 0)
    png(path, size, size, pixel)


def pictures():
    folder = os.path.join(ROOT, "assets", "sprites", "blockpuzzle")
    for name, rgb in COLORS.items():
        block_png(os.path.join(folder, "block-%s.png" % name), rgb)
    bomb_png(os.path.join(folder, "bomb.png"))

    def hand(x, y):
        dx, dy = x - 45, y - 45
        inside = dx * dx + dy * dy < 30 * 30
        ring = 30 * 30 <= dx * dx + dy * dy < 36 * 36
        return (255, 255, 255, 230) if inside else (40, 40, 40, 200) if ring else (0, 0, 0, 0)
    png(os.path.join(folder, "hand.png"), 90, 90, hand)
    icons(folder)
    flags(os.path.join(folder, "flags"))


# Plain pictures of the language list's flags, from stripes, crosses and discs.
def flags(folder):
    W, H = 60, 40
    red, white, blue, green = (206, 17, 38), (255, 255, 255), (0, 56, 147), (0, 146, 70)
    black, gold, yellow = (20, 20, 20), (255, 206, 0), (254, 204, 0)

    def stripes(colours, vertical, weights=None):
        weights = weights or [1] * len(colours)
        total = sum(weights)
        def pick(x, y):
            t = (x / W if vertical else y / H) * total
            acc = 0
            for c, w in zip(colours, weights):
                acc += w
                if t < acc:
                    return c
            return colours[-1]
        return pick

    def cross(ground, colour, cx, width):
        return lambda x, y: colour if abs(x - cx) < width or abs(y - H / 2) < width else ground

    def disc(ground, colour, cx, cy, r):
        return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 < r * r else ground

    def union(x, y):
        if abs(x - W / 2) < 3 or abs(y - H / 2) < 3:
            return red
        if abs(x - W / 2) < 6 or abs(y - H / 2) < 6:
            return white
        return blue

    def korea(x, y):
        dx, dy = x - W / 2, y - H / 2
        if dx * dx + dy * dy < 100:
            return red if dy < 0 else blue
        return white

    def turkey(x, y):
        if (x - 24) ** 2 + (y - 20) ** 2 < 100 and not (x - 27) ** 2 + (y - 20) ** 2 < 64:
            return white
        if (x - 38) ** 2 + (y - 20) ** 2 < 9:
            return white
        return red

    pictures = {
        "EN": union, "FR": stripes([blue, white, red], True), "DE": stripes([black, red, gold], False),
        "IT": stripes([green, white, red], True), "JA": disc(white, (188, 0, 45), W / 2, H / 2, 11), "KO": korea,
        "PT": stripes([(0, 102, 0), red], True, [2, 3]), "RU": stripes([white, blue, red], False),
        "ES": stripes([(170, 21, 27), (241, 191, 0), (170, 21, 27)], False, [1, 2, 1]),
        "SV": cross((0, 106, 167), yellow, 21, 3.5), "TR": turkey,
    }
    for code, pick in pictures.items():
        def pixel(x, y, pick=pick):
            edge = x == 0 or y == 0 or x == W - 1 or y == H - 1
            c = (120, 120, 120) if edge else pick(x + 0.5, y + 0.5)
            return tuple(c) + (255,)
        png(os.path.join(folder, code + ".png"), W, H, pixel)


# The settings icons: each switch shows its state, off with a red slash.
def icons(folder):
    def seg_dist(px, py, ax, ay, bx, by):
        vx, vy, wx, wy = bx - ax, by - ay, px - ax, py - ay
        t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
        return ((wx - t * vx) ** 2 + (wy - t * vy) ** 2) ** 0.5

    def convex(px, py, pts):
        sign = 0
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
            if cross != 0:
                if sign == 0:
                    sign = 1 if cross > 0 else -1
                elif (cross > 0) != (sign > 0):
                    return False
        return True

    def ring(px, py, cx, cy, r0, r1):
        d = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
        return r0 <= d <= r1

    def speaker(x, y):
        if 0.2 <= x <= 0.36 and 0.4 <= y <= 0.6:
            return True
        return convex(x, y, [(0.36, 0.4), (0.55, 0.22), (0.55, 0.78), (0.36, 0.6)])

    def waves(x, y):
        if x < 0.6 or abs(y - 0.5) > (x - 0.55) * 1.2:
            return False
        return ring(x, y, 0.55, 0.5, 0.12, 0.17) or ring(x, y, 0.55, 0.5, 0.24, 0.29)

    def note(x, y):
        head = ((x - 0.42) / 0.13) ** 2 + ((y - 0.7) / 0.09) ** 2 <= 1
        stem = 0.49 <= x <= 0.55 and 0.22 <= y <= 0.7
        flag = convex(x, y, [(0.55, 0.22), (0.76, 0.33), (0.76, 0.42), (0.55, 0.31)])
        return head or stem or flag

    def moon(x, y):
        return ring(x, y, 0.5, 0.5, 0.0, 0.3) and not ring(x, y, 0.63, 0.38, 0.0, 0.25)

    def sun(x, y):
        if ring(x, y, 0.5, 0.5, 0.0, 0.16):
            return True
        for k in range(8):
            a = k * 3.14159265 / 4
            ca, sa = __import__("math").cos(a), __import__("math").sin(a)
            if seg_dist(x, y, 0.5 + 0.24 * ca, 0.5 + 0.24 * sa, 0.5 + 0.34 * ca, 0.5 + 0.34 * sa) < 0.035:
                return True
        return False

    def draw(name, glyph, off):
        size, ss = 56, 3
        def pixel(px, py):
            acc = [0, 0, 0, 0]
            for j in range(ss):
                for i in range(ss):
                    x, y = (px + (i + 0.5) / ss) / size, (py + (j + 0.5) / ss) / size
                    # Rounded white tile.
                    qx, qy = max(abs(x - 0.5) - 0.32, 0), max(abs(y - 0.5) - 0.32, 0)
                    if qx * qx + qy * qy > 0.18 * 0.18:
                        continue
                    colour = (245, 245, 245)
                    if off and seg_dist(x, y, 0.2, 0.8, 0.8, 0.2) < 0.05:
                        colour = (215, 50, 40)
                    elif glyph(x, y):
                        colour = (160, 160, 165) if off else (55, 60, 75)
                    for k in range(3):
                        acc[k] += colour[k]
                    acc[3] += 255
            n = ss * ss
            return (acc[0] // max(1, acc[3] // 255), acc[1] // max(1, acc[3] // 255), acc[2] // max(1, acc[3] // 255), acc[3] // n)
        png(os.path.join(folder, name + ".png"), size, size, pixel)

    draw("sound-on", lambda x, y: speaker(x, y) or waves(x, y), False)
    draw("sound-off", speaker, True)
    draw("music-on", note, False)
    draw("music-off", note, True)
    draw("night-on", moon, False)
    draw("night-off", sun, False)


# Game screen and help templates ----------------------------------------------------------------

def cell_template():
    counter = obj("Counter", stretch(), [text("", 34, (1, 1, 1, 1))], active=False)
    picture = obj("Image", rect((0, 0), (CELL, CELL)), [image((1, 1, 1, 0), raycast=False)], [counter])
    return {"template": obj("EmptyBlock", rect((0, 0), (CELL, CELL)),
                            [image((0.2, 0.23, 0.3, 1)), {"type": "UIImageColor", "UIColorTag": "cell"},
                             {"type": "BlockMagic"}], [picture])}


def gameplay_template():
    # A press anywhere on a container picks up its shape.
    containers = [obj("Container%d" % i, rect((-230 + 230 * i, 0), (220, 220)), [image((1, 1, 1, 0))]) for i in range(3)]
    top = obj("TopBar", rect((0, -80), (0, 140), (0, 1), (1, 1)), [], [
        button("PauseButton", rect((-300, 0), (90, 90)), [call("/GamePlay", "GamePlay", "OnPauseButtonPressed")],
               sprite="blockpuzzle/pause"),
        label("ScoreText", None, "0", rect((0, 10), (300, 70)), 56),
        label("BestLabel", "txt-best", "Best", rect((250, 25), (200, 40)), 24),
        label("BestText", None, "0", rect((250, -15), (200, 40)), 30),
        obj("Timer", rect((0, -70), (560, 18)), [image((0.1, 0.1, 0.12, 1), raycast=False)], [
            obj("Fill", stretch(), [image((0.95, 0.7, 0.2, 1), raycast=False, imageType="Filled", fillMethod="Horizontal")]),
            label("Seconds", None, "60", rect((315, 0), (60, 36)), 26),
        ], active=False),
    ])
    board = obj("Game-Content", rect((0, 60), (620, 620)),
                [image((0.1, 0.11, 0.16, 1), raycast=False), {"type": "UIImageColor", "UIColorTag": "board"}],
                [obj("Board", rect((0, 0), (0, 0)))])
    shapes = obj("ShapeArea", rect((0, 190), (720, 260), (0.5, 0), (0.5, 0)), [{"type": "ShapeAreaInput"}], containers)
    floating = obj("ScoreFloat", rect((0, 0), (200, 60)), [], [obj("Label", stretch(), [text("+0", 40, (1, 0.9, 0.3, 1))])],
                   active=False)
    alert = obj("Alert", stretch(), [image((0, 0, 0, 0.5), raycast=True)], [
        obj("AlertWindow", rect((0, 0), (560, 160)), [image((0.85, 0.3, 0.25, 1))],
            [obj("AlertText", stretch(), [text("", 44)])]),
    ], active=False)
    comps = [
        {"type": "GamePlay", "timeSlider": "TopBar/Timer", "MaxAllowedRescuePerGame": 1, "BombSprite": "blockpuzzle/bomb"},
        {"type": "GameBoardGenerator", "TotalRows": 8, "TotalColumns": 8, "blockSpace": GAP, "blockWidth": CELL,
         "blockHeight": CELL, "BlockSize": 1.0, "BoardContent": "Game-Content/Board",
         "emptyBlockTemplate": "blockpuzzle/Prefabs/EmptyBlock"},
        {"type": "BlockShapeSpawner", "shapeBlockList": "blockpuzzle/ShapeList", "shapeBlockList_Plus": "blockpuzzle/ShapeList_Plus",
         "ShapeContainers": ["ShapeArea/Container0", "ShapeArea/Container1", "ShapeArea/Container2"]},
        {"type": "ScoreManagerBlock", "txtScore": "TopBar/ScoreText", "txtBestScore": "TopBar/BestText",
         "scoreAnimator": "ScoreFloat", "txtAnimatedText": "ScoreFloat/Label"},
        {"type": "GamePlayUI", "alertWindow": "Alert", "txtAlertText": "Alert/AlertWindow/AlertText"},
        {"type": "GameProgressManager"},
        {"type": "InGameHelp"},
    ]
    # The timer component sits on the bar itself.
    top["children"][4]["components"].append({"type": "TimerBlock", "imageProgress": "Fill", "txtSeconds": "Seconds"})
    return {"template": obj("GamePlay", stretch(), comps, [top, board, shapes, floating, alert])}


def help_popup(name, tag, default):
    return {"template": panel(name, {"type": "HelpPopup"}, None, "", 420, [
        label("Text", tag, default, rect((0, 20), (540, 220)), 30),
        stack_button("CloseButton", -160, [call("/" + name, "HelpPopup", "OnCloseButtonPressed")], "txt-ok", "OK", 300),
    ], active=True)}


def help_classic():
    hand = obj("Hand", rect((0, 0), (90, 90)), [image((1, 1, 1, 0.9), "blockpuzzle/hand", raycast=False)])
    tip = label("Tip", "txt-help-classic", "Drag a shape onto the board", rect((0, 420), (640, 60)), 34)
    return {"template": obj("Help-Classic", stretch(), [{"type": "CanvasGroup", "blocksRaycasts": False},
                                                       {"type": "HelpClassic", "handImage": "Hand", "firstPosition": [20, -40]}],
                            [tip, hand])}


# The scene -------------------------------------------------------------------------------------

MODES = [("btn-classic", "txt-classic", "Classic", 1), ("btn-timed", "txt-timed", "Timed", 2), ("btn-blast", "txt-blast", "Blast", 3),
         ("btn-advance", "txt-advance", "Advance", 4), ("btn-challenge", "txt-challenge", "Challenge", 5)]

LANGUAGES = [("English", "EN"), ("Français", "FR"), ("Deutsch", "DE"), ("Italiano", "IT"), ("日本語", "JA"), ("한국어", "KO"),
             ("Português", "PT"), ("Русский", "RU"), ("Español", "ES"), ("Svenska", "SV"), ("Türkçe", "TR")]


def scene():
    c = "/Canvas"
    main = obj("MainScreen", stretch(), [{"type": "MainScreen"}], [
        label("Title", "txt-title", "Block Puzzle", rect((0, 300), (640, 120)), 72),
        obj("Coins", rect((0, 170), (300, 60)), [], [
            obj("CoinIcon", rect((-40, 0), (50, 50)), [image(sprite="coin", raycast=False)]),
            obj("CoinText", rect((82, 0), (180, 60)), [text("0", 40, align="MiddleLeft"), {"type": "CoinBalance"},
                                                       {"type": "UIFontColor", "UIColorTag": "text"}]),
        ]),
        button("PlayButton", rect((0, 0), (420, 120)), [call(c + "/MainScreen", "MainScreen", "OnPlayButtonPressed")],
               "txt-play", "Play", size=48),
        obj("Options", rect((0, -220), (660, 220)), [], [
            button("SettingsButton", rect((-220, 55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnSettingsButtonPressed")], "txt-settings", "Settings", size=26),
            button("ShopButton", rect((0, 55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnShopButtonPressed")], "txt-shop", "Shop", size=26),
            button("LanguageButton", rect((220, 55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnSelectLanguageButtonPressed")], "txt-language", "Language", size=26),
            button("RateButton", rect((-220, -55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnRateButtonPressed")], "txt-rate", "Rate", size=26),
            button("MessagesButton", rect((0, -55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnMessagesButtonPressed")], "txt-messages", "Messages", size=26),
            button("ShareButton", rect((220, -55), (200, 90)), [call(c + "/MainScreen", "MainScreen", "OnShareButtonPressed")], "txt-share", "Share", size=26),
        ]),
        # The exit button asks like the back key does.
        button("ExitButton", rect((0, -470), (300, 80)), [call(c, "StackManager", "OnBackKey")], "txt-exit", "Exit", size=28),
    ])
    mode_buttons = [stack_button(n, 190 - 95 * i, [call(c + "/SelectMode", "SelectMode", "OnModeButtonPressed", m)], tag, cap)
                    for i, (n, tag, cap, m) in enumerate(MODES)]
    select_mode = panel("SelectMode", {"type": "SelectMode", "mainContent": "Window/Content"}, "txt-select-mode", "Select mode", 760, [
        obj("Content", rect((0, -20), (560, 520)), [], mode_buttons),
        stack_button("CloseButton", -320, [call(c + "/SelectMode", "SelectMode", "OnCloseButtonPressed")], "txt-close", "Close", 300),
    ])
    paused = panel("Paused", {"type": "PausedScreen"}, "txt-paused", "Paused", 560, [
        stack_button("CloseButton", 80, [call(c + "/Paused", "PausedScreen", "OnCloseButtonPressed")], "txt-resume", "Resume"),
        stack_button("HomeButton", -20, [call(c + "/Paused", "PausedScreen", "OnHomeButtonPressed")], "txt-home", "Home"),
        stack_button("ResetButton", -120, [call(c + "/Paused", "PausedScreen", "OnResetButtonPressed")], "txt-reset", "Restart"),
    ])
    rescue = panel("Rescue", {"type": "Rescue", "btnWatchVideo": "Window/WatchVideoButton", "txtRescueReason": "Window/Reason"},
                   "txt-rescue", "Rescue", 620, [
        label("Reason", None, "", rect((0, 155), (540, 70)), 36),
        # What the player has, beside what the rescue costs.
        obj("Coins", rect((0, 88), (300, 50)), [], [
            obj("CoinIcon", rect((-40, 0), (40, 40)), [image(sprite="coin", raycast=False)]),
            obj("CoinText", rect((72, 0), (160, 50)), [text("0", 32, align="MiddleLeft"), {"type": "CoinBalance"},
                                                       {"type": "UIFontColor", "UIColorTag": "text"}]),
        ]),
        stack_button("CoinsButton", 20, [call(c + "/Rescue", "Rescue", "OnRescueWithCoinsPressed")], "txt-rescue-coins", "Continue for 200 coins", 480),
        button("WatchVideoButton", rect((0, -80), (480, 80)), [call(c + "/Rescue", "Rescue", "OnWatchVideoPressed")],
               "txt-watch-video", "Watch a video", extra=[{"type": "CanvasGroup"}]),
        stack_button("CloseButton", -200, [call(c + "/Rescue", "Rescue", "OnCloseButtonPressed")], "txt-no-thanks", "No, thanks", 300),
    ])
    game_over = panel("GameOver", {"type": "GameOver", "txtScore": "Window/Score", "txtBestScore": "Window/Best",
                                   "txtCoinReward": "Window/Reward/RewardText"}, "txt-game-over", "Game over", 640, [
        label("ScoreLabel", "txt-score", "Score", rect((-130, 160), (240, 50)), 30),
        label("Score", None, "0", rect((-130, 100), (240, 70)), 56),
        label("BestLabel", "txt-best", "Best", rect((130, 160), (240, 50)), 30),
        label("Best", None, "0", rect((130, 100), (240, 70)), 56),
        obj("Reward", rect((0, 10), (300, 60)), [], [
            obj("CoinIcon", rect((-35, 0), (50, 50)), [image(sprite="coin", raycast=False)]),
            obj("RewardText", rect((84, 0), (160, 60)), [text("0", 40, align="MiddleLeft"),
                                                         {"type": "UIFontColor", "UIColorTag": "text"}]),
        ]),
        stack_button("ReplayButton", -110, [call(c + "/GameOver", "GameOver", "OnReplayButtonPressed")], "txt-replay", "Play again"),
        stack_button("HomeButton", -210, [call(c + "/GameOver", "GameOver", "OnHomeButtonPressed")], "txt-home", "Home"),
    ])
    settings = panel("Settings", {"type": "ScreenCloser"}, "txt-settings", "Settings", 700, [
        button("SoundButton", rect((0, 170), (420, 80)), [call(c + "/Settings/Window/SoundButton", "SoundButton", "OnSoundButtonPressed")],
               "txt-sound", "Sound", extra=[{"type": "SoundButton", "btnSoundImage": "Icon", "soundOnSprite": "blockpuzzle/sound-on",
                                              "soundOffSprite": "blockpuzzle/sound-off"}]),
        button("MusicButton", rect((0, 75), (420, 80)), [call(c + "/Settings/Window/MusicButton", "MusicButton", "OnMusicButtonPressed")],
               "txt-music", "Music", extra=[{"type": "MusicButton", "btnMusicImage": "Icon", "musicOnSprite": "blockpuzzle/music-on",
                                              "musicOffSprite": "blockpuzzle/music-off"}]),
        button("ThemeButton", rect((0, -20), (420, 80)), [call(c + "/Settings/Window/ThemeButton", "ThemeButton", "OnThemeButtonPressed")],
               "txt-theme", "Night mode", extra=[{"type": "ThemeButton", "btnThemeImage": "Icon", "nightModeOnSprite": "blockpuzzle/night-on",
                                                   "nightModeOffSprite": "blockpuzzle/night-off"}]),
        stack_button("LanguageButton", -115, [call(c + "/Settings", "ScreenCloser", "OnSelectLanguageButtonPressed")], "txt-language", "Language"),
        stack_button("RateButton", -210, [call(c + "/Settings", "ScreenCloser", "OnRateButtonPressed")], "txt-rate", "Rate"),
        stack_button("CloseButton", -300, [call(c + "/Settings", "ScreenCloser", "OnCloseButtonPressed")], "txt-close", "Close", 300),
    ])
    for b in settings["children"][0]["children"][1:4]:
        b["children"].append(obj("Icon", rect((-170, 0), (56, 56)), [image(raycast=False)]))
    language_template = obj("LanguageTemplate", rect((0, 0), (520, 70)), [
        image((0.22, 0.45, 0.85, 1)), {"type": "Button", "onClick": [call(".", "LanguageButton", "OnLanguageButtonPressed")]},
        {"type": "LanguageButton", "btnLanguage": ".", "checkMarkImage": "Check", "FlagImage": "Flag", "txtLanguageName": "Name"},
        {"type": "UIImageColor", "UIColorTag": "button"}], [
        obj("Flag", rect((-220, 0), (60, 40)), [image(raycast=False)]),
        obj("Name", rect((20, 0), (360, 60)), [text("", 30, align="MiddleLeft")]),
        obj("Check", rect((220, 0), (50, 50)), [image(sprite="blockpuzzle/check", raycast=False)], active=False),
    ], active=False)
    select_language = panel("SelectLanguage", {"type": "ScreenCloser"}, "txt-language", "Language", 1040, [
        obj("List", rect((0, 10), (540, 840)), [{"type": "SelectLanguage", "LangaugeButtonTemplate": "LanguageTemplate",
                                                  "langaugeSelectionContent": "Content"}], [
            language_template,
            obj("Content", stretch(), [{"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter"}]),
        ]),
        stack_button("CloseButton", -460, [call(c + "/SelectLanguage", "ScreenCloser", "OnCloseButtonPressed")], "txt-close", "Close", 300),
    ])
    shop = panel("Shop", {"type": "ScreenCloser"}, "txt-shop", "Shop", 480, [
        label("Text", "txt-shop-empty", "Nothing for sale yet", rect((0, 20), (540, 160)), 32),
        stack_button("CloseButton", -160, [call(c + "/Shop", "ScreenCloser", "OnCloseButtonPressed")], "txt-close", "Close", 300),
    ])
    success = panel("PurchaseSuccess", {"type": "ScreenCloser"}, "txt-purchase-success", "Thank you", 400, [
        stack_button("OkButton", -100, [call(c + "/PurchaseSuccess", "ScreenCloser", "OnOkButtonPressed")], "txt-ok", "OK", 300),
    ])
    fail = panel("PurchaseFail", {"type": "ScreenCloser"}, "txt-purchase-fail", "Purchase failed", 400, [
        stack_button("OkButton", -100, [call(c + "/PurchaseFail", "ScreenCloser", "OnOkButtonPressed")], "txt-ok", "OK", 300),
    ])
    quit_confirm = panel("Quit-Confirm-Game", {"type": "QuitConfirm"}, "txt-quit-question", "Leave the block puzzle?", 420, [
        stack_button("StayButton", 0, [call(c + "/Quit-Confirm-Game", "QuitConfirm", "OnStayButtonPressed")], "txt-stay", "Stay"),
        stack_button("QuitButton", -110, [call(c + "/Quit-Confirm-Game", "QuitConfirm", "OnQuitButtonPressed")], "txt-quit", "Leave"),
    ])
    music = obj("Music", rect((0, 0), (10, 10)), [{"type": "AudioSource"}, {"type": "BackgroundMusic"}])
    background = obj("Background", stretch(), [image((0.09, 0.1, 0.14, 1), raycast=False), {"type": "UIImageColor", "UIColorTag": "bg"}])
    managers = [
        {"type": "Canvas", "referenceSize": [720, 1280], "matchWidthOrHeight": 1},
        {"type": "GameController", "UICanvas": c, "quitBuildIndex": 0},
        {"type": "InputManager"},
        {"type": "LocalizationManagerMagic", "LanguageList": [{"LanguageName": n, "LangaugeCode": code,
                                                               "imgFlag": "blockpuzzle/flags/" + code} for n, code in LANGUAGES]},
        {"type": "UIThemeManager"},
        {"type": "AudioSource"},
        {"type": "AudioManagerBlock", "audioSource": c},
        {"type": "CurrencyManager", "InitialCoinBalance": 100},
        {"type": "GameInfo", "gameModesInfo": [{"modeName": cap, "gameMode": m, "modeIndex": i, "isActive": True}
                                               for i, (_, _, cap, m) in enumerate(MODES)]},
        {"type": "StackManager", "mainMenu": c + "/MainScreen", "selectModeScreen": c + "/SelectMode", "settingsScreen": c + "/Settings",
         "selectLanguageScreen": c + "/SelectLanguage", "pauseSceen": c + "/Paused", "recueScreen": c + "/Rescue",
         "gameOverScreen": c + "/GameOver", "shopScreen": c + "/Shop", "purchaseSuccessScreen": c + "/PurchaseSuccess",
         "purchaseFailScreen": c + "/PurchaseFail", "quitConfirmGameScreen": c + "/Quit-Confirm-Game"},
    ]
    canvas = obj("Canvas", rect((0, 0), (720, 1280)), managers,
                 [background, music, main, select_mode, paused, rescue, game_over, settings, select_language, shop, success, fail,
                  quit_confirm])
    main["active"] = False
    return {"objects": [canvas]}


def languages():
    from xml.sax.saxutils import quoteattr
    import Languages
    for i, code in enumerate(Languages.CODES):
        lines = ["<Resources>"]
        for tag, texts in Languages.TEXTS.items():
            lines.append("  <string name=%s text=%s/>" % (quoteattr(tag), quoteattr(texts[i])))
        lines.append("</Resources>")
        with open(os.path.join(ASSETS, "strings-" + code), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def themes():
    dark = {"bg": (0.09, 0.1, 0.14, 1), "panel": (0.16, 0.18, 0.24, 1), "board": (0.1, 0.11, 0.16, 1), "cell": (0.2, 0.23, 0.3, 1),
            "button": (0.22, 0.45, 0.85, 1), "buttonText": (1, 1, 1, 1), "text": (0.95, 0.95, 0.97, 1)}
    light = {"bg": (0.93, 0.94, 0.96, 1), "panel": (1, 1, 1, 1), "board": (0.78, 0.8, 0.86, 1), "cell": (0.9, 0.91, 0.94, 1),
             "button": (0.3, 0.55, 0.95, 1), "buttonText": (1, 1, 1, 1), "text": (0.15, 0.17, 0.22, 1)}
    for name, colours in [("UI Theme-1", dark), ("UI Theme-2", light)]:
        write_json(os.path.join(ASSETS, name + ".json"),
                   {"type": "UITheme", "UIStyle": [{"tagName": t, "UIColor": list(c)} for t, c in colours.items()]})


BOARD_TEMPLATE = """<BoardProgress>
  <ModeName/>
  <BlockData/>
  <ShapeInfo/>
  <Score>0</Score>
  <TotalRescueDone>0</TotalRescueDone>
  <TotalFreeRescueDone>0</TotalFreeRescueDone>
  <PlacedBombs/>
  <RemainingTime>0</RemainingTime>
  <MovesCount>0</MovesCount>
</BoardProgress>
"""


def main():
    import sys
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    languages()
    themes()
    with open(os.path.join(ASSETS, "BoardTemplate.xml"), "w", encoding="utf-8") as f:
        f.write(BOARD_TEMPLATE)
    shape_lists()
    pictures()
    write_json(os.path.join(ASSETS, "Prefabs", "EmptyBlock.json"), cell_template())
    write_json(os.path.join(ASSETS, "Prefabs", "UIScreens", "GamePlay.json"), gameplay_template())
    write_json(os.path.join(ASSETS, "Prefabs", "UIScreens", "Help-Classic.json"), help_classic())
    for name, tag, default in [("Help-TimeMode", "txt-help-timed", "Place shapes before the time runs out. Every line adds 5 seconds."),
                               ("Help-Bomb-Mode", "txt-help-bomb", "Clear the bombs' lines before their counters reach zero."),
                               ("Help-Advance-Mode", "txt-help-advance", "More and larger shapes: plan ahead.")]:
        write_json(os.path.join(ASSETS, "Prefabs", "UIScreens", name + ".json"), help_popup(name, tag, default))
    write_json(os.path.join(ROOT, "scenes", "BlockPuzzle.json"), scene())


if __name__ == "__main__":
    main()
