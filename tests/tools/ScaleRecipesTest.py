#!/usr/bin/env python3
# The recipes under tools/scale/ and the commands of docs/simulate-at-scale.md: every YAML
# file loads (as Kubernetes objects with the fields the recipe relies on), every script
# passes `bash -n`, and every `overheat` command they hold names a subcommand and only
# options that `overheat … --help` lists.
import pathlib
import re
import shlex
import subprocess
import sys

import yaml

overheat, source = sys.argv[1], pathlib.Path(sys.argv[2])
scale = source / "tools" / "scale"
failures = []


def fail(message):
    failures.append(message)


def help_options(words):
    text = subprocess.run([overheat, *words, "--help"], capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", text))


known = {
    ("simulate",): help_options(["simulate"]),
    ("simulate", "merge"): help_options(["simulate", "merge"]),
    ("report",): help_options(["report"]),
}
checked = 0


def check_command(where, text):
    """Every `overheat …` command in one shell text."""
    global checked
    text = re.sub(r"\\\n", " ", text)
    for line in text.splitlines():
        try:
            words = shlex.split(line, comments=True)
        except ValueError as e:
            fail(f"{where}: cannot split {line!r}: {e}")
            continue
        for i, word in enumerate(words):
            if not (word == "overheat" or word.endswith('OVERHEAT"') or word == "$OVERHEAT"):
                continue
            rest = words[i + 1:]
            end = next((k for k, w in enumerate(rest) if w in ("|", "||", "&&", ";", ")")), len(rest))
            rest = rest[:end]
            for w in list(rest):
                if w.endswith(";") or w.endswith("&&"):
                    rest = rest[: rest.index(w) + 1]
                    break
            rest = [w.rstrip(";&") for w in rest]
            if not rest:
                continue
            command = ("simulate", "merge") if rest[:2] == ["simulate", "merge"] else (rest[0],)
            if command not in known:
                fail(f"{where}: overheat {rest[0]} is not a subcommand the recipes may use")
                continue
            checked += 1
            for w in rest:
                option = w.split("=", 1)[0]
                if option.startswith("--") and option not in known[command]:
                    fail(f"{where}: overheat {' '.join(command)} has no option {option}")


for script in sorted(scale.glob("*.sh")):
    r = subprocess.run(["bash", "-n", str(script)], capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"{script.name}: bash -n: {r.stderr.strip()}")
    check_command(script.name, script.read_text())


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


jobs = {}
for recipe in sorted(scale.glob("*.yaml")):
    try:
        documents = [d for d in yaml.safe_load_all(recipe.read_text()) if d is not None]
    except yaml.YAMLError as e:
        fail(f"{recipe.name}: {e}")
        continue
    for d in documents:
        if not isinstance(d, dict) or not {"apiVersion", "kind", "metadata"} <= d.keys():
            fail(f"{recipe.name}: not a Kubernetes object")
            continue
        if d["kind"] == "Job":
            jobs[d["metadata"]["name"]] = d
        for s in strings(d):
            if "overheat " in s:
                check_command(recipe.name, s)

shards = jobs.get("overheat-shards")
if not shards:
    fail("no Job overheat-shards")
else:
    spec = shards["spec"]
    if spec.get("completionMode") != "Indexed":
        fail("overheat-shards is not an Indexed Job")
    args = " ".join(strings(spec["template"]))
    if f'--shard "$JOB_COMPLETION_INDEX/{spec.get("completions")}"' not in args:
        fail("overheat-shards does not take its shard from JOB_COMPLETION_INDEX out of its completions")

submit = (scale / "slurm-submit.sh").read_text()
if "--array=0-" not in submit or "--dependency=afterok" not in submit:
    fail("slurm-submit.sh does not queue an array job and the merge after it")

doc = source / "docs" / "simulate-at-scale.md"
for block in re.findall(r"```(?:sh|bash)\n(.*?)```", doc.read_text(), re.S):
    check_command(doc.name, block)
for name in re.findall(r"tools/scale/([\w.-]+)", doc.read_text()):
    if not (scale / name).exists():
        fail(f"{doc.name} names tools/scale/{name}, which does not exist")

if checked < 8:
    fail(f"only {checked} overheat commands found in the recipes")
for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
