# The compiler and linker flags a Debian package is built with, from
# dpkg-buildflags: the stack protector, fortified libc calls, format-string
# errors, a read-only relocation table resolved at start (relro, now), and
# build paths mapped to "." so that two builds in different folders make the
# same binary. They replace the flags of a build type (build with
# CMAKE_BUILD_TYPE=None, as the package preset does); the project's own
# options (warnings, floating-point rules) come on top of them as for any build.
option(DEMO_DEBIAN_BUILD_FLAGS "Compile and link with Debian's build flags (dpkg-buildflags)" OFF)
if(NOT DEMO_DEBIAN_BUILD_FLAGS)
  return()
endif()

function(demo_debian_flags var name)
  # dpkg-buildflags maps the folder it runs in; run it in the source tree.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed: install dpkg-dev")
  endif()
  set(${var} "${flags}" PARENT_SCOPE)
endfunction()

demo_debian_flags(cppflags CPPFLAGS)
demo_debian_flags(cflags CFLAGS)
demo_debian_flags(cxxflags CXXFLAGS)
demo_debian_flags(ldflags LDFLAGS)
set(CMAKE_C_FLAGS "${cppflags} ${cflags}")
set(CMAKE_CXX_FLAGS "${cppflags} ${cxxflags}")
set(CMAKE_EXE_LINKER_FLAGS "${ldflags}")
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
