# Completion of skdemo's command line for bash: its options, the key names of a key script after
# --keys, the procedure names after --dump-definition, on or off after --sound, and files or
# directories where a path goes. The key and procedure names are the program's own: it lists
# them (skdemo --list-keys, skdemo --list-procedures).

_skdemo_options='--keys --keys-file --screen --screens --trace --printer --date --mono
  --colour --colour-depth --blink --blank-ticks --sound --tour --pace --cast --html
  --dump-definition --list-keys --list-procedures --help --version'

# What the program being completed prints for the option $1.
_skdemo_ask() {
  local program=${COMP_WORDS[0]}
  [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
  "$program" "$1" 2>/dev/null </dev/null
}

# Adds to COMPREPLY each of the words $2 that begins with $3, ignoring case (the program reads
# key names in any case), written after $1.
_skdemo_add() {
  local word start=${3,,}
  local -a words
  read -ra words -d '' <<<"$2"
  for word in "${words[@]}"; do
    [[ ${word,,} == "$start"* ]] && COMPREPLY+=("$1$word")
  done
}

# The last key of the key script being typed: in "Enter Ctrl-E" it is Ctrl-E. Readline replaces
# the text after an opening quote, so the quote itself is left out of the completions.
_skdemo_keys() {
  local text=${1#[\"\']} before='' last rest
  local -i mods=0
  if [[ $text == *' '* ]]; then
    before="${text% *} "
    last=${text##* }
  else
    last=$text
  fi
  rest=$last
  while :; do
    case ${rest,,} in
      shift-*) ((mods |= 1)) ;;
      ctrl-*) ((mods |= 2)) ;;
      alt-*) ((mods |= 4)) ;;
      *) break ;;
    esac
    rest=${rest#*-}
  done
  local held=$before${last%"$rest"} prefix='' name names=''
  ((mods & 1)) && prefix+=Shift-
  ((mods & 2)) && prefix+=Ctrl-
  ((mods & 4)) && prefix+=Alt-
  # The program lists each key with every set of modifiers that makes it a keystroke, in the
  # order Shift-Ctrl-Alt-; the names for the modifiers held are those after exactly that prefix.
  while IFS= read -r name; do
    [[ $name == "$prefix"* ]] || continue
    name=${name#"$prefix"}
    [[ $name == Shift-?* || $name == Ctrl-?* || $name == Alt-?* ]] && continue
    # Punctuation after a modifier is left out: the shell would have to quote it.
    [[ ${#name} -eq 1 && $name != [[:alnum:]] ]] && continue
    names+="$name "
  done < <(_skdemo_ask --list-keys)
  _skdemo_add "$held" "$names" "$rest"
  ((mods & 1)) || _skdemo_add "$held" Shift- "$rest"
  ((mods & 2)) || _skdemo_add "$held" Ctrl- "$rest"
  ((mods & 4)) || _skdemo_add "$held" Alt- "$rest"
  ((mods == 0)) && _skdemo_add "$held" Idle: "$rest"
  # A modifier or Idle: is not the end of the key.
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *[-:] ]] && compopt -o nospace 2>/dev/null
  return 0
}

# Files (-f) or directories (-d) beginning with $cur, through bash-completion's helper where it
# is loaded.
_skdemo_paths() {
  if declare -F _filedir >/dev/null; then
    if [[ $1 == -d ]]; then _filedir -d; else _filedir; fi
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen "$1" -- "$cur")
  fi
}

_skdemo() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --keys) _skdemo_keys "$cur" ;;
    --keys-file | --screen | --trace | --printer | --cast | --html) _skdemo_paths -f ;;
    --screens) _skdemo_paths -d ;;
    --dump-definition) _skdemo_add '' "$(_skdemo_ask --list-procedures)" "$cur" ;;
    --sound) _skdemo_add '' 'on off' "$cur" ;;
    --blink) _skdemo_add '' 'terminal program off' "$cur" ;;
    --colour-depth) _skdemo_add '' '24bit 256 16' "$cur" ;;
    --date | --blank-ticks | --pace) ;; # a value of the user's own
    *) _skdemo_add '' "$_skdemo_options" "$cur" ;;
  esac
  return 0
}

complete -F _skdemo skdemo
