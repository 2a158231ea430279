# SPDX-License-Identifier: MIT
# Drawing steps for the scenic window backgrounds: every step reads the
# picture being built, adds one element and writes it back.

SCENE_W=1100
SCENE_H=900

# vertical_gradient out colour0 height1 colour1 [height2 colour2 ...]:
# a sky from the top down, blending colour(i-1) into colour(i) over height(i).
vertical_gradient() {
  local out=$1 from=$2; shift 2
  local parts=()
  while (( $# >= 2 )); do
    parts+=( -size "${SCENE_W}x$1" "gradient:$from-$2" )
    from=$2; shift 2
  done
  im "${parts[@]}" -append -crop "${SCENE_W}x${SCENE_H}+0+0" +repage "$out"
}

# ridge_points seed base amplitude ridged: the outline of a range of hills
# (ridged=0) or peaks (ridged=1) around height "base", closed along the bottom.
ridge_points() {
  awk -v seed="$1" -v base="$2" -v amp="$3" -v ridged="$4" \
      -v w="$SCENE_W" -v h="$SCENE_H" 'BEGIN {
    pi = 3.14159265358979
    total = 0
    for (k = 1; k <= 5; k++) {
      weight[k] = 0.55 ^ (k - 1); total += weight[k]
      len[k] = 1500 / (1.9 ^ (k - 1)) * (0.8 + 0.4 * (0.5 + 0.5 * sin(seed * 7.31 * k)))
      phase[k] = seed * 1.618 * k
    }
    printf "%d,%d", -20, h + 20
    for (x = -20; x <= w + 20; x += 4) {
      y = 0
      for (k = 1; k <= 5; k++) {
        s = sin(2 * pi * x / len[k] + phase[k])
        y += weight[k] * (ridged ? 1 - 2 * (s < 0 ? -s : s) : s)
      }
      printf " %d,%.1f", x, base - amp * y / total
    }
    printf " %d,%d\n", w + 20, h + 20
  }'
}

# add_polygon picture colour points softness [bottom-colour]: a filled shape
# with blurred edges, shaded from colour at its top row down to bottom-colour.
add_polygon() {
  local pic=$1 colour=$2 points=$3 soft=$4 bottom=${5:-$2}
  local top
  top=$(tr ' ' '\n' <<<"$points" | awk -F, 'NR == 1 || $2 < m { m = $2 } END { printf "%d", m < 1 ? 1 : m }')
  im "$pic" \( -size "${SCENE_W}x$top" "xc:$colour" \
      -size "${SCENE_W}x$(( SCENE_H - top ))" "gradient:$colour-$bottom" -append \
      \( -size "${SCENE_W}x${SCENE_H}" xc:black -fill white \
         -draw "polygon $points" -blur "0x$soft" \) \
      -alpha off -compose copy_opacity -composite \) \
    -compose over -composite "$pic"
}

# add_ridge picture colour seed base amplitude ridged softness [bottom-colour]
add_ridge() {
  add_polygon "$1" "$2" "$(ridge_points "$3" "$4" "$5" "$6")" "$7" "${8:-$2}"
}

# peak_shapes seed base count min-height max-height: a range of pointed peaks
# standing on row "base". Prints two lines: the outline of the range, closed
# along the bottom, then draw commands for a snow cap on every peak.
peak_shapes() {
  awk -v seed="$1" -v base="$2" -v n="$3" -v hmin="$4" -v hmax="$5" \
      -v w="$SCENE_W" -v h="$SCENE_H" "$AWK_PRNG"'BEGIN {
    prng_seed(seed)
    for (i = 0; i < n; i++) {
      centre[i] = int((i + 0.2 + prng(60) / 100) * w / n)
      height[i] = hmin + prng(hmax - hmin + 1)
      left[i] = 0.55 + prng(40) / 100; right[i] = 0.55 + prng(40) / 100
    }
    printf "%d,%d", -20, h + 20
    for (x = -20; x <= w + 20; x += 4) {
      y = base + 8 * sin(x / 37 + seed) + 5 * sin(x / 13 + 2 * seed); owner[x] = -1
      for (i = 0; i < n; i++) {
        d = x - centre[i]
        py = base - height[i] + (d < 0 ? -d * left[i] : d * right[i]) + 4 * sin(x / 9 + i)
        if (py < y) { y = py; owner[x] = i }
      }
      sky[x] = y
      printf " %d,%.1f", x, y
    }
    printf " %d,%d\n", w + 20, h + 20
    # A cap covers only the part of the outline that its own peak forms.
    for (i = 0; i < n; i++) {
      snow_line = base - height[i] * 0.7
      c = centre[i] - (centre[i] + 20) % 4
      if (owner[c] != i) continue
      for (lo = c; lo - 4 >= -20 && owner[lo - 4] == i && sky[lo - 4] < snow_line; lo -= 4) ;
      for (hi = c; hi + 4 <= w + 20 && owner[hi + 4] == i && sky[hi + 4] < snow_line; hi += 4) ;
      if (hi - lo < 24) continue
      printf "polygon"
      for (x = lo; x <= hi; x += 4) printf " %d,%.1f", x, sky[x] - 6
      for (x = hi; x >= lo; x -= 12) {
        y = snow_line - height[i] * prng(18) / 100
        printf " %d,%.1f", x, (y < sky[x] ? sky[x] : y)
      }
      printf " "
    }
    printf "\n"
  }'
}

