# cmake -DVERSION=x.y.z -DCHANGELOG=file -DMETAINFO=file -P CheckReleaseVersion.cmake
# The newest entries of the package changelog and of the AppStream releases must name the
# version being built, or a new version ships with the previous one's release notes.
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^zettlix \\(([^)]+)\\) ")
    message(FATAL_ERROR "${CHANGELOG}: first line is not a changelog entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}: newest entry is ${CMAKE_MATCH_1}, the build is ${VERSION}")
endif()
file(READ ${METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO}: no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${METAINFO}: newest release is ${CMAKE_MATCH_1}, the build is ${VERSION}")
endif()
