#!/usr/bin/env python3
"""Draws a region of the baked world map with its real tile sheets, as the game lays the layers, at a map scale.

    map-preview.py ASSETS COLUMN ROW OUT.png [--columns 9] [--rows 4] [--scale 1]

Half-sizes are the cells drawn on each side of the centre, as the game draws them round the player.
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import tempfile

SEA = "#5ec4dc"


def load_sheet(folder):
    leaf = os.path.basename(folder)
    with open(os.path.join(folder, leaf + ".json")) as handle:
        sheet = json.load(handle)
    items = {}
    for atlas in sheet["atlases"]:
        page = os.path.join(folder, atlas["image"])
        for item in atlas["items"]:
            items[item["name"]] = (page, item["frame"])
    return items


def data_uri(page):
    # Pages go in as data, which the drawing program reads wherever the page lies.
    with open(page, "rb") as handle:
        return "data:image/png;base64," + base64.b64encode(handle.read()).decode("ascii")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("column", type=int)
    parser.add_argument("row", type=int)
    parser.add_argument("out")
    parser.add_argument("--columns", type=int, default=9)
    parser.add_argument("--rows", type=int, default=4)
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--density", type=float, default=1.5)
    args = parser.parse_args()

    pack = os.path.join(args.assets, "a_world_map_scene", "world_map")
    with open(os.path.join(pack, "full_map.json")) as handle:
        world = json.load(handle)
    sheets = {}
    pictures = {}
    for tileset in world["tilesets"]:
        for tile_id, tile in tileset["tiles"].items():
            image = tile["image"]
            folder = os.path.join(pack, os.path.dirname(image))
            if folder not in sheets:
                sheets[folder] = load_sheet(folder)
            name = os.path.splitext(os.path.basename(image))[0]
            if name not in sheets[folder]:
                sys.exit(f"the sheet in {folder} has no tile {name}")
            pictures[tileset["firstgid"] + int(tile_id)] = sheets[folder][name]

    width = world["width"]
    cell = 100 * args.scale
    columns = range(args.column - args.columns, args.column + args.columns + 1)
    rows = range(args.row - args.rows, args.row + args.rows + 1)
    out_w = cell * len(columns)
    out_h = cell * len(rows)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{out_w}" height="{out_h}"><rect width="100%" height="100%" fill="{SEA}"/>']
    pages = {}
    for layer in world["layers"]:
        data = layer.get("data")
        if not data:
            continue
        for y, row in enumerate(rows):
            for x, column in enumerate(columns):
                gid = data[row * width + column]
                if gid == 0 or gid not in pictures:
                    continue
                page, frame = pictures[gid]
                if page not in pages:
                    pages[page] = f"p{len(pages)}"
                    parts.insert(1, f'<defs><image id="{pages[page]}" xlink:href="{data_uri(page)}"/>'
                                    f'</defs>')
                d = args.density
                parts.append(f'<svg x="{x * cell}" y="{y * cell}" width="{cell}" height="{cell}" '
                             f'viewBox="{frame["x"] / d} {frame["y"] / d} {frame["w"] / d} {frame["h"] / d}">'
                             f'<g transform="scale({1 / d})"><use xlink:href="#{pages[page]}"/></g></svg>')
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as handle:
        handle.write("".join(parts))
        svg = handle.name
    try:
        subprocess.run(["rsvg-convert", "--unlimited", "-o", args.out, svg], check=True)
    finally:
        os.unlink(svg)


if __name__ == "__main__":
    main()
