# The Debian package: "cpack -G DEB" in the build tree (scripts/dev.sh package) packs whatever
# the install rules install, under /usr. The binaries' dependencies come from dpkg-shlibdeps.

set(ZETTLIX_MAINTAINER "Zettlix maintainers <maintainers@users.noreply.c-seed-94dc22ac.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zettlix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zettlix developers")
set(CPACK_PACKAGE_CONTACT "${ZETTLIX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The staging tree must not inherit a loose umask: lintian wants 0755 directories.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# zettlix_<version>_<arch>.deb, the architecture from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZETTLIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis, the rest the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[notes manager with notebooks of 50 notes (German interface)
Zettlix keeps short texts in notebooks of 50 numbered notes. Each note has
a title, its own font and colours, and is saved automatically when another
note is chosen, every 30 seconds and when the program ends.
.
It searches all notes of a notebook with a one-character wildcard, sorts
marked lines, converts case and DOS umlauts, inserts date, time and special
characters, prints notes with a header on every page, protects single notes
with a password and has a calculator with number bases, date values and 29
functions. Notebooks and settings of the Windows program open unchanged.
.
The user interface is German.]])

include(CPack)
