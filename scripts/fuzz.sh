#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, several at once, and prints the
# runs each one made. The targets are built with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz; their corpora grow in build/fuzz/corpus/<target>,
# seeded from the demo issue on every run, and what a target finds lands in
# build/fuzz/findings/<target>/.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     e.g. scripts/fuzz.sh 600 engine_reader_article
#   FUZZ_JOBS=N                             targets run at once (default: the processor count)
source "$(dirname "$0")/common.sh"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift
zorbant_install_packages "${ZORBANT_PACKAGES[@]}"

build="$ZORBANT_ROOT/build/fuzz"
if [ ! -f "$build/build.ninja" ]; then
  mkdir -p "$build"
  (cd "$ZORBANT_ROOT" && cmake --preset fuzz) >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
  }
fi
ninja -C "$build" zorbant_fuzz zorbant-kit >"$build/build.log" 2>&1 || {
  cat "$build/build.log" >&2
  exit 1
}

issue="$build/issue"
demo="$ZORBANT_ROOT/demo"
all_targets=(
  s13_picture planar_picture bcl_picture reader_font article_file article_text level_file
  levels_text catalogue_text program_scan png_image picture_image script
  disk_image issue_archive
  engine_start_up_layout engine_start_up_page engine_reader_article engine_reader_background
  engine_reader_font_file engine_bcl_picture_file engine_level_file_load engine_game_picture
  engine_info_picture engine_info_glyphs
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

# seed TARGET: copies the demo issue's files that the target reads into its corpus.
seed() {
  local corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  case "$1" in
    s13_picture) cp "$issue"/pics/*.s13 "$corpus/" ;;
    planar_picture | engine_reader_background) cp "$issue/pics/layout1.new" "$corpus/" ;;
    bcl_picture | engine_bcl_picture_file) cp "$issue"/pics/P*.bcl "$corpus/" ;;
    reader_font | engine_reader_font_file) cp "$issue/data/uview1.fnt" "$corpus/" ;;
    article_file | engine_reader_article) cp "$issue"/texte/*.dat "$corpus/" ;;
    article_text) cp "$demo"/texte/*.txt "$corpus/" ;;
    level_file | engine_level_file_load) cp "$issue/data/levels.dat" "$corpus/" ;;
    levels_text) cp "$demo/levels.txt" "$corpus/" ;;
    catalogue_text) cp "$issue/catalog.txt" "$corpus/" ;;
    program_scan)
      # Besides a bare header, the demo's three tables behind one, as a program file keeps
      # them: the search then starts from a file in which it finds a catalogue.
      printf 'MZ' >"$corpus/empty.exe"
      "$build/kit/zorbant-kit" catalogue encode "$issue/catalog.txt" -o "$corpus/.tables" >/dev/null
      { printf 'MZ'; head -c 510 /dev/zero; cat "$corpus/.tables"; } >"$corpus/demo.exe"
      rm -f "$corpus/.tables"
      ;;
    png_image)
      # The first byte chooses what the image becomes: 0 S13, 1 BCL, 2 planar, 3 the font.
      local kit="$build/kit/zorbant-kit" png="$corpus/.png"
      for pair in 0:pics/seite2.s13 1:pics/P003.bcl 2:pics/layout1.new; do
        "$kit" picture to-png "$issue/${pair#*:}" -o "$png" >/dev/null
        { printf "\\x0${pair%%:*}"; cat "$png"; } >"$corpus/$(basename "${pair#*:}").png"
      done
      "$kit" font to-png "$issue/data/uview1.fnt" -o "$png" >/dev/null
      { printf '\x03'; cat "$png"; } >"$corpus/uview1.fnt.png"
      rm -f "$png"
      ;;
    picture_image)
      # The first byte chooses the kind: 0 S13, 1 BCL, 2 planar.
      { printf '\x00'; cat "$issue/pics/seite4.s13"; } >"$corpus/seite4.s13"
      { printf '\x01'; cat "$issue/pics/P002.bcl"; } >"$corpus/P002.bcl"
      { printf '\x02'; cat "$issue/pics/layout1.new"; } >"$corpus/layout1.new"
      ;;
    disk_image | issue_archive)
      # A small issue: the layout sheet, the catalogue and an article, on a 360 KB floppy, and
      # in each kind of archive.
      local small="$build/small-issue"
      rm -rf "$small" && mkdir -p "$small/pics" "$small/texte"
      cp "$issue/pics/layout0.s13" "$small/pics/" && cp "$issue/catalog.txt" "$small/"
      cp "$issue/texte/A00-0.dat" "$small/texte/"
      if [ "$1" = disk_image ]; then
        rm -f "$corpus/issue.img"
        mkfs.fat -C "$corpus/issue.img" 360 >/dev/null && mcopy -s -i "$corpus/issue.img" "$small"/* ::/
      else
        rm -f "$corpus"/issue.*
        (cd "$small" && zip -qr "$corpus/issue.zip" . && 7z a -bso0 -bsp0 "$corpus/issue.7z" . &&
          tar czf "$corpus/issue.tar.gz" . &&
          jlha aq "$corpus/issue.lzh" pics/layout0.s13 catalog.txt texte/A00-0.dat >/dev/null)
      fi
      ;;
    script) cp "$ZORBANT_ROOT"/tests/shell/e2e/*.script "$ZORBANT_ROOT"/docs/screens/*.script "$corpus/" ;;
    engine_start_up_layout) cp "$issue/pics/layout0.s13" "$corpus/" ;;
    engine_start_up_page)
      # The first byte chooses the page.
      for page in 1 2 3 4 5 6; do
        { printf "\\x0$((page - 1))"; cat "$issue/pics/seite$page.s13"; } >"$corpus/seite$page"
      done
      ;;
    engine_game_picture) cp "$issue/pics/spiel.s13" "$corpus/" ;;
    engine_info_picture) cp "$issue/pics/layout4.s13" "$corpus/" ;;
    engine_info_glyphs) cp "$issue/pics/layout5.s13" "$corpus/" ;;
    *)
      echo "unknown fuzz target: $1 (known: ${all_targets[*]})" >&2
      exit 2
      ;;
  esac
}

# The engine's scratch issues live in memory when there is some.
scratch="$(mktemp -d "${FUZZ_TMPDIR:-/dev/shm}/zorbant-fuzz.XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

run_target() {
  local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
  local largest
  mkdir -p "$findings"
  largest="$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)"
  local status=0
  TMPDIR="$scratch" "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" \
    -max_len=$((largest + 1024)) -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$build/fuzz-$target.log" 2>&1 || status=$?
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$target.log" |
    grep -o '[0-9]*$' | tail -1)"
  if [ $status -eq 0 ]; then
    printf '%-28s %12s runs\n' "$target" "${runs:-?}"
  else
    printf '%-28s %12s runs  FINDING, see %s and build/fuzz/fuzz-%s.log\n' "$target" \
      "${runs:-?}" "build/fuzz/findings/$target" "$target"
  fi
  return $status
}

for target in "${targets[@]}"; do seed "$target"; done
jobs_at_once="${FUZZ_JOBS:-$(nproc)}"
failed=0
pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || failed=1; done
  run_target "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
