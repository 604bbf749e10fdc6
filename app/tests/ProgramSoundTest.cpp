/*
 * Checks that the module path built into ProgramSound loads.
 */
#include "app/ProgramSound.h"

#include <gtest/gtest.h>

#include "audio/LoadedSound.h"

namespace {

TEST(ProgramSoundTest, FindsTheSoundModuleFromTheProgramsFolderAsBuilt)
{
    // Any other kind of Sound throws std::bad_cast here.
    const auto& sound = dynamic_cast<const audio::LoadedSound&>(ProgramSound());
    EXPECT_NE(sound.Module(), nullptr) << sound.Problem();
}

}  // namespace
