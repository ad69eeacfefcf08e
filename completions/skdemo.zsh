#compdef skdemo
# Completion of skdemo's command line for zsh: its options, the key names of a key script after
# --keys, the procedure names after --dump-definition, on or off after --sound, and files or
# directories where a path goes. The key and procedure names are the program's own: it lists
# them (skdemo --list-keys, skdemo --list-procedures).

# The last key of the key script being typed: in "Enter Ctrl-E" it is Ctrl-E.
(( $+functions[_skdemo_keys] )) ||
_skdemo_keys() {
  # The program itself, before compset -q makes words of the script's keys.
  local program=${words[1]} rest held prefix name expl ret=1
  local -a names more
  integer mods=0
  local -a verbatim
  # The earlier keys of a quoted script become words of their own; the names then go into the
  # quotes as they are (Kp* needs no backslash there).
  if [[ $PREFIX == *' '* ]]; then
    compset -q
    verbatim=( -Q )
  fi
  rest=$PREFIX
  while true; do
    case ${(L)rest} in
      (shift-*) (( mods |= 1 )) ;;
      (ctrl-*) (( mods |= 2 )) ;;
      (alt-*) (( mods |= 4 )) ;;
      (*) break ;;
    esac
    rest=${rest#*-}
  done
  held=${PREFIX%"$rest"}
  compset -P "${(b)held}"
  (( mods & 1 )) && prefix+=Shift-
  (( mods & 2 )) && prefix+=Ctrl-
  (( mods & 4 )) && prefix+=Alt-
  # The program lists each key with every set of modifiers that makes it a keystroke, in the
  # order Shift-Ctrl-Alt-; the names for the modifiers held are those after exactly that prefix.
  for name in ${(f)"$(_call_program keys ${(q)program} --list-keys 2>/dev/null </dev/null)"}; do
    [[ $name == ${prefix}* ]] || continue
    name=${name#$prefix}
    [[ $name == (Shift|Ctrl|Alt)-?* ]] && continue
    # Punctuation after a modifier is left out: it would need quoting.
    [[ ${#name} -eq 1 && $name != [[:alnum:]] ]] && continue
    names+=( $name )
  done
  (( mods & 1 )) || more+=( Shift- )
  (( mods & 2 )) || more+=( Ctrl- )
  (( mods & 4 )) || more+=( Alt- )
  (( mods == 0 )) && more+=( Idle: )
  _description keys expl 'key'
  compadd "$expl[@]" $verbatim -M 'm:{a-zA-Z}={A-Za-z}' -a names && ret=0
  _description modifiers expl 'modifier'
  compadd "$expl[@]" -M 'm:{a-zA-Z}={A-Za-z}' -S '' -a more && ret=0
  return ret
}

(( $+functions[_skdemo_procedures] )) ||
_skdemo_procedures() {
  local -a procedures
  procedures=( ${(f)"$(_call_program procedures ${(q)words[1]} --list-procedures 2>/dev/null </dev/null)"} )
  _describe procedure procedures
}

_arguments -S \
  '(- *)'{-h,--help}'[show the options and exit]' \
  '(- *)'{-V,--version}'[show the version and exit]' \
  '(--keys-file --tour)--keys[run headless, typing the given keys]:key script:_skdemo_keys' \
  '(--keys --tour)--keys-file[run headless, typing the keys of a file]:keys file:_files' \
  '--screen[headless: write the screen as it is when the run ends]:screen dump:_files' \
  '--screens[headless: write a screen dump at each wait for a key]:directory:_files -/' \
  '--trace[headless: write waits, keys, beeps and breaks]:trace file:_files' \
  '--printer[print to a file, or pipe to a command]:printer file or |command:_files' \
  '--date[the date the demo takes for today]:date (YYYY-MM-DD):' \
  '(--colour)--mono[monochrome display]' \
  '(--mono)--colour[colour display, even where NO_COLOR is set]' \
  '--blink[who blinks blinking text]:blinking:(terminal program off)' \
  '--colour-depth[the colours a terminal run draws with]:colours:(24bit 256 16)' \
  '--blank-ticks[blank the display after N idle clock ticks]:clock ticks (0 = never):' \
  '--sound[speaker switch]:sound:(on off)' \
  '(--keys --keys-file)--tour[the demo plays itself until a key is pressed]' \
  '--pace[how long each screen is held]:seconds:' \
  '--cast[record the run as an asciicast]:asciicast file:_files' \
  '--html[the screen dumps as HTML pages]:page, or the directory of the screen dumps:_files' \
  '(- *)--dump-definition[print a procedure'\''s stored definition as hex]:procedure:_skdemo_procedures' \
  '(- *)--list-keys[print the key names a key script takes]' \
  '(- *)--list-procedures[print the procedure names of --dump-definition]'
