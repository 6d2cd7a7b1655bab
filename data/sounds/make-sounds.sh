#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the three sound effects of Perchly-Blue with sox.
# 16-bit, 44.1 kHz, mono; every sound fades in and out so it starts and ends
# on silence (no clicks).
set -e
cd "$(dirname "$0")"
FMT="-r 44100 -b 16 -c 1"

# button.wav: a soft tick, ~40 ms. A short high sine with a fast decay plus a
# touch of band-passed noise for the attack.
sox -n $FMT tick-tone.wav synth 0.040 sine 2200 fade q 0.002 0.040 0.034 gain -9
sox -n $FMT tick-noise.wav synth 0.040 pinknoise sinc 1500-5000 fade q 0.001 0.040 0.036 gain -20
sox -m tick-tone.wav tick-noise.wav $FMT button.wav fade h 0.001 0.040 0.004 norm -10
rm -f tick-tone.wav tick-noise.wav

# min.wav: the slide, ~350 ms. Low-passed pink noise is ring-modulated by a
# sine sweeping 350 -> 1600 Hz, which moves the noise band up with it: a
# filtered-noise sweep that swells in the middle.
sox -n $FMT min.wav synth 0.350 pinknoise lowpass 300 lowpass 300 \
    synth 0.350 sine amod 350+1600 \
    highpass 150 lowpass 5000 \
    fade q 0.110 0.350 0.200 norm -8

# scroll.wav: a soft blip that rises and falls, ~250 ms: a sine bending up a
# fifth and back, with a quiet octave above it.
sox -n $FMT blip-a.wav synth 0.250 sine 660-990 gain -6 bend 0.125,-700,0.120 fade q 0.030 0.250 0.120
sox -n $FMT blip-b.wav synth 0.250 sine 1320-1980 gain -6 bend 0.125,-700,0.120 fade q 0.030 0.250 0.120 gain -14
sox -m blip-a.wav blip-b.wav $FMT scroll.wav fade h 0.002 0.250 0.010 norm -8
rm -f blip-a.wav blip-b.wav
