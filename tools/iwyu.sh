#!/usr/bin/env bash
# The headers of src/ against include-what-you-use: every tracked .cpp of src/ is
# analysed with the compile command of the build's compile_commands.json, and
# what it says of a header of src/ (each header is seen from its own .cpp, one
# without a .cpp from every .cpp that includes it) is printed as
#   path: add <line>   or   path: remove <line>
# Exits 1 if there is one. The mapping of library headers is tools/iwyu.imp.
#   iwyu.sh [BUILD_DIR]   (default build; configure it first)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || {
  echo "iwyu: no $build/compile_commands.json (configure first: cmake -S . -B $build -G Ninja)"
  exit 1
}
iwyu=$(command -v include-what-you-use) || { echo "iwyu: include-what-you-use is not installed"; exit 1; }
# iwyu's own mappings for the C and C++ libraries, read after tools/iwyu.imp.
defaults=$(dirname "$(readlink -f "$iwyu")")/../share/include-what-you-use/iwyu.gcc.imp
[ -f "$defaults" ] || { echo "iwyu: no $defaults"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  sources=$(git ls-files 'src/*.cpp' 'src/*.h')
else
  sources=$(find src -name '*.cpp' -o -name '*.h')
fi
exec python3 - "$build/compile_commands.json" "${JOBS:-$(nproc)}" "$defaults" "$sources" <<'EOF'
import concurrent.futures, json, os, re, shlex, subprocess, sys

database, jobs, defaults, sources = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4].split()
root = os.getcwd()
cpps = sorted(s for s in sources if s.endswith(".cpp"))
headers = set(s for s in sources if s.endswith(".h"))
# A header with no .cpp of its own is reported only when asked for by name.
lone = sorted(h for h in headers if h[:-2] + ".cpp" not in cpps)

commands = {}
for entry in json.load(open(database)):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    commands[path] = (entry["directory"], args)
unknown = [c for c in cpps if c not in commands]
if unknown:
    print("iwyu: not in %s: %s" % (database, " ".join(unknown)))
    sys.exit(1)

iwyu_flags = ["--no_default_mappings", "--mapping_file=" + os.path.join(root, "tools/iwyu.imp"),
              "--mapping_file=" + os.path.normpath(defaults), "--no_fwd_decls", "--cxx17ns", "--no_comments"]
iwyu_flags += ["--check_also=" + os.path.join(root, h) for h in lone]


def invocation(cpp):
    directory, args = commands[cpp]
    kept, i = [], 1
    while i < len(args):
        a = args[i]
        following = args[i + 1] if i + 1 < len(args) else ""
        # A precompiled header is g++'s, which clang cannot read; nothing is written.
        if a in ("-include-pch", "-o") or a == "-include" and following.endswith("cmake_pch.hxx"):
            i += 2
            continue
        if a != "-Winvalid-pch":
            kept.append(a)
        i += 1
    flags = [x for f in iwyu_flags for x in ("-Xiwyu", f)]
    return directory, ["include-what-you-use"] + flags + kept + ["-o", os.devnull]


def run(cpp):
    directory, command = invocation(cpp)
    done = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return cpp, done.stdout


findings, failed, analysed = set(), [], 0
header_of = {os.path.join(root, h): h for h in headers}
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for cpp, text in pool.map(run, cpps):
        if not re.search(r"^\(?%s (has correct|should)" % re.escape(os.path.join(root, cpp)), text, re.M):
            failed.append(cpp)
            print(text, end="")
            continue
        analysed += 1
        file, verb = None, None
        for line in text.splitlines():
            m = re.match(r"^(\S+) should (add|remove) these lines:$", line)
            if m:
                file, verb = header_of.get(m.group(1)), m.group(2)
                continue
            if not line.strip() or line.startswith("The full include-list") or line == "---":
                file = None
                continue
            if file:
                line = re.sub(r"\s+// lines \d+-\d+$", "", line)
                findings.add("%s: %s %s" % (file, verb, line[2:] if line.startswith("- ") else line))
for f in sorted(findings):
    print(f)
if failed:
    print("iwyu: could not analyse %s" % " ".join(failed))
print("iwyu: %d of %d sources of src/ analysed, %d findings for its headers" % (analysed, len(cpps), len(findings)),
      file=sys.stderr)
sys.exit(1 if findings or failed else 0)
EOF
