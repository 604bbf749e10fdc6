/*
 * Gives callers the sound code linked into this same binary.
 */
#include "app/ProgramSound.h"

#include "audio/BuiltInSound.h"

const audio::Sound& ProgramSound()
{
    return audio::BuiltInSound();
}
