# SPDX-License-Identifier: MIT
"""A test's verdict comes from how it ended, never from what it printed: no test of the suite is
judged skipped or passed by a pattern in its output, and a fixture run through ctest shows that
a failed row beside a skipped one fails, a missing tool skips and names itself, and an installed
tool that fails fails.
Usage: verdicts.py SOURCE_DIR BUILD_DIR"""

import json
import subprocess
import sys
import tempfile

source, build = sys.argv[1], sys.argv[2]
problems = []

# 1. The suite's own tests.
listing = json.loads(subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                                    capture_output=True, text=True).stdout)
for test in listing["tests"]:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    for judged in ("SKIP_REGULAR_EXPRESSION", "PASS_REGULAR_EXPRESSION"):
        if judged in properties:
            problems.append(f"{test['name']} is judged by its output ({judged})")
    command = " ".join(test.get("command", []))
    if "SKIP_RETURN_CODE" in properties and not ("needs-tools.sh" in command or
                                                 "not installed" in command):
        problems.append(f"{test['name']} may skip, but not for want of a tool")
    if properties.get("WILL_FAIL"):
        problems.append(f"{test['name']} passes when it fails (WILL_FAIL)")

# 2. The fixture, through ctest.
with tempfile.TemporaryDirectory() as work:
    subprocess.run(["cmake", "-S", f"{source}/tests/suite/fixture", "-B", work,
                    f"-DFORCA_SOURCE_DIR={source}"], check=True, capture_output=True)
    run = subprocess.run(["ctest", "--verbose"], cwd=work, capture_output=True,
                         text=True)
    if run.returncode == 0:
        problems.append("ctest passed a fixture with failed tests")
    verdicts = {}
    for line in run.stdout.splitlines():
        # "1/3 Test #1: row_skipped_row_failed ...***Failed    0.01 sec"
        if " Test #" in line:
            name = line.split(":", 1)[1].split()[0]
            verdicts[name] = ("Skipped" if "Skipped" in line or "Not Run" in line
                              else "Passed" if "Passed" in line else "Failed")
    expected = {"row_skipped_row_failed": "Failed", "tool_missing": "Skipped",
                "tool_fails": "Failed"}
    for name, wanted in expected.items():
        if verdicts.get(name) != wanted:
            problems.append(f"fixture {name}: {verdicts.get(name)}, not {wanted}")
    if "not installed: forca-no-such-tool" not in run.stdout:
        problems.append("the skipped fixture does not name its tool")
    if problems:
        print(run.stdout)

for problem in problems:
    print(f"FAIL: {problem}")
if not problems:
    print(f"{len(listing['tests'])} tests judged by how they end; the fixture's verdicts hold")
sys.exit(1 if problems else 0)
