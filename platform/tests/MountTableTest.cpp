// Which mounts the directory picker offers as drives, read from mount tables as
// Linux writes them.

#include "platform/MountTable.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct MountTableCase {
    const char* name;
    std::string table;
    std::vector<std::string> drives;
};

// One line of /proc/self/mountinfo.
std::string Mount(const std::string& mountPoint, const std::string& type, const std::string& source,
                  const std::string& optionalFields = "shared:1")
{
    return "36 25 8:1 / " + mountPoint + " rw,relatime " + optionalFields + " - " + type + " " + source + " rw\n";
}

TEST(MountTableTest, RootFirstThenBlockDevicesAndNetworkSharesByteForByte)
{
    const std::string kernel = Mount("/proc", "proc", "proc") + Mount("/sys", "sysfs", "sysfs") +
                               Mount("/dev/shm", "tmpfs", "tmpfs") + Mount("/run/user/1000", "tmpfs", "tmpfs");
    const MountTableCase cases[] = {
        {"a desktop",
         Mount("/", "ext4", "/dev/sda2") + kernel + Mount("/boot/efi", "vfat", "/dev/sda1") +
             Mount("/media/usb", "vfat", "/dev/sdb1", "shared:7 master:3") +
             Mount("/mnt/share", "cifs", "//server/share", "") + Mount("/mnt/nfs", "nfs4", "host:/export"),
         {"/", "/boot/efi", "/media/usb", "/mnt/nfs", "/mnt/share"}},
        // Containers and chroots: "/" is no mount point of its own, or not a device's.
        {"a chroot", kernel + Mount("/data", "ext4", "/dev/vdb"), {"/", "/data"}},
        {"a container", Mount("/", "overlay", "overlay") + kernel, {"/"}},
        {"an empty table", "", {"/"}},
        // Blanks and the like are written in octal; any other byte is the name's own.
        {"names as the system stores them",
         Mount("/media/my\\040disk", "ext4", "/dev/sdc1") + Mount("/media/caf\xE9", "ext4", "/dev/sdd1") +
             Mount("/media/back\\134slash", "ext4", "/dev/sde1"),
         {"/", "/media/back\\slash", "/media/caf\xE9", "/media/my disk"}},
        {"a volume mounted twice",
         Mount("/", "ext4", "/dev/vda") + Mount("/mnt/x", "ext4", "/dev/vdb") + Mount("/mnt/x", "ext4", "/dev/vdc"),
         {"/", "/mnt/x"}},
    };
    for (const MountTableCase& mounts : cases) {
        SCOPED_TRACE(mounts.name);
        std::istringstream table(mounts.table);
        EXPECT_EQ(platform::DrivesInMountTable(table), mounts.drives);
    }
}

}  // namespace
