# The installed program as Debian lays it out, and its .deb through CPack:
#   bin/demo, share/demo (pictures, music), share/applications,
#   share/icons/hicolor, share/man/man6, share/bash-completion,
#   share/metainfo, share/doc/demo (copyright, changelog).
# The manual page and the bash completion are filled from the program's own
# tables (options, parts, recipients) by fill_docs, so they list exactly what
# --help does; pandoc turns the manual page into roff.
set(DEMO_APP_ID org.demo.Demo)
set(DEMO_RELEASE_DATE 2026-12-24)  # of this version, for the changelog and AppStream
set(DEMO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(DEMO_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${DEMO_PACKAGE_FILES}/icons)

add_executable(fill_docs ${CMAKE_SOURCE_DIR}/tools/fill_docs/main.cpp)
target_link_libraries(fill_docs PRIVATE demo_core)
target_compile_definitions(fill_docs PRIVATE DEMO_RELEASE_DATE="${DEMO_RELEASE_DATE}")

# The completion, always: it needs nothing beyond our own tools.
set(DEMO_COMPLETION ${DEMO_PACKAGE_FILES}/demo.bash)
add_custom_command(
  OUTPUT ${DEMO_COMPLETION}
  COMMAND fill_docs < ${DEMO_PACKAGING_DIR}/demo.bash > ${DEMO_COMPLETION}
  DEPENDS fill_docs ${DEMO_PACKAGING_DIR}/demo.bash
  COMMENT "Filling the bash completion from the option table")

# The icon: one drawing, the SVG paint writes from the makers' emblem; the PNG
# sizes are rendered from it by librsvg, antialiased at every size.
find_program(DEMO_RSVG_CONVERT rsvg-convert)
if(NOT DEMO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install Debian's librsvg2-bin")
endif()
set(DEMO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(DEMO_ICON_SVG ${DEMO_PACKAGE_FILES}/icons/scalable.svg)
add_custom_command(
  OUTPUT ${DEMO_ICON_SVG}
  COMMAND paint --icons ${DEMO_PACKAGE_FILES}/icons
  DEPENDS paint
  COMMENT "Drawing the icon")
set(DEMO_ICON_FILES ${DEMO_ICON_SVG})
foreach(size ${DEMO_ICON_SIZES})
  set(png ${DEMO_PACKAGE_FILES}/icons/${size}x${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${DEMO_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${DEMO_ICON_SVG}
    DEPENDS ${DEMO_ICON_SVG})
  list(APPEND DEMO_ICON_FILES ${png})
endforeach()
# Its own target too: the page's build asks for the icons alone (its favicon).
add_custom_target(icons DEPENDS ${DEMO_ICON_FILES})

# The window's icon: the 64 px PNG, built into the program.
set(DEMO_WINDOW_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)
add_custom_command(
  OUTPUT ${DEMO_WINDOW_ICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${DEMO_PACKAGE_FILES}/icons/64x64.png -DOUTPUT=${DEMO_WINDOW_ICON_SOURCE}
          -DNAME=kWindowIconPng -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
  DEPENDS ${DEMO_PACKAGE_FILES}/icons/64x64.png ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
target_sources(demo_core PRIVATE ${DEMO_WINDOW_ICON_SOURCE})
target_compile_definitions(demo_core PRIVATE DEMO_APP_ID="${DEMO_APP_ID}")

# The changelog and the AppStream metadata carry the version.
# CMake writes no RFC 2822 dates; date(1) does.
execute_process(COMMAND date -u -R -d "${DEMO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
set(VERSION ${PROJECT_VERSION})
set(RELEASE_DATE ${DEMO_RELEASE_DATE})
configure_file(${DEMO_PACKAGING_DIR}/changelog ${DEMO_PACKAGE_FILES}/changelog @ONLY)
configure_file(${DEMO_PACKAGING_DIR}/${DEMO_APP_ID}.metainfo.xml.in
               ${DEMO_PACKAGE_FILES}/${DEMO_APP_ID}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${DEMO_PACKAGE_FILES}/changelog.gz
  COMMAND gzip -9nc ${DEMO_PACKAGE_FILES}/changelog > ${DEMO_PACKAGE_FILES}/changelog.gz
  DEPENDS ${DEMO_PACKAGE_FILES}/changelog)
set(DEMO_DOC_FILES ${DEMO_COMPLETION} ${DEMO_ICON_FILES} ${DEMO_PACKAGE_FILES}/changelog.gz)

# The manual page, where pandoc is installed (./run package and ./run test install it).
find_program(DEMO_PANDOC pandoc)
set(DEMO_MANUAL ${DEMO_PACKAGE_FILES}/demo.6.gz)
if(DEMO_PANDOC)
  add_custom_command(
    OUTPUT ${DEMO_MANUAL}
    COMMAND fill_docs < ${DEMO_PACKAGING_DIR}/demo.6.md > ${DEMO_PACKAGE_FILES}/demo.6.md
    COMMAND ${DEMO_PANDOC} --standalone --from markdown --to man ${DEMO_PACKAGE_FILES}/demo.6.md
            --output ${DEMO_PACKAGE_FILES}/demo.6
    COMMAND gzip -9nf ${DEMO_PACKAGE_FILES}/demo.6
    DEPENDS fill_docs ${DEMO_PACKAGING_DIR}/demo.6.md
    COMMENT "Writing the manual page")
  list(APPEND DEMO_DOC_FILES ${DEMO_MANUAL})
else()
  message(STATUS "pandoc not found: no manual page (./run package installs it)")
endif()
add_custom_target(package_files ALL DEPENDS ${DEMO_DOC_FILES})
add_dependencies(package_files icons)  # one rule paints them, never two at once

set(share ${CMAKE_INSTALL_DATADIR})
install(FILES ${DEMO_PACKAGING_DIR}/${DEMO_APP_ID}.desktop DESTINATION ${share}/applications)
install(FILES ${DEMO_PACKAGE_FILES}/${DEMO_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)
install(FILES ${DEMO_COMPLETION} DESTINATION ${share}/bash-completion/completions RENAME demo)
foreach(size ${DEMO_ICON_SIZES})
  install(FILES ${DEMO_PACKAGE_FILES}/icons/${size}x${size}.png
          DESTINATION ${share}/icons/hicolor/${size}x${size}/apps RENAME ${DEMO_APP_ID}.png)
endforeach()
install(FILES ${DEMO_PACKAGE_FILES}/icons/scalable.svg
        DESTINATION ${share}/icons/hicolor/scalable/apps RENAME ${DEMO_APP_ID}.svg)
if(DEMO_PANDOC)
  install(FILES ${DEMO_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${DEMO_PACKAGING_DIR}/copyright ${DEMO_PACKAGE_FILES}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb. Built by the package preset with Debian's build flags
# (cmake/DebianBuildFlags.cmake), it is reproducible: its archives' dates are
# SOURCE_DATE_EPOCH, set at packing time from the last commit (or from the
# release date outside a git checkout) unless the caller sets it.
execute_process(COMMAND date -u -d "${DEMO_RELEASE_DATE} 12:00" +%s
                OUTPUT_VARIABLE DEMO_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageDate.cmake.in ${CMAKE_BINARY_DIR}/PackageDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageDate.cmake)
# The binary embeds console-data's VGA fonts: Built-Using names that source
# package. CPack writes no such field of its own; it rides on the Source line.
execute_process(COMMAND dpkg-query -W -f "\${source:Package} (= \${source:Version})" console-data
                OUTPUT_VARIABLE DEMO_FONTS_SOURCE ERROR_QUIET)
if(NOT DEMO_FONTS_SOURCE)
  message(FATAL_ERROR "console-data is not installed as a Debian package: no Built-Using for its fonts")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE DEMO_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME demo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The demo developers <maintainers@users.noreply.c-seed-5bf98e63.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays a mid-1990s PC demo, faithful to the pixel")
# The summary becomes the first line; CPack indents these.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "demo plays a complete real-time audio-visual show written for DOS and a VGA
card on today's machines: in a window, with its own pictures and music,
faithful to the pixel, the colour and the millisecond. It can also render
itself, frame-exact, to PNG files, a WAV file or a video.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(DEMO_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${DEMO_DEB_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_SOURCE "demo\nBuilt-Using: ${DEMO_FONTS_SOURCE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)  # only --record needs it
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
