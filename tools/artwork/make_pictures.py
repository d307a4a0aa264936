#!/usr/bin/env python3
"""Writes the program's pictures as flat SVG drawings into resources/pictures/.

    python3 tools/artwork/make_pictures.py [output folder]

The program renders a picture at the width and height of its root element, so every picture states its size in
pixels there and a viewBox of the same size. Only what Qt's SVG Tiny renderer draws is used: basic shapes, paths,
text in DejaVu Sans, linear gradients, groups with transforms. There is no clipping, so every drawing keeps inside
its own bounds by construction.

Python 3 standard library only. The output is deterministic: running the script twice gives the same files.
"""

import math
import os
import sys
from contextlib import contextmanager
from xml.sax.saxutils import escape, quoteattr

FONT = "DejaVu Sans"
INK = "#2f3b45"  # outline colour shared by the icons and scenes

# ---- drawing primitives ------------------------------------------------------------------------------------------


def num(v):
    """A coordinate as short text: at most two decimals, no trailing zeros."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def D(*items):
    """Path data from commands and numbers: D('M', 1, 2, 'L', 3, 4, 'Z')."""
    return " ".join(num(i) for i in items)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


class Picture:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.defs = []
        self._stack = [[]]
        self._ids = 0

    def el(self, tag, text=None, **attrs):
        parts = [tag]
        for k, v in attrs.items():
            if v is None:
                continue
            parts.append(f"{k.rstrip('_').replace('_', '-')}={quoteattr(num(v))}")
        head = " ".join(parts)
        self._stack[-1].append(f"<{head}/>" if text is None else f"<{head}>{escape(text)}</{tag}>")

    def rect(self, x, y, w, h, fill="none", **kw):
        self.el("rect", x=x, y=y, width=w, height=h, fill=fill, **kw)

    def circle(self, cx, cy, r, fill="none", **kw):
        self.el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill="none", **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)

    def line(self, x1, y1, x2, y2, stroke=INK, **kw):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, **kw)

    def polyline(self, points, stroke=INK, fill="none", **kw):
        self.el("polyline", points=pts(points), stroke=stroke, fill=fill, **kw)

    def polygon(self, points, fill="none", **kw):
        self.el("polygon", points=pts(points), fill=fill, **kw)

    def path(self, d, fill="none", **kw):
        self.el("path", d=d, fill=fill, **kw)

    def text(self, x, y, s, size, fill=INK, weight="bold", anchor="middle", **kw):
        """Text whose capitals and digits are centred vertically on y."""
        self.el("text", text=s, x=x, y=y + 0.36 * size, font_family=FONT, font_size=size, font_weight=weight,
                text_anchor=anchor, fill=fill, **kw)

    def gradient(self, stops, x1, y1, x2, y2, user=True):
        """A linear gradient; user=True takes the coordinates in the picture's own space, so shapes filled with
        it line up with each other (a hole filled with the background's gradient shows the background)."""
        self._ids += 1
        gid = f"g{self._ids}"
        units = "userSpaceOnUse" if user else "objectBoundingBox"
        body = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="{units}" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{body}</linearGradient>')
        return f"url(#{gid})"

    @contextmanager
    def group(self, **attrs):
        self._stack.append([])
        yield
        inner = self._stack.pop()
        head = " ".join(["g"] + [f"{k.replace('_', '-')}={quoteattr(num(v))}" for k, v in attrs.items()])
        self._stack[-1].append(f"<{head}>" + "".join(inner) + "</g>")

    def translated(self, x, y, scale=1.0, rotate=0.0):
        t = f"translate({num(x)},{num(y)})"
        if rotate:
            t += f" rotate({num(rotate)})"
        if scale != 1.0:
            t += f" scale({num(scale)})"
        return self.group(transform=t)

    def svg(self):
        assert len(self._stack) == 1
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{self.w}" '
               f'height="{self.h}" viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self._stack[0])
        out.append("</svg>")
        return "\n".join(out) + "\n"


def star_points(cx, cy, r_out, r_in, n=5, turn=-90.0):
    points = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star(p, cx, cy, r_out, fill="#ffffff", n=5, ratio=0.42, **kw):
    p.polygon(star_points(cx, cy, r_out, r_out * ratio, n), fill=fill, **kw)


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_arrow_head(p, cx, cy, r, angle, size, fill):
    """A triangular head at the point of a circle at angle, pointing clockwise along the circle."""
    x, y = arc_point(cx, cy, r, angle)
    a = math.radians(angle)
    nx, ny = math.cos(a), math.sin(a)  # outward
    tx, ty = -ny, nx  # clockwise on screen
    p.polygon([(x + tx * size, y + ty * size), (x + nx * size * 0.85, y + ny * size * 0.85),
               (x - nx * size * 0.85, y - ny * size * 0.85)], fill=fill)


def arc(cx, cy, r, start, end):
    """Path data of a circular arc from angle start to end (degrees, clockwise on screen)."""
    x1, y1 = arc_point(cx, cy, r, start)
    x2, y2 = arc_point(cx, cy, r, end)
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if end > start else 0
    return D("M", x1, y1, "A", r, r, 0, large, sweep, x2, y2)


def shade(colour, f):
    """colour darkened (f < 1) or lightened towards white (f > 1)."""
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if f <= 1:
        rgb = [round(v * f) for v in rgb]
    else:
        rgb = [round(v + (255 - v) * (f - 1)) for v in rgb]
    return "#" + "".join(f"{min(255, max(0, v)):02x}" for v in rgb)


# ---- flags -------------------------------------------------------------------------------------------------------
# Each draws a simplified flag filling (0, 0)-(w, h); the callers translate it into place.


def bands_h(p, w, h, colours, weights=None):
    """Horizontal bands with their edges on whole pixels, so no blended row shows between two bands."""
    weights = weights or [1] * len(colours)
    total, acc = sum(weights), 0
    for c, k in zip(colours, weights):
        y0, y1 = round(h * acc / total), round(h * (acc + k) / total)
        p.rect(0, y0, w, y1 - y0, fill=c)
        acc += k


def bands_v(p, w, h, colours):
    n = len(colours)
    for i, c in enumerate(colours):
        x0, x1 = round(w * i / n), round(w * (i + 1) / n)
        p.rect(x0, 0, x1 - x0, h, fill=c)


def centred(centre, width):
    """Start and width of a band about centre, rounded to whole pixels and kept symmetric where it can be."""
    width = max(2, 2 * round(width / 2)) if abs(centre - round(centre)) < 0.01 else max(1, round(width))
    return round(centre - width / 2), width


def diagonal_band(w, h, t, rising):
    """The band of half-width t around a diagonal of the box, cut to the box."""
    L = math.hypot(w, h)
    dx, dy = t * L / h, t * L / w
    if not rising:  # from top-left to bottom-right
        return [(0, 0), (dx, 0), (w, h - dy), (w, h), (w - dx, h), (0, dy)]
    return [(0, h), (0, h - dy), (w - dx, 0), (w, 0), (w, dy), (dx, h)]


def union_flag(p, w, h):
    blue, red = "#012169", "#c8102e"
    p.rect(0, 0, w, h, fill=blue)
    for rising in (False, True):
        p.polygon(diagonal_band(w, h, h * 0.1, rising), fill="#ffffff")
    for rising in (False, True):
        p.polygon(diagonal_band(w, h, h * 0.035, rising), fill=red)
    for colour, width in (("#ffffff", h / 3), (red, h / 5)):
        c = centred(h / 2, width)
        p.rect(0, c[0], w, c[1], fill=colour)
        c = centred(w / 2, width)
        p.rect(c[0], 0, c[1], h, fill=colour)


def flag_uk(p, w, h):
    union_flag(p, w, h)


def stripes(p, w, h, n, colour):
    """n stripes of alternating colour and white, colour first, edges on whole pixels."""
    p.rect(0, 0, w, h, fill="#ffffff")
    for i in range(0, n, 2):
        y0, y1 = round(h * i / n), round(h * (i + 1) / n)
        p.rect(0, y0, w, y1 - y0, fill=colour)


def flag_us(p, w, h):
    stripes(p, w, h, 13, "#b22234")
    cw, ch = round(w * 0.42), round(h * 7 / 13)
    p.rect(0, 0, cw, ch, fill="#3c3b6e")
    rows = 5
    for r in range(rows):
        cols = 5 if r % 2 == 0 else 4
        for c in range(cols):
            x = cw * (c + (1.0 if r % 2 == 0 else 1.5)) / 6.0
            y = ch * (r + 1) / (rows + 1)
            star(p, x, y, min(cw, ch) * 0.075)


def seven_star(p, cx, cy, r):
    star(p, cx, cy, r, n=7, ratio=0.45)


def flag_australia(p, w, h):
    p.rect(0, 0, w, h, fill="#012169")
    union_flag(p, w / 2, h / 2)
    seven_star(p, w * 0.25, h * 0.75, h * 0.15)
    seven_star(p, w * 0.75, h * 0.84, h * 0.085)
    seven_star(p, w * 0.615, h * 0.45, h * 0.085)
    seven_star(p, w * 0.75, h * 0.17, h * 0.085)
    seven_star(p, w * 0.875, h * 0.37, h * 0.085)
    star(p, w * 0.81, h * 0.55, h * 0.05)


# Our own stylised maple leaf: the right half from the top point to the stem, y downward, in units of its height.
LEAF_HALF = [(0, -0.50), (0.08, -0.34), (0.16, -0.39), (0.12, -0.16), (0.27, -0.30), (0.31, -0.22),
             (0.45, -0.25), (0.39, -0.12), (0.45, -0.08), (0.25, 0.07), (0.28, 0.15), (0.05, 0.10),
             (0.04, 0.34), (0, 0.34)]


def maple_leaf(p, cx, cy, size, fill):
    right = [(cx + x * size, cy + y * size) for x, y in LEAF_HALF]
    left = [(cx - x * size, cy + y * size) for x, y in reversed(LEAF_HALF)]
    p.polygon(right + left, fill=fill)


def flag_canada(p, w, h):
    red = "#d52b1e"
    p.rect(0, 0, w, h, fill="#ffffff")
    p.rect(0, 0, w / 4, h, fill=red)
    p.rect(w * 0.75, 0, w / 4, h, fill=red)
    maple_leaf(p, w / 2, h * 0.5, h * 0.82, red)


def flag_ireland(p, w, h):
    bands_v(p, w, h, ["#169b62", "#ffffff", "#ff883e"])


def flag_germany(p, w, h):
    bands_h(p, w, h, ["#000000", "#dd0000", "#ffce00"])


def flag_belgium(p, w, h):
    bands_v(p, w, h, ["#000000", "#fae042", "#ed2939"])


def flag_switzerland(p, w, h):
    p.rect(0, 0, w, h, fill="#da291c")
    ax, aw = centred(w / 2, h * 0.2)
    ay, ah = centred(h / 2, h * 0.2)
    lx, lw = centred(w / 2, h * 0.62)
    ly, lh = centred(h / 2, h * 0.62)
    p.rect(ax, ly, aw, lh, fill="#ffffff")
    p.rect(lx, ay, lw, ah, fill="#ffffff")


def flag_austria(p, w, h):
    bands_h(p, w, h, ["#ed2939", "#ffffff", "#ed2939"])


def flag_france(p, w, h):
    bands_v(p, w, h, ["#0055a4", "#ffffff", "#ef4135"])


def flag_italy(p, w, h):
    bands_v(p, w, h, ["#009246", "#ffffff", "#ce2b37"])


def flag_netherlands(p, w, h):
    bands_h(p, w, h, ["#ae1c28", "#ffffff", "#21468b"])


def flag_russia(p, w, h):
    bands_h(p, w, h, ["#ffffff", "#0039a6", "#d52b1e"])


def flag_spain(p, w, h):
    bands_h(p, w, h, ["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])


def flag_greece(p, w, h):
    blue = "#0d5eaf"
    stripes(p, w, h, 9, blue)
    row = [round(h * i / 9) for i in range(10)]
    side = row[5]
    p.rect(0, 0, side, side, fill=blue)
    p.rect(0, row[2], side, row[3] - row[2], fill="#ffffff")
    p.rect(row[2], 0, row[3] - row[2], side, fill="#ffffff")


def flag_cyprus(p, w, h):
    """White field with an emblem of our own: a copper island shape over two olive twigs."""
    p.rect(0, 0, w, h, fill="#ffffff")
    island = [(0.00, 0.62), (0.10, 0.40), (0.30, 0.33), (0.46, 0.40), (0.62, 0.30), (0.80, 0.14),
              (1.00, 0.00), (0.86, 0.24), (0.74, 0.42), (0.70, 0.62), (0.54, 0.84), (0.34, 0.90),
              (0.16, 0.84)]
    iw, ih = w * 0.52, h * 0.36
    ox, oy = w * 0.24, h * 0.14
    p.polygon([(ox + x * iw, oy + y * ih) for x, y in island], fill="#d57800")
    green = "#4e7d31"
    for side in (-1, 1):
        # A twig curving up and out from below the centre, with pairs of leaves along it.
        p0 = (w / 2 + side * w * 0.02, h * 0.84)
        pc = (w / 2 + side * w * 0.20, h * 0.86)
        p1 = (w / 2 + side * w * 0.30, h * 0.64)
        p.path(D("M", *p0, "Q", *pc, *p1), stroke=green, stroke_width=max(0.8, h * 0.025))
        for t in (0.35, 0.65, 0.95):
            bx = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * pc[0] + t * t * p1[0]
            by = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * pc[1] + t * t * p1[1]
            tx = 2 * (1 - t) * (pc[0] - p0[0]) + 2 * t * (p1[0] - pc[0])
            ty = 2 * (1 - t) * (pc[1] - p0[1]) + 2 * t * (p1[1] - pc[1])
            along = math.degrees(math.atan2(ty, tx))
            for spread in (-40, 40):
                a = along + spread
                lx, ly = arc_point(bx, by, h * 0.06, a)
                with p.translated(lx, ly, rotate=a):
                    p.ellipse(0, 0, h * 0.07, h * 0.03, fill=green)


FLAGS = {0: flag_uk, 1: flag_us, 2: flag_australia, 3: flag_canada, 4: flag_ireland, 5: flag_germany,
         6: flag_belgium, 7: flag_switzerland, 8: flag_austria, 9: flag_france, 11: flag_italy,
         12: flag_netherlands, 14: flag_russia, 15: flag_spain, 16: flag_greece, 17: flag_cyprus}

# Types 10 and 13 have no picture of their own: 10 shows type 7's, 13 shows type 6's.
SAME_PICTURE = {10: 7, 13: 6}

LIST_PICTURE_IDS = {0: 18800, 1: 18810, 2: 18830, 3: 18820, 4: 18840, 5: 18750, 6: 18760, 7: 18773, 8: 18790,
                    9: 18850, 11: 18870, 12: 18883, 14: 18900, 15: 18910, 16: 18920, 17: 18930}

LANGUAGE_CODES = {0: "EN", 1: "EN", 2: "EN", 3: "EN", 4: "EN", 5: "DE", 6: "DE", 7: "DE", 8: "DE", 9: "FR",
                  10: "FR", 11: "IT", 12: "NL", 13: "NL", 14: "RU", 15: "ES", 16: "EL", 17: "EL"}


def flag_picture(name, t, w, h):
    p = Picture(name, w, h)
    FLAGS[t](p, w, h)
    p.rect(0.5, 0.5, w - 1, h - 1, stroke="#333333", stroke_width=1)
    return p


def type_button(t):
    return flag_picture(f"type{t}", t, 64, 40)


def type_list_picture(t):
    """The flag with the language code in a corner; a picture shared by two types names both languages."""
    p = flag_picture(str(LIST_PICTURE_IDS[t]), t, 60, 40)
    sharers = [t] + [k for k, v in SAME_PICTURE.items() if v == t]
    codes = []
    for k in sharers:
        if LANGUAGE_CODES[k] not in codes:
            codes.append(LANGUAGE_CODES[k])
    label = "/".join(codes)
    size = 8 if len(codes) == 1 else 7
    bw = 19 if len(codes) == 1 else round(4 + len(label) * size * 0.68)
    bh = 12
    # A tab in the corner that shares the flag's own border.
    x, y = 60 - bw, 40 - bh
    p.rect(x + 0.5, y + 0.5, bw - 1, bh - 1, fill="#ffffff", stroke="#333333", stroke_width=1)
    p.el("text", text=label, x=x + bw / 2 + 0.5, y=y + bh - 3, font_family=FONT, font_size=size, font_weight="bold",
         text_anchor="middle", fill="#1a1a1a")
    return p


# ---- shared small drawings ---------------------------------------------------------------------------------------
# Drawn in a 24 × 24 space; the larger icons use them through a scaling group.

BLUE, GREEN, RED, ORANGE, YELLOW, TEAL, PURPLE = "#1e88e5", "#43a047", "#e53935", "#fb8c00", "#fdd835", \
    "#00897b", "#8e24aa"
PAPER, SKY, GREY = "#ffffff", "#bbdefb", "#90a4ae"


def badge(p, cx, cy, r, fill, label=None, size=None, fg="#ffffff"):
    p.circle(cx, cy, r, fill=fill, stroke=INK, stroke_width=1)
    if label:
        p.text(cx, cy, label, size or r * 1.45, fill=fg)


def speaker(p, x, y, s, fill, waves=3, wave_colour=INK):
    """A loudspeaker in the box (x, y, s, s), sound waves to its right."""
    p.rect(x + 0.08 * s, y + 0.36 * s, 0.18 * s, 0.28 * s, fill=fill, stroke=INK, stroke_width=1,
           stroke_linejoin="round")
    p.polygon([(x + 0.26 * s, y + 0.36 * s), (x + 0.5 * s, y + 0.14 * s), (x + 0.5 * s, y + 0.86 * s),
               (x + 0.26 * s, y + 0.64 * s)], fill=fill, stroke=INK, stroke_width=1, stroke_linejoin="round")
    for i in range(waves):
        r = (0.16 + 0.14 * i) * s
        p.path(arc(x + 0.5 * s, y + 0.5 * s, r, -45, 45), stroke=wave_colour, stroke_width=max(1.5, 0.07 * s),
               stroke_linecap="round")


def open_book(p, fill=BLUE):
    """An open book across the 24 × 24 box."""
    p.path(D("M", 1.5, 6, "V", 20.5, "H", 22.5, "V", 6), fill=fill, stroke=INK, stroke_width=1,
           stroke_linejoin="round")
    for side in (-1, 1):
        outer = 12 + side * 9.5
        p.path(D("M", 12, 7, "Q", 12 + side * 4.5, 4, outer, 5, "V", 18.5, "Q", 12 + side * 4.5, 17, 12, 19.5, "Z"),
               fill=PAPER, stroke=INK, stroke_width=1, stroke_linejoin="round")
        for k in range(3):
            y = 9 + 3 * k
            p.line(12 + side * 2.5, y, 12 + side * 7.5, y - 0.6, stroke=GREY, stroke_width=1)


def list_lines(p, colours=(BLUE, GREEN, ORANGE)):
    for k, c in enumerate(colours):
        y = 5 + 7 * k
        p.rect(2.5, y - 2.5, 5, 5, fill=c, stroke=INK, stroke_width=1)
        p.rect(10, y - 1, 12, 2, fill=INK)


def microphone(p, fill=GREY):
    p.rect(8.5, 1.5, 7, 12, rx=3.5, fill=fill, stroke=INK, stroke_width=1)
    for y in (5, 7.5, 10):
        p.line(9, y, 15, y, stroke=INK, stroke_width=0.7)
    p.path(arc(12, 9.5, 6, 0, 180), stroke=INK, stroke_width=1.5, stroke_linecap="round")
    p.line(12, 15.5, 12, 20.5, stroke=INK, stroke_width=1.5)
    p.line(7.5, 21, 16.5, 21, stroke=INK, stroke_width=2, stroke_linecap="round")


def headphones(p, fill=PURPLE):
    p.path(D("M", 4, 15, "V", 12, "A", 8, 8, 0, 0, 1, 20, 12, "V", 15), stroke=INK, stroke_width=2.2,
           stroke_linecap="round")
    p.rect(2.5, 12.5, 5, 9, rx=2, fill=fill, stroke=INK, stroke_width=1)
    p.rect(16.5, 12.5, 5, 9, rx=2, fill=fill, stroke=INK, stroke_width=1)


def landscape(p, x, y, w, h):
    """A framed little picture: sky, sun, hill."""
    p.rect(x + 0.5, y + 0.5, w - 1, h - 1, fill=SKY)
    p.circle(x + w * 0.7, y + h * 0.32, h * 0.16, fill=YELLOW)
    p.polygon([(x + 1, y + h - 1), (x + w * 0.38, y + h * 0.35), (x + w * 0.7, y + h - 1)], fill=GREEN)
    p.polygon([(x + w * 0.45, y + h - 1), (x + w * 0.72, y + h * 0.55), (x + w - 1, y + h - 1)], fill="#2e7d32")
    p.rect(x + 0.5, y + 0.5, w - 1, h - 1, stroke=INK, stroke_width=1)


def picture_question(p):
    landscape(p, 1, 3, 18, 15)
    badge(p, 18, 17.5, 5.5, ORANGE, "?", 9)


def word_arrow(p):
    p.text(5.5, 8, "A", 11, fill=BLUE)
    p.text(18.5, 16.5, "B", 11, fill=RED)
    p.path(D("M", 4, 14, "Q", 4, 20, 11, 20), stroke=INK, stroke_width=1.5, stroke_linecap="round")
    p.polygon([(10.5, 17), (14, 20), (10.5, 23)], fill=INK)


def check_mark(p, x, y, s, colour=GREEN, width=None):
    p.polyline([(x, y + 0.5 * s), (x + 0.35 * s, y + 0.85 * s), (x + s, y)], stroke=colour,
               stroke_width=width or max(1.6, s * 0.22), stroke_linecap="round", stroke_linejoin="round")


def check_list(p):
    p.rect(3.5, 3.5, 17, 19, rx=1.5, fill=PAPER, stroke=INK, stroke_width=1)
    p.rect(8.5, 1.5, 7, 4, rx=1, fill=GREY, stroke=INK, stroke_width=1)
    for k in range(3):
        y = 8 + 5 * k
        check_mark(p, 5.5, y - 1.5, 4, width=1.6)
        p.rect(11, y - 0.5, 7, 1.5, fill=INK)


def bar_chart(p, compact=False):
    heights = (7, 12, 9, 15) if not compact else (7, 12, 9)
    colours = (BLUE, GREEN, ORANGE, PURPLE)
    for k, hgt in enumerate(heights):
        x = 4.5 + 4.5 * k
        p.rect(x, 20.5 - hgt, 3.5, hgt, fill=colours[k], stroke=INK, stroke_width=1)
    p.polyline([(2, 2.5), (2, 21), (22, 21)], stroke=INK, stroke_width=1.5)


def bar_chart_with(p, mark):
    bar_chart(p, compact=True)
    p.rect(13.5, 12.5, 10, 10, rx=2, fill=PAPER, stroke=INK, stroke_width=1)
    if mark == "picture":
        p.rect(15, 14, 7, 7, fill=SKY)
        p.polygon([(15, 21), (18, 16.5), (22, 21)], fill=GREEN)
        p.circle(20, 15.8, 1.1, fill=ORANGE)
    elif mark == "A":
        p.text(18.5, 17.5, "A", 8.5, fill=BLUE)
    else:
        check_mark(p, 15.3, 15, 6.4, width=1.8)


def grid_with(p, label, colour):
    for x, y in ((2.5, 2.5), (12.5, 2.5), (2.5, 12.5)):
        p.rect(x, y, 8, 8, rx=1.5, fill="#64b5f6", stroke=INK, stroke_width=1)
    badge(p, 17, 17, 6.2, colour, label, 10)


def mirror(points, direction):
    """Points drawn for the left-pointing form, mirrored in the 24-pixel box for direction > 0."""
    return points if direction < 0 else [(24 - x, y) for x, y in points]


def nav_arrow(p, direction):
    left = [(2.5, 12), (11, 3.5), (11, 8.5), (21.5, 8.5), (21.5, 15.5), (11, 15.5), (11, 20.5)]
    p.polygon(mirror(left, direction), fill=GREEN, stroke=INK, stroke_width=1, stroke_linejoin="round")


def nav_unit(p, direction):
    bar = [(2.5, 4.5), (5.5, 4.5), (5.5, 19.5), (2.5, 19.5)]
    p.polygon(mirror(bar, direction), fill=GREEN, stroke=INK, stroke_width=1)
    for x0 in (6, 13.5):
        tri = [(x0, 12), (x0 + 8, 4.5), (x0 + 8, 19.5)]
        p.polygon(mirror(tri, direction), fill=GREEN, stroke=INK, stroke_width=1, stroke_linejoin="round")


def fast_step(p, direction):
    for x0 in (2, 11.5):
        tri = [(x0, 12), (x0 + 10, 4.5), (x0 + 10, 19.5)]
        p.polygon(mirror(tri, direction), fill=BLUE, stroke=INK, stroke_width=1, stroke_linejoin="round")


def clock_face(p, cx, cy, r, fill=PAPER, hands=True):
    p.circle(cx, cy, r, fill=fill, stroke=INK, stroke_width=1.2)
    if hands:
        p.polyline([(cx, cy - r * 0.65), (cx, cy), (cx + r * 0.5, cy + r * 0.2)], stroke=INK,
                   stroke_width=max(1.1, r * 0.16), stroke_linecap="round", stroke_linejoin="round")


def timed_step(p, direction):
    small = [(1.5, 8), (7.5, 2.5), (7.5, 5.5), (14.5, 5.5), (14.5, 10.5), (7.5, 10.5), (7.5, 13.5)]
    p.polygon(mirror(small, direction), fill=BLUE, stroke=INK, stroke_width=1, stroke_linejoin="round")
    clock_face(p, 12 - direction * 3.5, 15.5, 7)


def stop_square(p):
    p.rect(5.5, 5.5, 13, 13, rx=1.5, fill=RED, stroke=INK, stroke_width=1)


def magnifier(p, label):
    p.line(15.5, 15.5, 21.5, 21.5, stroke=INK, stroke_width=3.5, stroke_linecap="round")
    p.circle(10, 10, 8.2, fill=PAPER, stroke=INK, stroke_width=1.6)
    p.text(10.2, 10, label, 8 if len(label) < 3 else 6.6, fill=BLUE)


def second_lines(p):
    p.rect(2, 4, 20, 2, fill=INK)
    p.rect(2, 9, 16, 2, fill=INK)
    p.rect(2, 15, 9, 2, fill=TEAL)
    badge(p, 17.5, 17.5, 5.8, TEAL, "2", 9)


def text_block(p):
    p.rect(2.5, 2.5, 19, 19, rx=1.5, fill=PAPER, stroke=INK, stroke_width=1)
    for k, w in enumerate((13, 11, 13, 8)):
        p.rect(5.5, 6 + 3.5 * k, w, 1.6, fill=BLUE if k == 0 else INK)


def font_a(p):
    p.el("text", text="A", x=12, y=17, font_family=FONT, font_size=17, font_weight="bold", text_anchor="middle",
         fill=INK)
    p.rect(2.5, 19, 19, 3.5, fill=RED, stroke=INK, stroke_width=1)


def sliders(p):
    for y, x, c in ((5, 8, BLUE), (12, 16, ORANGE), (19, 11, GREEN)):
        p.line(2.5, y, 21.5, y, stroke=INK, stroke_width=1.5, stroke_linecap="round")
        p.rect(x - 2.5, y - 3.5, 5, 7, rx=1.5, fill=c, stroke=INK, stroke_width=1)


def gear(p, cx=12, cy=12, r_out=10.5, r_in=7.8, teeth=8, fill=GREY, hole=3.2):
    points = []
    for i in range(teeth):
        a0 = 360.0 * i / teeth
        for da, r in ((-13, r_in), (-8, r_out), (8, r_out), (13, r_in)):
            points.append(arc_point(cx, cy, r, a0 + da))
    p.polygon(points, fill=fill, stroke=INK, stroke_width=1, stroke_linejoin="round")
    p.circle(cx, cy, hole, fill=PAPER, stroke=INK, stroke_width=1)


def person_bust(p, cx, base, s, shirt, skin="#f1c27d", outline=True):
    kw = {"stroke": INK, "stroke_width": 1} if outline else {}
    p.path(D("M", cx - 0.42 * s, base, "V", base - 0.22 * s, "Q", cx - 0.42 * s, base - 0.5 * s, cx,
             base - 0.5 * s, "Q", cx + 0.42 * s, base - 0.5 * s, cx + 0.42 * s, base - 0.22 * s, "V", base, "Z"),
           fill=shirt, **kw)
    p.circle(cx, base - 0.72 * s, 0.24 * s, fill=skin, **kw)


def folder_person(p):
    p.path(D("M", 1.5, 5.5, "H", 8, "L", 10, 7.5, "H", 20.5, "V", 19.5, "H", 1.5, "Z"), fill="#fbc02d", stroke=INK,
           stroke_width=1, stroke_linejoin="round")
    p.rect(1.5, 9.5, 19, 10, fill="#fdd835", stroke=INK, stroke_width=1)
    p.circle(17.5, 17.5, 6, fill=PAPER, stroke=INK, stroke_width=1)
    person_bust(p, 17.5, 22.2, 9, BLUE, outline=False)
    p.circle(17.5, 17.5, 6, stroke=INK, stroke_width=1)


def clock_reset(p):
    clock_face(p, 12.5, 13, 6.8)
    p.path(arc(12.5, 13, 9.8, -60, 185), stroke=RED, stroke_width=2, stroke_linecap="butt")
    arc_arrow_head(p, 12.5, 13, 9.8, 185, 3.6, RED)


def book_question(p):
    p.rect(4.5, 2.5, 15, 19, rx=1.5, fill=BLUE, stroke=INK, stroke_width=1)
    p.rect(4.5, 2.5, 3, 19, fill="#1565c0", stroke=INK, stroke_width=1)
    p.rect(6, 20, 13.5, 2, fill=PAPER, stroke=INK, stroke_width=0.8)
    p.text(13.5, 11, "?", 12, fill=PAPER)


def circle_letter(p, letter, fill):
    p.circle(12, 12, 10, fill=fill, stroke=INK, stroke_width=1)
    p.text(12, 12, letter, 14, fill=PAPER)


def bubble_letter(p):
    p.path(D("M", 3.5, 2.5, "H", 20.5, "Q", 22.5, 2.5, 22.5, 4.5, "V", 14.5, "Q", 22.5, 16.5, 20.5, 16.5, "H", 10,
             "L", 4.5, 21.5, "V", 16.5, "H", 3.5, "Q", 1.5, 16.5, 1.5, 14.5, "V", 4.5, "Q", 1.5, 2.5, 3.5, 2.5, "Z"),
           fill=TEAL, stroke=INK, stroke_width=1, stroke_linejoin="round")
    p.text(12, 9.5, "i", 11, fill=PAPER)


def printer(p):
    p.rect(6.5, 2.5, 11, 7, fill=PAPER, stroke=INK, stroke_width=1)
    p.rect(2.5, 8.5, 19, 9, rx=2, fill=GREY, stroke=INK, stroke_width=1)
    p.rect(6.5, 14.5, 11, 7, fill=PAPER, stroke=INK, stroke_width=1)
    p.line(8.5, 17.5, 15.5, 17.5, stroke=GREY, stroke_width=1)
    p.line(8.5, 19.5, 13.5, 19.5, stroke=GREY, stroke_width=1)
    p.circle(18.5, 11.5, 1.1, fill="#66bb6a")


def eye(p):
    p.path(D("M", 1.5, 12, "Q", 12, 1.5, 22.5, 12, "Q", 12, 22.5, 1.5, 12, "Z"), fill=PAPER, stroke=INK,
           stroke_width=1.2, stroke_linejoin="round")
    p.circle(12, 12, 4.5, fill=BLUE, stroke=INK, stroke_width=1)
    p.circle(12, 12, 2, fill=INK)
    p.circle(13.4, 10.6, 1, fill=PAPER)


def play_start(p):
    p.circle(12, 12, 10, fill=GREEN, stroke=INK, stroke_width=1)
    p.polygon([(9, 6.5), (18, 12), (9, 17.5)], fill=PAPER, stroke=INK, stroke_width=0.8, stroke_linejoin="round")


def waveform(p, x, y, h, colour="#2e7d32"):
    """Bars one pixel wide on whole pixels, two pixels apart, centred on y + h / 2."""
    levels = (0.3, 0.7, 1.0, 0.55, 0.85, 0.4, 0.65)
    for k, v in enumerate(levels):
        bh = 2 * max(1, round(h * v / 2))
        p.rect(x + 2 * k, y + (h - bh) / 2, 1, bh, fill=colour)


def scaled_icon(name, size, draw):
    p = Picture(name, size, size)
    with p.group(transform=f"scale({num(size / 24)})"):
        draw(p)
    return p


# ---- tool-bar pictures (24 × 24) ---------------------------------------------------------------------------------

TOOLBAR = {
    1400: lambda p: grid_with(p, "1", ORANGE),
    1490: lambda p: grid_with(p, "2", GREEN),
    1410: open_book,
    1420: list_lines,
    1430: microphone,
    1450: headphones,
    1470: picture_question,
    1480: word_arrow,
    1460: check_list,
    1475: lambda p: bar_chart_with(p, "picture"),
    1485: lambda p: bar_chart_with(p, "A"),
    1465: lambda p: bar_chart_with(p, "check"),
    32783: lambda p: nav_unit(p, -1),
    32781: lambda p: nav_arrow(p, -1),
    32780: lambda p: nav_arrow(p, 1),
    32782: lambda p: nav_unit(p, 1),
    32789: lambda p: speaker(p, 0, 0, 24, BLUE),
    32790: lambda p: fast_step(p, -1),
    32791: lambda p: timed_step(p, -1),
    32792: stop_square,
    32793: lambda p: timed_step(p, 1),
    32794: lambda p: fast_step(p, 1),
    32795: lambda p: magnifier(p, "50"),
    32796: lambda p: magnifier(p, "100"),
    32797: lambda p: magnifier(p, "200"),
    32798: lambda p: magnifier(p, "300"),
    32799: second_lines,
    32800: text_block,
    32785: font_a,
    32786: sliders,
    32771: lambda p: gear(p),
    32772: folder_person,
    32774: clock_reset,
    32784: book_question,
    57666: lambda p: circle_letter(p, "?", BLUE),
    32773: lambda p: circle_letter(p, "i", TEAL),
    57664: bubble_letter,
    57607: printer,
    32810: eye,
    32811: play_start,
}


def toolbar_pictures():
    pictures = []
    for cmd, draw in TOOLBAR.items():
        p = Picture(f"tb{cmd}", 24, 24)
        draw(p)
        pictures.append(p)
    return pictures


# ---- child-window icons (32 × 32) and the application icon -------------------------------------------------------


def button_grid(p):
    colours = (BLUE, GREEN, ORANGE, PURPLE, RED, TEAL, YELLOW, "#64b5f6", "#ec407a")
    for k, c in enumerate(colours):
        x, y = 1.5 + 10 * (k % 3), 1.5 + 10 * (k // 3)
        p.rect(x, y, 9, 9, rx=2, fill=c, stroke=INK, stroke_width=1)


def mic_wave(p):
    with p.translated(-2, 4, scale=0.95):
        microphone(p)
    waveform(p, 18, 7, 14)


def words_arrows(p):
    p.rect(1.5, 2.5, 18, 10, rx=2, fill="#e3f2fd", stroke=INK, stroke_width=1)
    p.text(10.5, 7.5, "abc", 8, fill=BLUE)
    p.rect(12.5, 19.5, 18, 10, rx=2, fill="#fce4ec", stroke=INK, stroke_width=1)
    p.text(21.5, 24.5, "xyz", 8, fill=RED)
    p.path(D("M", 24, 4, "Q", 30, 5, 29, 15), stroke=INK, stroke_width=1.5, stroke_linecap="round")
    p.polygon([(26, 13.5), (29, 18), (31.5, 13)], fill=INK)
    p.path(D("M", 8, 28, "Q", 2, 27, 3, 17), stroke=INK, stroke_width=1.5, stroke_linecap="round")
    p.polygon([(0.5, 19), (3, 14), (6, 18.5)], fill=INK)


def film_frame(p):
    p.rect(2.5, 4.5, 27, 23, rx=1.5, fill="#37474f", stroke=INK, stroke_width=1)
    for k in range(6):
        x = 4 + 4.3 * k
        p.rect(x, 6, 2.6, 2.2, rx=0.5, fill=PAPER)
        p.rect(x, 23.8, 2.6, 2.2, rx=0.5, fill=PAPER)
    landscape(p, 5, 10, 22, 12)


CHILD_ICONS = {
    1540: button_grid,
    10010: lambda p: open_book(p),
    10030: mic_wave,
    10050: list_lines,
    10060: lambda p: bar_chart(p),
    12002: check_list,
    13007: headphones,
    13011: picture_question,
    13012: words_arrows,
    13008: film_frame,
}

# Icons drawn in the 32 × 32 space directly; the rest are the 24 × 24 drawings scaled up.
NATIVE_32 = {1540, 10030, 13012, 13008}


def child_icons():
    pictures = []
    for rid, draw in CHILD_ICONS.items():
        if rid in NATIVE_32:
            p = Picture(str(rid), 32, 32)
            draw(p)
        else:
            p = scaled_icon(str(rid), 32, draw)
        pictures.append(p)
    return pictures


def app_icon():
    p = Picture("1600", 64, 64)
    fill = p.gradient([(0, "#42a5f5"), (1, "#1565c0")], 0, 4, 0, 50)
    p.path(D("M", 10, 4.5, "H", 54, "Q", 60.5, 4.5, 60.5, 11, "V", 40, "Q", 60.5, 46.5, 54, 46.5, "H", 26, "L", 12,
             60, "V", 46.5, "H", 10, "Q", 3.5, 46.5, 3.5, 40, "V", 11, "Q", 3.5, 4.5, 10, 4.5, "Z"),
           fill=fill, stroke="#0d3c78", stroke_width=1.5, stroke_linejoin="round")
    with p.translated(8, 4, scale=2.0):
        # the book, white pages on an orange cover
        p.path(D("M", 1.5, 7, "V", 19.5, "H", 22.5, "V", 7), fill=ORANGE, stroke=INK, stroke_width=0.75,
               stroke_linejoin="round")
        for side in (-1, 1):
            outer = 12 + side * 9.5
            p.path(D("M", 12, 7.5, "Q", 12 + side * 4.5, 5, outer, 6, "V", 18, "Q", 12 + side * 4.5, 16.5, 12, 19,
                     "Z"), fill=PAPER, stroke=INK, stroke_width=0.75, stroke_linejoin="round")
            for k in range(3):
                y = 9.5 + 2.7 * k
                p.line(12 + side * 2.5, y, 12 + side * 7.5, y - 0.6, stroke="#90caf9", stroke_width=0.9)
    return p


def light_bulb():
    p = Picture("103", 64, 64)
    for a in range(-150, -20, 26):
        x1, y1 = arc_point(32, 25, 22, a)
        x2, y2 = arc_point(32, 25, 29, a)
        p.line(x1, y1, x2, y2, stroke=ORANGE, stroke_width=3, stroke_linecap="round")
    glass = p.gradient([(0, "#fffde7"), (0.6, "#ffee58"), (1, "#fbc02d")], 26, 14, 40, 42)
    p.path(D("M", 24, 43, "Q", 24, 37, 19.5, 32, "A", 16, 16, 0, 1, 1, 44.5, 32, "Q", 40, 37, 40, 43, "Z"),
           fill=glass, stroke="#8d6e00", stroke_width=1.6, stroke_linejoin="round")
    p.polyline([(27, 42), (27, 31), (29.5, 27), (32, 31), (34.5, 27), (37, 31), (37, 42)], stroke="#e65100",
               stroke_width=1.4, stroke_linejoin="round")
    p.path(arc(32, 25, 11, 200, 250), stroke="#ffffff", stroke_width=2.5, stroke_linecap="round")
    for k in range(3):
        p.rect(23.5, 43.5 + 4.5 * k, 17, 4, rx=2, fill="#b0bec5" if k % 2 == 0 else "#90a4ae", stroke="#455a64",
               stroke_width=1)
    p.path(D("M", 27, 57, "H", 37, "Q", 35, 61.5, 32, 61.5, "Q", 29, 61.5, 27, 57, "Z"), fill="#546e7a",
           stroke="#37474f", stroke_width=1)
    return p


# ---- course page marks (40 × 40) ---------------------------------------------------------------------------------


def second_text_mark():
    p = Picture("701", 40, 40)
    p.path(D("M", 7, 9.5, "H", 25, "L", 36.5, 20, "L", 25, 30.5, "H", 7, "Q", 3.5, 30.5, 3.5, 27, "V", 13, "Q", 3.5,
             9.5, 7, 9.5, "Z"), fill=TEAL, stroke="#004d40", stroke_width=1.2, stroke_linejoin="round")
    p.circle(28, 20, 2, fill=PAPER, stroke="#004d40", stroke_width=1)
    p.text(15, 20, "2", 16, fill=PAPER)
    return p


def recording_icon(name, letter, fill):
    p = Picture(name, 40, 40)
    speaker(p, -1, 0, 34, fill, wave_colour=shade(fill, 0.75))
    p.circle(31.5, 31, 8, fill=PAPER, stroke=fill, stroke_width=2)
    p.text(31.5, 31, letter, 11, fill=fill)
    return p


# ---- quiz buttons (80 × 80 moods, 64 × 64 wrong-answer buttons) --------------------------------------------------


def button_face(p, pressed=False):
    """A rounded button face over the whole picture; pressed looks pushed in: darker, shadow at the top left."""
    s = p.w
    top, bottom = ("#c5cfda", "#aebccb") if pressed else ("#f7f9fb", "#dde4ec")
    fill = p.gradient([(0, top), (1, bottom)], 0, 0, 0, s)
    p.rect(1, 1, s - 2, s - 2, rx=s * 0.14, fill=fill, stroke="#6b7b8c", stroke_width=1.5)
    r = s * 0.14
    if pressed:
        p.path(D("M", 2.5, s - r, "V", r + 1.5, "Q", 2.5, 2.5, r + 1.5, 2.5, "H", s - r), stroke="#8795a5",
               stroke_width=2.5, stroke_linecap="round")
    else:
        p.path(D("M", 2.8, s - r, "V", r + 1.8, "Q", 2.8, 2.8, r + 1.8, 2.8, "H", s - r), stroke="#ffffff",
               stroke_width=1.5, stroke_linecap="round")


def mood(level):
    p = Picture(f"mood{level}", 80, 80)
    pressed = level == 4
    button_face(p, pressed)
    off = 1.5 if pressed else 0
    with p.translated(off, off):
        faces = {1: "#ffe082", 2: "#ffd54f", 3: "#ffca28", 4: "#ffc107"}
        face = p.gradient([(0, shade(faces[level], 1.25)), (1, faces[level])], 0, 14, 0, 66)
        p.circle(40, 40, 26, fill=face, stroke="#b28704", stroke_width=2)
        if level == 4:
            for x in (30, 50):
                p.path(D("M", x - 5, 35, "Q", x, 28, x + 5, 35), stroke=INK, stroke_width=2.6, stroke_linecap="round")
            p.ellipse(25, 44, 4, 2.6, fill="#ff8a65", opacity=0.7)
            p.ellipse(55, 44, 4, 2.6, fill="#ff8a65", opacity=0.7)
            p.path(D("M", 27, 45, "H", 53, "Q", 52, 59, 40, 59, "Q", 28, 59, 27, 45, "Z"), fill="#6d1b1b",
                   stroke=INK, stroke_width=1.8, stroke_linejoin="round")
            p.path(D("M", 33, 55.5, "Q", 40, 51, 47, 55.5, "Q", 44, 58.3, 40, 58.3, "Q", 36, 58.3, 33, 55.5, "Z"),
                   fill="#ef5350")
        else:
            for x in (31, 49):
                p.ellipse(x, 34, 3.2, 4.2, fill=INK)
                p.circle(x + 1, 32.5, 1.1, fill=PAPER)
            if level == 1:
                p.path(D("M", 24.5, 27, "L", 34.5, 24), stroke=INK, stroke_width=2, stroke_linecap="round")
                p.path(D("M", 55.5, 27, "L", 45.5, 24), stroke=INK, stroke_width=2, stroke_linecap="round")
                p.path(D("M", 29, 54, "Q", 40, 44, 51, 54), stroke=INK, stroke_width=3, stroke_linecap="round")
                p.path(D("M", 53, 40, "Q", 55.5, 45, 53, 47, "Q", 50.5, 45, 53, 40, "Z"), fill="#64b5f6")
            elif level == 2:
                p.line(30, 51, 50, 51, stroke=INK, stroke_width=3, stroke_linecap="round")
            else:
                p.path(D("M", 27, 46, "Q", 40, 60, 53, 46), stroke=INK, stroke_width=3, stroke_linecap="round")
    return p


def wrong_listen():
    p = Picture("wrong1", 64, 64)
    button_face(p)
    speaker(p, 6, 10, 38, BLUE)
    # the round arrow of "once more"
    p.path(arc(47, 46, 8.5, -80, 185), stroke=ORANGE, stroke_width=3)
    arc_arrow_head(p, 47, 46, 8.5, 185, 5, ORANGE)
    return p


def wrong_understood():
    p = Picture("wrong2", 64, 64)
    button_face(p)
    with p.translated(32, 33, rotate=-6):
        p.rect(-17, -21, 34, 42, rx=3, fill=PAPER, stroke=INK, stroke_width=1.5)
        for k in range(3):
            p.rect(-11, -14 + 5 * k, 22 - 6 * (k % 2), 2, fill="#b0bec5")
    check_mark(p, 22, 30, 22, width=6)
    return p


def small_pictures():
    pictures = [app_icon(), light_bulb(), second_text_mark(), recording_icon("703", "A", "#1565c0"),
                recording_icon("704", "B", "#d84315")]
    pictures += [mood(k) for k in range(1, 5)]
    pictures += [wrong_listen(), wrong_understood()]
    return pictures + child_icons() + toolbar_pictures()


# ---- unit menu buttons (120 × 90) --------------------------------------------------------------------------------
# One little scene per unit, the unit's number in a badge at the top left. The scenes keep clear of the badge.

O = {"stroke": INK, "stroke_width": 1.2, "stroke_linejoin": "round"}
SKIN = ("#f1c27d", "#e0ac69", "#c68642", "#8d5524")


def outlined(p, shapes, fill):
    """Several shapes that read as one: all outlines first, then all fills over them."""
    for kind, args, *extra in shapes:
        getattr(p, kind)(*args, fill=fill, **O, **(extra[0] if extra else {}))
    for kind, args, *extra in shapes:
        getattr(p, kind)(*args, fill=fill, **(extra[0] if extra else {}))


def thick_line(p, x1, y1, x2, y2, width, colour):
    p.line(x1, y1, x2, y2, stroke=INK, stroke_width=width + 2.4, stroke_linecap="round")
    p.line(x1, y1, x2, y2, stroke=colour, stroke_width=width, stroke_linecap="round")


def face(p, cx, cy, r):
    for side in (-1, 1):
        p.circle(cx + side * 0.36 * r, cy - 0.05 * r, max(1.0, 0.11 * r), fill=INK)
    p.path(D("M", cx - 0.38 * r, cy + 0.32 * r, "Q", cx, cy + 0.72 * r, cx + 0.38 * r, cy + 0.32 * r), stroke=INK,
           stroke_width=max(1.0, 0.09 * r), stroke_linecap="round")


def hair(p, cx, cy, r, colour, style):
    if style == "long":
        p.path(D("M", cx - 1.08 * r, cy + 1.0 * r, "V", cy - 0.1 * r, "A", 1.08 * r, 1.08 * r, 0, 0, 1,
                 cx + 1.08 * r, cy - 0.1 * r, "V", cy + 1.0 * r, "H", cx + 0.78 * r, "V", cy - 0.2 * r, "Q", cx,
                 cy - 0.65 * r, cx - 0.78 * r, cy - 0.2 * r, "V", cy + 1.0 * r, "Z"), fill=colour, **O)
    else:
        p.path(D("M", cx - 1.04 * r, cy - 0.05 * r, "A", 1.04 * r, 1.04 * r, 0, 0, 1, cx + 1.04 * r, cy - 0.05 * r,
                 "Q", cx + 0.3 * r, cy - 0.75 * r, cx - 1.04 * r, cy - 0.05 * r, "Z"), fill=colour, **O)


def person(p, cx, base, s, shirt, skin, hair_colour, style="short"):
    """A person seen from the chest up, standing on base, s high."""
    p.path(D("M", cx - 0.42 * s, base + 2, "V", base - 0.22 * s, "Q", cx - 0.42 * s, base - 0.5 * s, cx,
             base - 0.5 * s, "Q", cx + 0.42 * s, base - 0.5 * s, cx + 0.42 * s, base - 0.22 * s, "V", base + 2, "Z"),
           fill=shirt, **O)
    cy, r = base - 0.72 * s, 0.24 * s
    p.circle(cx, cy, r, fill=skin, **O)
    face(p, cx, cy + 0.05 * r, r)
    hair(p, cx, cy, r, hair_colour, style)


def heart(p, cx, cy, s, fill=RED):
    p.path(D("M", cx, cy + 0.45 * s, "C", cx - 0.9 * s, cy - 0.1 * s, cx - 0.45 * s, cy - 0.75 * s, cx,
             cy - 0.3 * s, "C", cx + 0.45 * s, cy - 0.75 * s, cx + 0.9 * s, cy - 0.1 * s, cx, cy + 0.45 * s, "Z"),
           fill=fill, **O)


def bubble(p, x, y, w, h, tail, text, size, colour):
    tx, ty = tail
    p.path(D("M", x + 5, y, "H", x + w - 5, "Q", x + w, y, x + w, y + 5, "V", y + h - 5, "Q", x + w, y + h,
             x + w - 5, y + h, "H", tx + 9, "L", tx, ty, "L", tx + 3, y + h, "H", x + 5, "Q", x, y + h, x, y + h - 5,
             "V", y + 5, "Q", x, y, x + 5, y, "Z"), fill=PAPER, **O)
    p.text(x + w / 2, y + h / 2, text, size, fill=colour)


def ground(p, y, colour):
    p.rect(0, y, 120, 90 - y, fill=colour)
    p.line(0, y + 0.5, 120, y + 0.5, stroke=shade(colour, 0.8), stroke_width=1)


def scene_greetings(p, bg):
    ground(p, 78, "#c5e1a5")
    person(p, 36, 90, 52, ORANGE, SKIN[0], "#6d4c41")
    thick_line(p, 53, 73, 61, 52, 6, ORANGE)
    p.circle(62, 48, 4.5, fill=SKIN[0], **O)
    for k in range(2):
        p.path(arc(62, 48, 8 + 3.5 * k, -80, -20), stroke=INK, stroke_width=1.2, stroke_linecap="round")
    person(p, 92, 90, 50, TEAL, SKIN[2], "#212121", "long")
    bubble(p, 56, 6, 58, 24, (72, 38), "¡Hola!", 12, "#1565c0")


def toy_block(p, x, y, s, colour, label):
    p.rect(x, y, s, s, rx=3, fill=colour, **O)
    p.rect(x + 3, y + 3, s - 6, s - 6, rx=2, stroke=shade(colour, 1.45), stroke_width=1.5)
    p.text(x + s / 2, y + s / 2, label, s * 0.62, fill=PAPER)


def scene_numbers(p, bg):
    ground(p, 84, "#ffcc80")
    for k, (c, label) in enumerate(((RED, "1"), (BLUE, "2"), (GREEN, "3"))):
        toy_block(p, 15 + 31 * k, 54, 30, c, label)
    toy_block(p, 30, 24, 30, ORANGE, "4")
    toy_block(p, 61, 24, 30, PURPLE, "5")


def paint_brush(p, tip, angle, colour):
    with p.translated(*tip, rotate=angle):
        p.rect(-3, 16, 6, 30, rx=2.5, fill="#8d6e63", **O)
        p.rect(-3.5, 10, 7, 7, fill="#b0bec5", **O)
        p.path(D("M", -3.5, 10.5, "Q", -4, 3, 0, 0, "Q", 4, 3, 3.5, 10.5, "Z"), fill=colour, **O)


def scene_colours(p, bg):
    p.ellipse(58, 50, 46, 32, fill="#e6c48f", **O)
    p.circle(36, 64, 7, fill=bg, **O)
    for (x, y), c in zip(((32, 40), (50, 30), (70, 29), (88, 38), (92, 56), (74, 68)),
                         (RED, YELLOW, BLUE, GREEN, PURPLE, ORANGE)):
        p.path(D("M", x - 7, y, "Q", x - 6, y - 7, x, y - 6.5, "Q", x + 7, y - 6, x + 6.5, y + 1, "Q", x + 5, y + 7,
                 x - 1, y + 6, "Q", x - 7.5, y + 5, x - 7, y, "Z"), fill=c, **O)
    paint_brush(p, (80, 46), -30, BLUE)


def scene_house(p, bg):
    p.circle(102, 17, 9, fill=YELLOW, stroke=ORANGE, stroke_width=1.5)
    ground(p, 72, "#9ccc65")
    p.polygon([(49, 90), (63, 90), (60, 74), (52, 74)], fill="#d7ccc8")
    p.rect(70, 20, 8, 16, fill="#8d6e63", **O)
    p.rect(30, 42, 52, 32, fill="#fff3e0", **O)
    p.polygon([(24, 44), (56, 16), (88, 44)], fill=RED, **O)
    p.rect(50, 54, 12, 20, fill="#8d6e63", **O)
    p.circle(59, 64, 1.2, fill=YELLOW)
    for x in (35, 67):
        p.rect(x, 50, 10, 10, fill="#81d4fa", **O)
        p.line(x + 5, 50, x + 5, 60, stroke=INK, stroke_width=1)
        p.line(x, 55, x + 10, 55, stroke=INK, stroke_width=1)
    p.rect(99, 54, 6, 20, fill="#795548", **O)
    p.circle(102, 46, 12, fill="#43a047", **O)


def scene_food(p, bg):
    p.path(D("M", 22, 56, "Q", 36, 24, 76, 26, "Q", 76, 31, 72, 31, "Q", 44, 33, 30, 60, "Z"), fill="#ffe082", **O)
    for x, y in ((86, 44), (93, 40), (90, 49), (97, 47), (94, 55), (101, 53)):
        p.circle(x, y, 5, fill="#7e57c2", **O)
    outlined(p, [("circle", (74, 48, 11)), ("ellipse", (73, 35, 6, 8))], "#aed581")
    p.line(73, 27, 75, 22, stroke="#6d4c41", stroke_width=2, stroke_linecap="round")
    p.circle(56, 46, 12, fill="#ffa726", **O)
    p.circle(58, 42, 1.2, fill="#e65100")
    p.circle(36, 48, 13, fill="#e53935", **O)
    p.path(D("M", 36, 36, "Q", 37, 31, 40, 29), stroke="#6d4c41", stroke_width=2, stroke_linecap="round")
    p.path(D("M", 38, 33, "Q", 45, 27, 49, 32, "Q", 43, 36, 38, 33, "Z"), fill="#66bb6a", **O)
    p.path(D("M", 14, 58, "H", 106, "Q", 104, 86, 60, 86, "Q", 16, 86, 14, 58, "Z"), fill="#4fc3f7", **O)
    p.path(D("M", 20, 66, "H", 100), stroke="#b3e5fc", stroke_width=2.5)


def scene_travel(p, bg):
    for x, y, s in ((34, 40, 1.0), (88, 62, 0.8)):
        outlined(p, [("circle", (x, y, 8 * s)), ("circle", (x + 10 * s, y - 4 * s, 10 * s)),
                     ("circle", (x + 21 * s, y, 8 * s))], PAPER)
    ground(p, 82, "#b0bec5")
    with p.translated(76, 30, rotate=-14):
        p.polygon([(-4, 0), (8, 0), (-8, 20), (-16, 20)], fill="#90a4ae", **O)
        p.path(D("M", -28, -6, "H", 18, "Q", 30, -6, 30, 0, "Q", 30, 6, 18, 6, "H", -28, "Q", -31, 6, -31, 0, "Q",
                 -31, -6, -28, -6, "Z"), fill=PAPER, **O)
        p.polygon([(-28, -6), (-33, -19), (-24, -19), (-16, -6)], fill=RED, **O)
        p.rect(-28, 1.5, 50, 2.5, fill=BLUE)
        for k in range(6):
            p.circle(-14 + 6 * k, -1.5, 1.3, fill="#1565c0")
        p.polygon([(-4, -2), (6, -2), (-4, -14), (-10, -14)], fill="#b0bec5", **O)
    p.rect(12, 50, 38, 32, rx=4, fill="#ef6c00", **O)
    p.path(D("M", 24, 50, "V", 44, "H", 38, "V", 50), stroke=INK, stroke_width=3, stroke_linejoin="round")
    for x in (21, 41):
        p.rect(x - 1.5, 50, 3, 32, fill="#bf360c")
    p.rect(58, 62, 26, 20, rx=3, fill=TEAL, **O)
    p.path(D("M", 66, 62, "V", 58, "H", 76, "V", 62), stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    p.rect(26, 58, 10, 7, rx=1, fill=PAPER, **O)


def scene_family(p, bg):
    person(p, 32, 90, 54, "#ec407a", SKIN[0], "#795548", "long")
    person(p, 90, 90, 58, "#42a5f5", SKIN[1], "#263238")
    person(p, 61, 90, 34, "#66bb6a", SKIN[0], "#fbc02d")
    heart(p, 61, 40, 14)


def scene_time(p, bg):
    for x in (37, 83):
        p.circle(x, 22, 9, fill="#ffb300", **O)
    p.path(D("M", 40, 14, "Q", 60, 4, 80, 14), stroke=INK, stroke_width=3, stroke_linecap="round")
    for side in (-1, 1):
        thick_line(p, 60 + side * 18, 74, 60 + side * 25, 84, 3, "#ffb300")
    p.circle(60, 50, 30, fill="#ef5350", **O)
    p.circle(60, 50, 24, fill=PAPER, **O)
    for h in range(12):
        a = h * 30 - 90
        x1, y1 = arc_point(60, 50, 21, a)
        x2, y2 = arc_point(60, 50, 23 if h % 3 else 17.5, a)
        p.line(x1, y1, x2, y2, stroke=INK, stroke_width=1.5 if h % 3 else 2.2)
    for a, length, width in ((215, 12, 3.5), (-30, 18, 2.5)):
        x, y = arc_point(60, 50, length, a)
        p.line(60, 50, x, y, stroke=INK, stroke_width=width, stroke_linecap="round")
    x, y = arc_point(60, 50, 19, 100)
    p.line(60, 50, x, y, stroke=RED, stroke_width=1.2, stroke_linecap="round")
    p.circle(60, 50, 2.5, fill=INK)


def scene_weather(p, bg):
    for k in range(12):
        x1, y1 = arc_point(84, 28, 18, k * 30)
        x2, y2 = arc_point(84, 28, 24, k * 30)
        p.line(x1, y1, x2, y2, stroke=ORANGE, stroke_width=2.5, stroke_linecap="round")
    p.circle(84, 28, 14, fill=YELLOW, stroke=ORANGE, stroke_width=2)
    outlined(p, [("circle", (44, 50, 13)), ("circle", (62, 42, 16)), ("circle", (80, 50, 12)),
                 ("rect", (38, 48, 48, 14), {"rx": 7})], PAPER)
    for x, y in ((44, 70), (58, 76), (72, 70), (86, 77), (30, 77)):
        p.path(D("M", x, y - 6, "Q", x + 4.5, y + 1, x, y + 4, "Q", x - 4.5, y + 1, x, y - 6, "Z"), fill=BLUE,
               stroke="#0d47a1", stroke_width=1)


def scene_shopping(p, bg):
    with p.translated(46, 28, rotate=-28):
        p.ellipse(0, 0, 16, 5, fill="#d7a35a", **O)
        for k in (-8, 0, 8):
            p.line(k - 2, -3, k + 2, 3, stroke="#a1742e", stroke_width=1.2)
    p.path(D("M", 62, 32, "V", 14, "L", 67, 9, "L", 72, 14, "V", 32), fill=PAPER, **O)
    p.rect(62, 18, 10, 7, fill=BLUE)
    for x, y in ((82, 26), (90, 28), (86, 22)):
        p.circle(x, y, 5.5, fill=RED, **O)
    p.polygon([(24, 30), (102, 30), (93, 62), (33, 62)], fill=PAPER, stroke=INK, stroke_width=2,
              stroke_linejoin="round")
    for k in range(1, 7):
        x = 24 + 78 * k / 7
        p.line(x, 31, x - (x - 63) * 0.12, 61, stroke="#90a4ae", stroke_width=1.2)
    p.line(28, 46, 98, 46, stroke="#90a4ae", stroke_width=1.2)
    p.polygon([(24, 30), (102, 30), (93, 62), (33, 62)], stroke=INK, stroke_width=2, stroke_linejoin="round")
    p.polyline([(24, 30), (16, 18), (6, 18)], stroke=INK, stroke_width=3, stroke_linecap="round",
               stroke_linejoin="round")
    p.polyline([(33, 62), (36, 70), (96, 70)], stroke=INK, stroke_width=3, stroke_linecap="round",
               stroke_linejoin="round")
    for x in (44, 88):
        p.circle(x, 78, 5.5, fill="#455a64", **O)
        p.circle(x, 78, 1.8, fill=PAPER)


def scene_body(p, bg):
    skin, shirt, trousers = SKIN[1], "#ff7043", "#3949ab"
    thick_line(p, 54, 58, 46, 80, 8, trousers)
    thick_line(p, 66, 58, 74, 80, 8, trousers)
    for x in (44, 76):
        p.ellipse(x, 83, 7, 3.5, fill=INK)
    thick_line(p, 52, 38, 34, 22, 6, shirt)
    thick_line(p, 68, 38, 86, 22, 6, shirt)
    for x in (32, 88):
        p.circle(x, 20, 4.5, fill=skin, **O)
    p.rect(49, 32, 22, 30, rx=7, fill=shirt, **O)
    p.circle(60, 21, 10, fill=skin, **O)
    face(p, 60, 21.5, 10)
    hair(p, 60, 21, 10, "#5d4037", "short")
    heart(p, 60, 45, 7, fill="#ffcdd2")


def scene_clothes(p, bg):
    p.path(D("M", 30, 14, "Q", 72, 24, 116, 14), stroke="#6d4c41", stroke_width=1.5)
    p.path(D("M", 34, 19, "L", 26, 22, "L", 18, 34, "L", 25, 39, "L", 30, 34, "V", 66, "H", 60, "V", 34, "L", 65, 39,
             "L", 72, 34, "L", 64, 22, "L", 56, 19, "Q", 45, 27, 34, 19, "Z"), fill=BLUE, **O)
    p.rect(30, 44, 30, 4, fill="#90caf9")
    p.path(D("M", 80, 21, "H", 106, "L", 110, 76, "H", 97, "L", 93, 36, "L", 89, 76, "H", 76, "Z"), fill="#5c6bc0",
           **O)
    p.line(80, 27, 106, 27, stroke=INK, stroke_width=1)
    for x, y in ((38, 19), (52, 20), (84, 21), (102, 20)):
        p.rect(x - 1.5, y - 6, 3, 8, rx=1, fill="#ffca28", stroke=INK, stroke_width=0.8)
    p.path(D("M", 12, 84, "Q", 12, 70, 24, 70, "Q", 36, 70, 36, 84, "Z"), fill=RED, **O)
    p.path(D("M", 34, 84, "H", 46, "Q", 46, 87, 42, 87, "H", 12, "V", 84, "Z"), fill=RED, **O)


def scene_animals(p, bg):
    ground(p, 80, "#9ccc65")
    # cat
    cat = "#ffa726"
    p.path(D("M", 52, 74, "Q", 66, 76, 64, 60, "Q", 63, 52, 68, 48), stroke=INK, stroke_width=6.5,
           stroke_linecap="round")
    p.path(D("M", 52, 74, "Q", 66, 76, 64, 60, "Q", 63, 52, 68, 48), stroke=cat, stroke_width=4,
           stroke_linecap="round")
    p.ellipse(40, 66, 17, 16, fill=cat, **O)
    for side in (-1, 1):
        p.polygon([(40 + side * 14, 36), (40 + side * 15, 20), (40 + side * 4, 28)], fill=cat, **O)
    p.circle(40, 40, 14, fill=cat, **O)
    for side in (-1, 1):
        p.ellipse(40 + side * 5.5, 38, 2.6, 3.4, fill="#7cb342", stroke=INK, stroke_width=0.8)
        p.ellipse(40 + side * 5.5, 38, 0.9, 2.6, fill=INK)
        for k in (-1, 1):
            p.line(40 + side * 5, 45 + k * 0.5, 40 + side * 16, 44 + k * 2.5, stroke=INK, stroke_width=0.8)
    p.polygon([(38, 43), (42, 43), (40, 45.5)], fill="#f06292")
    # dog
    dog, dark = "#a1887f", "#6d4c41"
    p.ellipse(86, 68, 18, 14, fill=dog, **O)
    p.circle(86, 42, 14, fill=dog, **O)
    for side in (-1, 1):
        with p.translated(86 + side * 13, 42, rotate=side * -15):
            p.ellipse(0, 0, 5, 11, fill=dark, **O)
    p.ellipse(86, 49, 8, 6, fill="#d7ccc8", **O)
    p.ellipse(86, 46, 3, 2.2, fill=INK)
    p.path(D("M", 82, 51, "Q", 86, 54, 90, 51), stroke=INK, stroke_width=1.2, stroke_linecap="round")
    for side in (-1, 1):
        p.circle(86 + side * 5, 38, 1.8, fill=INK)
    p.ellipse(77, 80, 5, 3, fill=dog, **O)
    p.ellipse(95, 80, 5, 3, fill=dog, **O)


def pencil(p, x, y, length, angle):
    with p.translated(x, y, rotate=angle):
        p.rect(0, -6, 8, 12, rx=2, fill="#f48fb1", **O)
        p.rect(8, -6, 5, 12, fill="#b0bec5", **O)
        p.rect(13, -6, length - 29, 12, fill="#fdd835", **O)
        p.line(13, -2, length - 16, -2, stroke="#f9a825", stroke_width=1)
        p.line(13, 2, length - 16, 2, stroke="#f9a825", stroke_width=1)
        p.polygon([(length - 16, -6), (length, 0), (length - 16, 6)], fill="#ffe0b2", **O)
        p.polygon([(length - 5.5, -2), (length, 0), (length - 5.5, 2)], fill=INK)


def scene_school(p, bg):
    p.rect(30, 8, 84, 56, rx=3, fill="#8d6e63", **O)
    p.rect(35, 13, 74, 44, fill="#2e7d32", **O)
    p.text(72, 27, "A B C", 13, fill="#f1f8e9")
    p.text(72, 46, "1 + 2 = 3", 10, fill="#f1f8e9")
    p.rect(40, 57, 10, 2.5, fill=PAPER)
    pencil(p, 14, 78, 74, -6)
    p.circle(104, 78, 8, fill=RED, **O)
    p.path(D("M", 104, 70, "Q", 105, 66, 108, 65), stroke="#6d4c41", stroke_width=1.6, stroke_linecap="round")


def scene_work(p, bg):
    p.rect(4, 66, 112, 6, fill="#8d6e63", **O)
    p.rect(10, 72, 5, 16, fill="#6d4c41", **O)
    p.rect(105, 72, 5, 16, fill="#6d4c41", **O)
    p.rect(28, 14, 50, 36, rx=2.5, fill="#37474f", **O)
    p.rect(32, 18, 42, 28, fill="#4fc3f7")
    for k, hgt in enumerate((8, 14, 11, 19)):
        p.rect(37 + 9 * k, 42 - hgt, 6, hgt, fill=(GREEN, ORANGE, PURPLE, RED)[k])
    p.rect(49, 50, 8, 9, fill="#546e7a", **O)
    p.rect(40, 58, 26, 4, rx=1.5, fill="#546e7a", **O)
    p.rect(30, 62.5, 40, 3.5, rx=1, fill="#cfd8dc", stroke=INK, stroke_width=0.8)
    p.path(D("M", 90, 42, "V", 36, "Q", 90, 34, 92, 34, "H", 102, "Q", 104, 34, 104, 36, "V", 42), stroke=INK,
           stroke_width=3)
    p.rect(81, 41, 32, 25, rx=3, fill="#6d4c41", **O)
    p.line(81, 50, 113, 50, stroke=INK, stroke_width=1.2)
    p.rect(94, 47, 6, 6, rx=1, fill="#ffca28", stroke=INK, stroke_width=1)
    p.path(D("M", 12, 58, "H", 22, "V", 66, "H", 12, "Z"), fill=PAPER, **O)
    p.path(arc(22, 62, 3, -90, 90), stroke=INK, stroke_width=1.5)


def scene_sports(p, bg):
    p.path(arc(60, 96, 30, 180, 360), stroke="#f1f8e9", stroke_width=2)
    p.line(0, 66, 120, 66, stroke="#f1f8e9", stroke_width=2)
    with p.translated(86, 40, rotate=30):
        p.rect(-2.5, 20, 5, 26, rx=2, fill="#5d4037", **O)
        p.polygon([(0, 12), (-5, 22), (5, 22)], fill="#d32f2f", **O)
        for k in range(-3, 4):
            p.line(k * 3.4, -17 + abs(k) * 0.9, k * 3.4, 17 - abs(k) * 0.9, stroke="#eceff1", stroke_width=0.8)
        for k in range(-4, 5):
            p.line(-12 + abs(k) * 0.55, k * 3.6, 12 - abs(k) * 0.55, k * 3.6, stroke="#eceff1", stroke_width=0.8)
        p.ellipse(0, 0, 13, 18, stroke=INK, stroke_width=5.5)
        p.ellipse(0, 0, 13, 18, stroke="#d32f2f", stroke_width=3.5)
    p.circle(104, 78, 6, fill="#d4e157", **O)
    p.path(D("M", 99, 75, "Q", 104, 78, 101, 83.5), stroke=PAPER, stroke_width=1)
    p.circle(40, 54, 20, fill=PAPER, **O)
    penta = [arc_point(40, 54, 7, -90 + 72 * k) for k in range(5)]
    p.polygon(penta, fill=INK)
    for k in range(5):
        x0, y0 = penta[k]
        x1, y1 = arc_point(40, 54, 19.5, -90 + 72 * k)
        p.line(x0, y0, x1, y1, stroke=INK, stroke_width=1.3)
        edge = [arc_point(40, 54, 20, -90 + 72 * k + 36 + d) for d in (-14, 14)]
        inner = arc_point(40, 54, 15, -90 + 72 * k + 36)
        p.polygon(edge + [inner], fill=INK)


def scene_music(p, bg):
    ink = "#311b92"
    for y in range(20, 61, 8):
        p.line(4, y, 116, y, stroke="#b39ddb", stroke_width=1)
    for x, y in ((38, 60), (64, 54)):
        with p.translated(x, y, rotate=-20):
            p.ellipse(0, 0, 7.5, 5.5, fill=ink)
    p.line(44.5, 57, 44.5, 22, stroke=ink, stroke_width=2.2)
    p.line(70.5, 51, 70.5, 16, stroke=ink, stroke_width=2.2)
    p.polygon([(43.5, 21), (71.5, 15), (71.5, 22), (43.5, 28)], fill=ink)
    with p.translated(90, 50, rotate=-20):
        p.ellipse(0, 0, 7.5, 5.5, fill=ink)
    p.line(96.5, 47, 96.5, 14, stroke=ink, stroke_width=2.2)
    p.path(D("M", 96.5, 14, "Q", 98, 24, 108, 28, "Q", 104, 32, 104, 38, "Q", 104, 30, 96.5, 26, "Z"), fill=ink)
    p.rect(4.5, 70.5, 111, 17, fill=PAPER, **O)
    kw = 111 / 10
    for k in range(1, 10):
        p.line(4.5 + kw * k, 70.5, 4.5 + kw * k, 87.5, stroke=INK, stroke_width=1)
    for k in (1, 2, 4, 5, 6, 8, 9):
        p.rect(4.5 + kw * k - 2.8, 70.5, 5.6, 10, fill=INK)


def scene_city(p, bg):
    p.circle(98, 18, 9, fill="#fff59d")
    buildings = [(4, 18, 44, "#78909c"), (22, 16, 58, "#5c6bc0"), (38, 20, 36, "#8d6e63"), (58, 15, 70, "#455a64"),
                 (73, 21, 48, "#26a69a"), (94, 22, 56, "#7e57c2"), (108, 12, 30, "#90a4ae")]
    p.line(65.5, 12, 65.5, 4, stroke=INK, stroke_width=1.5)
    for x, w, h, c in buildings:
        top = 82 - h
        p.rect(x, top, w, h, fill=c, **O)
        for wy in range(int(top) + 5, 76, 7):
            for wx in range(x + 3, x + w - 4, 5):
                lit = (wx * 7 + wy * 3) % 5 != 0
                p.rect(wx, wy, 2.5, 3.5, fill="#ffee58" if lit else shade(c, 0.7))
    p.rect(0, 82, 120, 8, fill="#546e7a")
    for x in range(4, 120, 14):
        p.rect(x, 85.5, 7, 1.5, fill=PAPER)


def pine(p, x, base, s):
    p.rect(x - 0.08 * s, base - 0.25 * s, 0.16 * s, 0.25 * s, fill="#6d4c41", **O)
    for k in range(3):
        y0 = base - 0.2 * s - k * 0.25 * s
        p.polygon([(x - 0.4 * s + 0.08 * s * k, y0), (x, y0 - 0.42 * s), (x + 0.4 * s - 0.08 * s * k, y0)],
                  fill="#2e7d32", **O)


def scene_nature(p, bg):
    p.circle(100, 18, 9, fill=YELLOW, stroke=ORANGE, stroke_width=1.5)
    p.polygon([(6, 70), (38, 26), (70, 70)], fill="#90a4ae", **O)
    p.polygon([(38, 26), (31, 36), (36, 34), (40, 38), (45, 35)], fill=PAPER)
    p.polygon([(42, 70), (78, 18), (116, 70)], fill="#78909c", **O)
    p.polygon([(78, 18), (70, 30), (76, 27), (80, 31), (87, 28)], fill=PAPER)
    p.path(D("M", 0, 64, "Q", 30, 54, 60, 64, "Q", 90, 74, 120, 60, "V", 90, "H", 0, "Z"), fill="#7cb342", **O)
    p.path(D("M", 74, 67, "Q", 60, 74, 66, 80, "Q", 72, 86, 58, 91), stroke="#29b6f6", stroke_width=6)
    pine(p, 20, 84, 36)
    pine(p, 102, 86, 30)
    for x, y, c in ((40, 80, "#f06292"), (46, 84, YELLOW), (88, 80, "#ba68c8")):
        p.circle(x, y, 2.4, fill=c, stroke=INK, stroke_width=0.6)


def scene_celebration(p, bg):
    for x, y, c, a in ((34, 16, RED, 20), (50, 26, BLUE, -30), (30, 36, GREEN, 60), (72, 12, ORANGE, 10),
                       (86, 62, PURPLE, 40), (20, 56, "#ec407a", -20), (108, 78, TEAL, 30), (14, 80, YELLOW, 70)):
        with p.translated(x, y, rotate=a):
            p.rect(-2.5, -1.2, 5, 2.4, fill=c)
    p.path(D("M", 98, 32, "Q", 94, 48, 100, 58, "Q", 104, 66, 98, 78), stroke=INK, stroke_width=1)
    p.path(D("M", 108, 46, "Q", 106, 60, 100, 66), stroke=INK, stroke_width=1)
    p.ellipse(98, 21, 10, 12, fill=RED, **O)
    p.ellipse(108, 36, 9, 11, fill=BLUE, **O)
    p.ellipse(94.5, 16, 2, 3.5, fill=PAPER, opacity=0.7)
    p.ellipse(60, 85, 36, 4, fill="#cfd8dc", **O)
    p.rect(30, 60, 60, 24, rx=3, fill="#f48fb1", **O)
    p.rect(40, 42, 40, 18, rx=3, fill="#fce4ec", **O)
    p.path(D("M", 30, 66, "Q", 35, 72, 40, 66, "Q", 45, 72, 50, 66, "Q", 55, 72, 60, 66, "Q", 65, 72, 70, 66, "Q",
             75, 72, 80, 66, "Q", 85, 72, 90, 66), stroke=PAPER, stroke_width=3, stroke_linecap="round")
    for k, c in enumerate((BLUE, YELLOW, GREEN)):
        x = 49 + 11 * k
        p.rect(x - 2, 30, 4, 12, fill=c, stroke=INK, stroke_width=0.8)
        p.path(D("M", x, 21, "Q", x + 4, 26, x, 29, "Q", x - 4, 26, x, 21, "Z"), fill=ORANGE, stroke="#e65100",
               stroke_width=0.8)


def crate(p, x, y, w, colours):
    """A crate of round fruit in the given colours, its top edge at y."""
    for k in range(4):
        p.circle(x + 6 + (w - 12) * k / 3, y - 1, 5.5, fill=colours[k % len(colours)], **O)
    p.rect(x, y, w, 12, fill="#bcaaa4", **O)
    p.line(x, y + 6, x + w, y + 6, stroke=INK, stroke_width=0.8)


def scene_market(p, bg):
    for x in (14, 102):
        p.rect(x, 28, 4, 58, fill="#795548", **O)
    p.rect(8, 60, 104, 26, fill="#a1887f", **O)
    for y in (68.5, 77.5):
        p.line(8, y, 112, y, stroke="#6d4c41", stroke_width=1)
    crate(p, 14, 48, 28, (RED, "#c62828"))
    crate(p, 46, 48, 28, (ORANGE, "#ffb74d"))
    crate(p, 78, 48, 28, ("#9ccc65", "#7cb342"))
    stripes_n = 10
    for k in range(stripes_n):
        x0 = 8 + 104 * k / stripes_n
        c = RED if k % 2 == 0 else PAPER
        p.rect(x0, 12, 104 / stripes_n + 0.2, 16, fill=c)
        p.path(D("M", x0, 28, "A", 5.2, 5.2, 0, 0, 0, x0 + 10.4, 28, "Z"), fill=c)
    p.rect(8, 12, 104, 16, **O)
    p.rect(10, 8, 100, 5, rx=2, fill="#c62828", **O)
    p.rect(52, 62, 16, 10, rx=1.5, fill=PAPER, **O)
    p.text(60, 67, "1 €", 6.5, fill=INK)


def scene_directions(p, bg):
    ground(p, 52, "#aed581")
    p.polygon([(20, 90), (72, 90), (58, 52), (52, 52)], fill="#90a4ae")
    for k in range(4):
        y0 = 55 + k * k * 2.4 + k * 3
        p.rect(54.6 - k * 0.4, y0, 1.4 + k * 0.6, 2 + k * 1.4, fill=PAPER)
    p.path(D("M", 55, 30, "Q", 55, 20, 62, 20, "Q", 69, 20, 69, 30, "Q", 69, 36, 62, 44, "Q", 55, 36, 55, 30, "Z"),
           fill=RED, **O)
    p.circle(62, 29, 3, fill=PAPER)
    p.rect(92, 20, 5, 66, fill="#795548", **O)
    p.polygon([(78, 16), (110, 16), (117, 23), (110, 30), (78, 30)], fill=BLUE, **O)
    p.polyline([(84, 23), (104, 23)], stroke=PAPER, stroke_width=2.5, stroke_linecap="round")
    p.polyline([(99, 19), (104, 23), (99, 27)], stroke=PAPER, stroke_width=2.5, stroke_linecap="round",
               stroke_linejoin="round")
    p.polygon([(80, 36), (112, 36), (112, 50), (80, 50), (73, 43)], fill=GREEN, **O)
    p.polyline([(84, 43), (104, 43)], stroke=PAPER, stroke_width=2.5, stroke_linecap="round")
    p.polyline([(89, 39), (84, 43), (89, 47)], stroke=PAPER, stroke_width=2.5, stroke_linecap="round",
               stroke_linejoin="round")


def scene_restaurant(p, bg):
    for gy in range(0, 90, 10):
        for gx in range(0, 120, 10):
            if (gx // 10 + gy // 10) % 2 == 0:
                p.rect(gx, gy, 10, 10, fill="#ef9a9a")
    p.circle(62, 50, 28, fill=PAPER, **O)
    p.circle(62, 50, 20, stroke="#cfd8dc", stroke_width=2)
    # spaghetti with tomato sauce and a basil leaf
    p.ellipse(62, 52, 17, 11, fill="#ffe082", **O)
    for k in range(4):
        y = 46 + 4 * k
        p.path(D("M", 49 + 2 * abs(k - 1.5), y, "Q", 55, y - 3, 60, y, "Q", 66, y + 3, 75 - 2 * abs(k - 1.5), y),
               stroke="#f9a825", stroke_width=1.2)
    p.path(D("M", 54, 47, "Q", 56, 40, 63, 41, "Q", 71, 41, 70, 48, "Q", 66, 53, 60, 52, "Q", 53, 52, 54, 47, "Z"),
           fill="#e53935", **O)
    p.circle(60, 46, 3.6, fill="#8d6e63", **O)
    p.circle(66.5, 47, 3.2, fill="#8d6e63", **O)
    p.path(D("M", 62, 42, "Q", 66, 37, 70, 40, "Q", 66, 44, 62, 42, "Z"), fill="#43a047", stroke=INK,
           stroke_width=0.8)
    # fork
    p.rect(21, 46, 5, 36, rx=2.5, fill="#b0bec5", **O)
    p.path(D("M", 16, 22, "V", 40, "Q", 16, 46, 23.5, 46, "Q", 31, 46, 31, 40, "V", 22), fill="#b0bec5", **O)
    for x in (20.5, 26.5):
        p.line(x, 22, x, 38, stroke=INK, stroke_width=1.4)
    # knife
    p.rect(100, 50, 5, 32, rx=2.5, fill="#5d4037", **O)
    p.path(D("M", 100, 52, "V", 26, "Q", 100, 20, 106, 18, "V", 52, "Z"), fill="#cfd8dc", **O)
    # glass
    p.path(D("M", 84, 8, "H", 98, "Q", 98, 22, 91, 22, "Q", 84, 22, 84, 8, "Z"), fill="#e1f5fe", **O)
    p.path(D("M", 84.7, 13, "H", 97.3, "Q", 96.5, 21, 91, 21, "Q", 85.5, 21, 84.7, 13, "Z"), fill="#ffa726")
    p.line(91, 22, 91, 30, stroke=INK, stroke_width=1.5)
    p.line(86, 30.5, 96, 30.5, stroke=INK, stroke_width=2, stroke_linecap="round")


# name, unit number, background top and bottom, scene, course
UNIT_BUTTONS = [
    ("1311", 1, "#e3f2fd", "#bbdefb", scene_greetings),
    ("1312", 2, "#fff8e1", "#ffe0b2", scene_numbers),
    ("1313", 3, "#fce4ec", "#f8bbd0", scene_colours),
    ("1314", 4, "#e1f5fe", "#b3e5fc", scene_house),
    ("1315", 5, "#fff3e0", "#ffe0b2", scene_food),
    ("1316", 6, "#e3f2fd", "#90caf9", scene_travel),
    ("1317", 7, "#fff8e1", "#ffecb3", scene_family),
    ("1318", 8, "#e8f5e9", "#c8e6c9", scene_time),
    ("1319", 9, "#e1f5fe", "#81d4fa", scene_weather),
    ("1320", 10, "#f3e5f5", "#e1bee7", scene_shopping),
    ("1321", 11, "#e0f2f1", "#b2dfdb", scene_body),
    ("1322", 12, "#fbe9e7", "#ffccbc", scene_clothes),
    ("1323", 13, "#f1f8e9", "#dcedc8", scene_animals),
    ("1324", 14, "#fffde7", "#fff59d", scene_school),
    ("1325", 15, "#eceff1", "#cfd8dc", scene_work),
    ("1326", 16, "#a5d6a7", "#66bb6a", scene_sports),
    ("1327", 17, "#ede7f6", "#d1c4e9", scene_music),
    ("1328", 18, "#b3e5fc", "#fff3e0", scene_city),
    ("1329", 19, "#e1f5fe", "#b3e5fc", scene_nature),
    ("1330", 20, "#fffde7", "#fff9c4", scene_celebration),
    ("2010", 1, "#e3f2fd", "#bbdefb", scene_market),
    ("2011", 2, "#e1f5fe", "#b3e5fc", scene_directions),
    ("2012", 3, "#ffebee", "#ffebee", scene_restaurant),
]

BADGE_COLOURS = {1: "#1565c0", 2: "#e65100"}  # first and second course


def unit_button(name, number, top, bottom, scene):
    course = 2 if name.startswith("20") else 1
    p = Picture(name, 120, 90)
    bg = p.gradient([(0, top), (1, bottom)], 0, 0, 0, 90)
    p.rect(0, 0, 120, 90, fill=bg)
    scene(p, bg)
    p.rect(1.5, 1.5, 117, 87, stroke="#ffffff", stroke_width=1, stroke_opacity=0.7)
    p.rect(0.5, 0.5, 119, 89, stroke="#44505c", stroke_width=1)
    p.circle(15, 15, 12, fill=BADGE_COLOURS[course], stroke=PAPER, stroke_width=2)
    p.circle(15, 15, 13, stroke=INK, stroke_width=1)
    p.text(15, 15, str(number), 13 if number < 10 else 11.5, fill=PAPER)
    return p


def unit_buttons():
    return [unit_button(*row) for row in UNIT_BUTTONS]


# ---- output ------------------------------------------------------------------------------------------------------


def all_pictures():
    pictures = []
    for t in FLAGS:
        pictures.append(type_button(t))
        pictures.append(type_list_picture(t))
    return pictures + small_pictures() + unit_buttons()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "pictures")
    os.makedirs(out, exist_ok=True)
    pictures = all_pictures()
    names = [p.name for p in pictures]
    assert len(names) == len(set(names)), "two pictures with one name"
    for p in pictures:
        with open(os.path.join(out, p.name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(p.svg())
    print(f"{len(pictures)} pictures written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
