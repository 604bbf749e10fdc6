/*
 * Builds the small trees that a search for installed games reads: a folder with an executable, and
 * Steam's text files, each composed as one string and written in one go. Both Steam writers make
 * the steamapps folder themselves, so they can be called in either order.
 */
#include "testsupport/GameStores.h"

#include <filesystem>

#include "testsupport/FileBytes.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// Steam escapes a backslash in its quoted text, as Windows paths have them.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // A bare quote would end the value early, so it is escaped too: C:\Games becomes
        // "C:\\Games".
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

void MakeGameFolder(const std::string& folder, const std::string& executable)
{
    fs::create_directories(fs::u8path(folder));
    Touch(folder + "/" + executable);
}

void WriteLibraryFolders(const std::string& root, const std::vector<std::string>& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    // Keys count up from "0" in list order; an empty list leaves the outer braces empty.
    for (std::size_t index = 0; index < libraries.size(); ++index) {
        text += "\t" + Quoted(std::to_string(index)) + "\n\t{\n\t\t\"path\"\t\t" + Quoted(libraries[index]) +
                "\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n\t}\n";
    }
    fs::create_directories(fs::u8path(root + "/steamapps"));
    WriteBytes(root + "/steamapps/libraryfolders.vdf", text + "}\n");
}

void WriteAppManifest(const std::string& library, int appId, const std::string& installFolder)
{
    fs::create_directories(fs::u8path(library + "/steamapps"));
    // For appId 42 the file is appmanifest_42.acf, and the same number stands inside it.
    WriteBytes(library + "/steamapps/appmanifest_" + std::to_string(appId) + ".acf",
               "\"AppState\"\n{\n\t\"appid\"\t\t" + Quoted(std::to_string(appId)) + "\n\t\"installdir\"\t\t" +
                   Quoted(installFolder) + "\n\t\"StateFlags\"\t\t\"4\"\n}\n");
}

}  // namespace testsupport
