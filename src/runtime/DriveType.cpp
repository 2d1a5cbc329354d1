// Drive types from the mount table: the file system type decides network, CD and RAM drives,
// the block device's removable flag decides removable media.
#include "runtime/DriveType.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace zettlix {
namespace {

namespace fs = std::filesystem;

// Compared exactly with the type field. FUSE mounts report "fuse." plus their subtype, so each one
// needs its own entry.
constexpr std::array<std::string_view, 19> kNetworkTypes = {
    "nfs",       "nfs4",       "cifs",        "smb3",           "smbfs",
    "ncpfs",     "afs",        "ceph",        "9p",             "coda",
    "glusterfs", "lustre",     "davfs",       "sshfs",          "fuse.sshfs",
    "fuse.rclone", "fuse.glusterfs", "fuse.s3fs", "fuse.ceph-fuse"};

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    for (std::string_view t : types)
        if (t == type) return true;
    return false;
}

// Mount points escape blanks, tabs, line ends and backslashes as three octal digits.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three digits must follow the backslash. "\040" becomes the byte 0*64 + 4*8 + 0 = 32, a
        // blank, and a backslash without three octal digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            bool octal = digits.size() == 3;
            for (char c : digits) octal = octal && c >= '0' && c <= '7';
            if (octal) {
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                         (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// Splits on spaces only and skips runs of them, so no field is ever empty.
std::vector<std::string_view> splitBlanks(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        const std::size_t end = line.find(' ', pos);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop > pos) fields.push_back(line.substr(pos, stop - pos));
        pos = stop;
    }
    return fields;
}

// True when the mount point is the directory or one of its ancestors.
bool contains(std::string_view mountPoint, std::string_view dir) {
    // The root contains every absolute path. Any other mount point must match whole leading
    // components, so "/home" contains "/home/x" but not "/homework".
    if (mountPoint == "/") return !dir.empty() && dir.front() == '/';
    if (dir.substr(0, mountPoint.size()) != mountPoint) return false;
    return dir.size() == mountPoint.size() || dir[mountPoint.size()] == '/';
}

bool readFlag(const fs::path& file) {
    std::ifstream in(file);
    char c = 0;
    // True only when the file opens and its first character is '1'; a missing file reads as not
    // removable.
    return in.get(c) && c == '1';
}

bool isRemovableDevice(std::string_view source) {
    std::error_code ec;
    // canonical follows links such as those under /dev/disk, so the name looked up is the kernel's
    // device name, for example sda1.
    const fs::path device = fs::canonical(fs::path(source), ec);
    if (ec || device.filename().empty()) return false;
    const fs::path entry = fs::path("/sys/class/block") / device.filename();
    if (fs::exists(entry / "removable", ec)) return readFlag(entry / "removable");
    // A partition carries no flag of its own; its disk, one level up, does.
    const fs::path real = fs::canonical(entry, ec);
    if (ec) return false;
    return readFlag(real.parent_path() / "removable");
}

} // namespace

DriveType driveTypeFromMountInfo(std::string_view mountInfo, const fs::path& dir,
                                 const RemovableCheck& isRemovable) {
    const std::string target = dir.generic_string();
    std::size_t bestLength = 0;
    bool found = false;
    std::string type;
    std::string source;
    std::size_t pos = 0;
    while (pos < mountInfo.size()) {
        std::size_t end = mountInfo.find('\n', pos);
        if (end == std::string_view::npos) end = mountInfo.size();
        // In mountinfo the mount point is the fifth field (index 4). Optional fields follow the
        // options up to a lone "-", and after it come the file system type and the source.
        const std::vector<std::string_view> fields = splitBlanks(mountInfo.substr(pos, end - pos));
        // A last line without a newline ends at the end of the text; pos then passes the size,
        // which ends the loop.
        pos = end + 1;
        if (fields.size() < 7) continue;
        std::size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-") ++dash;
        // A line needs at least the type after the dash. The source may be missing, and it is then
        // empty.
        if (dash + 1 >= fields.size()) continue;
        const std::string mountPoint = unescapeMountField(fields[4]);
        if (!contains(mountPoint, target)) continue;
        // The longest mount point wins; of equal ones the later line, mounted on top.
        if (found && mountPoint.size() < bestLength) continue;
        found = true;
        bestLength = mountPoint.size();
        type = std::string(fields[dash + 1]);
        source = dash + 2 < fields.size() ? unescapeMountField(fields[dash + 2]) : std::string();
    }
    if (!found) return DriveType::NoRootDir;
    for (std::string_view network : kNetworkTypes)
        if (type == network) return DriveType::Remote;
    if (isOneOf(type, {"iso9660", "udf"})) return DriveType::CdRom;
    if (isOneOf(type, {"tmpfs", "ramfs"})) return DriveType::RamDisk;
    // Only sources under /dev are asked about the removable flag, and only when a check was given;
    // the RAM and network types are decided before this.
    if (source.rfind("/dev/", 0) == 0 && isRemovable && isRemovable(source))
        return DriveType::Removable;
    return DriveType::Fixed;
}

DriveType GetDriveType(const fs::path& dir) {
    std::error_code ec;
    // Resolving links and ".." first makes the target match the mount it really lives on. A
    // directory that does not exist yields NoRootDir.
    const fs::path real = fs::canonical(dir, ec);
    if (ec) return DriveType::NoRootDir;
    std::ifstream in("/proc/self/mountinfo");
    if (!in) return DriveType::NoRootDir;
    std::ostringstream text;
    text << in.rdbuf();
    // The whole table is read into one string first, so the parser works on a single snapshot of
    // it.
    return driveTypeFromMountInfo(text.str(), real, isRemovableDevice);
}

std::string driveTypeName(DriveType type) {
    switch (type) {
    case DriveType::NoRootDir: return "?";
    case DriveType::Removable: return "Disk";
    case DriveType::Fixed: return "Festplatten";
    case DriveType::Remote: return "Netzwerk";
    case DriveType::CdRom: return "CD-ROM";
    case DriveType::RamDisk: return "RAM-Disk";
    // A value outside the listed ones gives empty text.
    default: return {};
    }
}

} // namespace zettlix
