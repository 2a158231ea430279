# SPDX-License-Identifier: MIT
# The seven window backgrounds. They sit behind black text and flat buttons
# almost everywhere, so each scene stays light and low in contrast.

dawn_scene() { # out
  local p=$1
  vertical_gradient "$p" '#c6d6ee' 330 '#f0dce4' 250 '#fde5cf' 320 '#fbe9d8'
  add_glow "$p" 790 560 420 '#fff3dc' 0.9
  add_disc "$p" 790 560 48 '#fff8e8' 3
  add_clouds "$p" 11 0 520 50 3 '#fff1ec' 0.75
  add_ridge "$p" '#ead5dc' 3 600 70 0 2 '#f3e2e2'
  add_haze "$p" 600 120 0.4 '#fdebe0'
  add_ridge "$p" '#dfc9d6' 8 700 60 0 1.5 '#ecdcdf'
  add_haze "$p" 700 110 0.35 '#fbe8e0'
  add_ridge "$p" '#dccbcb' 5 800 45 0 1.2 '#e8dbd3'
}

sea_scene() { # out
  local p=$1 horizon=470
  vertical_gradient "$p" '#b9d7ef' "$horizon" '#eef5f6' 1 '#d3ebec' \
    $(( 900 - horizon - 1 )) '#a9d8da'
  add_clouds "$p" 23 0 430 45 4 '#ffffff' 0.8
  add_ridge "$p" '#c3d3dc' 17 "$horizon" 22 0 1 '#c8d8df'
  add_polygon "$p" '#d0e6e8' "0,$horizon 1100,$horizon 1100,900 0,900" 0 '#a9d8da'
  add_waves "$p" 29 "$horizon" 800
  add_glow "$p" 800 360 260 '#fffbe9' 0.85
  add_disc "$p" 800 360 40 '#fffdf3' 2
  add_ridge "$p" '#f4e9d2' 41 865 30 0 2 '#efe0c4'
  add_haze "$p" 815 60 0.6 '#ffffff'
}

mountain_scene() { # out
  local p=$1
  vertical_gradient "$p" '#b5d0ea' 520 '#e9f1f5' 380 '#eef3ef'
  add_clouds "$p" 37 0 380 42 3 '#ffffff' 0.85
  add_peaks "$p" '#c6d2e2' 2 600 5 170 270 1
  add_haze "$p" 480 200 0.55
  add_peaks "$p" '#b6c7d6' 9 680 6 110 190 1
  add_haze "$p" 600 160 0.5
  add_ridge "$p" '#bccfb2' 4 720 60 0 1.2 '#c9dabd'
  add_haze "$p" 740 100 0.35
  add_ridge "$p" '#c9dcb8' 6 820 30 0 1.2 '#d5e4c4'
}

forest_scene() { # out
  local p=$1
  vertical_gradient "$p" '#d3e6dc' 450 '#f1f4e2' 450 '#e6efd6'
  add_glow "$p" 180 80 420 '#fffbe6' 0.8
  add_sunbeams "$p" 180 80
  add_ridge "$p" '#d5e3cf' 13 560 50 0 2
  add_conifers "$p" 51 70 560 70 120 '#c7dbc2' 1.2
  add_haze "$p" 520 140 0.6 '#f4f7ea'
  add_conifers "$p" 52 40 670 120 190 '#b5cfae' 1
  add_haze "$p" 630 150 0.5 '#f4f7ea'
  add_ridge "$p" '#cfe1bf' 14 790 25 0 1.5 '#d8e8c6'
  add_conifers "$p" 53 5 900 300 380 '#a9c7a2' 1 960 1100
}

desert_scene() { # out
  local p=$1
  vertical_gradient "$p" '#cfe0ec' 500 '#f8ead4' 400 '#f3dfbf'
  add_glow "$p" 300 330 300 '#fff7e3' 0.85
  add_disc "$p" 300 330 55 '#fffaee' 2
  add_clouds "$p" 61 0 400 30 5 '#ffffff' 0.7
  add_ridge "$p" '#e9d5bf' 62 560 35 0 1.5
  add_crested_ridge "$p" '#f0d6aa' '#f8e6c6' 63 640 55 1.2 '#ebcfa1'
  add_crested_ridge "$p" '#f3dbb1' '#faeacc' 64 730 45 1.2 '#eed2a6'
  add_crested_ridge "$p" '#f5e0bb' '#fbedd3' 65 830 40 1.2 '#f0d8b0'
}

snow_scene() { # out
  local p=$1
  vertical_gradient "$p" '#c8d7e8' 560 '#eef3f8' 340 '#f6f9fc'
  add_clouds "$p" 71 0 450 45 3 '#f4f7fb' 0.8
  add_ridge "$p" '#dde6ef' 72 560 90 1 1.5 '#e8eef4'
  add_haze "$p" 560 120 0.5
  add_conifers "$p" 73 26 640 50 80 '#b9c9d6' 1
  add_ridge "$p" '#f3f6f9' 74 680 40 0 1.5 '#e3ebf2'
  add_conifers "$p" 75 12 760 80 120 '#c3d1dc' 1 0 420
  add_ridge "$p" '#fbfcfd' 76 790 35 0 1.5 '#e7eef4'
  add_dots "$p" 77 260 0 900 2.2 '#ffffff'
}

twilight_scene() { # out
  local p=$1
  vertical_gradient "$p" '#a9b2dc' 300 '#cdbfe2' 300 '#f5d2d6' 300 '#f7ddd0'
  add_dots "$p" 81 120 0 380 1.6 '#fdfcff'
  add_glow "$p" 870 170 120 '#fffbe8' 0.6
  add_crescent "$p" 870 170 38
  add_clouds "$p" 82 150 560 35 5 '#fbe3ea' 0.7
  add_ridge "$p" '#c9b8d3' 83 640 60 0 1.5 '#d7c6d9'
  add_haze "$p" 620 120 0.45 '#f3d9df'
  add_ridge "$p" '#c2b4cf' 84 760 45 0 1.2 '#cfc1d6'
}
