/* Fault injection for the file layer, loaded with LD_PRELOAD. Once the program calls
 * zettlix_fault_arm(), every call that changes a file below the folders in FAULT_DIRS
 * (colon-separated) is one step: an open for writing, write, fsync, close, rename, unlink,
 * fchmod, ftruncate or an in-kernel copy. FAULT_LOG receives "step operation path" per step.
 * At step FAULT_AT the call is replaced by FAULT_ACTION: "kill" (SIGKILL before the call) or an
 * errno name (ENOSPC, EIO, EFBIG, EACCES, EROFS: the call fails with it and does nothing, except
 * close, which still releases the descriptor). FAULT_VERSIONS names a folder that receives a
 * copy of every file a rename puts in place, "<step>-<name>", so a test knows every version a
 * file went through. FAULT_SLOW_FOLDER_FLUSH_MS makes every flush of a folder that long and
 * logs "- flushed path" when it ends; zettlix_fault_mark(text) logs "- mark text". Steps may
 * come from several threads; each is counted and logged whole. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

/* Only descriptors below this are tracked; calls on higher descriptors are never steps. */
#define MAX_FDS 4096
#define MAX_DIRS 8

/* Set once setUp has read the environment, so it reads it only once. */
static int g_ready;
static int g_armed;
/* Steps counted while armed; disarming does not reset it, so re-arming continues the numbering. */
static long g_step;
/* The first step is 1, so 0 (FAULT_AT unset) never matches and no step fails. */
static long g_failAt;
static int g_kill;
/* Stays 0 when FAULT_ACTION is unset or empty, so the step at FAULT_AT is logged and the call
   still goes ahead. */
static int g_errno;
static int g_logFd = -1;
static char g_versions[PATH_MAX];
static char g_dirs[MAX_DIRS][PATH_MAX];
static int g_dirCount;
/* The path each tracked descriptor was opened with, owned copies; NULL means untracked. */
static char* g_fdPaths[MAX_FDS];
static long g_slowFolderFlushMs;
/* Guards the step counter and every log line, so numbers are unique and lines from different
   threads never interleave. */
static pthread_mutex_t g_stepLock = PTHREAD_MUTEX_INITIALIZER;

/* Each use declares its own static pointer, looked up on first use with RTLD_NEXT so that it
   reaches the C library's function instead of these wrappers. */
#define REAL(ret, name, ...)                                                                   \
    static ret (*real_##name)(__VA_ARGS__);                                                    \
    if (!real_##name) real_##name = (ret(*)(__VA_ARGS__))dlsym(RTLD_NEXT, #name)

static int errnoByName(const char* name) {
    static const struct {
        const char* name;
        int value;
    } known[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},       {"EFBIG", EFBIG}, {"EACCES", EACCES},
                 {"EROFS", EROFS},   {"EDQUOT", EDQUOT}, {"EPERM", EPERM}};
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
        if (strcmp(known[i].name, name) == 0) return known[i].value;
    }
    /* Names not in the table fail with EIO. */
    return EIO;
}

