# SPDX-License-Identifier: MIT
"""Measures, in screenshots of the real window, the contrast of every text against what lies
behind it: at idle, in play, after a win and after a loss, the game played through AT-SPI.
The ink of a text is the colour in its box farthest from the box's commonest colour.
Usage: themes.py THEME FIGURES   (FIGURES: a file the lowest contrasts are added to)"""

import subprocess
import sys
import tempfile
import time
from collections import Counter

import pyatspi
from PIL import Image

from atspi_window import Window, fail, wait_for

theme, figures = sys.argv[1], sys.argv[2]

# The large letters of the board and the mask and answer need 3:1, every other text 4.5:1.
LARGE_LABELS = ("Palavra a adivinhar", "Resposta")
TEXT_ROLES = {"label", "push button", "link", "text", "check box"}


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def screenshot():
    with tempfile.NamedTemporaryFile(suffix=".png") as file:
        subprocess.run(["import", "-window", "root", file.name], check=True)
        return Image.open(file.name).convert("RGB")


def texts(window):
    """(what, box, threshold) of every text on screen."""
    for child in window:
        role = child.getRoleName()
        if role not in TEXT_ROLES or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        x, y, w, h = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # Inside the frames of fields and buttons: the text, not the border around it.
        inset = 3 if role == "text" or (role == "push button" and len(child.name) > 1) else 0
        if role == "text" and child.queryText().characterCount == 0:
            continue
        large = (role == "push button" and len(child.name) == 1) or \
            child.name.startswith(LARGE_LABELS)
        yield f"{role} '{child.name}'", (x + inset, y + inset, x + w - inset, y + h - inset), \
            3.0 if large else 4.5


def measure(stage, window):
    time.sleep(0.5)  # the last repaint on screen
    image = screenshot()
    worst = None
    problems = []
    for what, box, threshold in texts(window):
        pixels = list(image.crop(box).getdata())
        if not pixels:
            continue
        back = Counter(pixels).most_common(1)[0][0]
        ink = max(pixels, key=lambda p: ratio(p, back))
        if ink == back:
            continue  # an empty display
        contrast = ratio(ink, back)
        hexes = "#%02x%02x%02x on #%02x%02x%02x" % (*ink, *back)
        if contrast < threshold:
            problems.append(f"{what} {contrast:.2f}:1 ({hexes}), under {threshold}:1")
        if worst is None or contrast / threshold < worst[0] / worst[2]:
            worst = (contrast, what, threshold, hexes)
    with open(figures, "a") as out:
        out.write(f"{theme}, {stage}: lowest {worst[0]:.2f}:1 for {worst[1]} ({worst[3]}, "
                  f"needs {worst[2]}:1)\n")
    if problems:
        fail(f"{theme}, {stage}: " + "; ".join(problems))


window = Window()
measure("idle", window)

window.start("DAVI", "Rei de Israel")
window.press("push button", "B")
window.press("push button", "D")
window.expect("label", "Palavra a adivinhar", "Palavra a adivinhar, D _ _ _ 4")
measure("in play", window)

for key in "AVI":
    window.press("push button", key)
window.expect("label", "Resultado", "Resultado, Você ganhou está livre da forca.")
measure("won", window)

window.press("push button", "Nova Palavra")
window.expect("label", "Palavra a adivinhar", "Palavra a adivinhar")
window.start("DAVI", "Rei de Israel")
for key in "BCEFGH":
    window.press("push button", key)
wait_for("the loss", lambda: window.named("label", "Número de erros") == "Número de erros, 6")
measure("lost", window)
print(f"{theme}: every text readable at idle, in play, won and lost")
