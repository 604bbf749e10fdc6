// The copy through a temporary file on Linux: the new file is written beside its
// target, flushed to disk with its folder entry, and only then takes the target's
// name, so that nothing partial ever stays.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/AtomicCopy.h"
#include "platform/AtomicCopyLinux.h"
#include "platform/FileContentLinux.h"
#include "platform/FileError.h"
#include "platform/FileHandle.h"
#include "platform/OpenLinux.h"
#include "platform/Paths.h"

namespace platform::native {

namespace {

// Why an existing entry keeps a copy from taking its name.
FileError InTheWay(const std::string& target, const struct stat& entry)
{
    struct stat resolved = entry;
    if (S_ISLNK(entry.st_mode) && ::stat(target.c_str(), &resolved) != 0)
        return errno == ENOENT || errno == ELOOP ? FileError::Because(FileError::Named::BrokenLink)
                                                 : FileError::FromSystem(errno);
    return S_ISREG(resolved.st_mode) ? FileError::FromSystem(EEXIST)
                                     : FileError::Because(FileError::Named::NotRegularFile);
}

// The immutable attribute (chattr +i) refuses every change, even root's.
bool IsImmutable(const std::string& path)
{
    struct statx state {};
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, 0, &state) == 0 &&
           (state.stx_attributes_mask & state.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
}

// Why a new file could not be made or put in place as target.
FileError FailureAt(const std::string& target, int systemError)
{
    if (systemError == EPERM) {
        if (IsImmutable(target))
            return FileError::Because(FileError::Named::ImmutableFile);
        if (IsImmutable(FolderOf(target)))
            return FileError::Because(FileError::Named::ImmutableFolder);
    }
    struct stat entry {};
    if (systemError == EEXIST && ::lstat(target.c_str(), &entry) == 0)
        return InTheWay(target, entry);
    return FileError::FromSystem(systemError);
}

FileError LastError()
{
    return FileError::FromSystem(errno);
}

// A hidden name beside target, just as long as target's own name, so that a copy
// fits wherever its target's name fits.
std::string HiddenNameBeside(const std::string& target)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);

    const std::size_t nameLength = NameOf(target).size();
    std::string hidden(std::max<std::size_t>(nameLength, 2), '.');
    for (std::size_t at = 1; at < hidden.size(); ++at)
        hidden[at] = Letters[letter(random)];
    return target.substr(0, target.size() - nameLength) + hidden;
}

