# Read by cpack before it installs anything (CPACK_PROJECT_CONFIG_FILE). The program was compiled
# with the absolute folders of its sounds and its banner module, so a package only works when it
# installs to the prefix the build was configured for.
cmake_policy(VERSION 3.25)
if(CPACK_GENERATOR STREQUAL "DEB")
    set(fix "Make the package from a build configured with "
            "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}: tools/make-deb.sh, or "
            "cmake --preset package && cmake --build --preset package && cpack --preset package.")
    if(NOT CPACK_FORCA_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
        message(FATAL_ERROR "This build's program looks for its files under "
                "${CPACK_FORCA_INSTALL_PREFIX}, but the package installs them under "
                "${CPACK_PACKAGING_INSTALL_PREFIX}. " ${fix})
    endif()
    cmake_path(IS_PREFIX CPACK_PACKAGING_INSTALL_PREFIX "${CPACK_FORCA_SOUND_DIR}" NORMALIZE inside)
    if(NOT inside)
        message(FATAL_ERROR "FORCA_SOUND_DIR (${CPACK_FORCA_SOUND_DIR}) lies outside "
                "${CPACK_PACKAGING_INSTALL_PREFIX}, where the package installs. " ${fix})
    endif()
endif()
