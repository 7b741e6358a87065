#!/usr/bin/env bash
# check-grammar-words.sh <dictionary> <grammar.bnf>...: every word of every quoted phrase of the
# grammars must be a word of the recogniser's pronouncing dictionary (PocketSphinx cannot
# activate a grammar with a word it cannot pronounce). Words are compared in lower case;
# a dictionary's alternative entries "word(2)" count as the word. Lists every missing word
# with its grammar and phrase on stderr and exits 1 when there is one.
set -euo pipefail
dict=${1:?usage: check-grammar-words.sh <dictionary> <grammar.bnf>...}
shift
if [ ! -r "$dict" ]; then
  echo "check-grammar-words.sh: cannot read the dictionary $dict" >&2
  exit 1
fi
[ $# -gt 0 ] || exit 0
awk '
  FNR == NR { word = $1; sub(/\([0-9]+\)$/, "", word); known[word] = 1; next }
  /^[[:space:]]*[:|]/ {
    line = $0
    while (match(line, /"[^"]*"/)) {
      phrase = substr(line, RSTART + 1, RLENGTH - 2)
      line = substr(line, RSTART + RLENGTH)
      n = split(tolower(phrase), words, /[[:space:]]+/)
      for (i = 1; i <= n; i++) {
        if (words[i] == "" || (words[i] in known)) continue
        printf "check-grammar-words.sh: %s: \"%s\": the word \"%s\" is not in the dictionary\n", FILENAME, phrase, words[i] > "/dev/stderr"
        bad = 1
      }
    }
  }
  END { exit bad ? 1 : 0 }
' "$dict" "$@"
