#!/usr/bin/env python3
"""Writes a content folder shaped like the game's full content, for timing the baker.

About 1,950 pictures (small icons, sheets and a dozen wide backdrops), 19 music tracks of a minute and 90
effects, 190 JSON files (one of 8 MB) and 61 layouts, spread over the packs of the project's catalogue.
Everything is generated from a fixed seed, so every run times the same work.
"""

import json
import random
import shutil
import sys
from pathlib import Path

COLOURS = ["#3b2a35", "#fff6e3", "#f28c28", "#d9483b", "#2a9d8f", "#f6c445", "#b9773f", "#9ad06b", "#5ec4dc"]


def picture(rng, width, height):
    shapes = []
    for _ in range(rng.randint(6, 18)):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        r = rng.uniform(4, min(width, height) / 2)
        shapes.append(
            f'<path d="M{x:.1f},{y:.1f} q{r:.1f},{-r:.1f} {2 * r:.1f},0 t{r:.1f},{r:.1f} -{r:.1f},{r:.1f} z" '
            f'fill="{rng.choice(COLOURS)}" stroke="#3b2a35" stroke-width="2"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<defs><linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="{rng.choice(COLOURS)}"/>'
            f'<stop offset="1" stop-color="{rng.choice(COLOURS)}"/></linearGradient></defs>'
            f'<rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="12" fill="url(#g)"/>'
            + "".join(shapes) + "</svg>\n")


def tune(rng, bars):
    notes = "CDEFGABcdefg"
    melody = " ".join("".join(rng.choice(notes) + rng.choice(["", "2"]) for _ in range(3)) + "|" for _ in range(bars))
    bass = " ".join(rng.choice("CDEFGA") + ",4 " + rng.choice("CDEFGA") + ",4|" for _ in range(bars))
    return (f"X:1\nT:Benchmark\nM:4/4\nL:1/8\nQ:1/4=100\nK:C\nV:1\n%%MIDI program 0\n{melody}]\n"
            f"V:2\n%%MIDI program 32\n{bass}]\n")


def main(target):
    rng = random.Random(1025771)
    root = Path(target)
    shutil.rmtree(root, ignore_errors=True)
    here = Path(__file__).resolve().parents[3] / "content" / "catalogue"
    shutil.copytree(here, root / "catalogue")
    catalogue = json.loads((here / "packs.json").read_text())
    scenes = json.loads((here / "scenes.json").read_text())
    packs = sorted(catalogue["packs"]) + sorted(id for kind in catalogue["characters"].values() for id in kind)
    packs = sorted(set(packs))

    def write(pack, name, text):
        path = root / "packs" / pack / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    for row in scenes:
        write(row["packs"][0], row["layout"] + ".scene", json.dumps({"layout": row["layout"], "objects": []}))
    for i in range(1950):
        pack = packs[i % len(packs)]
        if i < 12:
            write(pack, f"bg/backdrop_{i}.svg", picture(rng, 1800, 830))
            write(pack, "bg/bake.json", json.dumps({"density": 1}))
        elif i < 60:
            write(pack, f"sheets/page_{i}.svg", picture(rng, 1024, 1024))
        else:
            write(pack, f"pictures/picture_{i}.svg", picture(rng, rng.randint(40, 300), rng.randint(40, 300)))
    for i in range(19):
        write("kitchen_arena", f"audio/bgm/Brazemire - Track {i}.abc", tune(rng, 26))
    for i in range(90):
        write("common", f"audio/sfx/effect_{i}.abc", tune(rng, 1))
    rows = {f"row_{i}": {"name": f"Row {i}", "value": i, "tags": "a, b, c"} for i in range(60000)}
    write("a_world_map_scene", "world_map/full_map.json", json.dumps({"layers": [rows]}))
    for i in range(189):
        write("a_jsons", f"table_{i}.json", json.dumps({"version": "1_0_0", "data": {f"r{j}": j for j in range(200)}}))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bench-content")
