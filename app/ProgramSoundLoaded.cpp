#include "app/ProgramSound.h"

#include "audio/LoadedSound.h"
#include "platform/LoadedModule.h"
#include "platform/Paths.h"

const audio::Sound& ProgramSound()
{
    // ZMC_SOUND_MODULE: the module's path from the program's folder.
    static const audio::LoadedSound sound(platform::JoinPath(platform::ProgramFolder(), ZMC_SOUND_MODULE));
    return sound;
}
