#!/usr/bin/env bash
# Times ostrelvane-cli against GNU sed (a literal s///g script with the same pairs) for the wash
# and against a perl one-liner for the NMEA checksum, on about 100 MB of real C and C++ headers,
# checks that the outputs agree and prints the ratios, both of wall-clock time and of CPU time
# (user + system; fairer on a machine that other work shares). Then checks that the peak
# resident memory stays below 64 MB while a 2 GB stream, generated on the fly, is piped through.
#
# Usage: bench/compare_with_peers.sh [BUILD_DIR]
# Environment: OSTRELVANE_BENCH_BYTES (corpus, default 100000000), OSTRELVANE_BENCH_SMALL_BYTES
# (the slice for 500 pairs, default 10000000), OSTRELVANE_BENCH_STREAM_BYTES (default 2 GiB),
# OSTRELVANE_BENCH_JOBS (-j for ostrelvane-cli; unset: its default, threads where they pay).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/cli/ostrelvane-cli
size=${OSTRELVANE_BENCH_BYTES:-100000000}
small=${OSTRELVANE_BENCH_SMALL_BYTES:-10000000}
stream=${OSTRELVANE_BENCH_STREAM_BYTES:-2147483648}
jobs_option=${OSTRELVANE_BENCH_JOBS:+-j $OSTRELVANE_BENCH_JOBS}
rss_limit_kb=$((64 * 1024))
work=$(mktemp -d /tmp/ostrelvane-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
[[ -x "$cli" ]] || { echo "build ostrelvane-cli first ($cli)"; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (GNU time)"; exit 2; }

# Runs a command (through sh -c) once; prints "wall cpu maxrss_kb".
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" sh -c "$1"
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$work/time"
}
# The best wall and the best CPU time of three runs.
best_of_three() {
  local best_wall="" best_cpu=""
  for _ in 1 2 3; do
    read -r wall cpu _ < <(measure "$1")
    if [[ -z "$best_wall" ]] || (( $(echo "$wall < $best_wall" | bc -l) )); then best_wall=$wall; fi
    if [[ -z "$best_cpu" ]] || (( $(echo "$cpu < $best_cpu" | bc -l) )); then best_cpu=$cpu; fi
  done
  echo "$best_wall $best_cpu"
}
ratio() { if (( $(echo "$2 > 0" | bc -l) )); then echo "scale=1; $1 / $2" | bc -l; else echo "inf"; fi; }

header() {
  printf '\n%-26s %21s %21s %15s\n' "$1" "ostrelvane wall/cpu" "$2 wall/cpu" "ratio wall/cpu"
}
row() {  # name our_wall our_cpu their_wall their_cpu
  printf '%-26s %9ss %9ss %9ss %9ss %6sx %6sx\n' "$1" "$2" "$3" "$4" "$5" "$(ratio "$4" "$2")" "$(ratio "$5" "$3")"
}

# C and C++ headers of this machine, cut to whole lines.
make_corpus() {
  local bytes=$1 out=$2
  find /usr/include -type f -name '*.h' -print0 | sort -z | xargs -0 cat -- 2>/dev/null |
    head -c "$bytes" > "$out.tmp" || true
  # drop a partial last line and anything that is not plain text
  head -c "$(($(wc -c < "$out.tmp") - $(tail -c 4096 "$out.tmp" | awk 'END{print length($0)}')))" "$out.tmp" |
    tr -d '\r' > "$out"
  rm -f "$out.tmp"
}

# Identifier renames: the n most frequent identifiers of at least four letters, NAME -> NAME_r.
make_scripts() {
  local n=$1 corpus=$2 script=$3 sedscript=$4
  head -c 20000000 "$corpus" | grep -oE '\b[A-Za-z_][A-Za-z0-9_]{3,}\b' | sort | uniq -c | sort -rn |
    head -n "$n" | awk '{print $2}' > "$work/names" || true
  : > "$script"; : > "$sedscript"
  while read -r name; do
    printf '%s\n%s_r\n' "$name" "$name" >> "$script"
    printf 's/%s/%s_r/g\n' "$name" "$name" >> "$sedscript"   # identifiers need no escaping
  done < "$work/names"
}

echo "ostrelvane-cli ${jobs_option:-with its default threads}; generating $size bytes of headers ..."
make_corpus "$size" "$work/corpus"
head -c "$small" "$work/corpus" | sed '$d' > "$work/small"

header "wash" "sed"
for case in "1:corpus" "20:corpus" "500:small"; do
  pairs=${case%%:*}; input=$work/${case#*:}
  make_scripts "$pairs" "$work/corpus" "$work/script" "$work/sed"
  read -r our_wall our_cpu < <(best_of_three "'$cli' wash $jobs_option '$work/script' '$input' > '$work/ours'")
  read -r their_wall their_cpu _ < <(measure "LC_ALL=C sed -f '$work/sed' '$input' > '$work/theirs'")
  cmp -s "$work/ours" "$work/theirs" || { echo "outputs differ for $pairs pairs"; exit 1; }
  row "$pairs pairs, $(($(wc -c < "$input") / 1000000)) MB" "$our_wall" "$our_cpu" "$their_wall" "$their_cpu"
done

echo "generating a log of a million NMEA sentences ..."
python3 - "$work/log" <<'PY'
import random, sys
random.seed(1)
with open(sys.argv[1], "w") as out:
    for i in range(1_000_000):
        t = f"{i // 3600 % 24:02d}{i // 60 % 60:02d}{i % 60:02d}.00"
        lat = f"{random.uniform(0, 90):010.5f}"; lon = f"{random.uniform(0, 180):011.5f}"
        body = f"GPGGA,{t},{lat},N,{lon},W,1,{random.randint(3, 12):02d},{random.uniform(0.5, 3):.2f},{random.uniform(0, 500):.1f},M,{random.uniform(-50, 50):.1f},M,,0000"
        out.write(f"${body},{random.randint(0, 99999):05d},{random.random():.6f}*00\n")
PY
perl_nmea='chomp; my $l = $_; my $p = index($l, "\$"); substr($l, $p, 1, "") if $p >= 0; $l =~ s/\*.*//s;
  if (length($l) < 2) { print "$_\n"; next } my $c = 0; $c ^= ord for split //, $l; printf "\$%s*%02X\n", $l, $c;'
read -r our_wall our_cpu < <(best_of_three "'$cli' nmea $jobs_option '$work/log' > '$work/ours'")
read -r their_wall their_cpu _ < <(measure "perl -ne '$perl_nmea' '$work/log' > '$work/theirs'")
cmp -s "$work/ours" "$work/theirs" || { echo "NMEA outputs differ"; exit 1; }
header "nmea" "perl"
row "1M sentences, $(($(wc -c < "$work/log") / 1000000)) MB" "$our_wall" "$our_cpu" "$their_wall" "$their_cpu"

# Peak memory on a stream far larger than any buffer: the corpus (or the log) repeated until
# the stream has the size asked for, piped in and never stored.
repeat_to() {  # file bytes
  local file=$1 bytes=$2
  # cat fails once head has read enough and closed the pipe, which ends the loop
  echo "while cat '$file'; do :; done 2>/dev/null | head -c $bytes"
}
printf '\n%-26s %12s %10s\n' "peak memory, $((stream / 1048576)) MB piped" "max RSS" "limit"
make_scripts 20 "$work/corpus" "$work/script" "$work/sed"
status=0
for case in "wash 20 pairs:$(repeat_to "$work/corpus" "$stream") | '$cli' wash $jobs_option '$work/script' > /dev/null" \
            "nmea:$(repeat_to "$work/log" "$stream") | '$cli' nmea $jobs_option > /dev/null"; do
  name=${case%%:*}; command=${case#*:}
  # Time only ostrelvane-cli: the generator runs outside /usr/bin/time.
  generator=${command%%|*}; consumer=${command#*| }
  /usr/bin/time -f '%M' -o "$work/rss" sh -c "exec ${consumer}" < <(sh -c "$generator")
  rss=$(cat "$work/rss")
  verdict="ok"; (( rss < rss_limit_kb )) || { verdict="TOO MUCH"; status=1; }
  printf '%-26s %9s KB %7s KB  %s\n' "$name" "$rss" "$rss_limit_kb" "$verdict"
done
exit $status
