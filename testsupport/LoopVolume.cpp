/*
 * Makes and mounts a file system image with shell commands, and unmounts it on request or at
 * destruction.
 */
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

LoopVolume::LoopVolume(std::string at, VolumeFormat format, const std::string& size) : at_(std::move(at))
{
    std::filesystem::create_directory(std::filesystem::u8path(at_));
    const std::string image = at_ + ".img";
    const std::string make = format == VolumeFormat::Ext4 ? "mkfs.ext4 -q" : "mkfs.xfs -q -m reflink=1";
    // Comes before the mount, which would otherwise land in the namespace shared with other
    // processes.
    OwnMounts();
    // The chain stops at the first command that fails, so mounted_ needs all three to succeed.
    mounted_ = Run("truncate -s " + size + " '" + image + "' && " + make + " '" + image + "' && mount -o loop '" +
                   image + "' '" + at_ + "'");
}

LoopVolume::~LoopVolume()
{
    Unplug();
}

void LoopVolume::Unplug()
{
    if (mounted_)
        Run("umount '" + at_ + "'");
    // Keeps the destructor from unmounting again after an explicit Unplug.
    mounted_ = false;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(at_), ignored);
}

}  // namespace testsupport
