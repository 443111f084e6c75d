#!/usr/bin/env python3
"""./run and ./test on a stand-in machine: the packages each installs, against the README's lists."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Packages nothing but the tests, the benchmark, the format check or the fuzzers use.
TEST_ONLY = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "chromium", "clang", "clang-format",
             "poppler-utils", "python3-openpyxl", "python3-pyftpdlib"}

# The machine's tools as the scripts call them; each notes what it was asked in $NOTES.
STUBS = {
    "dpkg-query": """#!/bin/sh
for p; do :; done
echo "$p" >>"$NOTES/queried"
grep -qxF "$p" "$NOTES/installed" && printf 'install ok installed'
exit 0
""",
    "apt-get": """#!/bin/sh
echo "$*" >>"$NOTES/apt-get"
[ "$1" = install ] || exit 0
shift
for p; do
  case "$p" in -*) ;; *) echo "$p" >>"$NOTES/installed" ;; esac
done
""",
    "id": """#!/bin/sh
cat "$NOTES/uid"
""",
    "cmake": """#!/bin/sh
echo "$*" >>"$NOTES/cmake"
if [ "$1" = --build ]; then
  mkdir -p "$2/bin" && printf '#!/bin/sh\\n' >"$2/bin/kestrune" && chmod +x "$2/bin/kestrune"
  exit 0
fi
if [ "$1" = -S ]; then dir=$4; else dir=$1; fi
mkdir -p "$dir" && touch "$dir/build.ninja" "$dir/CMakeCache.txt"
""",
    "ctest": "#!/bin/sh\n",
}


def readme_lists():
    """The packages the README's Commands section says ./run installs and ./test adds."""
    section = (ROOT / "README.md").read_text(encoding="utf-8").split("\n## Commands\n", 1)[1]
    section = section.split("\n## ", 1)[0]
    paragraphs = re.split(r"\n\s*\n", section)

    def listed(opening):
        found = [p for p in paragraphs if p.startswith(opening)]
        if len(found) != 1:
            raise AssertionError("the README's Commands section has no one paragraph opening " + opening)
        return re.findall(r"`([^`]+)`", found[0].split(":", 1)[1])

    return listed("`./run` installs"), listed("`./test` adds")


class Machine:
    """A copy of the scripts over a machine whose packages, apt-get and CMake are stand-ins."""

    def __init__(self, folder):
        self.root = folder / "kestrune"
        self.stubs = folder / "stubs"
        self.notes = folder / "notes"
        (self.root / "scripts").mkdir(parents=True)
        self.stubs.mkdir()
        self.notes.mkdir()
        for name in ("run", "test", "scripts/common.sh"):
            shutil.copy2(ROOT / name, self.root / name)
        for name in ("scripts/check-format.sh", "scripts/fuzz.sh"):
            (self.root / name).write_text("#!/bin/sh\n")
            (self.root / name).chmod(0o755)
        for name, text in STUBS.items():
            (self.stubs / name).write_text(text)
            (self.stubs / name).chmod(0o755)
        (self.notes / "installed").write_text("")
        self.set_uid(0)

    def set_uid(self, uid):
        (self.notes / "uid").write_text("%d\n" % uid)

    def noted(self, name):
        path = self.notes / name
        lines = path.read_text().splitlines() if path.exists() else []
        path.unlink(missing_ok=True)
        return lines

    def run(self, command):
        """Runs ./run or ./test; answers its output, the packages it installed, the packages it asked dpkg
        about and the times it configured the build."""
        env = dict(os.environ, NOTES=str(self.notes), PATH=str(self.stubs) + os.pathsep + os.environ["PATH"])
        done = subprocess.run([str(self.root / command)], env=env, capture_output=True, text=True, timeout=120)
        installs = [line.split() for line in self.noted("apt-get") if line.startswith("install ")]
        installed = {p for line in installs for p in line[1:] if not p.startswith("-")}
        configured = [line for line in self.noted("cmake") if not line.startswith("--build")]
        return done, installed, self.noted("queried"), len(configured)


class Packages(unittest.TestCase):
    def setUp(self):
        self.run_list, self.test_list = readme_lists()
        folder = tempfile.mkdtemp(prefix="kestrune-packages-")
        self.addCleanup(shutil.rmtree, folder)
        self.machine = Machine(Path(folder))

    def test_the_readme_lists_no_package_of_the_tests_among_the_programs(self):
        self.assertTrue(self.run_list and self.test_list)
        self.assertEqual(set(self.run_list) & set(self.test_list), set())
        self.assertEqual(set(self.run_list) & TEST_ONLY, set())
        self.assertEqual([p for p in self.run_list if p.startswith("libclang-rt")], [])
        self.assertTrue(TEST_ONLY <= set(self.test_list), TEST_ONLY - set(self.test_list))

    def test_run_installs_the_readmes_list_and_test_adds_the_tests_list_on_a_fresh_machine(self):
        done, installed, _, configured = self.machine.run("run")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(installed, set(self.run_list))
        self.assertEqual(configured, 1)

        # ./run's note of its packages does not spare ./test the check of the tests' packages, and once they
        # are installed the build is configured again, so that CMake finds the tests it left out.
        done, installed, queried, configured = self.machine.run("test")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(installed, set(self.test_list))
        self.assertEqual(set(queried), set(self.test_list))
        self.assertEqual(configured, 1)

        # Then neither checks or configures again.
        for command in ("run", "test"):
            done, installed, queried, configured = self.machine.run(command)
            self.assertEqual(done.returncode, 0, command + ": " + done.stdout + done.stderr)
            self.assertEqual((installed, queried, configured), (set(), [], 0), command)

    def test_without_root_each_prints_the_one_command_that_installs_its_missing_packages(self):
        self.machine.set_uid(1000)
        for command, wanted in (("run", self.run_list), ("test", self.run_list + self.test_list)):
            done, installed, _, configured = self.machine.run(command)
            self.assertNotEqual(done.returncode, 0, command)
            self.assertEqual((installed, configured), (set(), 0), command)
            asked = re.search(r"apt-get install -y (.*)", done.stdout)
            self.assertIsNotNone(asked, done.stdout)
            self.assertEqual(sorted(asked.group(1).split()), sorted(wanted), command)


if __name__ == "__main__":
    unittest.main()
