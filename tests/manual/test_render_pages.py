#!/usr/bin/python3
"""The manual's pages: one template, a navigation list across them, and the fragments made at build time."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ["HALVEK_MANUAL_SOURCE"])


class RenderPages(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="halvek-render-pages-")
        self.addCleanup(folder.cleanup)
        self.folder = pathlib.Path(folder.name)
        (self.folder / "fragments").mkdir()
        (self.folder / "fragments" / "table.md").write_text("| A | B |\n|---|---|\n| 1 | 2 |\n", encoding="utf-8")
        self.pages = []
        for name, text in (("index", "# Front\n\nSee [the other](other.html#part-two).\n"),
                           ("other", "# Other & more\n\n## Part two\n\n{{ table }}\n")):
            path = self.folder / f"{name}.md"
            path.write_text(text, encoding="utf-8")
            self.pages.append(str(path))

    def render(self, pages):
        out = self.folder / "out"
        run = subprocess.run([sys.executable, str(SOURCE / "render_pages.py"), "--template", str(SOURCE / "page.html"),
                              "--fragments", str(self.folder / "fragments"), "--out", str(out), *pages],
                             capture_output=True, text=True)
        return run, out

    def test_pages_share_the_navigation_and_mark_their_own(self):
        run, out = self.render(self.pages)
        self.assertEqual(run.returncode, 0, run.stderr)
        front = (out / "index.html").read_text(encoding="utf-8")
        other = (out / "other.html").read_text(encoding="utf-8")
        self.assertIn("<title>Front</title>", front)
        self.assertIn("<title>Other &amp; more — Front</title>", other)
        for page in (front, other):
            self.assertIn('href="index.html"', page)
            self.assertIn('href="other.html"', page)
        self.assertIn('<a href="index.html" aria-current="page">Front</a>', front)
        self.assertIn('<a href="other.html" aria-current="page">Other &amp; more</a>', other)
        self.assertNotIn('aria-current', front.split('href="other.html"')[1].split("</li>")[0])

    def test_fragments_become_part_of_the_page_and_headings_get_ids(self):
        run, out = self.render(self.pages)
        self.assertEqual(run.returncode, 0, run.stderr)
        other = (out / "other.html").read_text(encoding="utf-8")
        self.assertIn('<h2 id="part-two">Part two</h2>', other)
        self.assertIn("<td>1</td>", other)
        self.assertNotIn("{{", other)

    def test_the_same_text_gives_the_same_bytes(self):
        first = [p.read_bytes() for p in sorted(self.render(self.pages)[1].iterdir())]
        second = [p.read_bytes() for p in sorted(self.render(self.pages)[1].iterdir())]
        self.assertEqual(first, second)
        self.assertEqual(len(first), 2)

    def test_a_missing_fragment_or_title_fails(self):
        (self.folder / "fragments" / "table.md").unlink()
        run, _ = self.render(self.pages)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("table.md", run.stderr)

        untitled = self.folder / "untitled.md"
        untitled.write_text("No heading here.\n", encoding="utf-8")
        run, _ = self.render([self.pages[0], str(untitled)])
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("heading", run.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
