# SPDX-License-Identifier: MIT
"""The window under a Wayland compositor with a magenta desktop: in a screenshot at idle, no
magenta inside the window, and its client area as under X11; then a game to a win through
AT-SPI actions, with Space and Return each held on a letter.
Usage: wayland.py X11_SCREENSHOT WORK_FOLDER   (WAYLAND_DISPLAY names the compositor)"""

import subprocess
import sys
import time

from PIL import Image, ImageChops

from atspi_window import Window, fail

x11_file, work = sys.argv[1], sys.argv[2]
MAGENTA = (255, 0, 255)


def screenshot(name):
    path = f"{work}/{name}.png"
    subprocess.run(["grim", path], check=True)
    return Image.open(path).convert("RGB")


def differing(a, b):
    """How many pixels of a and b differ by more than antialiasing would."""
    return sum(ImageChops.difference(a, b).convert("L").histogram()[25:])


def client_area(image):
    """The window's client area: where, near the bottom middle of what is not desktop (the
    window's own title bar lies above it), it matches the X11 window best."""
    desktop = Image.new("RGB", image.size, MAGENTA)
    box = ImageChops.difference(image, desktop).convert("L").point(lambda v: 255 if v else 0)
    left, top, right, bottom = box.getbbox() or fail("no window on the Wayland screen")
    w, h = x11.size
    x, y = left + (right - left - w) // 2, bottom - h
    crops = [image.crop((x + dx, y + dy, x + dx + w, y + dy + h))
             for dx in range(-6, 7) for dy in range(-6, 7)]
    return min(crops, key=lambda crop: differing(crop, x11))


def hold(key):
    # Qt repeats a held key itself under Wayland, at the compositor's rate (25 a second after
    # 600 ms). A shift first: the client takes wtype's new keymap with the first key and drops it.
    subprocess.run(["wtype", "-M", "shift", "-m", "shift", "-s", "100",
                    "-P", key, "-s", "1500", "-p", key], check=True)


x11 = Image.open(x11_file).convert("RGB")
print("waiting for the window in the accessibility tree")
window = Window()
print("the window is there; its screenshot")
time.sleep(1.5)  # the first frames, title bar and all
area = client_area(screenshot("idle"))
holes = sum(1 for p in area.getdata() if p == MAGENTA)
if holes:
    fail(f"{holes} pixels of the desktop show through the window")
changed = differing(area, x11)
if changed > 0.005 * x11.size[0] * x11.size[1]:
    fail(f"{changed} pixels differ from the window under X11")

print("a game: Space held 1.5 s on A, Return on B, the rest through AT-SPI")
window.start("DAVI", "Rei de Israel")


hold("space")
window.expect("label", "Palavra a adivinhar", "Palavra a adivinhar, _ A _ _ 4")
hold("Return")
window.expect("label", "Letras erradas", "Letras erradas, B,")
for key in "DVI":
    window.press("push button", key)
window.expect("label", "Resultado", "Resultado, Você ganhou está livre da forca.")
print(f"Wayland: no hole, {changed} pixels differ from X11, a held key guessed once, a game won")
