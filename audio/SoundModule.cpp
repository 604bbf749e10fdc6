// The sound code as a module of its own, which the program loads on first use
// (LoadedSound): this one C name is all it exports.

#include "audio/BuiltInSound.h"
#include "audio/LoadedSound.h"

// Declared with the loader's own type, so that the two cannot differ.
extern "C" __attribute__((visibility("default"))) audio::SoundModuleEntryFunction zmc_sound_module_entry;

const audio::Sound* zmc_sound_module_entry()
{
    return &audio::BuiltInSound();
}