static void setUp(void) {
    if (g_ready) return;
    g_ready = 1;
    const char* dirs = getenv("FAULT_DIRS");
    if (dirs) {
        /* strtok_r writes into its input, so the variable is copied first; folders beyond MAX_DIRS
           are ignored. */
        char copy[MAX_DIRS * PATH_MAX];
        snprintf(copy, sizeof copy, "%s", dirs);
        for (char* save = NULL, *d = strtok_r(copy, ":", &save); d && g_dirCount < MAX_DIRS;
             d = strtok_r(NULL, ":", &save)) {
            snprintf(g_dirs[g_dirCount++], PATH_MAX, "%s", d);
        }
    }
    const char* at = getenv("FAULT_AT");
    g_failAt = at ? atol(at) : 0;
    const char* action = getenv("FAULT_ACTION");
    /* "kill" wins; any other non-empty name becomes an errno. */
    if (action && strcmp(action, "kill") == 0) g_kill = 1;
    else if (action && *action) g_errno = errnoByName(action);
    const char* slow = getenv("FAULT_SLOW_FOLDER_FLUSH_MS");
    g_slowFolderFlushMs = slow ? atol(slow) : 0;
    const char* versions = getenv("FAULT_VERSIONS");
    if (versions) snprintf(g_versions, sizeof g_versions, "%s", versions);
    const char* log = getenv("FAULT_LOG");
    if (log) {
        /* The log is opened through the real open, so opening it is never a step and its
           descriptor is never tracked. */
        REAL(int, open, const char*, int, ...);
        g_logFd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

void zettlix_fault_arm(void) {
    /* setUp runs here so that the environment is read even when no file call has come before
       arming. */
    setUp();
    g_armed = 1;
}

void zettlix_fault_disarm(void) { g_armed = 0; }

static void logLine(const char* what, const char* text) {
    if (g_logFd < 0) return;
    char line[PATH_MAX + 64];
    int n = snprintf(line, sizeof line, "- %s %s\n", what, text);
    REAL(ssize_t, write, int, const void*, size_t);
    /* real_write bypasses the write wrapper below. */
    if (n > 0) (void)!real_write(g_logFd, line, (size_t)n);
}

void zettlix_fault_mark(const char* text) {
    pthread_mutex_lock(&g_stepLock);
    logLine("mark", text);
    pthread_mutex_unlock(&g_stepLock);
}

static int watched(const char* path) {
    if (!path) return 0;
    char full[PATH_MAX];
    /* A relative path is taken against the current folder before comparing. */
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        snprintf(full, sizeof full, "%s/%s", cwd, path);
        path = full;
    }
    for (int i = 0; i < g_dirCount; ++i) {
        size_t n = strlen(g_dirs[i]);
        /* The prefix must end at a '/' or at the end, so "/t/program" watches "/t/program/x" but
           not "/t/programs/x". */
        if (strncmp(path, g_dirs[i], n) == 0 && (path[n] == '/' || path[n] == '\0')) return 1;
    }
    return 0;
}

static const char* fdPath(int fd) {
    return fd >= 0 && fd < MAX_FDS ? g_fdPaths[fd] : NULL;
}

static void track(int fd, const char* path) {
    if (fd < 0 || fd >= MAX_FDS) return;
    /* A descriptor number can be reused, so an entry left from an earlier descriptor is freed
       first. */
    free(g_fdPaths[fd]);
    g_fdPaths[fd] = strdup(path);
}

static void untrack(int fd) {
    if (fd < 0 || fd >= MAX_FDS) return;
    free(g_fdPaths[fd]);
    g_fdPaths[fd] = NULL;
}

/* One step: 0 to go on, or the errno the call fails with. */
static int step(const char* operation, const char* path) {
    /* Unarmed calls are neither counted nor logged. */
    if (!g_armed) return 0;
    pthread_mutex_lock(&g_stepLock);
    const long current = ++g_step;
    if (g_logFd >= 0) {
        char line[PATH_MAX + 64];
        int n = snprintf(line, sizeof line, "%ld %s %s\n", current, operation, path ? path : "");
        REAL(ssize_t, write, int, const void*, size_t);
        if (n > 0) (void)!real_write(g_logFd, line, (size_t)n);
    }
    pthread_mutex_unlock(&g_stepLock);
    /* The comparison uses the local copy, outside the lock, so another thread's step cannot change
       which call is hit. */
    if (current != g_failAt) return 0;
    /* SIGKILL ends the process before the real call runs, so the file shows exactly what was done
       before this step. */
    if (g_kill) kill(getpid(), SIGKILL);
    return g_errno;
}

static void keepVersion(const char* path) {
    /* Without FAULT_VERSIONS, or while unarmed, nothing is copied. */
    if (!g_armed || !g_versions[0]) return;
    REAL(int, open, const char*, int, ...);
    REAL(ssize_t, write, int, const void*, size_t);
    REAL(int, close, int);
    const char* base = strrchr(path, '/');
    base = base ? base + 1 : path;
    char copy[PATH_MAX];
    /* The copy is named after the rename's step and the file's base name: step 17 renaming
       ".../program/Zettlix.t02" gives "<versions>/17-Zettlix.t02". */
    snprintf(copy, sizeof copy, "%s/%ld-%s", g_versions, g_step, base);
    /* The real calls keep the copy from being counted as steps; if the file cannot be opened, no
       version is kept. */
    int in = real_open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    int out = real_open(copy, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[65536];
    ssize_t n;
    while (out >= 0 && (n = read(in, buffer, sizeof buffer)) > 0) {
        (void)!real_write(out, buffer, (size_t)n);
    }
    if (out >= 0) real_close(out);
    real_close(in);
}

static int writesFile(int flags) {
    /* O_RDONLY is 0, so only an open that can change the file counts. */
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

static int openCommon(int dirfd, const char* path, int flags, mode_t mode, int at) {
    setUp();
    REAL(int, open, const char*, int, ...);
    REAL(int, openat, int, const char*, int, ...);
    /* An absolute path, or one relative to the current folder, is checked by name. A path relative
       to a folder descriptor is watched only when that descriptor was tracked as a watched folder. */
    int isWatched = (dirfd == AT_FDCWD || path[0] == '/') ? watched(path) : fdPath(dirfd) != NULL;
    if (isWatched && writesFile(flags)) {
        int e = step("open", path);
        /* A failing step returns before the real open, so nothing is opened or created. */
        if (e) {
            errno = e;
            return -1;
        }
    }
    int fd = at ? real_openat(dirfd, path, flags, mode) : real_open(path, flags, mode);
    /* Writing opens are tracked so their writes, flushes and closes become steps. O_DIRECTORY
       opens are tracked so that a folder's fsync becomes a step, though opening the folder is not
       one. */
    if (fd >= 0 && isWatched && (writesFile(flags) || (flags & O_DIRECTORY))) track(fd, path);
    return fd;
}

/* Only O_CREAT and O_TMPFILE opens pass a third argument, so the mode is read only then and is
   otherwise 0. */
#define OPEN_MODE(flags)                                                                       \
    mode_t mode = 0;                                                                           \
    if ((flags) & (O_CREAT | __O_TMPFILE)) {                                                   \
        va_list ap;                                                                            \
        va_start(ap, flags);                                                                   \
        mode = (mode_t)va_arg(ap, int);                                                        \
        va_end(ap);                                                                            \
    }

int open(const char* path, int flags, ...) {
    OPEN_MODE(flags);
    return openCommon(AT_FDCWD, path, flags, mode, 0);
}
int open64(const char* path, int flags, ...) {
    OPEN_MODE(flags);
    return openCommon(AT_FDCWD, path, flags, mode, 0);
}
int openat(int dirfd, const char* path, int flags, ...) {
    OPEN_MODE(flags);
    return openCommon(dirfd, path, flags, mode, 1);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    OPEN_MODE(flags);
    return openCommon(dirfd, path, flags, mode, 1);
}
/* The fortified entry points take no mode, so 0 is passed. */
int __open_2(const char* path, int flags) { return openCommon(AT_FDCWD, path, flags, 0, 0); }
int __open64_2(const char* path, int flags) { return openCommon(AT_FDCWD, path, flags, 0, 0); }
/* creat counts as an open with the flags it stands for. */
int creat(const char* path, mode_t mode) {
    return openCommon(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, 0);
}

/* Only tracked descriptors are steps; a failing step returns -1 from the enclosing wrapper before
   the real call, so nothing is written. */
#define FD_STEP(name, fd)                                                                      \
    do {                                                                                       \
        const char* p = fdPath(fd);                                                            \
        if (p) {                                                                               \
            int e = step(name, p);                                                             \
            if (e) {                                                                           \
                errno = e;                                                                     \
                return -1;                                                                     \
            }                                                                                  \
        }                                                                                      \
    } while (0)

ssize_t write(int fd, const void* buffer, size_t count) {
    REAL(ssize_t, write, int, const void*, size_t);
    FD_STEP("write", fd);
    return real_write(fd, buffer, count);
}
/* pwrite and writev are logged as "write" as well, so tests see one kind for every write. */
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(ssize_t, pwrite, int, const void*, size_t, off_t);
    FD_STEP("write", fd);
    return real_pwrite(fd, buffer, count, offset);
}
ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(ssize_t, pwrite64, int, const void*, size_t, off_t);
    FD_STEP("write", fd);
    return real_pwrite64(fd, buffer, count, offset);
}
ssize_t writev(int fd, const struct iovec* iov, int count) {
    REAL(ssize_t, writev, int, const struct iovec*, int);
    FD_STEP("write", fd);
    return real_writev(fd, iov, count);
}
int fsync(int fd) {
    REAL(int, fsync, int);
    FD_STEP("fsync", fd);
    int result = real_fsync(fd);
    struct stat st;
    const char* p = fdPath(fd);
    /* The delay applies only to tracked folders and follows the real flush, in the calling thread. */
    if (g_armed && p && g_slowFolderFlushMs > 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        /* For example, 400 ms gives {0, 400000000} and 1500 ms gives {1, 500000000}; after an
           interruption nanosleep leaves the remaining time in wait, and the sleep resumes from
           there. */
        struct timespec wait = {g_slowFolderFlushMs / 1000, (g_slowFolderFlushMs % 1000) * 1000000};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
        /* The lock keeps the "flushed" line from splitting a step line written by another thread. */
        pthread_mutex_lock(&g_stepLock);
        logLine("flushed", p);
        pthread_mutex_unlock(&g_stepLock);
    }
    return result;
}
int fdatasync(int fd) {
    REAL(int, fdatasync, int);
    /* A step like fsync, but without the slow-folder delay. */
    FD_STEP("fsync", fd);
    return real_fdatasync(fd);
}
int fchmod(int fd, mode_t mode) {
    REAL(int, fchmod, int, mode_t);
    FD_STEP("fchmod", fd);
    return real_fchmod(fd, mode);
}
int ftruncate(int fd, off_t length) {
    REAL(int, ftruncate, int, off_t);
    FD_STEP("ftruncate", fd);
    return real_ftruncate(fd, length);
}
ssize_t sendfile(int out, int in, off_t* offset, size_t count) {
    REAL(ssize_t, sendfile, int, int, off_t*, size_t);
    /* A copy is a step of its output descriptor, logged as "copy". */
    FD_STEP("copy", out);
    return real_sendfile(out, in, offset, count);
}
ssize_t sendfile64(int out, int in, off_t* offset, size_t count) {
    REAL(ssize_t, sendfile64, int, int, off_t*, size_t);
    FD_STEP("copy", out);
    return real_sendfile64(out, in, offset, count);
}
ssize_t copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, size_t count,
                        unsigned flags) {
    REAL(ssize_t, copy_file_range, int, off_t*, int, off_t*, size_t, unsigned);
    FD_STEP("copy", out);
    return real_copy_file_range(in, inOffset, out, outOffset, count, flags);
}

