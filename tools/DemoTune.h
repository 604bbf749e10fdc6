#pragma once
// The demo game's music: a short tune for each track, each in a key, mode and tempo
// of its own, so that a switched or restored track can be told apart by ear.

#include <cstddef>

#include "tools/GeneratedSound.h"

namespace demo {

// Tune number `index`, mono at 44.1 kHz: two bars of a melody over a bass line and
// a last note that rings out, about four to six seconds in all. Indexes below 24 differ
// in key, mode or tempo from each other; every index gives a melody of its own.
Pcm DemoTune(std::size_t index);

}  // namespace demo
