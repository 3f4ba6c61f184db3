#!/usr/bin/env python3
"""The layer check on small trees of its own: each wrong include is found, each allowed one kept."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

ORDER = ["testing", "platform", "config", "toolbar", "apps"]


class LayerCheckTest(unittest.TestCase):
    def run_check(self, files, extra=()):
        """Writes `files` (path: text) into a fresh tree, runs the check; (exit code, output)."""
        with tempfile.TemporaryDirectory() as root:
            for folder in ORDER:
                os.makedirs(os.path.join(root, folder), exist_ok=True)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            output = io.StringIO()
            with contextlib.redirect_stdout(output):
                code = check_layers.main(["--root", root, "--order", *ORDER,
                                          "--test-only", "testing", "--qt", "platform/ui", "apps",
                                          *extra])
            return code, output.getvalue()

    def test_includes_down_and_sideways_pass(self):
        code, output = self.run_check({
            "config/options.cpp": '#include "config/options.h"\n#include "platform/base/x.h"\n',
            "toolbar/window.cpp": '#include "config/options.h"\n#include <string>\n',
            "apps/main.cpp": '#include "toolbar/window.h"\n#include <QWidget>\n',
            "platform/ui/window.cpp": "#include <QWidget>\n",
        })
        self.assertEqual((code, output), (0, ""))

    def test_each_wrong_include_is_named_with_its_line(self):
        cases = [
            ("config/options.cpp", '#include <string>\n#include "toolbar/window.h"\n',
             'config/options.cpp:2: #include "toolbar/window.h": config/ is below toolbar/'),
            ("platform/base/x.h", '  #  include "apps/main.h"\n',
             'platform/base/x.h:1: #include "apps/main.h": platform/ is below apps/'),
            ("config/sub/deep.cpp.in", '#include "toolbar/window.h"\n',
             "config/sub/deep.cpp.in:1: #include \"toolbar/window.h\": config/ is below toolbar/"),
            ("toolbar/window.cpp", '#include "testing/sandbox.h"\n',
             "toolbar/window.cpp:1: #include \"testing/sandbox.h\": production code includes "
             "the test-only testing/"),
            ("toolbar/window.cpp", "#include <QString>\n",
             'toolbar/window.cpp:1: #include <QString>: Qt outside platform/ui, apps'),
            ("platform/base/x.cpp", "#include <QtCore/QObject>\n",
             'platform/base/x.cpp:1: #include <QtCore/QObject>: Qt outside platform/ui, apps'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                code, output = self.run_check({path: text})
                self.assertEqual(code, 1)
                self.assertEqual(output.splitlines()[0], expected)

    def test_tests_and_their_helpers_may_reach_up(self):
        upward = '#include "apps/main.h"\n#include "testing/sandbox.h"\n#include <QWidget>\n'
        for path in ["config/options_test.cpp", "config/brand_test_support.h",
                     "config/named_objects_testing.h", "toolbar/search_bar_fixture.h",
                     "config/fake_store.h", "platform/browser/fake/browser.cpp",
                     "platform/com/testdata/module.cpp", "config/options_fuzzer.cpp",
                     "toolbar/toolbar_benchmark.cpp"]:
            with self.subTest(path=path):
                self.assertEqual(self.run_check({path: upward}), (0, ""))

    def test_named_test_code_may_reach_up_and_nothing_else(self):
        files = {"toolbar/session.cpp": '#include "testing/sandbox.h"\n',
                 "toolbar/session_other.cpp": '#include "testing/sandbox.h"\n'}
        code, output = self.run_check(files, ["--test-code", "toolbar/session"])
        self.assertEqual(code, 1)
        self.assertEqual(len(output.splitlines()), 2)
        self.assertTrue(output.startswith("toolbar/session_other.cpp:1:"))

    def test_a_folder_missing_from_the_tree_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(check_layers.main(["--root", root, "--order", "nowhere"]), 2)


if __name__ == "__main__":
    unittest.main()
