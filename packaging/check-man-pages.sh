#!/usr/bin/env bash
# Every option a program's --help lists, in Polish and in English, is on its man
# page of that language:
#   packaging/check-man-pages.sh BIN_DIR MAN_DIR PROGRAM...
# MAN_DIR holds the sources (<program>.1, <program>.pl.1) or is an installed
# man folder (man1/<program>.1.gz, pl/man1/<program>.1.gz).
set -euo pipefail

bin=$1
man=$2
shift 2
work=$(mktemp -d -t duna-man.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "BŁĄD strony man: $*" >&2
  exit 1
}

page_of() {
  local program=$1 lang=$2 f
  if [ "$lang" = en ]; then
    for f in "$man/$program.1" "$man/man1/$program.1.gz"; do [ -f "$f" ] && echo "$f" && return; done
  else
    for f in "$man/$program.$lang.1" "$man/$lang/man1/$program.1.gz"; do
      [ -f "$f" ] && echo "$f" && return
    done
  fi
  fail "$program nie ma strony man ($lang) w $man"
}

check_page() {
  local program=$1 page=$2 help=$3 opt
  zcat -f "$page" | sed 's/\\-/-/g' >"$work/page.txt"
  for opt in $(grep -o -- '--[a-z][a-z-]*' "$help" | sort -u); do
    grep -qF -- "$opt" "$work/page.txt" || fail "$page nie opisuje $opt z $program --help"
  done
}

# The help in a language, whatever the caller's locale says.
help_in() {
  local lang=$1 program=$2
  shift 2
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" "$bin/$program" --help "$@"
}

for p in "$@"; do
  help_in pl_PL.UTF-8 "$p" >"$work/help-pl.txt" || fail "$p --help nie działa"
  help_in en_US.UTF-8 "$p" >"$work/help-en.txt" || fail "$p --help nie działa"
  # A program that does not follow the locale takes --en.
  if cmp -s "$work/help-pl.txt" "$work/help-en.txt"; then
    help_in en_US.UTF-8 "$p" --en >"$work/help-en.txt" || fail "$p --help --en nie działa"
  fi
  if cmp -s "$work/help-pl.txt" "$work/help-en.txt"; then fail "$p --help: brak tekstu angielskiego"; fi
  check_page "$p" "$(page_of "$p" pl)" "$work/help-pl.txt"
  check_page "$p" "$(page_of "$p" en)" "$work/help-en.txt"
  echo "$p --help: $(head -n 1 "$work/help-pl.txt")"
done
