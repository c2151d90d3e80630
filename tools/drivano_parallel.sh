#!/usr/bin/env bash
# Runs the lines of DRIVANO batch files as independent jobs through GNU parallel.
#
#   bash tools/drivano_parallel.sh [--drivano PROGRAM] [--list] BATCH.BAT...
#
# Every run of a batch file (a data name and seven numbers, as DRIVANO reads them)
# becomes one job: DRIVANO with those eight arguments, started in the batch file's
# folder, with DRIVANO_THREADS=1 unless DRIVANO_THREADS is set. The jobs go to
# GNU parallel, which runs one per core; GNU parallel's own options come from the
# environment variable PARALLEL (for example PARALLEL="--sshloginfile hosts").
#
# A run that fails is reported on standard output as
#   RUNS.BAT line 3: ERROR OPENING DATA FILE: MISSING.DAT
# and the others go on. The exit status is 0 when every run of every batch file
# succeeded, 1 otherwise (2 for a wrong command line).
#
# --list prints the job list instead of running it: one shell command per line, in
# the order of the batch files, to give to GNU parallel later or to run one line per
# index of a cluster's job array. The batch files themselves are left as they are:
# `DRIVANO RUNS.BAT` still runs them in one process, stoppable with Esc.
set -u

script_path="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"

usage() {
  echo "usage: bash tools/drivano_parallel.sh [--drivano PROGRAM] [--list] BATCH.BAT..." >&2
  exit 2
}

# One job: DRIVANO in FOLDER with the run's eight arguments. Prints the failure
# with its batch file and line; the exit status is DRIVANO's.
run_one() {
  local folder=$1 batch=$2 line=$3 drivano=$4
  shift 4
  local output status
  output=$(cd "$folder" && DRIVANO_THREADS="${DRIVANO_THREADS:-1}" "$drivano" "$@" 2>/dev/null </dev/null)
  status=$?
  if [ "$status" -ne 0 ]; then
    local message
    message=$(printf '%s\n' "$output" | sed -n '/./{p;q}')
    [ -n "$message" ] || message="DRIVANO ended with status $status"
    printf '%s line %s: %s\n' "$batch" "$line" "$message"
  fi
  return "$status"
}

# The runs of one batch file as "line<TAB>name n n n n n n n", one per run, with the
# line its name is on. DRIVANO reads the fields across line breaks, so they are
# grouped eight at a time; a group that is cut short or holds a field that is not
# a whole number ends the file with a line "line<TAB>!".
runs_of_batch() {
  awk '
    function flush_bad() { print start "\t!"; bad = 1 }
    {
      sub(/\r$/, "")
      for (f = 1; f <= NF && !bad; ++f) {
        if (count == 0) { start = NR; fields = $f }
        else if ($f !~ /^[-+]?[0-9]+$/) { flush_bad() }
        else { fields = fields " " $f }
        if (!bad && ++count == 8) { print start "\t" fields; count = 0 }
      }
      if (bad) exit
    }
    END { if (!bad && count > 0) flush_bad() }
  ' "$1"
}

# The batch file a name stands for, found as DRIVANO finds it: the name itself, or
# the one file of its folder whose name equals it ignoring case.
find_batch() {
  if [ -f "$1" ]; then printf '%s\n' "$1"; return 0; fi
  local matches
  matches=$(find "$(dirname "$1")" -maxdepth 1 -type f -iname "$(basename "$1")" 2>/dev/null)
  [ -n "$matches" ] && [ "$(printf '%s\n' "$matches" | wc -l)" -eq 1 ] && printf '%s\n' "$matches"
}

# Quotes one word for the shell that GNU parallel runs each job with.
quoted() { printf '%q' "$1"; }

if [ "${1:-}" = "--run-one" ]; then
  shift
  run_one "$@"
  exit $?
fi

drivano=""
list_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --drivano) [ $# -ge 2 ] || usage; drivano=$2; shift 2 ;;
    --list) list_only=1; shift ;;
    -h|--help) usage ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage

if [ -z "$drivano" ]; then
  drivano=$(command -v DRIVANO || true)
  [ -n "$drivano" ] || drivano="$(dirname "$script_path")/../build/bin/DRIVANO"
fi
case "$drivano" in /*) ;; *) drivano="$(pwd)/$drivano" ;; esac
[ -x "$drivano" ] || { echo "DRIVANO not found: $drivano (use --drivano PROGRAM)" >&2; exit 2; }

# A batch file or line that gives no job; on standard error with --list, so that
# the job list stays clean.
report() {
  if [ "$list_only" -eq 1 ]; then printf '%s\n' "$1" >&2; else printf '%s\n' "$1"; fi
  broken=1
}

jobs=()
broken=0
for argument in "$@"; do
  batch=$(find_batch "$argument")
  if [ -z "$batch" ] || [ ! -r "$batch" ]; then
    report "$argument: ERROR OPENING BATCH FILE"
    continue
  fi
  folder=$(cd "$(dirname "$batch")" && pwd)
  name=$(basename "$batch")
  while IFS=$'\t' read -r line fields; do
    if [ "$fields" = "!" ]; then
      report "$name line $line: ERROR READING BATCH FILE: $name"
      continue
    fi
    job="bash $(quoted "$script_path") --run-one $(quoted "$folder") $(quoted "$name") $line $(quoted "$drivano")"
    read -r -a words <<< "$fields"
    for field in "${words[@]}"; do job+=" $(quoted "$field")"; done
    jobs+=("$job")
  done < <(runs_of_batch "$batch")
done

if [ "$list_only" -eq 1 ]; then
  [ ${#jobs[@]} -eq 0 ] || printf '%s\n' "${jobs[@]}"
  exit "$broken"
fi

failed=0
if [ ${#jobs[@]} -gt 0 ]; then
  command -v parallel >/dev/null || { echo "GNU parallel is not installed (bash tools/install_packages.sh)" >&2; exit 2; }
  printf '%s\n' "${jobs[@]}" | parallel --will-cite
  failed=$?  # the number of failed jobs (at most 101)
fi
if [ "$failed" -ne 0 ] || [ "$broken" -ne 0 ]; then
  echo "Not every run succeeded."
  exit 1
fi
echo "All ${#jobs[@]} runs succeeded."
exit 0
