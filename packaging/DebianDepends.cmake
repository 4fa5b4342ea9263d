# Run by cpack once the files are staged and before the .deb is made (CPACK_PRE_BUILD_SCRIPTS).
#
# Depends: dpkg-shlibdeps on the program and its sound module, plus what
# CPACK_DEBIAN_PACKAGE_DEPENDS adds.
# Recommends: dpkg-shlibdeps on the modules in <libdir>/forca (the web-engine banner), less the
# packages already in Depends; the packages holding the QML modules the banner imports
# (from CPACK_FORCA_QML_FILES, followed through their own imports); and
# CPACK_DEBIAN_PACKAGE_RECOMMENDS. The game plays without its
# banner, so the web engine must not be a hard dependency. CPack's own dpkg-shlibdeps run, which
# reads every binary in the package, is then switched off.
cmake_policy(VERSION 3.25)
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    return()
endif()

find_program(FORCA_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(staged_prefix "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")

# Sets `out` to the list of dependencies of the given binaries, as dpkg-shlibdeps states them.
function(forca_shlibdeps out)
    # dpkg-shlibdeps wants a debian/control beside it and a DEBIAN folder above the binaries.
    file(WRITE "${stage}/debian/control" "")
    file(MAKE_DIRECTORY "${stage}/DEBIAN")
    execute_process(COMMAND ${FORCA_DPKG_SHLIBDEPS} -O ${ARGN}
                    WORKING_DIRECTORY "${stage}"
                    OUTPUT_VARIABLE found ERROR_VARIABLE complaints RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REMOVE_RECURSE "${stage}/debian" "${stage}/DEBIAN")
    if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=(.+)$")
        message(FATAL_ERROR "dpkg-shlibdeps ${ARGN} failed (${status}): ${complaints}")
    endif()
    string(REPLACE ", " ";" found "${CMAKE_MATCH_1}")
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends the comma-separated `extra` to the list `entries` and sets `out` to the field's text.
function(forca_field out entries extra)
    string(REPLACE "," ";" extra "${extra}")
    foreach(entry IN LISTS extra)
        string(STRIP "${entry}" entry)
        if(entry)
            list(APPEND entries "${entry}")
        endif()
    endforeach()
    list(JOIN entries ", " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(program "${staged_prefix}/${CPACK_FORCA_PROGRAM}")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "The program is not staged at ${program}")
endif()
# The sound module is the game's own voice: what it links is needed as much as the program's.
set(sound_module "${staged_prefix}/${CPACK_FORCA_MODULE_DIR}/libforca_sound.so")
forca_shlibdeps(depends "${program}" "${sound_module}")

set(recommends "")
file(GLOB modules LIST_DIRECTORIES false "${staged_prefix}/${CPACK_FORCA_MODULE_DIR}/*.so")
list(REMOVE_ITEM modules "${sound_module}")
if(modules)
    forca_shlibdeps(module_depends ${modules})
    set(depended "")
    foreach(entry IN LISTS depends)
        string(REGEX MATCH "^[^ ]+" name "${entry}")
        list(APPEND depended "${name}")
    endforeach()
    foreach(entry IN LISTS module_depends)
        string(REGEX MATCH "^[^ ]+" name "${entry}")
        if(NOT name IN_LIST depended)
            list(APPEND recommends "${entry}")
        endif()
    endforeach()
endif()

# The QML modules the banner imports, and those their qmldir files import in turn, by the package
# holding each one's qmldir. QtQml has no qmldir: it is built into libQt6Qml, but it imports
# QtQml.WorkerScript, a module of its own that no package depends on (without it the banner's
# page fails with 'module "QtQml.WorkerScript" is not installed').
# Appends to `list` the modules a QML or qmldir file imports, as folders under Qt's QML folder
# (QtQuick.Window is QtQuick/Window).
function(forca_qml_imports file list)
    file(STRINGS "${file}" imports REGEX "^[ \t]*import[ \t]+[A-Za-z]")
    set(modules ${${list}})
    foreach(line IN LISTS imports)
        string(REGEX MATCH "import[ \t]+([A-Za-z][A-Za-z0-9_.]*)" unused "${line}")
        string(REPLACE "." "/" module "${CMAKE_MATCH_1}")
        list(APPEND modules "${module}")
    endforeach()
    set(${list} ${modules} PARENT_SCOPE)
endfunction()

set(pending "")
foreach(qml IN LISTS CPACK_FORCA_QML_FILES)
    forca_qml_imports("${qml}" pending)
endforeach()
set(seen "")
while(pending)
    list(POP_FRONT pending module)
    if(module IN_LIST seen)
        continue()
    endif()
    list(APPEND seen "${module}")
    set(qmldir "${CPACK_FORCA_QML_DIR}/${module}/qmldir")
    if(module STREQUAL "QtQml" AND NOT EXISTS "${qmldir}")
        list(APPEND pending QtQml/WorkerScript)
        continue()
    endif()
    # By pattern: dpkg knows /usr/lib/..., Qt may have been found through the /lib symlink.
    execute_process(COMMAND dpkg-query --search "*/${CPACK_FORCA_QML_INSTALL_DIR}/${module}/qmldir"
                    OUTPUT_VARIABLE owners RESULT_VARIABLE status ERROR_QUIET)
    if(NOT EXISTS "${qmldir}" OR NOT status EQUAL 0 OR NOT owners MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No installed package holds the QML module ${module} (${qmldir}), "
                "which the banner needs")
    endif()
    list(APPEND recommends "${CMAKE_MATCH_1}")
    forca_qml_imports("${qmldir}" pending)
endwhile()
list(REMOVE_DUPLICATES recommends)

forca_field(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}" "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
forca_field(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}" "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
message(STATUS "Recommends: ${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
