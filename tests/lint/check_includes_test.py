#!/usr/bin/env python3
"""The include check (scripts/check-includes) on small source trees: each
case writes a layer table and a few files into a fresh folder, runs the
script on it and looks at its exit code and at what it names."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-includes")

# Bottom-up: base < mid < top, and side beside mid (both on base); split/ has
# a lower part (the folder) and one later class (split/Late, on mid).
TABLE = """\
# a fixture
base  | base/        |
mid   | mid/         | base
side  | side/        | base
split | split/       | base
late  | split/Late   | mid split
top   | top/         | mid
"""

FILES = {
    "base/Core.h": "#pragma once\n",
    "base/Core.cpp": '#include "base/Core.h"\n#include <vector>\n',
    "mid/Mid.h": '#pragma once\n#include "base/Core.h"\n',
    "side/Side.h": '#pragma once\n#include "base/Core.h"\n',
    "split/Early.h": '#pragma once\n#include "base/Core.h"\n',
    "split/Late.h": '#pragma once\n#include "split/Early.h"\n#include "mid/Mid.h"\n',
    "split/Late.cpp": '#include "split/Late.h"\n',
    "top/Top.cpp": '#include "mid/Mid.h"\n#include "base/Core.h"\n',
}


def run(table=TABLE, files=None, extra=None):
    """(exit code, output) of the check on a tree of FILES, changed by `files`
    (None removes one) and with `extra` added."""
    tree = dict(FILES)
    tree.update(files or {})
    tree.update(extra or {})
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "cmake"))
        with open(os.path.join(root, "cmake", "layers.txt"), "w") as f:
            f.write(table)
        for path, text in tree.items():
            if text is None:
                continue
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr


class CheckIncludes(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        # top/Top.cpp includes base through mid, split/Late the folder's early
        # file and mid: everything a target builds on, directly or not.
        code, out = run()
        self.assertEqual(code, 0, out)
        self.assertIn("8 files in 6 targets", out)

    def test_a_file_in_no_target_is_named(self):
        code, out = run(extra={"loose/Use.cpp": '#include "base/Core.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("src/loose/Use.cpp: no target takes this file", out)

    def test_includes_against_the_table_are_named_with_file_and_line(self):
        cases = [
            # (what, changed files, the line the check must print)
            ("upward", {"base/Core.cpp": '#include "base/Core.h"\n#include "mid/Mid.h"\n'},
             "src/base/Core.cpp:2: base includes mid/Mid.h of mid"),
            ("sideways", {"side/Side.h": '#pragma once\n#include "mid/Mid.h"\n'},
             "src/side/Side.h:2: side includes mid/Mid.h of mid"),
            ("two levels up", {"base/Core.h": '#pragma once\n#include "top/Top.cpp"\n'},
             "src/base/Core.h:2: base includes top/Top.cpp of top"),
            ("a folder's early file on its later class",
             {"split/Early.h": '#pragma once\n#include "split/Late.h"\n'},
             "src/split/Early.h:2: split includes split/Late.h of late"),
            ("in angle brackets", {"base/Core.cpp": '#include <mid/Mid.h>\n'},
             "src/base/Core.cpp:1: base includes mid/Mid.h of mid"),
            ("beside the file, without its folder",
             {"split/Early.h": '#pragma once\n#include "Late.h"\n'},
             "src/split/Early.h:2: split includes Late.h of late"),
            ("the later class from a target that only knows the folder's lower part",
             {"top/Top.cpp": '#include "split/Late.h"\n'},
             "src/top/Top.cpp:1: top includes split/Late.h of late"),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                code, out = run(files=files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_table_that_cannot_hold_is_refused(self):
        cases = [
            ("a dependency listed below", TABLE.replace("base  | base/        |",
                                                        "base  | base/        | top"),
             "base builds on top, which is not listed above it"),
            ("a class that names no file", TABLE + "gone | split/Gone | base\n",
             "split/Gone names no file"),
            ("a folder taken twice", TABLE + "again | mid/ | base\n", "mid/ is taken by mid"),
            ("a target listed twice", TABLE + "mid | top/Top | base\n", "target mid is listed twice"),
        ]
        for what, table, expected in cases:
            with self.subTest(what):
                code, out = run(table=table)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_line_it_cannot_read_is_an_error_naming_the_line(self):
        code, out = run(table=TABLE + "broken line without bars\n")
        self.assertEqual(code, 2, out)
        self.assertIn("layers.txt:8: expected 'target | sources | builds on'", out)

    def test_the_graph_names_every_cycle_and_its_file_edges(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {"a/A.h": '#include "b/B.h"\n', "b/B.h": '#include "a/A.h"\n',
                               "c/C.h": '#include "a/A.h"\n'}.items():
                os.makedirs(os.path.join(root, "src", os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, "src", path), "w") as f:
                    f.write(text)
            p = subprocess.run([sys.executable, SCRIPT, "--graph", root], capture_output=True,
                               text=True)
        self.assertIn("cycle: a b", p.stdout)
        self.assertIn("a -> b: src/a/A.h:1 b/B.h", p.stdout)
        self.assertNotIn("cycle: a b c", p.stdout)


if __name__ == "__main__":
    unittest.main()
