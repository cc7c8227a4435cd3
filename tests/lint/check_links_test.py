#!/usr/bin/env python3
"""The link check (scripts/check-links) on archives of its own: each case
compiles a few one-function C++ files into lib<target>.a as a layer table
says, runs the script on them and looks at its exit code and at what it
names. Skipped (exit 77) without a C++ compiler, ar or nm."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")
CXX = os.environ.get("CXX", "c++")

# low < mid < top; side beside mid, on low.
TABLE = """\
low  | low/  |
mid  | mid/  | low
side | side/ | low
top  | top/  | mid
"""

# What each target's one object defines and calls (C++ names, so the check
# reads them demangled).
SOURCES = {
    "low": "int Low() { return 1; }\n",
    "mid": "int Low();\nint Mid() { return Low() + 1; }\n",
    "side": "int Low();\nint Side() { return Low() + 2; }\n",
    "top": "int Low();\nint Mid();\nint Top() { return Mid() + Low(); }\n",
}


def build(sources):
    root = tempfile.mkdtemp()
    os.makedirs(os.path.join(root, "cmake"))
    os.makedirs(os.path.join(root, "scripts"))
    shutil.copy(os.path.join(SCRIPTS, "check-includes"), os.path.join(root, "scripts"))
    with open(os.path.join(root, "cmake", "layers.txt"), "w") as f:
        f.write(TABLE)
    build_dir = os.path.join(root, "build")
    os.makedirs(build_dir)
    for target, text in sources.items():
        src = os.path.join(root, "%s.cpp" % target)
        with open(src, "w") as f:
            f.write(text)
        obj = os.path.join(build_dir, "%s.cpp.o" % target)
        subprocess.run([CXX, "-c", src, "-o", obj], check=True)
        subprocess.run(["ar", "qc", os.path.join(build_dir, "lib%s.a" % target), obj], check=True)
    return root, build_dir


def run(changes=None):
    sources = dict(SOURCES)
    sources.update(changes or {})
    root, build_dir = build(sources)
    try:
        p = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check-links"), root, build_dir],
                           capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr
    finally:
        shutil.rmtree(root)


class CheckLinks(unittest.TestCase):
    def test_archives_that_use_only_what_they_build_on_pass(self):
        # top calls low through mid's dependency: allowed.
        code, out = run()
        self.assertEqual(code, 0, out)
        self.assertIn("4 archives", out)

    def test_a_use_against_the_table_is_named_with_its_member_and_symbol(self):
        cases = [
            ("upward", {"low": "int Top();\nint Low() { return Top(); }\n"},
             "liblow.a(low.cpp.o): low uses Top() of top"),
            ("sideways", {"side": "int Mid();\nint Side() { return Mid(); }\n"},
             "libside.a(side.cpp.o): side uses Mid() of mid"),
        ]
        for what, changes, expected in cases:
            with self.subTest(what):
                code, out = run(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_missing_archive_asks_for_a_build(self):
        root, build_dir = build(SOURCES)
        try:
            os.remove(os.path.join(build_dir, "libside.a"))
            p = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check-links"), root,
                                build_dir], capture_output=True, text=True)
        finally:
            shutil.rmtree(root)
        self.assertEqual(p.returncode, 2)
        self.assertIn("libside.a is missing (build the project first)", p.stdout)


if __name__ == "__main__":
    if not all(shutil.which(tool) for tool in (CXX, "ar", "nm")):
        print("check_links_test: skipped, needs %s, ar and nm" % CXX)
        sys.exit(77)
    unittest.main()
