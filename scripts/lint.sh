#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and .clang-tidy.
#
#   scripts/lint.sh               format check of every source, tidy of every engine/game/app .cpp
#   scripts/lint.sh --quick       format check of every source, tidy of the .cpp files changed
#                                 since the branch left main, or on main by the last commit or
#                                 merge (at most 40)
#   scripts/lint.sh --fix FILE... formats the files in place and drops them from the list of
#                                 files written before the format (.clang-format-ignore)
#   scripts/lint.sh --baseline    adds every file that fails the format check to that list: only
#                                 when merging work begun before the format existed
#
# Files listed in .clang-format-ignore predate the format and are not format-checked until
# someone formats them (--fix); every other file, new ones included, must pass.
# Tidy needs a compile database: build/ci/compile_commands.json (cmake --preset ci), or BUILD=dir.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
build=${BUILD:-build/ci}
ignore=.clang-format-ignore
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "lint: not a git checkout, skipped"; exit 0; }

sources() {
  git ls-files '*.cpp' '*.h' '*.hpp' | grep -v '^tests/fixtures/'
}

not_ignored() {
  if [ -f "$ignore" ]; then grep -vxF -f <(grep -v '^#' "$ignore") || true; else cat; fi
}

if [ "${1:-}" = "--fix" ]; then
  shift
  [ $# -gt 0 ] || { echo "usage: scripts/lint.sh --fix FILE..."; exit 2; }
  clang-format -i "$@"
  [ -f "$ignore" ] || exit 0
  for f in "$@"; do
    grep -vxF -- "$f" "$ignore" > "$ignore.tmp" || true
    mv "$ignore.tmp" "$ignore"
  done
  exit 0
fi

if [ "${1:-}" = "--baseline" ]; then
  sources | not_ignored | while read -r f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
  done >> "$ignore"
  { grep '^#' "$ignore"; grep -v '^#' "$ignore" | sort -u; } > "$ignore.tmp"
  mv "$ignore.tmp" "$ignore"
  exit 0
fi

status=0

mapfile -t checked < <(sources | not_ignored)
echo "clang-format: ${#checked[@]} files"
if ! printf '%s\n' "${checked[@]}" | xargs -r -P "$jobs" -n 16 clang-format --dry-run -Werror; then
  echo "clang-format: the files above differ from .clang-format (scripts/lint.sh --fix FILE... formats them)"
  status=1
fi

tidy_files() {
  if [ "${1:-}" = "--quick" ]; then
    local base
    base=$(git merge-base HEAD main 2>/dev/null) || base=""
    # On main itself (or with no main), what the last commit or merge brought.
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
      base=$(git rev-parse -q --verify HEAD~1) || return 0
    fi
    git diff --name-only --diff-filter=d "$base" -- 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp' | head -n 40
  else
    git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp'
  fi
}

mapfile -t tidy < <(tidy_files "${1:-}")
if [ ${#tidy[@]} -eq 0 ]; then
  echo "clang-tidy: no files to check"
elif [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: no $build/compile_commands.json (run cmake --preset ci first)"
  status=1
else
  echo "clang-tidy: ${#tidy[@]} files"
  if ! printf '%s\n' "${tidy[@]}" | xargs -r -P "$jobs" -n 2 clang-tidy -p "$build" --quiet 2> >(grep -v 'warnings generated' >&2); then
    echo "clang-tidy: warnings above (checks in .clang-tidy)"
    status=1
  fi
fi

exit $status
