# SPDX-License-Identifier: MIT
# A small note sequencer on top of sox: a voice is a line of notes, every
# note is synthesised once into a cache and the notes are joined end to end.
#
# A score token is PITCHES:BEATS, e.g. "E4:1", "C3+G3+E4:4" (a chord),
# "R:2" (a rest) or "x:0.5" (a drum hit, for the pitchless instruments).
# Pitches are note names with an octave: C4 is middle C, F#3, Bb5.

SAMPLE_RATE=44100

# Intermediate sound is 32-bit float, so mixing never clips before the end.
FLOAT_WAV=( -b 32 -e floating-point )

# seconds_to_samples SECONDS
seconds_to_samples() { awk -v s="$1" -v r="$SAMPLE_RATE" 'BEGIN { printf "%d", s * r + 0.5 }'; }

# scaled_freqs FACTOR FREQ... : each frequency times FACTOR.
scaled_freqs() {
  local factor=$1; shift
  awk -v k="$factor" 'BEGIN { for (i = 2; i < ARGC; i++) printf "%s%.3f", (i > 2 ? " " : ""), ARGV[i] * k }' x "$@"
}

# plan_notes LANES BPM TOKENS: one line per token, "lane start length slot
# freqs". A note sounds for its own slot and rings on under the next
# LANES - 1 notes; notes are dealt round-robin to LANES lanes, so within a
# lane each note starts exactly where the one before it ends. Positions are
# rounded from the beat grid, so voices of one piece stay in step.
plan_notes() {
  awk -v lanes="$1" -v bpm="$2" -v tokens="$3" -v rate="$SAMPLE_RATE" 'BEGIN {
    split("C D E F G A B", letters, " "); split("-9 -7 -5 -4 -2 0 2", offsets, " ")
    for (i = 1; i <= 7; i++) semitone[letters[i]] = offsets[i]
    n = split(tokens, token, " ")
    beat = 0; per_beat = rate * 60 / bpm
    for (i = 1; i <= n; i++) {
      split(token[i], part, ":")
      start[i] = int(beat * per_beat + 0.5); beat += part[2]
      freqs[i] = pitch_list(part[1])
    }
    start[n + 1] = int(beat * per_beat + 0.5)
    for (i = 1; i <= n; i++) {
      last = i + lanes; if (last > n + 1) last = n + 1
      printf "%d %d %d %d %s\n", (i - 1) % lanes, start[i], start[last] - start[i],
        start[i + 1] - start[i], freqs[i]
    }
  }
  function pitch_list(chord,   names, count, j, out) {
    if (chord == "R") return "-"
    if (chord == "x") return "0"
    count = split(chord, names, "+"); out = ""
    for (j = 1; j <= count; j++) out = out (j > 1 ? "," : "") sprintf("%.3f", hz(names[j]))
    return out
  }
  function hz(name,   s, rest) {
    s = semitone[substr(name, 1, 1)]; rest = substr(name, 2)
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    return 440 * 2 ^ ((s + (rest - 4) * 12) / 12)
  }'
}

# tone_sox OUT CHANNEL-COUNT SYNTH-LENGTH TONES... -- EFFECTS...: runs sox
# with one synthesised tone per channel, then the effects.
tone_sox() {
  local out=$1 channels=$2 length=$3; shift 3
  local tones=()
  while [[ $1 != -- ]]; do tones+=( "$1" ); shift; done
  shift
  sox -r "$SAMPLE_RATE" -c "$channels" -n -c 1 "${FLOAT_WAV[@]}" "$out" \
    synth "${length}s" "${tones[@]}" "$@"
}

# mix_weights WEIGHT... COUNT: remix argument taking the tones of COUNT notes,
# each note made of one tone per weight.
mix_weights() {
  local count=${*: -1} weights=( "${@:1:$#-1}" ) mapping="" note channel=1 w
  for (( note = 0; note < count; note++ )); do
    for w in "${weights[@]}"; do
      mapping+="${channel}v$(awk -v w="$w" -v c="$count" 'BEGIN { printf "%.4f", w / c }'),"
      channel=$(( channel + 1 ))
    done
  done
  echo "${mapping%,}"
}

# Every instrument: instrument_NAME OUT LENGTH SLOT FREQ... with LENGTH and
# SLOT in samples; the sound lasts exactly LENGTH, the note's own time is SLOT.

instrument_rest() {
  sox -r "$SAMPLE_RATE" -c 1 -n "${FLOAT_WAV[@]}" "$1" trim 0 "${2}s"
}

