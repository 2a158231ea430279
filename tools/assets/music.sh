# SPDX-License-Identifier: MIT
# The six pieces of background music, written out as scores for synth.sh.
# Every piece function takes the MP3 to write and a scratch folder.

# 01: a calm, slow pad in C major, 60 beats a minute, 4/4.
calm_pad_piece() {
  local out=$1 dir=$2 bpm=60
  local C='C3+G3+C4+E4' Am='A2+E3+A3+C4' F='F2+C3+F3+A3' G='G2+D3+G3+B3' Em='E2+B2+E3+G3'
  render_voice "$dir/pad.wav" "$dir" pad 2 $bpm \
    $C:4 $Am:4 $F:4 $G:4  $C:4 $Em:4 $F:4 $G:4 \
    $Am:4 $F:4 $C:4 $G:4  $F:4 $G:4 $C:4 $C:6
  render_voice "$dir/melody.wav" "$dir" lead 2 $bpm \
    E5:2 G5:2  A5:3 G5:1  F5:2 E5:1 D5:1  D5:4 \
    E5:2 G5:1 C6:1  B5:2 G5:2  A5:2 F5:1 A5:1  G5:4 \
    C6:2 B5:1 A5:1  A5:2 F5:2  G5:2 E5:1 G5:1  D5:4 \
    F5:2 A5:2  G5:2 B4:1 D5:1  C5:4  R:6
  render_voice "$dir/ripple.wav" "$dir" keys 3 $bpm R:16 \
    $(arpeggio 1 "1 2 3 2" C4 E4 G4) $(arpeggio 1 "1 2 3 2" B3 E4 G4) \
    $(arpeggio 1 "1 2 3 2" A3 C4 F4) $(arpeggio 1 "1 2 3 2" B3 D4 G4) \
    $(arpeggio 1 "1 2 3 2" A3 C4 E4) $(arpeggio 1 "1 2 3 2" A3 C4 F4) \
    $(arpeggio 1 "1 2 3 2" G3 C4 E4) $(arpeggio 1 "1 2 3 2" B3 D4 G4) \
    $(arpeggio 1 "1 2 3 2" A3 C4 F4) $(arpeggio 1 "1 2 3 2" B3 D4 G4) \
    $(arpeggio 1 "1 2 3 2" G3 C4 E4) C4+E4+G4:6
  finish_piece "$out" "$dir" 66 "$dir/pad.wav" 6 "$dir/melody.wav" 5 "$dir/ripple.wav" 2.5
}