// Tries fresh hidden names beside target until make(name) takes one; false with
// errno set on any failure but a name already taken.
template <typename Make>
bool WithFreshHiddenName(const std::string& target, std::string& name, Make make)
{
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = HiddenNameBeside(target);
        if (make(name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The errors by which a file system says it has no unnamed files.
bool NoUnnamedFiles(int systemError)
{
    return systemError == EOPNOTSUPP || systemError == EISDIR || systemError == EINVAL;
}

// An unnamed file gets its name through /proc; without /proc it cannot get one.
bool CanNameUnnamedFiles()
{
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted;
}

// Puts a finished file in place without ever replacing an existing one: an atomic
// no-replace rename, or a hard link where the file system has no such rename.
bool LinkInWithoutReplacing(const std::string& temporary, const std::string& target, const CopyWays& ways)
{
    if (ways.renameNoReplace) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
    }
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

// The new file while it is written: unnamed (O_TMPFILE) where the file system has
// such files, so that a copy killed midway leaves nothing behind; elsewhere under a
// hidden name of its own beside the target, removed again unless it was put in
// place.
class NewFile {
public:
    NewFile(const std::string& target, const CopyWays& ways)
        : target_(target), ways_(ways), file_(Create(target_, ways_, name_))
    {
    }
    ~NewFile()
    {
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool Created() const noexcept { return file_.IsOpen(); }
    int Descriptor() const noexcept { return file_.Get(); }

    // Puts the finished file in place as target; false with errno set when it is not.
    bool PutInPlace(Placement placement)
    {
        if (name_.empty())
            return PutUnnamedInPlace(placement);
        // Closed first, so that a late write error (network file systems, quotas)
        // is seen before the file takes the target's place.
        if (!file_.Close())
            return false;
        const bool placed = placement == Placement::NoReplace ? LinkInWithoutReplacing(name_, target_, ways_)
                                                              : ::rename(name_.c_str(), target_.c_str()) == 0;
        if (placed)
            name_.clear();
        return placed;
    }

private:
    static int Create(const std::string& target, const CopyWays& ways, std::string& name)
    {
        if (ways.unnamedTemporary && CanNameUnnamedFiles()) {
            const int unnamed = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (unnamed >= 0 || !NoUnnamedFiles(errno))
                return unnamed;
        }
        int named = -1;
        if (!WithFreshHiddenName(target, name, [&named](const std::string& candidate) {
                named = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                return named >= 0;
            }))
            name.clear();
        return named;
    }

    bool LinkAs(const std::string& name) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    bool PutUnnamedInPlace(Placement placement)
    {
        if (placement == Placement::NoReplace)
            return LinkAs(target_);
        // No call puts an unnamed file over an existing one: it gets a hidden name
        // for the moment of the rename.
        std::string hidden;
        if (!WithFreshHiddenName(target_, hidden, [this](const std::string& candidate) { return LinkAs(candidate); }))
            return false;
        if (::rename(hidden.c_str(), target_.c_str()) == 0)
            return true;
        const int renameError = errno;
        ::unlink(hidden.c_str());
        errno = renameError;
        return false;
    }

    std::string target_;
    CopyWays ways_;
    std::string name_;  // empty while the file is unnamed, and once it is in place
    FileHandle file_;
};

// The permission bits, and where it is to be kept the owner, that a new file takes.
struct Ownership {
    mode_t mode = 0644;
    bool keepOwner = false;
    uid_t owner = 0;
    gid_t group = 0;
};

constexpr mode_t PermissionBits = 0777;

// A replacing file takes the bits and owner of the file it replaces; one that
// replaces nothing gets ordinary bits.
Ownership OwnershipOfReplaced(const std::string& target)
{
    struct stat replaced {};
    if (::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        return {replaced.st_mode & PermissionBits, true, replaced.st_uid, replaced.st_gid};
    return {};
}

// A new backup copy takes its source's bits; a replacing copy those of the file it
// replaces.
Ownership OwnershipFor(Placement placement, const std::string& target, const struct stat& source)
{
    if (placement == Placement::NoReplace)
        return {source.st_mode & PermissionBits};
    return OwnershipOfReplaced(target);
}

// Where the file system cannot store an owner or bits (vfat, NTFS mounted with
// uid=) the file keeps what the mount gives it, and the copy is good all the same.
void GiveOwnership(int file, const Ownership& ownership)
{
    if (ownership.keepOwner && ::fchown(file, ownership.owner, ownership.group) != 0) {
        // Only root gives a file away; the group may still be the replaced one's.
        [[maybe_unused]] const bool groupKept = ::fchown(file, static_cast<uid_t>(-1), ownership.group) == 0;
    }
    [[maybe_unused]] const bool bitsSet = ::fchmod(file, ownership.mode) == 0;
}

// Makes the new entry durable where the folder can be opened for it. A folder the
// user may write but not read cannot be, and the file is in place all the same.
void FlushFolder(const std::string& folder)
{
    const FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) {
        [[maybe_unused]] const bool flushed = ::fsync(dir.Get()) == 0;
    }
}

// Makes a new file beside target, has fill(descriptor) write its content, flushes it
// and puts it in place as target; nothing partial stays behind whatever fails.
template <typename Fill>
std::optional<FileError> MakeInPlace(const std::string& target, Placement placement, const Ownership& ownership,
                                     const CopyWays& ways, Fill fill)
{
    NewFile file(target, ways);
    if (!file.Created())
        return FailureAt(target, errno);
    GiveOwnership(file.Descriptor(), ownership);
    if (!fill(file.Descriptor()))
        return LastError();
    if (::fsync(file.Descriptor()) != 0)
        return LastError();
    if (!file.PutInPlace(placement))
        return FailureAt(target, errno);
    FlushFolder(FolderOf(target));
    return std::nullopt;
}

}  // namespace

std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement,
                                              const CopyWays& ways)
{
    struct stat entry {};
    if (::lstat(target.c_str(), &entry) == 0) {
        if (placement == Placement::NoReplace)
            return InTheWay(target, entry);
        if (S_ISDIR(entry.st_mode))
            return FileError::Because(FileError::Named::NotRegularFile);
    }

    const FileHandle from(OpenForReadingAtOnce(source));
    if (!from.IsOpen())
        return IsSpecialFileRefusal(errno) ? FileError::Because(FileError::Named::NotRegularFile) : LastError();
    struct stat sourceState {};
    if (::fstat(from.Get(), &sourceState) != 0)
        return LastError();
    if (!S_ISREG(sourceState.st_mode))
        return FileError::Because(FileError::Named::NotRegularFile);
    if (::fcntl(from.Get(), F_SETFL, ::fcntl(from.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return LastError();

    return MakeInPlace(target, placement, OwnershipFor(placement, target, sourceState), ways,
                       [&](int to) { return CopyContent(from.Get(), to, sourceState.st_size, ways); });
}

MadeFile MakeThroughTemporary(const ContentMaker& make, const std::string& target)
{
    struct stat entry {};
    if (::lstat(target.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode))
        return {false, FileError::Because(FileError::Named::NotRegularFile)};
    bool gaveUp = false;
    const std::optional<FileError> error =
        MakeInPlace(target, Placement::Replace, OwnershipOfReplaced(target), CopyWays{}, [&](int to) {
            off_t at = 0;
            bool written = true;
            const ByteWriter write = [&](const char* bytes, std::size_t count) {
                written = written && WriteAllAt(to, bytes, count, at);
                at += static_cast<off_t>(count);
                return written;
            };
            const ByteRewriter rewrite = [&](std::uint64_t offset, const char* bytes, std::size_t count) {
                if (offset > static_cast<std::uint64_t>(at) || count > static_cast<std::uint64_t>(at) - offset)
                    return false;
                written = written && WriteAllAt(to, bytes, count, static_cast<off_t>(offset));
                return written;
            };
            gaveUp = !make(write, rewrite) && written;
            return written && !gaveUp;
        });
    if (gaveUp)
        return {};
    return {!error, error};
}

std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    return CopyThroughTemporary(source, target, placement, CopyWays{});
}

}  // namespace platform::native
