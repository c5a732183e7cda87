#!/usr/bin/python3
"""Turns the manual's Markdown pages into HTML pages that share one template and one navigation list.

usage: render_pages.py --template page.html --fragments DIR --out DIR PAGE.md...

A line of its own reading {{ name }} stands for the Markdown fragment DIR/name.md, written earlier in
the build from the plug-ins themselves. The pages are listed in reading order; the first is the front page.
"""

import argparse
import html
import pathlib
import re
import string
import sys

import markdown

INCLUDE = re.compile(r"^\{\{\s*([a-z0-9-]+)\s*\}\}\s*$", re.MULTILINE)


def output_name(source: pathlib.Path) -> str:
    return source.stem + ".html"


def title_of(text: str, source: pathlib.Path) -> str:
    for line in text.splitlines():
        if line.startswith("# "):
            return line[2:].strip()
    sys.exit(f"{source}: a page starts with a '# ' heading, its title")


def with_fragments(text: str, fragments: pathlib.Path, source: pathlib.Path) -> str:
    def fragment(match: re.Match) -> str:
        path = fragments / (match.group(1) + ".md")
        if not path.is_file():
            sys.exit(f"{source}: no generated fragment {path}")
        return path.read_text(encoding="utf-8")

    return INCLUDE.sub(fragment, text)


def navigation(pages, current: pathlib.Path) -> str:
    items = []
    for source, title in pages:
        here = ' aria-current="page"' if source == current else ""
        items.append(f'<li><a href="{output_name(source)}"{here}>{html.escape(title)}</a></li>')
    return "\n".join(items)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", type=pathlib.Path, required=True)
    parser.add_argument("--fragments", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("pages", type=pathlib.Path, nargs="+")
    args = parser.parse_args()

    template = string.Template(args.template.read_text(encoding="utf-8"))
    texts = {source: source.read_text(encoding="utf-8") for source in args.pages}
    pages = [(source, title_of(texts[source], source)) for source in args.pages]
    front_title = pages[0][1]
    args.out.mkdir(parents=True, exist_ok=True)

    for source, title in pages:
        # A fresh converter per page: the table of contents and heading ids must not carry over.
        converter = markdown.Markdown(extensions=["tables", "toc", "attr_list"],
                                      extension_configs={"toc": {"permalink": False}},
                                      output_format="html")
        body = converter.convert(with_fragments(texts[source], args.fragments, source))
        page_title = title if source == pages[0][0] else f"{title} — {front_title}"
        page = template.substitute(title=html.escape(page_title), navigation=navigation(pages, source), body=body)
        (args.out / output_name(source)).write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
