# SPDX-License-Identifier: MIT
"""One sway row: the window opens on the focused output with its title bar and frame inside it,
and after 5 s, again with the focus on each field and button, and in a game after a miss and a
hit, no pixel of the magenta desktop shows inside it.
Usage: wayland_placement.py OUTPUT SWAY_FOLDER SHOT_PREFIX   (WAYLAND_DISPLAY names sway)"""

import glob
import json
import math
import os
import subprocess
import sys
import time

from PIL import Image

from atspi_window import TITLE, Window, fail, wait_for

output_name, sway_folder, shots = sys.argv[1:4]


def see_through(pixel):
    """The magenta desktop, whole or blended into a pixel the window left part clear: the game
    draws nothing that purple."""
    r, g, b = pixel
    return r >= 200 and b >= 200 and g <= 150


def sway(*args):
    """swaymsg's answer, asked as sway's own user (sway runs as nobody under root)."""
    ipc = glob.glob(f"{sway_folder}/sway-ipc.*")[0]
    command = ["swaymsg", "-r", *args]
    if os.getuid() == 0:
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
    answer = subprocess.run(command, env={**os.environ, "SWAYSOCK": ipc}, check=True,
                            capture_output=True, text=True).stdout
    return json.loads(answer)


def find_window(node, output=None):
    """The game's container and the output it lies on."""
    if node.get("type") == "output":
        output = node["name"]
    if node.get("name") == TITLE and node.get("type") in ("con", "floating_con"):
        return node, output
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find_window(child, output)
        if found:
            return found
    return None


def inside(rect, box):
    return (rect["x"] >= box["x"] and rect["y"] >= box["y"] and
            rect["x"] + rect["width"] <= box["x"] + box["width"] and
            rect["y"] + rect["height"] <= box["y"] + box["height"])


def holes(name, output, surface):
    """Pixels of the desktop inside the window's own surface, in a shot of its output. Its
    outermost pixels are left out: on a fractional output scale the compositor may leave the one
    its edge half covers clear, between the surface and its border, whatever the window draws."""
    path = f"{shots}-{name}.png"
    subprocess.run(["grim", "-o", output["name"], path], check=True)
    image = Image.open(path).convert("RGB")
    scale = output["scale"]
    x = surface["x"] - output["rect"]["x"]
    y = surface["y"] - output["rect"]["y"]
    box = (math.floor(x * scale) + 1, math.floor(y * scale) + 1,
           math.ceil((x + surface["width"]) * scale) - 1,
           math.ceil((y + surface["height"]) * scale) - 1)
    return sum(1 for p in image.crop(box).getdata() if see_through(p))


window = Window()
found = wait_for("the window in sway's tree", lambda: find_window(sway("-t", "get_tree")))
container, on = found
outputs = {o["name"]: o for o in sway("-t", "get_outputs")}
if on != output_name:
    fail(f"the window opened on {on}, not on the focused {output_name}")
output = outputs[on]
# The frame: the container's borders, and the title bar above them.
box, title = container["rect"], container["deco_rect"]["height"]
frame = {**box, "y": box["y"] - title, "height": box["height"] + title}
print(f"{on} {output['rect']} @{output['scale']}: the window's frame at {frame}")
if not inside(frame, output["rect"]):
    fail(f"the window's frame {frame} does not lie inside its output {output['rect']}")
inner = container["window_rect"]
surface = {**inner, "x": box["x"] + inner["x"], "y": box["y"] + inner["y"]}

time.sleep(5)
seen = {"at rest": holes("rest", output, surface)}
for role, name in [("text", "Palavra"), ("text", "Dica"), ("push button", "Iniciar"),
                   ("push button", "Nova Palavra")]:
    window.control(role, name).queryComponent().grabFocus()
    time.sleep(0.5)
    seen[f"focus on {name}"] = holes(name, output, surface)
# A game under way: labels that change their text and size, parts of the figure that appear.
window.start("DAVI", "Rei de Israel")
for key in "BA":
    window.press("push button", key)
time.sleep(0.5)
seen["in a game"] = holes("game", output, surface)
bad = {k: v for k, v in seen.items() if v}
if bad:
    fail(f"the desktop shows through the window: {bad} pixels")
print(f"{on}: whole and opaque, at rest, with the focus on each control and in a game")
