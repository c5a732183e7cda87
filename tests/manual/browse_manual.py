#!/usr/bin/python3
"""Opens every page of the built manual in headless Chromium, as a reader would from the disk, and checks that it
renders, that its pictures load and that its local links lead somewhere. Saves the front page as a picture.

usage: browse_manual.py MANUAL_DIR FRONT_PAGE_PNG FILE...   (FILE: the manual's files, relative to MANUAL_DIR)
"""

import html.parser
import os
import pathlib
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

MANUAL = pathlib.Path(sys.argv[1]).resolve()
FRONT_PAGE_PICTURE = pathlib.Path(sys.argv[2])
FILES = sys.argv[3:]
PAGES = sorted(name for name in FILES if name.endswith(".html"))


class Ids(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        self.ids.update(value for name, value in attrs if name == "id")


def ids_of(page: pathlib.Path) -> set:
    parser = Ids()
    parser.feed(page.read_text(encoding="utf-8"))
    return parser.ids


def browser(scratch: str) -> webdriver.Chrome:
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # Root, as CI runs, has no sandbox to give Chromium; the pages are our own files.
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1280,1100", "--hide-scrollbars"):
        options.add_argument(argument)
    # Chromium leaves its profile's lock socket behind in the temporary folder: give it one we remove.
    service = Service("/usr/bin/chromedriver", env={**os.environ, "TMPDIR": scratch})
    return webdriver.Chrome(service=service, options=options)


def loaded(driver, timeout=15.0):
    deadline = time.monotonic() + timeout
    while driver.execute_script("return document.readyState") != "complete":
        if time.monotonic() > deadline:
            raise AssertionError(f"{driver.current_url} did not finish loading")
        time.sleep(0.05)


class ManualInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix="halvek-browser-")
        cls.addClassCleanup(scratch.cleanup)
        cls.driver = browser(scratch.name)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, page: str):
        self.driver.get((MANUAL / page).as_uri())
        loaded(self.driver)

    def test_the_manual_has_a_front_page_and_every_page_is_in_the_navigation(self):
        self.assertIn("index.html", PAGES)
        self.assertGreaterEqual(len(PAGES), 2)
        for page in PAGES:
            with self.subTest(page=page):
                self.open(page)
                listed = {urllib.parse.urlsplit(a.get_attribute("href")).path.rsplit("/", 1)[-1]
                          for a in self.driver.find_elements(By.CSS_SELECTOR, "nav a")}
                self.assertEqual(listed, set(PAGES))

    def test_every_page_renders_with_a_title_and_a_main_heading(self):
        for page in PAGES:
            with self.subTest(page=page):
                self.open(page)
                headings = self.driver.find_elements(By.CSS_SELECTOR, "main h1")
                self.assertEqual(len(headings), 1)
                heading = headings[0].text.strip()
                self.assertTrue(heading)
                self.assertTrue(self.driver.title.startswith(heading), (self.driver.title, heading))
                self.assertGreater(headings[0].size["height"], 0)
                self.assertNotIn("{{", self.driver.find_element(By.TAG_NAME, "main").text)

    def test_every_picture_loads(self):
        shown = 0
        for page in PAGES:
            with self.subTest(page=page):
                self.open(page)
                for image in self.driver.find_elements(By.CSS_SELECTOR, "img"):
                    source = image.get_attribute("src")
                    self.assertTrue(self.driver.execute_script("return arguments[0].complete", image), source)
                    self.assertGreater(int(image.get_attribute("naturalWidth")), 0, source)
                    self.assertTrue(image.get_attribute("alt"), source)
                    shown += 1
        pictures = [name for name in FILES if name.endswith(".png")]
        self.assertGreaterEqual(shown, len(pictures))

    def test_every_local_link_leads_to_a_file_and_its_anchor(self):
        for page in PAGES:
            with self.subTest(page=page):
                self.open(page)
                for link in self.driver.find_elements(By.CSS_SELECTOR, "a[href]"):
                    target = urllib.parse.urlsplit(link.get_attribute("href"))
                    if target.scheme != "file":
                        continue
                    path = pathlib.Path(urllib.parse.unquote(target.path))
                    self.assertTrue(path.is_file(), f"{page} links to missing {path}")
                    self.assertTrue(path.resolve().is_relative_to(MANUAL), f"{page} links outside: {path}")
                    if target.fragment:
                        self.assertIn(urllib.parse.unquote(target.fragment), ids_of(path),
                                      f"{page} links to #{target.fragment} in {path.name}, which has no such id")

    def test_the_front_page_is_photographed(self):
        self.open("index.html")
        FRONT_PAGE_PICTURE.unlink(missing_ok=True)
        self.assertTrue(self.driver.save_screenshot(str(FRONT_PAGE_PICTURE)))
        self.assertGreater(FRONT_PAGE_PICTURE.stat().st_size, 10000)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