# add_peaks picture rock-colour seed base count min-height max-height
# softness: a range of snow-capped peaks.
add_peaks() {
  local pic=$1 rock=$2 seed=$3 base=$4 count=$5 hmin=$6 hmax=$7 soft=$8
  local shapes outline caps
  shapes=$(peak_shapes "$seed" "$base" "$count" "$hmin" "$hmax")
  outline=$(sed -n 1p <<<"$shapes"); caps=$(sed -n 2p <<<"$shapes")
  add_polygon "$pic" "$rock" "$outline" "$soft"
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:'#f4f7fb' \
      \( -size "${SCENE_W}x${SCENE_H}" xc:black -fill white -draw "polygon $outline" \
         \( -size "${SCENE_W}x${SCENE_H}" xc:black -fill white -draw "$caps" \) \
         -compose multiply -composite -blur "0x$soft" \) \
      -alpha off -compose copy_opacity -composite \) \
    -compose over -composite "$pic"
}

# add_crested_ridge picture colour crest-colour seed base amplitude softness
# [bottom-colour]: smooth hills lit along their tops (dunes, drifts).
add_crested_ridge() {
  add_ridge "$1" "$3" "$4" "$5" "$6" 0 "$7"
  add_ridge "$1" "$2" "$4" $(( $5 + 14 )) "$6" 0 6 "${8:-$2}"
}

# add_haze picture top height opacity [colour]: a band of pale mist, densest
# along its middle and fading out above and below.
add_haze() {
  local pic=$1 top=$2 height=$3 opacity=$4 colour=${5:-white}
  local half=$(( height / 2 ))
  im "$pic" \( -size "${SCENE_W}x$half" gradient:black-white \
      -size "${SCENE_W}x$(( height - half ))" gradient:white-black -append \
      -sigmoidal-contrast 3,50% -evaluate multiply "$opacity" \
      \( -size "${SCENE_W}x$height" "xc:$colour" \) +swap \
      -alpha off -compose copy_opacity -composite \) \
    -geometry "+0+$top" -compose over -composite "$pic"
}

# add_glow picture x y radius colour opacity: a soft round light (sun, moon halo).
add_glow() {
  local pic=$1 x=$2 y=$3 r=$4 colour=$5 opacity=$6
  local d=$(( 2 * r ))
  im "$pic" \( -size "${d}x$d" radial-gradient:white-black \
      -evaluate multiply "$opacity" \
      \( -size "${d}x$d" "xc:$colour" \) +swap \
      -alpha off -compose copy_opacity -composite \) \
    -geometry "+$(( x - r ))+$(( y - r ))" -compose over -composite "$pic"
}

# add_disc picture x y radius colour softness
add_disc() {
  local pic=$1 x=$2 y=$3 r=$4 colour=$5 soft=$6
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill "$colour" \
      -draw "circle $x,$y $(( x + r )),$y" -blur "0x$soft" \) \
    -compose over -composite "$pic"
}

# cloud_mask out seed top bottom coverage stretch: a grey mask of soft clouds
# between rows top and bottom, thinning out towards the bottom; coverage in
# percent, stretch > 1 draws them flat.
cloud_mask() {
  local out=$1 seed=$2 top=$3 bottom=$4 coverage=$5 stretch=$6
  local height=$(( bottom - top )) low=$(( 100 - coverage ))
  local small_w=$(( SCENE_W / 10 / stretch + 2 )) small_h=$(( height / 10 + 2 ))
  im -size "${small_w}x$small_h" -seed "$seed" plasma:grey50-grey50 \
    -colorspace gray -blur 0x1.2 -resize "${SCENE_W}x$height!" -auto-level \
    -level "$low%,$(( low + 40 ))%" -blur 0x6 \
    \( -size "${SCENE_W}x$(( height / 5 ))" gradient:black-white \
       -size "${SCENE_W}x$(( height - height / 5 ))" gradient:white-black \
       -level 0%,50% -append \) \
    -compose multiply -composite \
    -compose over -background black -extent "${SCENE_W}x${SCENE_H}+0-$top" "$out"
}

# add_clouds picture seed top bottom coverage stretch colour opacity
add_clouds() {
  local pic=$1 seed=$2 top=$3 bottom=$4 coverage=$5 stretch=$6 colour=$7 opacity=$8
  local mask="$pic.clouds.miff"
  cloud_mask "$mask" "$seed" "$top" "$bottom" "$coverage" "$stretch"
  im "$pic" \( "$mask" -evaluate multiply "$opacity" \
      \( -size "${SCENE_W}x${SCENE_H}" "xc:$colour" \) +swap \
      -alpha off -compose copy_opacity -composite \) \
    -compose over -composite "$pic"
}

