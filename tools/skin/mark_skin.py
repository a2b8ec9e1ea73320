#!/usr/bin/env python3
"""Marks object templates as themed: puts a SkinComponent on each template's root.

Usage: mark_skin.py auto|tree FILE...   (a template that has one already is left alone)
The edit is textual, so the file keeps its layout and the change stays one line.
"""
import json
import re
import sys


def mark(path, style):
    text = open(path, encoding="utf-8").read()
    root = json.loads(text)
    if any(c.get("type") == "SkinComponent" for c in root.get("components", [])):
        return False
    entry = '{ "type": "SkinComponent", "fields": { "m_style": "%s" } }' % style
    comps = re.search(r'^(\s*)"components": \[', text, re.M)
    if "components" in root and comps:  # the root's keys come before its children's
        at = comps.end()
        text = text[:at] + " " + entry + "," + text[at:]
    else:
        name = re.search(r'^(\s*)"name": "[^"]*",\n', text, re.M)
        if not name:
            raise SystemExit(f"{path}: no root name line")
        indent = name.group(1)
        text = text[:name.end()] + f'{indent}"components": [ {entry} ],\n' + text[name.end():]
    json.loads(text)
    open(path, "w", encoding="utf-8").write(text)
    return True


if __name__ == "__main__":
    style = sys.argv[1]
    for f in sys.argv[2:]:
        print(("marked " if mark(f, style) else "already ") + f)
