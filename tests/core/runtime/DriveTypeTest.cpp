// Tests of the drive types read from the mount table: file system types, removable media,
// the longest mount point, escaped names, and the names the about box shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/DriveType.h"

namespace zettlix {
namespace {

// A mount table as /proc/self/mountinfo writes it, one mount of every kind.
constexpr std::string_view kMountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "40 28 0:44 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,size=1620k\n"
    "51 28 0:50 / /srv/team rw,relatime shared:30 - nfs4 server:/export rw,vers=4.2\n"
    "52 28 0:51 / /mnt/win rw,relatime - cifs //pc/daten rw\n"
    "53 28 0:52 / /mnt/smb3 rw,relatime - smb3 //pc/x rw\n"
    "54 28 0:53 / /home/anna/remote rw - fuse.sshfs anna@host: rw,user_id=1000\n"
    "55 40 11:0 / /run/media/anna/CDROM ro master:7 - iso9660 /dev/sr0 ro\n"
    "56 40 11:1 / /run/media/anna/DVD ro master:7 - udf /dev/sr1 ro\n"
    "57 40 8:17 / /run/media/anna/STICK rw,nosuid master:8 - vfat /dev/sdb1 rw\n"
    "58 28 0:55 / /mnt/ram rw - ramfs ramfs rw\n"
    "59 28 8:2 / /mnt/Eigene\\040Dateien rw - ext4 /dev/sda2 rw\n"
    "60 51 0:56 / /srv/team/local rw - ext4 /dev/sda3 rw\n";

// Predicate passed to driveTypeFromMountInfo for the removable-media question. Only the source
// /dev/sdb1 answers yes, so only the STICK mount comes out Removable.
bool stickOnly(std::string_view source) { return source == "/dev/sdb1"; }

struct DriveCase {
    const char* dir;
    DriveType expected;
};

// The longest mount point that is a whole-component prefix of the directory decides.
// /srv/team/local/x takes ext4 from /srv/team/local, not nfs4 from /srv/team, and /srv/teamwork
// does not match /srv/team. tmpfs and ramfs give RamDisk; nfs4, cifs, smb3 and fuse.sshfs give
// Remote; iso9660 and udf give CdRom.
TEST(DriveType, MapsFileSystemTypesOfTheLongestMountPoint) {
    const DriveCase cases[] = {
        {"/", DriveType::Fixed},
        {"/home/anna/.local/share/zettlix", DriveType::Fixed},
        {"/run/user/1000", DriveType::RamDisk},
        {"/mnt/ram", DriveType::RamDisk},
        {"/srv/team", DriveType::Remote},
        {"/srv/team/Notizen", DriveType::Remote},
        {"/srv/teamwork", DriveType::Fixed}, // a sibling whose name merely starts alike
        {"/srv/team/local/x", DriveType::Fixed},
        {"/mnt/win/Zettlix", DriveType::Remote},
        {"/mnt/smb3", DriveType::Remote},
        {"/home/anna/remote/notes", DriveType::Remote},
        {"/run/media/anna/CDROM/zettlix", DriveType::CdRom},
        {"/run/media/anna/DVD", DriveType::CdRom},
        {"/run/media/anna/STICK/Zettlix", DriveType::Removable},
        {"/mnt/Eigene Dateien/Zettlix", DriveType::Fixed},
    };

    // The "\040" in the table's mount point must match the blank in "/mnt/Eigene Dateien".
    for (const DriveCase& c : cases) {
        const DriveType type = driveTypeFromMountInfo(kMountInfo, c.dir, stickOnly);

        EXPECT_EQ(type, c.expected) << c.dir;
    }
}

// A tmpfs line for /mnt/win appended after the cifs line decides the type, so of two equal mount
// points the later line counts.
TEST(DriveType, LaterMountOnTheSamePointWins) {
    const std::string table = std::string(kMountInfo) +
                              "61 52 0:57 / /mnt/win rw - tmpfs tmpfs rw\n";

    EXPECT_EQ(driveTypeFromMountInfo(table, "/mnt/win/a", stickOnly), DriveType::RamDisk);
}

// An empty table, a relative directory, and lines lacking the "-" separator and the fields after
// it all give NoRootDir. Unparsable lines never count as a match.
TEST(DriveType, NoMatchingMountOrBrokenLinesGiveNoRootDir) {
    EXPECT_EQ(driveTypeFromMountInfo("", "/home", stickOnly), DriveType::NoRootDir);
    EXPECT_EQ(driveTypeFromMountInfo("broken line\n12 1 0:1 / /x rw\n", "/x", stickOnly),
              DriveType::NoRootDir);
    EXPECT_EQ(driveTypeFromMountInfo(kMountInfo, "relative/dir", stickOnly),
              DriveType::NoRootDir);
}

// Reads this machine's real mount table. A path that does not exist gives NoRootDir even though
// "/" is a prefix of it.
TEST(DriveType, DirectoryOfThisMachine) {
    EXPECT_EQ(GetDriveType("/does/not/exist/at/all"), DriveType::NoRootDir);
    EXPECT_NE(GetDriveType("/"), DriveType::NoRootDir);
}

// Unknown is the only type with an empty name.
TEST(DriveType, NamesAsTheAboutBoxShowsThem) {
    EXPECT_EQ(driveTypeName(DriveType::NoRootDir), "?");
    EXPECT_EQ(driveTypeName(DriveType::Removable), "Disk");
    EXPECT_EQ(driveTypeName(DriveType::Fixed), "Festplatten");
    EXPECT_EQ(driveTypeName(DriveType::Remote), "Netzwerk");
    EXPECT_EQ(driveTypeName(DriveType::CdRom), "CD-ROM");
    EXPECT_EQ(driveTypeName(DriveType::RamDisk), "RAM-Disk");
    EXPECT_EQ(driveTypeName(DriveType::Unknown), "");
}

} // namespace
} // namespace zettlix