# A soft chorus of two slightly detuned sines per pitch, swelling in and
# fading out under the next chord.
instrument_pad() {
  local out=$1 length=$2 slot=$3; shift 3
  local attack=$(( slot / 2 < SAMPLE_RATE * 8 / 10 ? slot / 2 : SAMPLE_RATE * 8 / 10 ))
  local release=$(( length - slot * 85 / 100 ))
  local tones=() f
  for f in "$@" $(scaled_freqs 1.004 "$@"); do tones+=( sine "$f" ); done
  tone_sox "$out" $(( 2 * $# )) "$length" "${tones[@]}" -- \
    remix - fade h "${attack}s" "${length}s" "${release}s" lowpass 2500
}

# A flute-like sine with a little second harmonic, held legato.
instrument_lead() {
  local out=$1 length=$2 slot=$3; shift 3
  local tail=$(( SAMPLE_RATE / 4 ))
  local stop=$(( slot + tail < length ? slot + tail : length ))
  local tones=() f
  for f in "$@"; do tones+=( sine "$f" sine "$(scaled_freqs 2 "$f")" ); done
  tone_sox "$out" $(( 2 * $# )) "$stop" "${tones[@]}" -- \
    remix "$(mix_weights 0.85 0.15 $#)" \
    fade h 0.05 "${stop}s" "$(( stop - slot + SAMPLE_RATE / 16 ))s" \
    pad 0 "$(( length - stop ))s"
}

# A plucked string, ringing out by itself.
instrument_pluck() {
  local out=$1 length=$2 slot=$3; shift 3
  local tones=() f
  for f in "$@"; do tones+=( pluck "$f" ); done
  tone_sox "$out" $# "$length" "${tones[@]}" -- \
    remix - fade t 0.003 "${length}s" 0.05 lowpass 5000
}

# A mellow keyboard: a pluck with a sine body, dying away slowly.
instrument_keys() {
  local out=$1 length=$2 slot=$3; shift 3
  local tones=() f
  for f in "$@"; do tones+=( pluck "$f" sine "$f" ); done
  tone_sox "$out" $(( 2 * $# )) "$length" "${tones[@]}" -- \
    remix "$(mix_weights 0.6 0.4 $#)" fade t 0.004 "${length}s" "$(( length * 9 / 10 ))s" \
    lowpass 3500
}

# A bell: a few harmonics decaying exponentially.
instrument_bell() {
  local out=$1 length=$2 slot=$3; shift 3
  local tones=() f
  for f in "$@"; do
    tones+=( sine "$f" sine "$(scaled_freqs 2 "$f")" sine "$(scaled_freqs 3 "$f")" \
      sine "$(scaled_freqs 4.2 "$f")" )
  done
  tone_sox "$out" $(( 4 * $# )) "$length" "${tones[@]}" -- \
    remix "$(mix_weights 0.62 0.22 0.1 0.06 $#)" \
    fade l 0.01 "${length}s" "$(( length - SAMPLE_RATE / 100 ))s"
}

# A wooden mallet: a sine with a faint fourth partial and a quick decay.
instrument_mallet() {
  local out=$1 length=$2 slot=$3; shift 3
  local tones=() f
  for f in "$@"; do tones+=( sine "$f" sine "$(scaled_freqs 3.93 "$f")" ); done
  tone_sox "$out" $(( 2 * $# )) "$length" "${tones[@]}" -- \
    remix "$(mix_weights 0.85 0.15 $#)" \
    fade l 0.003 "${length}s" "$(( length - SAMPLE_RATE / 300 ))s"
}

# A round bass: triangle and sine, held for the slot.
instrument_bass() {
  local out=$1 length=$2 slot=$3; shift 3
  local tones=() f
  for f in "$@"; do tones+=( triangle "$f" sine "$f" ); done
  tone_sox "$out" $(( 2 * $# )) "$length" "${tones[@]}" -- \
    remix "$(mix_weights 0.6 0.4 $#)" \
    fade h 0.01 "${length}s" "$(( length - slot * 8 / 10 ))s" lowpass 900
}

# A soft closed hi-hat: a short burst of filtered noise.
instrument_hat() {
  local out=$1 length=$2 hit=$(( SAMPLE_RATE * 6 / 100 ))
  (( hit < length )) || hit=$length
  tone_sox "$out" 1 "$hit" whitenoise -- gain -8 highpass 7000 \
    fade l 0.001 "${hit}s" "$(( hit - SAMPLE_RATE / 1000 ))s" pad 0 "$(( length - hit ))s"
}

# A soft kick drum: a falling sine thump.
instrument_kick() {
  local out=$1 length=$2 hit=$(( SAMPLE_RATE * 25 / 100 ))
  (( hit < length )) || hit=$length
  tone_sox "$out" 1 "$hit" sine 140/45 -- \
    fade l 0.002 "${hit}s" "$(( hit - SAMPLE_RATE / 500 ))s" pad 0 "$(( length - hit ))s"
}

# note_file CACHE INSTRUMENT LENGTH SLOT FREQS: sets NOTE_FILE to the path of
# the note's sound, synthesised on first use. FREQS is comma separated, "-"
# for a rest. (A variable and not output, so that a failing sox stops the run.)
note_file() {
  local cache=$1 instrument=$2 length=$3 slot=$4 freqs=$5
  [[ $freqs == - ]] && instrument=rest
  NOTE_FILE="$cache/$instrument-$length-$slot-$freqs.wav"
  if [[ ! -e $NOTE_FILE ]]; then
    "instrument_$instrument" "$NOTE_FILE.new.wav" "$length" "$slot" ${freqs//,/ }
    mv "$NOTE_FILE.new.wav" "$NOTE_FILE"
  fi
}

# render_voice OUT CACHE INSTRUMENT LANES BPM TOKENS...: one voice of a piece.
render_voice() {
  local out=$1 cache=$2 instrument=$3 lanes=$4 bpm=$5; shift 5
  local plan lane lane_files=() files lane_no start length slot freqs
  plan=$(plan_notes "$lanes" "$bpm" "$*")
  for (( lane = 0; lane < lanes; lane++ )); do
    files=()
    while read -r lane_no start length slot freqs; do
      (( lane_no == lane )) || continue
      if (( ${#files[@]} == 0 && start > 0 )); then
        note_file "$cache" rest "$start" "$start" -
        files+=( "$NOTE_FILE" )
      fi
      note_file "$cache" "$instrument" "$length" "$slot" "$freqs"
      files+=( "$NOTE_FILE" )
    done <<<"$plan"
    (( ${#files[@]} > 0 )) || continue
    sox "${files[@]}" "${FLOAT_WAV[@]}" "$out.lane$lane.wav"
    lane_files+=( -v 0.4 "$out.lane$lane.wav" )
  done
  if (( ${#lane_files[@]} > 3 )); then
    sox -m "${lane_files[@]}" "${FLOAT_WAV[@]}" "$out"
  else
    mv "${lane_files[2]}" "$out"
  fi
}

# repeat COUNT TOKENS: the tokens COUNT times over.
repeat() {
  local count=$1 i; shift
  for (( i = 0; i < count; i++ )); do printf '%s ' "$@"; done
}

# octave_up TOKENS...: the same notes an octave higher.
octave_up() {
  printf '%s\n' "$@" | awk -F: '{
    count = split($1, pitch, "+"); out = ""
    for (i = 1; i <= count; i++) {
      p = pitch[i]
      if (match(p, /[0-9]+$/)) p = substr(p, 1, RSTART - 1) (substr(p, RSTART) + 1)
      out = out (i > 1 ? "+" : "") p
    }
    printf "%s:%s ", out, $2
  }'
}

# arpeggio BEATS PATTERN NOTES...: the chord NOTES broken up in the order of
# PATTERN (1-based indices into NOTES), each note BEATS long.
arpeggio() {
  local beats=$1 pattern=$2 index; shift 2
  local notes=( "$@" )
  for index in $pattern; do printf '%s:%s ' "${notes[index - 1]}" "$beats"; done
}

# voice_volume WAV LOUDNESS: the factor that brings the voice's RMS level to
# LOUDNESS / 300 of full scale, so that scores weigh voices by ear and
# not by how loud each instrument happens to come out.
voice_volume() {
  sox "$1" -n stat 2>&1 | awk -v want="$2" '/^RMS +amplitude/ { printf "%.5f", want / 300 / $3 }'
}

# finish_piece OUT-MP3 SCRATCH SECONDS VOICE-WAV LOUDNESS [VOICE-WAV LOUDNESS...]:
# mixes the voices, adds a room, fades the end and encodes the MP3.
finish_piece() {
  local out=$1 scratch=$2 seconds=$3; shift 3
  local inputs=() missing
  while (( $# >= 2 )); do inputs+=( -v "$(voice_volume "$1" "$2")" "$1" ); shift 2; done
  sox -m "${inputs[@]}" "${FLOAT_WAV[@]}" "$scratch/mix.wav"
  missing=$(( $(seconds_to_samples "$seconds") - $(soxi -s "$scratch/mix.wav") ))
  (( missing > 0 )) || missing=0
  sox "$scratch/mix.wav" -b 16 "$scratch/final.wav" channels 2 pad 0 "${missing}s" \
    reverb 45 50 85 100 12 trim 0 "$seconds" fade t 0.2 "$seconds" 3.5 gain -n -3
  lame --quiet --noreplaygain --cbr -b 128 -q 2 -m j "$scratch/final.wav" "$out"
}
