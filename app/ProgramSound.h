#pragma once
// The sound code the program plays, checks and reads tags with: on Linux a module
// loaded on first use, so that starting maps none of the sound libraries; on Windows,
// whose program is one self-contained file, linked in.

#include "audio/Sound.h"

const audio::Sound& ProgramSound();
