// Configuration store of Z_Alles: INI values read and written on demand, and the directory
// functions the program builds its paths with.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Context.h"

namespace zettlix::Z_Alles {

// The file argument: an empty path means DIDIDER.INI in the Windows directory; a bare name
// ("Win.Ini") is looked for in the Windows directory; anything else is a full path. A name
// whose fourth character from the end is not "." gains ".INI". The file's own name is matched
// without regard to case (a DIDIDER.INI copied from Windows as "didider.ini" is found); a new
// file is created in the spelling asked for ("WIN.INI", "SYSTEM.INI", "DIDIDER.INI" in capitals).
// Section, key, default and value are Windows-1252 text. An empty section means the program
// section (ctx.programName).
std::string IniRead(const Context& ctx, const std::filesystem::path& file,
                    std::string_view section, std::string_view key,
                    std::string_view defaultValue);

// Stores the value and returns it as written: every line break (CR LF, and a lone CR or LF)
// as "**". Never throws; a file that cannot be written is not reported. An empty key shows a
// message; a key or section that would read back as another one ("A=B", "[x]") is not
// stored. Both write nothing and return empty text.
std::string IniWrite(const Context& ctx, const std::filesystem::path& file,
                     std::string_view section, std::string_view key, std::string_view value);

// One command's INI writes (a slot switch, a save, a Find-again walk, the shut-down): while a
// batch is open, IniWrite keeps each write and IniRead sees the kept ones; when the outermost
// batch ends, each file written is replaced once, with the bytes that the writes made one by
// one would have left, under the same lock, and not at all when its bytes stay the same.
// Batches opened inside an open one join it.
class IniBatch {
public:
    explicit IniBatch(Context& ctx);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

private:
    Context& m_ctx;
    std::unique_ptr<IniBatchState> m_state; // held by the outermost batch only
};

// Stores the kept writes to the file (named as for IniWrite) now, for a caller that must
// have them on disk before its next step. Without an open batch it does nothing.
void IniCommit(const Context& ctx, const std::filesystem::path& file);
// Stores every kept write now, and waits for the command's folder flushes: before the process
// ends from inside a command.
void IniCommitAll(const Context& ctx);

// Flushes the folder, making the renames in it durable. Inside a command (an open batch) the
// flush starts now and runs while the command goes on; the outermost batch waits for it when
// it ends, after storing its files, whose own flushes thus overlap it.
void FlushFolder(const Context& ctx, const std::filesystem::path& dir);

std::filesystem::path WindowsDir(const Context& ctx);
std::filesystem::path SystemDir(const Context& ctx);
std::filesystem::path ProgramDir(const Context& ctx);

// True when the path names a regular file that can be opened for reading; its last component
// matches without regard to case, as on Windows. Paths holding "*" or "?" are never files.
bool FileExists(const std::filesystem::path& path);

// The first of the current, program, Windows and system directory (and the Windows
// directory's "tools" folder) that holds the file name, matched without regard to case;
// the path in its real spelling, or an empty path when none does. Shows the hourglass.
std::filesystem::path LocateFile(const Context& ctx, std::string_view fileName);

void ChangeToProgramDir(const Context& ctx);

} // namespace zettlix::Z_Alles
