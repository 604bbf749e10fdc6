#include "testsupport/LoopVolume.h"

#include "testsupport/OwnMounts.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace testsupport {

namespace {

bool Run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

}  // namespace

LoopVolume::LoopVolume(std::string at) : at_(std::move(at))
{
    std::filesystem::create_directory(std::filesystem::u8path(at_));
    const std::string image = at_ + ".img";
    OwnMounts();
    mounted_ = Run("truncate -s 4M '" + image + "' && mkfs.ext4 -q '" + image + "' && mount -o loop '" + image + "' '" +
                   at_ + "'");
}

LoopVolume::~LoopVolume()
{
    Unplug();
}

void LoopVolume::Unplug()
{
    if (mounted_)
        Run("umount '" + at_ + "'");
    mounted_ = false;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(at_), ignored);
}

}  // namespace testsupport