# 02: a bright plucked arpeggio in D major, 110 beats a minute, 4/4.
bright_arpeggio_piece() {
  local out=$1 dir=$2 bpm=110
  local D="D4 F#4 A4 D5" Bm="B3 D4 F#4 B4" G="B3 D4 G4 B4" A="A3 C#4 E4 A4" Fsm="A3 C#4 F#4 A4"
  local bar="1 2 3 4 3 2 3 2" half="1 2 3 4"
  local verse chorus chord
  verse=$(for chord in "$D" "$Bm" "$G" "$A" "$D" "$Fsm" "$G" "$A"; do arpeggio 0.5 "$bar" $chord; done)
  chorus=$(for chord in "$G" "$A" "$Fsm" "$Bm" "$G" "$A" "$D" "$D"; do arpeggio 0.5 "$bar" $chord; done)
  render_voice "$dir/arpeggio.wav" "$dir" pluck 3 $bpm $verse $verse $chorus \
    $(for chord in "$G" "$A" "$Fsm" "$Bm"; do arpeggio 0.5 "$bar" $chord; done) \
    $(arpeggio 0.5 "$half" $G) $(arpeggio 0.5 "$half" $A) D4+F#4+A4+D5:4
  render_voice "$dir/bass.wav" "$dir" bass 1 $bpm \
    $(repeat 2 D3:2 A2:2 B2:2 F#2:2 G2:2 D3:2 A2:2 E3:2 D3:2 A2:2 F#2:2 C#3:2 G2:2 D3:2 A2:2 E3:2) \
    G2:2 D3:2 A2:2 E3:2 F#2:2 C#3:2 B2:2 F#2:2 G2:2 D3:2 A2:2 E3:2 D3:2 A2:2 D3:4 \
    G2:2 D3:2 A2:2 E3:2 F#2:2 C#3:2 B2:2 F#2:2 G2:2 A2:2 D2:4
  render_voice "$dir/melody.wav" "$dir" lead 1 $bpm R:32 \
    F#5:1 A5:1 D6:1.5 A5:0.5  B5:2 F#5:2  G5:1 B5:1 D6:1 B5:1  A5:3 R:1 \
    F#5:1 E5:0.5 F#5:0.5 A5:2  C#6:1 A5:1 F#5:2  G5:1 A5:1 B5:1 D6:1  C#6:2 A5:2 \
    B5:2 D6:2  A5:2 C#6:2  C#6:1.5 B5:0.5 A5:2  F#5:2 B5:2 \
    G5:1 B5:1 D6:2  C#6:1 B5:1 A5:2  F#5:1 A5:1 D6:2  D6:2 R:2 \
    B5:2 G5:2  A5:2 C#6:2  A5:4  B5:2 F#5:2  G5:2 E5:2  D5:4
  finish_piece "$out" "$dir" 66 "$dir/arpeggio.wav" 6 "$dir/bass.wav" 4.5 "$dir/melody.wav" 5
}

# 03: a gentle waltz in F major, 90 beats a minute, 3/4.
gentle_waltz_piece() {
  local out=$1 dir=$2 bpm=90
  local F='A3+C4+F4' Gm='Bb3+D4+G4' C='G3+C4+E4' C7='G3+Bb3+E4' Bb='Bb3+D4+F4'
  local tune='A4:2 C5:1  F5:3  D5:2 Bb4:1  G4:3  G4:2 Bb4:1  E5:2 D5:1  C5:1 A4:1 C5:1  F4:3
    D5:2 F5:1  D5:3  C5:2 A4:1  F5:3  Bb4:2 D5:1  E5:2 C5:1  A4:2 G4:1  F4:3'
  local chords="$F $F $Gm $C $C $C7 $F $F $Bb $Bb $F $F $Gm $C $F $F" chord steps=""
  for chord in $chords; do steps+="R:1 $chord:1 $chord:1 "; done
  render_voice "$dir/chords.wav" "$dir" keys 2 $bpm $steps $steps F3+A3+C4+F4:3
  render_voice "$dir/bass.wav" "$dir" bass 1 $bpm \
    $(repeat 2 F2:3 C3:3 G2:3 C3:3 G2:3 C3:3 F2:3 C3:3 Bb2:3 F2:3 F2:3 C3:3 G2:3 C3:3 F2:3 F2:3) F2:3
  render_voice "$dir/melody.wav" "$dir" lead 2 $bpm $tune $tune R:3
  render_voice "$dir/echo.wav" "$dir" bell 2 $bpm R:48 \
    $(octave_up $tune) R:3
  finish_piece "$out" "$dir" 67 "$dir/chords.wav" 4.5 "$dir/bass.wav" 4.5 \
    "$dir/melody.wav" 6 "$dir/echo.wav" 2
}

# 04: a pensive piece in A minor, 70 beats a minute, 4/4.
pensive_minor_piece() {
  local out=$1 dir=$2 bpm=70
  local Am="A2 E3 A3 C4 E4" F="F2 C3 F3 A3 C4" Dm="D3 A3 D4 F4 A4" E="E2 B2 E3 G#3 B3"
  local G="G2 D3 G3 B3 D4" C="C3 G3 C4 E4 G4" Em="E2 B2 E3 G3 B3"
  local broken="1 2 3 4 5 4 3 2" chord
  render_voice "$dir/piano.wav" "$dir" keys 2 $bpm \
    $(for chord in "$Am" "$F" "$Dm" "$E" "$Am" "$F" "$G" "$E" "$F" "$G" "$Em" "$Am" \
        "$Dm" "$Am" "$E" "$Am" "$Dm" "$E"; do arpeggio 0.5 "$broken" $chord; done) \
    A2+E3+A3+C4:5
  render_voice "$dir/pad.wav" "$dir" pad 2 $bpm \
    A3+C4+E4:4 A3+C4+F4:4 A3+D4+F4:4 G#3+B3+E4:4 A3+C4+E4:4 A3+C4+F4:4 G3+B3+D4:4 G#3+B3+E4:4 \
    A3+C4+F4:4 G3+B3+D4:4 G3+B3+E4:4 A3+C4+E4:4 A3+D4+F4:4 A3+C4+E4:4 G#3+B3+E4:4 A3+C4+E4:4 \
    A3+D4+F4:4 G#3+B3+E4:4 A3+C4+E4:5
  render_voice "$dir/melody.wav" "$dir" lead 2 $bpm \
    E5:3 D5:0.5 C5:0.5  C5:2 A4:2  D5:1.5 E5:0.5 F5:2  E5:2 B4:1 G#4:1 \
    A4:2 C5:1 E5:1  F5:2 E5:1 C5:1  D5:2 B4:1 G4:1  G#4:2 B4:2 \
    A4:2 C5:2  B4:2 D5:2  E5:2 G5:1 E5:1  C5:2 A4:2 \
    F5:2 E5:1 D5:1  C5:2 B4:1 A4:1  B4:2 G#4:1 E5:1  A4:4 \
    D5:2 F5:2  E5:2 G#4:2  A4:5
  finish_piece "$out" "$dir" 67 "$dir/piano.wav" 5 "$dir/pad.wav" 3 "$dir/melody.wav" 5.5
}

# 05: a lively pentatonic tune in G major, 130 beats a minute, 4/4.
lively_pentatonic_piece() {
  local out=$1 dir=$2 bpm=130
  local phrase_a='D5:0.5 E5:0.5 G5:1 E5:0.5 D5:0.5 B4:1  E5:0.5 G5:0.5 A5:1 G5:1 E5:1
    G5:0.5 E5:0.5 D5:0.5 E5:0.5 G5:1 A5:1  A5:1.5 G5:0.5 E5:1 D5:1
    B4:0.5 D5:0.5 E5:0.5 G5:0.5 A5:1 G5:1  E5:1 D5:0.5 E5:0.5 G5:1 B5:1
    A5:0.5 G5:0.5 E5:1 D5:0.5 E5:0.5 G5:1  D5:2 A4:1 B4:1'
  local phrase_b='G5:1 B5:1 D6:1 B5:1  A5:1 G5:1 E5:2
    E5:0.5 G5:0.5 A5:0.5 G5:0.5 E5:1 D5:1  D5:1 E5:1 A5:2'
  local phrase_c='B5:0.5 A5:0.5 G5:0.5 E5:0.5 D5:1 G5:1  E5:1.5 D5:0.5 B4:2
    G4:0.5 A4:0.5 B4:0.5 D5:0.5 E5:1 G5:1  A5:3 R:1'
  local ending='B5:0.5 A5:0.5 G5:0.5 E5:0.5 D5:1 G5:1  E5:1.5 D5:0.5 B4:2
    A4:0.5 B4:0.5 D5:0.5 E5:0.5 A5:2  G5:4'
  render_voice "$dir/melody.wav" "$dir" mallet 2 $bpm R:16 \
    $phrase_a $phrase_b $phrase_c $phrase_a $phrase_b $ending
  local G='G3+B3+D4' Em='G3+B3+E4' C='G3+C4+E4' D='F#3+A3+D4'
  local stabs="" chord
  for chord in $(repeat 8 "$G" "$Em" "$C" "$D") "$G" "$Em" "$D" "$G"; do
    stabs+="R:0.5 $chord:0.5 R:0.5 $chord:0.5 R:0.5 $chord:1 $chord:0.5 "
  done
  render_voice "$dir/stabs.wav" "$dir" pluck 2 $bpm $stabs
  render_voice "$dir/bass.wav" "$dir" bass 1 $bpm \
    $(repeat 8 G2:1 G3:0.5 G2:0.5 D3:1 G2:1  E2:1 E3:0.5 E2:0.5 B2:1 E2:1 \
               C3:1 C3:0.5 G2:0.5 E3:1 C3:1  D3:1 D3:0.5 A2:0.5 F#3:1 D3:1) \
    G2:1 G3:0.5 G2:0.5 D3:1 G2:1  E2:1 E3:0.5 E2:0.5 B2:1 E2:1 \
    D3:1 D3:0.5 A2:0.5 F#3:1 D3:1  G2:4
  render_voice "$dir/kick.wav" "$dir" kick 1 $bpm $(repeat 35 x:1 R:1 x:1 R:1) x:1 R:3
  render_voice "$dir/hat.wav" "$dir" hat 1 $bpm R:16 $(repeat 124 R:0.5 x:0.5) R:4
  finish_piece "$out" "$dir" 67 "$dir/melody.wav" 6 "$dir/stabs.wav" 3 "$dir/bass.wav" 5 \
    "$dir/kick.wav" 3.5 "$dir/hat.wav" 1.2
}

# 06: soft bells over a slow drone in D major, 50 beats a minute, 4/4.
soft_bells_piece() {
  local out=$1 dir=$2 bpm=50
  local I='D3+A3+E4+F#4' IV='D3+G3+B3+F#4' vi='B2+F#3+A3+D4' V='A2+E3+B3+C#4'
  render_voice "$dir/drone.wav" "$dir" pad 2 $bpm \
    $(repeat 3 $I:4 $IV:4 $vi:4 $V:4) D3+A3+D4+F#4:8 R:1
  render_voice "$dir/bells.wav" "$dir" bell 3 $bpm \
    A5:1 F#5:1 E6:2  D6:1.5 B5:0.5 F#5:2  B5:1 A5:1 F#5:1 D5:1  E5:2 C#6:2 \
    F#5:1 A5:1 D6:2  B5:3 A5:1  F#5:2 D6:1 B5:1  A5:4 \
    E6:1 D6:1 B5:1 A5:1  F#5:2 B5:1 D6:1  A5:2 F#5:2  E5:1 A5:1 B5:2 \
    A5:2 F#5:1 E5:1  D5:4  R:1
  sox "$dir/bells.wav" "${FLOAT_WAV[@]}" "$dir/bells-echo.wav" echo 0.8 0.8 900 0.35 1800 0.2
  finish_piece "$out" "$dir" 68 "$dir/drone.wav" 4 "$dir/bells-echo.wav" 6
}