int close(int fd) {
    REAL(int, close, int);
    const char* p = fdPath(fd);
    /* The step is taken before the descriptor is released. */
    int e = p ? step("close", p) : 0;
    /* The descriptor is untracked and really closed even when the step fails, and only then is the
       error returned. */
    untrack(fd);
    int result = real_close(fd);
    if (e) {
        errno = e;
        return -1;
    }
    return result;
}

/* closedir closes its descriptor inside the C library, where close above does not see it. */
int closedir(DIR* dir) {
    REAL(int, closedir, DIR*);
    /* The folder's entry is dropped so that a later descriptor with the same number is not taken
       for the folder. */
    if (dir) untrack(dirfd(dir));
    return real_closedir(dir);
}

static int renameStep(const char* from, const char* to) {
    setUp();
    /* A rename into or out of a watched folder is one step, logged under its destination. */
    if (!watched(from) && !watched(to)) return 0;
    return step("rename", to);
}

int rename(const char* from, const char* to) {
    REAL(int, rename, const char*, const char*);
    int e = renameStep(from, to);
    if (e) {
        errno = e;
        return -1;
    }
    int result = real_rename(from, to);
    /* A version is kept only after a rename that succeeded onto a watched name. */
    if (result == 0 && watched(to)) keepVersion(to);
    return result;
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    REAL(int, renameat, int, const char*, int, const char*);
    /* Only when both sides are relative to the current folder does this go through rename, with
       its step and version; otherwise it calls the real renameat without a step. */
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD) return rename(from, to);
    return real_renameat(fromDir, from, toDir, to);
}

static int unlinkStep(const char* path) {
    setUp();
    return watched(path) ? step("unlink", path) : 0;
}

int unlink(const char* path) {
    REAL(int, unlink, const char*);
    int e = unlinkStep(path);
    if (e) {
        errno = e;
        return -1;
    }
    return real_unlink(path);
}
int remove(const char* path) {
    REAL(int, remove, const char*);
    /* remove counts as an "unlink" step as well, for files and for the empty folders it can
       remove. */
    int e = unlinkStep(path);
    if (e) {
        errno = e;
        return -1;
    }
    return real_remove(path);
}
int unlinkat(int dirfd, const char* path, int flags) {
    REAL(int, unlinkat, int, const char*, int);
    /* Paths relative to a folder descriptor are not checked and never become steps. */
    if (dirfd == AT_FDCWD || path[0] == '/') {
        int e = unlinkStep(path);
        if (e) {
            errno = e;
            return -1;
        }
    }
    return real_unlinkat(dirfd, path, flags);
}
