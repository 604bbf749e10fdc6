// Prints the seconds that loading the sound module with its libraries takes in a
// process that has loaded none of them, as the program's first Play, check or tag
// read does.
//   sound_module_load MODULE

#include <chrono>
#include <cstdio>

#include "audio/LoadedSound.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    const audio::LoadedSound sound(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    const audio::Sound* const module = sound.Module();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (module == nullptr) {
        std::fprintf(stderr, "sound_module_load: %s\n", sound.Problem().c_str());
        return 1;
    }
    std::printf("%.6f\n", taken.count());
    return 0;
}