# add_dots picture seed count top bottom max-radius colour: stars or snowflakes.
add_dots() {
  local pic=$1 seed=$2 count=$3 top=$4 bottom=$5 radius=$6 colour=$7
  local draws
  draws=$(awk -v seed="$seed" -v n="$count" -v top="$top" -v bottom="$bottom" \
      -v r="$radius" -v w="$SCENE_W" "$AWK_PRNG"'BEGIN {
    prng_seed(seed)
    for (i = 0; i < n; i++) {
      x = prng(w); y = top + prng(bottom - top); rad = 0.6 + prng(100) / 100 * r
      printf "circle %d,%d %.1f,%d ", x, y, x + rad, y
    }
  }')
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill "$colour" \
      -draw "$draws" -blur 0x0.6 \) -compose over -composite "$pic"
}

# add_conifers picture seed count base height-min height-max colour softness
# [left right]: a row of fir trees standing on row "base" between columns
# left and right.
add_conifers() {
  local pic=$1 seed=$2 count=$3 base=$4 hmin=$5 hmax=$6 colour=$7 soft=$8
  local left=${9:-0} right=${10:-$SCENE_W}
  local draws
  draws=$(awk -v seed="$seed" -v n="$count" -v base="$base" -v hmin="$hmin" \
      -v hmax="$hmax" -v left="$left" -v right="$right" "$AWK_PRNG"'BEGIN {
    prng_seed(seed)
    for (i = 0; i < n; i++) {
      x = left + prng(right - left); h = hmin + prng(hmax - hmin + 1)
      b = base + prng(int(h / 6) + 1); w = h * 0.2
      for (t = 0; t < 3; t++) {
        top = b - h + t * h * 0.22; foot = b - h * 0.12 - (2 - t) * h * 0.2
        tw = w * (0.55 + 0.22 * t)
        printf "polygon %d,%.1f %.1f,%.1f %.1f,%.1f ", x, top, x - tw, foot, x + tw, foot
      }
      printf "rectangle %.1f,%.1f %.1f,%.1f ", x - w * 0.08, b - h * 0.15, x + w * 0.08, b
    }
  }')
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill "$colour" \
      -draw "$draws" -blur "0x$soft" \) -compose over -composite "$pic"
}

# add_waves picture seed horizon sun-x: faint light streaks on the water below
# the horizon, gathering into a glitter path under the sun.
add_waves() {
  local pic=$1 seed=$2 horizon=$3 sun_x=$4
  local height=$(( SCENE_H - horizon ))
  im "$pic" \( -size "14x$(( height / 6 ))" -seed "$seed" plasma:grey50-grey50 \
      -colorspace gray -resize "${SCENE_W}x$height!" -auto-level -level 55%,90% \
      \( -size "${SCENE_W}x$height" gradient:black-white -evaluate multiply 0.45 \
         \( -size 300x300 radial-gradient:white-black -resize "300x$(( 2 * height ))!" \
            -crop "300x$height+0+$height" +repage \) \
         -geometry "+$(( sun_x - 150 ))+0" -compose lighten -composite \) \
      -geometry +0+0 -compose multiply -composite \
      \( -size "${SCENE_W}x$height" xc:white \) +swap \
      -alpha off -compose copy_opacity -composite \) \
    -geometry "+0+$horizon" -compose over -composite "$pic"
}

# add_sunbeams picture x y: a few pale rays falling from a light high up.
add_sunbeams() {
  local pic=$1 x=$2 y=$3 draws="" angle
  for angle in 28 40 51 63 76; do
    draws+=$(awk -v x="$x" -v y="$y" -v a="$angle" 'BEGIN {
      pi = 3.14159265358979; d = 1500; s = 0.035
      printf "polygon %d,%d %.1f,%.1f %.1f,%.1f ", x, y,
        x + d * cos((a - s * 57.3) * pi / 180), y + d * sin((a - s * 57.3) * pi / 180),
        x + d * cos((a + s * 57.3) * pi / 180), y + d * sin((a + s * 57.3) * pi / 180)
    }')
  done
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill 'rgba(255,253,235,0.22)' \
      -draw "$draws" -blur 0x10 \) -compose over -composite "$pic"
}

# add_crescent picture x y radius: a pale new moon.
add_crescent() {
  local pic=$1 x=$2 y=$3 r=$4
  im "$pic" \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill '#fffcec' \
      -draw "circle $x,$y $(( x + r )),$y" \
      \( -size "${SCENE_W}x${SCENE_H}" xc:none -fill black \
         -draw "circle $(( x + r / 2 )),$(( y - r / 4 )) $(( x + r / 2 + r * 9 / 10 )),$(( y - r / 4 ))" \) \
      -compose dst_out -composite -blur 0x1 \) -compose over -composite "$pic"
}
