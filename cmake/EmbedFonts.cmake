# Embeds the VGA ROM fonts from Debian's console-data package. The fonts are
# not part of this repository; a missing font stops the configuration.
set(DEMO_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder with the console fonts")
set(DEMO_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/vga_fonts.cpp)

function(demo_read_psf var file)
  set(path ${DEMO_FONT_DIR}/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "VGA font ${path} not found: install Debian's console-data package")
  endif()
  set(raw ${CMAKE_BINARY_DIR}/generated/${file}.raw)
  execute_process(COMMAND gzip -dc ${path} OUTPUT_FILE ${raw} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "VGA font ${path} could not be decompressed")
  endif()
  file(READ ${raw} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
demo_read_psf(FONT_8X16 default8x16.psf.gz)
demo_read_psf(FONT_8X8 iso01a-8x8.psf.gz)
file(WRITE ${DEMO_FONT_SOURCE}.in
"// Generated from the console-data fonts at configure time.\n#include <cstddef>\n#include <cstdint>\nnamespace platform {\nextern const std::uint8_t kPsf8x16[] = {${FONT_8X16}};\nextern const std::size_t kPsf8x16Size = sizeof(kPsf8x16);\nextern const std::uint8_t kPsf8x8[] = {${FONT_8X8}};\nextern const std::size_t kPsf8x8Size = sizeof(kPsf8x8);\n}\n")
configure_file(${DEMO_FONT_SOURCE}.in ${DEMO_FONT_SOURCE} COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${DEMO_FONT_DIR}/default8x16.psf.gz ${DEMO_FONT_DIR}/iso01a-8x8.psf.gz)
