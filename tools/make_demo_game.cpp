// make-demo-game FOLDER [--track-bytes N]
// Makes a demo game folder for trying the tool and prints its music folder. Each
// track holds its whole tune unless N asks for another size.

#include <cctype>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <filesystem>
#endif

#include "tools/DemoGame.h"

namespace {

constexpr std::size_t SmallestTrack = 128;

int Usage()
{
    std::cerr << "usage: make-demo-game FOLDER [--track-bytes N]   (N at least 128; without it each track\n"
                 "       holds its whole tune, some 30 to 50 KB)\n";
    return 2;
}

std::optional<std::size_t> SizeOf(const std::string& text)
{
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    std::size_t bytes = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        bytes = bytes * 10 + static_cast<std::size_t>(c - '0');
    }
    if (bytes < SmallestTrack)
        return std::nullopt;
    return bytes;
}

int Run(const std::vector<std::string>& arguments)
{
    demo::TrackBytes trackBytes = demo::WholeTune;
    if (arguments.size() == 4 && arguments[2] == "--track-bytes") {
        trackBytes = SizeOf(arguments[3]);
        if (!trackBytes)
            return Usage();
    } else if (arguments.size() != 2) {
        return Usage();
    }

    try {
        std::cout << demo::MakeDemoGame(arguments[1], trackBytes) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make-demo-game: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

#ifdef _WIN32
// Windows passes main() its arguments in the ANSI code page, which cannot hold every
// folder name; the wide ones can, and become UTF-8 as everywhere in the program.
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(std::filesystem::path(argv[i]).u8string());
    return Run(arguments);
}
#else
int main(int argc, char* argv[])
{
    return Run({argv, argv + argc});
}
#endif
