// The kind of drive a directory lies on, as the about box names it: the Linux counterpart of
// GetDriveTypeA, read from the file system type in /proc/self/mountinfo.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zettlix {

// The codes of GetDriveTypeA.
enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

// Whether the block device a file system was mounted from (the mount source, "/dev/sdb1")
// is removable media.
using RemovableCheck = std::function<bool(std::string_view source)>;

// The drive type of the file system holding the directory, given the text of a mountinfo
// file. The directory is matched as given (make it absolute and canonical first) against the
// longest mount point that contains it; no matching mount gives NoRootDir.
DriveType driveTypeFromMountInfo(std::string_view mountInfo, const std::filesystem::path& dir,
                                 const RemovableCheck& isRemovable);

// The drive type of an existing directory on this machine: /proc/self/mountinfo and the
// "removable" flags of /sys/class/block. A directory that does not exist gives NoRootDir.
DriveType GetDriveType(const std::filesystem::path& dir);

// The name the about box shows: "?", "Disk", "Festplatten", "Netzwerk", "CD-ROM", "RAM-Disk";
// empty for any other code.
std::string driveTypeName(DriveType type);

} // namespace zettlix
